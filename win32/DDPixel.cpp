/*
 * Packs colours into 16-bit pixels and copies a picture in scattered cells. DissolvePass chooses
 * the cells of a pass, and CopyCell copies one of them in every tile, at the place the
 * DissolveCells table gives.
 */
#include "DDPixel.h"
#include <cstring>
#include "WinTables.h"

namespace {

void CopyCell(int cell, uint16_t* dst, int dstPitch, const uint16_t* src, int srcPitch, int width, int height) {
    // Columns count pixel pairs, so column 3 starts at pixel 6.
    const int cx = DissolveCells[cell][0] * 2, cy = DissolveCells[cell][1];
    for (int ty = cy; ty < height; ty += 4) {
        uint16_t* d = dst + ty * dstPitch;
        const uint16_t* s = src + ty * srcPitch;
        // One 32-bit copy per pair.
        for (int tx = cx; tx + 1 < width; tx += 8) std::memcpy(d + tx, s + tx, 4);
    }
}

}  // namespace

uint16_t Pack565(uint32_t rgb) {
    const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

void DissolveCell(int p, int& x, int& y) {
    if (p < 0 || p >= DISSOLVE_CELLS) {
        x = y = -1;
        return;
    }
    x = DissolveCells[p][0];
    y = DissolveCells[p][1];
}

void DissolvePass(int p, uint16_t* dst, int dstPitch, const uint16_t* src, int srcPitch, int width, int height) {
    // Pass 0 copies cell 0, pass 5 cells 5 and 4, pass 16 cell 15 alone.
    if (p < DISSOLVE_CELLS) CopyCell(p, dst, dstPitch, src, srcPitch, width, height);
    if (p > 0 && p <= DISSOLVE_CELLS) CopyCell(p - 1, dst, dstPitch, src, srcPitch, width, height);
}
