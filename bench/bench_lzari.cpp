// Coder throughput in MB/s on level-like and random buffers.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>
#include "Compress.h"

namespace {

// Cells of a level: long runs of walls and floor with scattered objects.
std::vector<unsigned char> LevelLike(size_t n) {
    std::vector<unsigned char> v(n);
    std::mt19937 rng(1);
    size_t i = 0;
    while (i + 1 < n) {
        unsigned short cell = (rng() % 10 < 7) ? 1 : (rng() % 10 < 6 ? 0 : uint16_t(rng() % 302));
        unsigned run = 1 + rng() % 12;
        for (unsigned k = 0; k < run && i + 1 < n; k++, i += 2) {
            v[i] = uint8_t(cell);
            v[i + 1] = uint8_t(cell >> 8);
        }
    }
    return v;
}

std::vector<unsigned char> Random(size_t n) {
    std::vector<unsigned char> v(n);
    std::mt19937 rng(2);
    for (auto& c : v) c = uint8_t(rng());
    return v;
}

double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Run(const char* name, const std::vector<unsigned char>& input) {
    double mb = double(input.size()) / 1e6;
    FILE* tmp = tmpfile();
    const int reps = 3;
    double enc = 1e9, dec = 1e9;
    long packed = 0;
    for (int r = 0; r < reps; r++) {
        pack.InitBuffer();
        pack.Write(input.data(), unsigned(input.size()));
        rewind(tmp);
        pack.outfile = tmp;
        auto t0 = std::chrono::steady_clock::now();
        pack.Encode();
        enc = std::min(enc, Seconds(t0));
        fflush(tmp);
        packed = ftell(tmp);
    }
    for (int r = 0; r < reps; r++) {
        rewind(tmp);
        pack.infile = tmp;
        pack.length = unsigned(input.size());
        auto t0 = std::chrono::steady_clock::now();
        pack.Decode();
        dec = std::min(dec, Seconds(t0));
    }
    bool same = memcmp(pack.Data(), input.data(), input.size()) == 0;
    printf("%-18s %6.2f MB -> %8ld bytes  encode %7.2f MB/s  decode %7.2f MB/s%s\n", name, mb, packed, mb / enc,
           mb / dec, same ? "" : "  MISMATCH");
    fclose(tmp);
}

}  // namespace

int main() {
    Run("level-like 1 MB", LevelLike(1000000));
    Run("level-like 2.5 MB", LevelLike(2500000));
    Run("random 1 MB", Random(1000000));
    Run("random 2.5 MB", Random(2500000));
    return 0;
}
