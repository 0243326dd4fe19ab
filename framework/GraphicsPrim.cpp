// Plain shapes. All but PutRect write into the locked surface, whose bounds
// they never leave.
#include <cstdlib>
#include "Graphics.h"
#include "GraphicsPixel.h"

// With 5-6-5 pixels (losses 3, 2, 3 and shifts 11, 5, 0) 0xFF8000 gives 31 << 11 | 32 << 5, which
// is 0xFC00.
uint32_t CScreen::GetColor(uint32_t rgb) const {
    return MapRgb(format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Every locked-surface write in this file passes this test, so the shapes may hand over
// coordinates outside the view.
void CScreen::Plot(int x, int y, uint32_t pixel) {
    if (!view.pixels || x < 0 || y < 0 || (uint32_t)x >= view.width || (uint32_t)y >= view.height) return;
    StorePixel(view, bytespp, (uint32_t)x, (uint32_t)y, pixel);
}

void CScreen::PutPixel16(int x, int y, uint16_t value) {
    if (bytespp == 2) Plot(x, y, value);
}

void CScreen::PutPixel32(int x, int y, uint32_t value) {
    if (bytespp == 4) Plot(x, y, value);
}

void CScreen::PutRect(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2, uint32_t rgb) {
    if (!backend || !video) return;
    // Signed differences make reversed or empty rectangles do nothing; x from 10 to 20 gives width
    // 10, columns 10 to 19.
    int w = (int)x2 - (int)x1, h = (int)y2 - (int)y1;
    if (w <= 0 || h <= 0) return;
    GfxRect r;
    r.x = (int16_t)x1;
    r.y = (int16_t)y1;
    // GfxRect sizes hold 16 bits: without the cap a width of 65536 would wrap to 0.
    r.w = (uint16_t)(w > 0xFFFF ? 0xFFFF : w);
    r.h = (uint16_t)(h > 0xFFFF ? 0xFFFF : h);
    backend->Fill(video, &r, GetColor(rgb));
}

void CScreen::PutEdge(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2, uint32_t rgb) {
    uint32_t w = view.width, h = view.height;
    if (!view.pixels || w == 0 || h == 0) return;
    if (x1 >= w) x1 = 0;
    if (x2 >= w) x2 = w - 1;
    if (y1 >= h) y1 = 0;
    if (y2 >= h) y2 = h - 1;
    // The loops skip the corners, so each side needs a pixel between them: x1 = 4 and x2 = 6 draw
    // only x = 5 along the top and bottom.
    if (x2 < x1 + 2 || y2 < y1 + 2) return;
    uint32_t pixel = GetColor(rgb);
    for (uint32_t x = x1 + 1; x < x2; x++) {
        Plot((int)x, (int)y1, pixel);
        Plot((int)x, (int)y2, pixel);
    }
    for (uint32_t y = y1 + 1; y < y2; y++) {
        Plot((int)x1, (int)y, pixel);
        Plot((int)x2, (int)y, pixel);
    }
}

void CScreen::PutGray(int x1, int y1, int x2, int y2, uint32_t rgb) {
    if (!view.pixels || x1 < 0 || y1 < 0 || (uint32_t)x1 >= view.width || (uint32_t)y1 >= view.height) return;
    // The pattern starts on an even column, so an odd x1 begins one pixel further left. For x1 =
    // 5, x2 = 14 the first row fills 4-5, 8-9 and 12-13, the next 6-7 and 10-11.
    int xs = x1 & ~1;
    int w = x2 - xs;
    if (w < 4 || y2 <= y1) return;
    int yend = (uint32_t)y2 > view.height ? (int)view.height : y2;
    uint32_t pixel = GetColor(rgb);
    for (int y = y1; y < yend; y++) {
        bool first = ((y - y1) & 1) == 0;
        int pairs = first ? (w + 2) / 4 : w / 4;
        int base = first ? xs : xs + 2;
        for (int k = 0; k < pairs; k++) {
            Plot(base + 4 * k, y, pixel);
            Plot(base + 4 * k + 1, y, pixel);
        }
    }
}

void CScreen::PutCircle(int cx, int cy, int r, uint32_t rgb) {
    if (!view.pixels) return;
    uint32_t pixel = GetColor(rgb);
    auto put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && (uint32_t)x < width && (uint32_t)y < height) Plot(x, y, pixel);
    };
    int d = 1 - r, x = 0, y = r;
    // One eighth of the circle is stepped and mirrored eight ways; d decides whether y drops.
    // Radius 3 steps through (0,3), (1,3), (2,2). Radius 0 gives one pixel, a negative one
    // nothing.
    while (x <= y) {
        put(cx + x, cy + y);
        put(cx - x, cy + y);
        put(cx + x, cy - y);
        put(cx - x, cy - y);
        put(cx + y, cy + x);
        put(cx - y, cy + x);
        put(cx + y, cy - x);
        put(cx - y, cy - x);
        if (d < 0) {
            d += 2 * x + 3;
        } else {
            d += 2 * (x - y) + 5;
            y--;
        }
        x++;
    }
}

void CScreen::PutLine(int x1, int y1, int x2, int y2, uint32_t rgb) {
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && (uint32_t)x < width && (uint32_t)y < height; };
    if (!inside(x1, y1) || !inside(x2, y2) || !view.pixels) return;
    uint32_t pixel = GetColor(rgb);
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    int sx = x2 > x1 ? 1 : -1, sy = y2 > y1 ? 1 : -1;
    bool alongX = dx >= dy;
    int major = alongX ? dx : dy, minor = alongX ? dy : dx;
    // Starting half-way makes the line end exactly on (x2, y2).
    int acc = (major + 1) / 2;
    int x = x1, y = y1;
    // The test after Plot gives major + 1 pixels, so a line of zero length still draws one. From
    // (0,0) to (5,2), acc starts at 3 and y steps at x = 2 and x = 4.
    for (int i = 0;; i++) {
        Plot(x, y, pixel);
        if (i == major) break;
        if (alongX) x += sx; else y += sy;
        acc += minor;
        if (acc > major) {
            if (alongX) y += sy; else x += sx;
            acc -= major;
        }
    }
}

// One coordinate pair moved into 0..size-1; false when the line lies wholly outside.
static bool ClipAxis(int& a, int& b, int size) {
    // Each axis is clamped by itself, so the slope can change. With size 768, -10 and 800 become 0
    // and 767, while -10 and -5 reject the line.
    if (a < 0) {
        a = 0;
        if (b < 0) return false;
    } else if (b < 0) {
        b = 0;
    }
    if (a < size) {
        if (b >= size) b = size - 1;
    } else {
        a = size - 1;
        if (b >= size) return false;
    }
    return true;
}

void CScreen::ClipLine(int x1, int y1, int x2, int y2, uint32_t rgb) {
    if (!ClipAxis(x1, x2, (int)width) || !ClipAxis(y1, y2, (int)height)) return;
    PutLine(x1, y1, x2, y2, rgb);
}
