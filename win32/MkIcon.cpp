// Draws the Windows program's icons: a cut gem on a clear ground, 32 x 32
// in 256 colours, written as .ico files.
// Usage: mkicon OUT.ico HUE   (HUE 0 blue, 1 green)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int N = 32;

void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}

void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

// Palette entry i of 64 shades of the hue (1..64), 0 black, 255 white.
void Palette(std::vector<uint8_t>& v, int hue) {
    for (int i = 0; i < 256; i++) {
        double t = i >= 1 && i <= 64 ? (i - 1) / 63.0 : (i == 255 ? 1.0 : 0.0);
        uint8_t r, g, b;
        if (i == 255) {
            r = g = b = 255;
        } else if (hue == 0) {
            r = uint8_t(40 + 160 * t * t), g = uint8_t(60 + 170 * t), b = uint8_t(120 + 135 * t);
        } else {
            r = uint8_t(30 + 150 * t * t), g = uint8_t(110 + 145 * t), b = uint8_t(50 + 120 * t * t);
        }
        if (i == 0) r = g = b = 0;
        v.push_back(b);
        v.push_back(g);
        v.push_back(r);
        v.push_back(0);
    }
}

// Colour index of pixel (x, y) (top row 0), or -1 outside the gem.
int Gem(int x, int y) {
    const double cx = x - 15.5, cy = y - 15.5;
    if (std::fabs(cx) + std::fabs(cy) > 14.5) return -1;
    if (std::fabs(cx) + std::fabs(cy) > 13.2) return 1;  // dark rim
    // Facets: the table in the middle, four sloped faces lit from the top left.
    if (std::fabs(cx) + std::fabs(cy) < 5.5) return (x == 13 && y == 12) ? 255 : 56;
    double light = cx < 0 ? (cy < 0 ? 0.95 : 0.55) : (cy < 0 ? 0.7 : 0.3);
    light += 0.1 * std::sin((cx - cy) * 0.6);
    int shade = int(1 + 63 * (light < 0 ? 0 : light > 1 ? 1 : light));
    return shade;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkicon OUT.ico HUE\n");
        return 2;
    }
    const int hue = std::atoi(argv[2]);
    std::vector<uint8_t> image;
    Put32(image, 40);
    Put32(image, N);
    Put32(image, N * 2);  // colour rows and mask rows
    Put16(image, 1);
    Put16(image, 8);
    for (int i = 0; i < 6; i++) Put32(image, 0);
    Palette(image, hue);
    std::vector<uint8_t> mask;
    for (int row = N - 1; row >= 0; row--) {  // bottom row first
        uint8_t bits[4] = {};
        for (int x = 0; x < N; x++) {
            int c = Gem(x, row);
            image.push_back(uint8_t(c < 0 ? 0 : c));
            if (c < 0) bits[x / 8] |= uint8_t(0x80 >> (x % 8));
        }
        mask.insert(mask.end(), bits, bits + 4);
    }
    image.insert(image.end(), mask.begin(), mask.end());
    std::vector<uint8_t> file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, 1);
    file.push_back(N);
    file.push_back(N);
    file.push_back(0);  // 256 colours
    file.push_back(0);
    Put16(file, 1);
    Put16(file, 8);
    Put32(file, uint32_t(image.size()));
    Put32(file, 22);
    file.insert(file.end(), image.begin(), image.end());
    FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(file.data(), 1, file.size(), f) != file.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "mkicon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
