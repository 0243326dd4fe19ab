// Coder throughput in MB/s: the packer's coder beside the plain port of the
// published algorithm (bench/LzariPlain.cpp) on level-like data, random data
// and the sprite sheets of the built data library. Both must give the same
// stream and the same bytes back. Usage: bench_lzari [data library]
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include "Compress.h"
#include "Kernel.h"
#include "Library.h"
#include "LzariPlain.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Cells of a level: long runs of walls and floor with scattered objects.
Bytes LevelLike(size_t n) {
    Bytes v(n);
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

Bytes Random(size_t n) {
    Bytes v(n);
    std::mt19937 rng(2);
    for (auto& c : v) c = uint8_t(rng());
    return v;
}

double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

Bytes FileBytes(FILE* f) {
    fflush(f);
    long n = ftell(f);
    Bytes v(size_t(n > 0 ? n : 0));
    rewind(f);
    if (!v.empty() && fread(v.data(), 1, v.size(), f) != v.size()) v.clear();
    return v;
}

CPlainLzari plain;
constexpr int kReps = 7;

struct Timing {
    double enc = 1e9, dec = 1e9;
    Bytes stream, decoded;
};

// One encode and one decode with each coder; the machine may be busy, so
// the two take turns and each keeps its best time.
void TimeBoth(const Bytes& input, Timing& p, Timing& f, FILE* tp, FILE* tf) {
    rewind(tp);
    auto t0 = std::chrono::steady_clock::now();
    plain.Encode(input.data(), unsigned(input.size()), tp);
    p.enc = std::min(p.enc, Seconds(t0));

    pack.InitBuffer();
    pack.Write(input.data(), unsigned(input.size()));
    rewind(tf);
    pack.outfile = tf;
    t0 = std::chrono::steady_clock::now();
    pack.Encode();
    f.enc = std::min(f.enc, Seconds(t0));
    pack.outfile = nullptr;
    fflush(tp);
    fflush(tf);

    p.decoded.assign(input.size(), 0);
    rewind(tp);
    t0 = std::chrono::steady_clock::now();
    plain.Decode(tp, p.decoded.data(), unsigned(input.size()));
    p.dec = std::min(p.dec, Seconds(t0));

    rewind(tf);
    pack.infile = tf;
    pack.length = unsigned(input.size());
    t0 = std::chrono::steady_clock::now();
    pack.Decode();
    f.dec = std::min(f.dec, Seconds(t0));
    pack.infile = nullptr;
    f.decoded.assign(pack.Data(), pack.Data() + input.size());
}

bool failed = false;

void Run(const std::string& name, const Bytes& input) {
    double mb = double(input.size()) / 1e6;
    Timing p, f;
    FILE* tp = tmpfile();
    FILE* tf = tmpfile();
    for (int r = 0; r < kReps; r++) TimeBoth(input, p, f, tp, tf);
    p.stream = FileBytes(tp);
    f.stream = FileBytes(tf);
    fclose(tp);
    fclose(tf);
    std::string faults;
    if (f.stream != p.stream) faults += " STREAMS DIFFER";
    if (p.decoded != input || f.decoded != input) faults += " DECODE MISMATCH";
    if (!faults.empty()) failed = true;
    printf("%-20s %5.2f MB -> %8zu  encode %6.2f / %6.2f MB/s (x%.2f)  decode %6.2f / %6.2f MB/s (x%.2f)%s\n",
           name.c_str(), mb, f.stream.size(), mb / p.enc, mb / f.enc, p.enc / f.enc, mb / p.dec, mb / f.dec,
           p.dec / f.dec, faults.c_str());
}

// The sprite sheets of the library: their pixels, and the stream stored for them.
void RunSheets(const char* library) {
    std::string path(library);
    std::string dir = path.size() > 16 && path.compare(path.size() - 16, 16, "/Data/Drovek.dat") == 0
                          ? path.substr(0, path.size() - 16)
                          : std::string();
    if (dir.empty() || chdir(dir.c_str()) != 0) {
        printf("sheets: no data library at %s\n", library);
        return;
    }
    theApp.GetRegInfo(".MLV", LIBRARY_VERSION, nullptr, nullptr);
    if (!theApp.lib) {
        printf("sheets: %s does not open\n", library);
        return;
    }
    for (unsigned s = 0; s < 3; s++) {
        FILE* f = nullptr;
        long at = 0;
        if (!LocateMedia(MEDIA_SHEETS + s, &f, &at) || fseek(f, at + 8, SEEK_SET) != 0) continue;
        unsigned char* raw = pack.ExpandToRam(f);
        if (!raw) continue;
        Bytes input(raw, raw + pack.length);
        delete[] raw;
        Run("sheet " + std::to_string(s), input);
        // The library's stream follows width, height, checksum and length.
        FILE* tmp = tmpfile();
        plain.Encode(input.data(), unsigned(input.size()), tmp);
        Bytes mine = FileBytes(tmp);
        fclose(tmp);
        Bytes stored(mine.size());
        if (fseek(f, at + 16, SEEK_SET) != 0 || fread(stored.data(), 1, stored.size(), f) != stored.size() ||
            stored != mine) {
            printf("  sheet %u: the library's stream differs from the coder's\n", s);
            failed = true;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    printf("plain / packer, best of %d\n", kReps);
    Run("level-like 1 MB", LevelLike(1000000));
    Run("level-like 2.5 MB", LevelLike(2500000));
    Run("random 1 MB", Random(1000000));
    Run("random 2.5 MB", Random(2500000));
    RunSheets(argc > 1 ? argv[1] : BUILD_DIR "/Data/Drovek.dat");
    return failed ? 1 : 0;
}
