// Frame bars, strips and corners, the editor's side panel and the two
// opaque textures of the interface sheet.
#include <cmath>

#include "Art.h"
#include "Interface.h"

namespace {

const Rgb kMetal = hex(0x5a6478);
const Rgb kPanel = hex(0x2c3444);
const Rgb kTexture = hex(0x34507a);

// The 150 x 150 panel texture: blue metal brushed along its rows. Each row
// is one colour, so any tile of it (150 wide, or the 64-pixel tile of the
// selection bar) joins its neighbours without a seam, and the rows repeat
// over 150 pixels for the panels tiled downwards. Column x0 + 150 is the
// same texture: the info page's plate reads its tile one pixel further right.
void panelTexture(Canvas& s, int x0, int y0) {
  s.flush();
  Rng rng(150);
  for (int y = 0; y < 150; ++y) {
    uint32_t* row = s.row(y0 + y);
    double v = 1.0 + 0.05 * sin(2 * M_PI * (y * 2) / 150.0) + 0.03 * sin(2 * M_PI * (y * 7) / 150.0) +
               0.07 * (rng.uni() - 0.5);
    auto ch = [&](double c) { return static_cast<uint32_t>(std::min(255.0, std::max(0.0, c * v * 255))); };
    for (int x = 0; x <= 150; ++x)
      row[x0 + x] = 0xFF000000u | (ch(kTexture.r) << 16) | (ch(kTexture.g) << 8) | ch(kTexture.b);
  }
  s.dirty();
}

// Opaque 11 x 11 corner plate with a rivet (used keyed over the editor's
// view corners and opaque as part of the listing edges).
void cornerPlate(Canvas& s, int x, int y, int quadrant) {
  Painter p(s, x, y, 11, 11);
  p.rect(0, 0, 11, 11, shade(kMetal, 0.8));
  p.bevel(0, 0, 11, 11, 1.5, shade(kMetal, 1.5), shade(kMetal, 0.45));
  double cx = (quadrant & 1) ? 4 : 7, cy = (quadrant & 2) ? 4 : 7;
  p.circle(cx, cy, 2.2, shade(kMetal, 0.5));
  p.circle(cx - 0.5, cy - 0.5, 1.4, shade(kMetal, 1.7));
}

// The inner edge band of the file listing (11 pixels), shaded towards the listing.
void innerBand(Canvas& s, int x, bool left) {
  Painter p(s, x, 16, 11, 544);
  for (int i = 0; i < 11; ++i) {
    double t = left ? i / 10.0 : 1 - i / 10.0;
    p.rect(i, 0, 1, 544, shade(kMetal, 0.95 - 0.45 * t));
  }
}

}  // namespace

void frameBar(Painter& p, double x, double y, double w, double h, bool vertical) {
  Rgb hi = shade(kMetal, 1.45), lo = shade(kMetal, 0.5);
  if (!vertical) {
    p.vgrad(x, y, w, h, shade(kMetal, 1.2), shade(kMetal, 0.75));
    p.rect(x, y, w, 1, hi);
    p.rect(x, y + h - 1, w, 1, lo);
    p.rect(x, y + h / 2, w, 1, shade(kMetal, 0.9));
  } else {
    cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + w, 0);
    Rgb a = shade(kMetal, 1.2), b = shade(kMetal, 0.75);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(p.cr, g);
    cairo_rectangle(p.cr, x, y, w, h);
    cairo_fill(p.cr);
    cairo_pattern_destroy(g);
    p.rect(x, y, 1, h, hi);
    p.rect(x + w - 1, y, 1, h, lo);
  }
}

void drawTextures(Canvas& s) {
  {
    // (0,370)-(64,444): the floor pattern, phased so that (0,380) is the floor tile.
    Painter p(s, 0, 370, 64, 74);
    drawFloorTile(p, 0, 0, 64, 74, 0, 22);
  }
  // The game's side-panel slide square (170,310) lies inside the texture,
  // so it is the texture itself: a frame there would repeat in every panel.
  panelTexture(s, 164, 309);
}

void drawEditorPanel(Canvas& s) {
  Painter p(s, 624, 0, 176, 600);
  p.vgrad(0, 0, 176, 600, shade(kPanel, 1.15), shade(kPanel, 0.85));
  p.speckle(0, 0, 176, 600, 624, 0.04);
  p.rect(0, 0, 3, 600, shade(kMetal, 0.6));
  p.rect(3, 0, 1, 600, shade(kMetal, 1.1));
  frameBar(p, 0, 0, 176, 16, false);
  frameBar(p, 0, 584, 176, 16, false);
  // Brush wells.
  for (int b = 0; b < 3; ++b) {
    double x = 24 + 50 * b;
    p.rect(x - 2, 16, 36, 34, shade(kMetal, 0.5));
    p.rect(x - 1, 16, 34, 33, hex(0x1a1e28));
  }
  // Palette title band and the separator above the buttons.
  p.rect(4, 51, 172, 25, shade(kPanel, 0.7));
  p.rect(4, 444, 172, 2, shade(kMetal, 0.5));
  p.rect(4, 446, 172, 1, shade(kMetal, 1.2));
  // The 4 x 4 button faces, 32 x 30 each.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double x = 16 + 38 * c, y = 454 + 32 * r;
      p.roundRect(x, y, 32, 30, 3, shade(kMetal, 0.4));
      p.roundRect(x + 1, y + 1, 30, 28, 3, kMetal);
      p.bevel(x + 1, y + 1, 30, 28, 1.5, shade(kMetal, 1.5), shade(kMetal, 0.55));
      drawButtonIcon(p, 4 * r + c, x + 4, y + 4);
    }
}

void drawFrames(Canvas& s) {
  {
    Painter p(s, 0, 210, 320, 16);
    frameBar(p, 0, 0, 320, 16, false);
  }
  {
    Painter p(s, 320, 0, 340, 16);
    frameBar(p, 0, 0, 340, 16, false);
  }
  {
    // Bottom bar: the hint line lies on its dark inner field. Its last 36
    // columns are the panel's (the file selector covers them with the panel).
    Painter p(s, 0, 560, 624, 40);
    frameBar(p, 0, 0, 624, 40, false);
    p.rect(12, 4, 600, 30, hex(0x1c202a));
    p.rect(12, 4, 600, 1, shade(kMetal, 0.45));
    p.rect(12, 33, 600, 1, shade(kMetal, 1.4));
  }
  {
    // Left strip of the editor (16 wide) and of the listing (27 wide).
    Painter p(s, 578, 16, 16, 544);
    frameBar(p, 0, 0, 16, 544, true);
  }
  innerBand(s, 594, true);
  innerBand(s, 613, false);
  cornerPlate(s, 594, 16, 0);
  cornerPlate(s, 594, 549, 2);
  cornerPlate(s, 613, 16, 1);
  cornerPlate(s, 613, 549, 3);
}
