#include "Drovek.h"

namespace {

// The three large pictures of the help documents, all from the editor sheet.
struct LargePicture {
    uint32_t code;
    int sx, sy, w, h, xoff;
};
const LargePicture large_pictures[] = {
    {2454, 176, 608, 160, 120, 300},
    {2455, 8, 608, 160, 120, 300},
    {2456, 0, 278, 130, 92, 20},
};

}  // namespace

PtfBlit PtfPicture(uint32_t code, uint32_t x, uint32_t y) {
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    for (const auto& p : large_pictures)
        if (p.code == code) return {&editor, p.sx, p.sy, p.w, p.h, ix + p.xoff, iy, false, 10};
    if (code >= 4096) {
        // Small tiles of the half-size sheet.
        int n = static_cast<int>(code - 4096);
        return {&minitile, (n & 15) * 16, (n >> 4) * 16, 16, 16, ix, iy - 2, true, 0};
    }
    if (code >= 2304) {
        // Interface icons, four to a row.
        int n = static_cast<int>(code - 2304);
        return {&editor, (n & 3) * 38 + 644, (n >> 2) * 32 + 458, 24, 24, ix + 4, iy + 4, false, 0};
    }
    int c = static_cast<int>(code);
    return {&anim, (c & 15) * 32, (c >> 4) * 32, 32, 32, ix, iy, true, 0};
}
