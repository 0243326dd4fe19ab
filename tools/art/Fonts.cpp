// Bitmap fonts drawn from DejaVu Sans Bold, each glyph fitted into its fixed
// advance: the drawn width is advance + 1, and the ink (with its one-pixel
// outline) stays within columns 0 to advance - 1 so neighbours never collide.
#include "Fonts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "FontFace.h"
#include "GlyphWidths.h"

namespace {

struct GlyphStyle {
  double size;      // font size in pixels
  double baseline;  // baseline within the cell
  int outline;      // outline thickness
  int cellH;
  Rgb top, bottom, edge;
};

const GlyphStyle kBig = {16, 15, 1, 20, hex(0xfffbe8), hex(0xf2b848), hex(0x2a1a1e)};
const GlyphStyle kSmall = {11.5, 11, 1, 15, hex(0xffffff), hex(0xc4cce6), hex(0x1c1828)};
const GlyphStyle kLarge = {32, 30, 2, 40, hex(0xffffff), hex(0xf08a30), hex(0x2a1420)};

// Renders character ch into the cell whose top left is (x, y); adv is the
// width the glyph may use (its advance).
void renderGlyph(Canvas& c, int x, int y, int adv, int ch, const GlyphStyle& style) {
  GlyphStyle s = style;
  int maxCore = adv - 2 * s.outline;
  if (maxCore <= 0) {
    // Too narrow for an outline (the small apostrophe): plain ink only.
    s.outline = 0;
    s.edge = s.bottom;
    maxCore = adv - 1;
  }
  if (maxCore <= 0 || ch <= 32) return;
  const int W = adv + 1, H = s.cellH;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, W, H);
  cairo_t* cr = cairo_create(mask);
  char text[2] = {static_cast<char>(ch), 0};
  textWidth(cr, Face::SansBold, s.size, text);  // selects the font
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  if (e.width > 0 && e.height > 0) {
    double sx = std::min(1.0, maxCore / e.width);
    double avail = H - 2 * s.outline;
    double sy = std::min(1.0, avail / e.height);
    double top = s.baseline + e.y_bearing * sy;
    double shift = 0;
    if (top < s.outline) shift = s.outline - top;
    if (top + e.height * sy + shift > H - s.outline) shift = H - s.outline - (top + e.height * sy);
    double ox = s.outline + (maxCore - e.width * sx) / 2;
    cairo_translate(cr, ox, s.baseline + shift);
    cairo_scale(cr, sx, sy);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_move_to(cr, -e.x_bearing, 0);
    cairo_show_text(cr, text);
  }
  cairo_destroy(cr);
  cairo_surface_flush(mask);
  const unsigned char* m = cairo_image_surface_get_data(mask);
  int stride = cairo_image_surface_get_stride(mask);
  auto cov = [&](int i, int j) { return (i < 0 || j < 0 || i >= W || j >= H) ? 0.0 : m[j * stride + i] / 255.0; };
  c.flush();
  for (int j = 0; j < H; ++j) {
    uint32_t* row = c.row(y + j);
    Rgb grad = mix(s.top, s.bottom, static_cast<double>(j) / H);
    for (int i = 0; i < adv; ++i) {
      double a = cov(i, j);
      Rgb out;
      if (a >= 0.3) {
        out = mix(s.edge, grad, std::min(1.0, a * 1.3));
      } else {
        bool near = false;
        for (int dj = -s.outline; dj <= s.outline && !near; ++dj)
          for (int di = -s.outline; di <= s.outline && !near; ++di) near = cov(i + di, j + dj) >= 0.3;
        if (!near) continue;
        out = s.edge;
      }
      row[x + i] = 0xFF000000u | (static_cast<uint32_t>(out.r * 255) << 16) | (static_cast<uint32_t>(out.g * 255) << 8) |
                   static_cast<uint32_t>(out.b * 255);
    }
  }
  c.dirty();
  cairo_surface_destroy(mask);
}

// The file symbols of the small font: 29 drive, 30 folder, 31 level file,
// 127 other file; (x, y) is the top left of the 15-pixel cell.
void fileSymbol(Canvas& c, int kind, int x, int y) {
  Painter p(c, x, y, kind == 29 ? 15 : 19, 15);
  switch (kind) {
    case 29:
      p.roundRect(0.5, 3.5, 13, 9, 2, hex(0x9aa0b0));
      p.rect(2, 8, 6, 2, hex(0x4a5060));
      p.circle(10.5, 9, 1.5, hex(0x40f060));
      break;
    case 30:
      p.poly({1, 3, 7, 3, 9, 5, 17, 5, 17, 13, 1, 13}, hex(0x8a6010));
      p.poly({2, 4, 6.5, 4, 8.5, 6, 16, 6, 16, 12, 2, 12}, hex(0xf0c040));
      p.rect(2, 7, 14, 1, hex(0xffe8a0));
      break;
    case 31:
      p.poly({2, 1, 12, 1, 16, 5, 16, 14, 2, 14}, hex(0x4a6a9a));
      p.poly({3, 2, 11.5, 2, 15, 5.5, 15, 13, 3, 13}, hex(0xe8f0ff));
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) p.rect(4.5 + i * 3.3, 5 + j * 2.6, 2.6, 2, (i + j) & 1 ? hex(0x8a6a4a) : hex(0x7a8aa0));
      p.circle(12, 11, 1.6, hex(0x20c050));
      break;
    default:
      p.poly({2, 1, 12, 1, 16, 5, 16, 14, 2, 14}, hex(0x6a6a7a));
      p.poly({3, 2, 11.5, 2, 15, 5.5, 15, 13, 3, 13}, hex(0xf0f0f0));
      for (int j = 0; j < 3; ++j) p.rect(5, 6 + j * 2.5, 8, 1, hex(0x8a8a9a));
      break;
  }
}

}  // namespace

void drawBigFont(Canvas& sheet) {
  for (int ch = 33; ch < 128; ++ch) {
    if (ch == '@' || ch == '|' || ch >= 125) continue;  // line break, overlay strip, file symbols
    renderGlyph(sheet, (ch & 15) * 20, (ch >> 4) * 20 - 40, bigAdvance(ch), ch, kBig);
  }
  // Big overlay strip in the cell of '|' (width 0): an underline that joins up
  // from glyph to glyph; column 0 stays clear so a drawn '|' shows nothing.
  Painter p(sheet, 240, 100, 20, 20);
  p.rect(1, 17, 19, 2, hex(0xf2c850));
}

void drawSmallFont(Canvas& sheet) {
  for (int ch = 33; ch < 128; ++ch) {
    if (ch == '@' || ch == '_' || ch == 127) continue;
    int c2 = ch + 96;
    renderGlyph(sheet, (c2 & 15) * 20, (c2 >> 4) * 15, smallAdvance(ch), ch, kSmall);
  }
  // '_' and the small overlay strip share one cell: an underline.
  {
    Painter p(sheet, 300, 165, 20, 15);
    p.rect(0, 12, 20, 2, hex(0xe8ecf8));
  }
  fileSymbol(sheet, 29, 260, 105);
  fileSymbol(sheet, 30, 280, 105);
  fileSymbol(sheet, 31, 300, 105);
  fileSymbol(sheet, 127, 300, 195);
}

void drawLargeFont(Canvas& sheet) {
  for (int ch = 33; ch < 127; ++ch) {
    if (ch == '@' || ch == '|') continue;
    renderGlyph(sheet, (ch % 16) * 40, (ch / 16) * 40 - 80, 2 * bigAdvance(ch), ch, kLarge);
  }
}

int drawBigText(Canvas& c, int x, int y, const char* text) {
  int x0 = x;
  for (const char* s = text; *s; ++s) {
    int ch = static_cast<unsigned char>(*s);
    if (ch < 32 || ch > 126) continue;
    renderGlyph(c, x, y, bigAdvance(ch), ch, kBig);
    x += bigAdvance(ch);
  }
  return x - x0;
}
