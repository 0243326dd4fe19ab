// Status bar, title plate, replay and fast-run panels, the title menu's
// pieces and the help documents' pictures.
#include <cmath>
#include <cstring>

#include "AnimTable.h"
#include "Art.h"
#include "FontFace.h"
#include "Interface.h"

namespace {

const Rgb kBronze = hex(0xb08a48);
const Rgb kInk = hex(0x1a1420);

void text(Painter& p, Face f, double size, double x, double y, const char* t, Rgb c) {
  p.color(c);
  drawText(p.cr, f, size, x, y, t);
}

// y is the baseline, passed on unchanged; cx is the middle of the measured width.
void centred(Painter& p, Face f, double size, double cx, double y, const char* t, Rgb c) {
  text(p, f, size, cx - textWidth(p.cr, f, size, t) / 2, y, t, c);
}

// Text with a dark outline, centred on cx.
void outlinedText(Painter& p, Face f, double size, double cx, double y, const char* t, Rgb top, Rgb bottom, double ow) {
  // The width is that of the bare text, so the outline reaches ow further out on both sides.
  double x = cx - textWidth(p.cr, f, size, t) / 2;
  cairo_set_font_face(p.cr, fontFace(f));
  cairo_set_font_size(p.cr, size);
  cairo_move_to(p.cr, x, y);
  cairo_text_path(p.cr, t);
  p.color(kInk);
  // A stroke is centred on the letter's edge and the fill then hides its inner half. Doubling the
  // width leaves ow visible outside: 2.5 gives a line of 5.
  cairo_set_line_width(p.cr, ow * 2);
  cairo_set_line_join(p.cr, CAIRO_LINE_JOIN_ROUND);
  // The stroke keeps the path because the fill below needs the same letters. Filling first would
  // let the outline eat into them.
  cairo_stroke_preserve(p.cr);
  // The gradient runs from three quarters of the size above the baseline down to it: for size 48
  // at baseline 45, from y = 9 to y = 45.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - size * 0.75, 0, y);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(p.cr, g);
  cairo_fill(p.cr);
  cairo_pattern_destroy(g);
}

void keycap(Painter& p, double cx, double cy, double w, double h) {
  p.roundRect(cx - w / 2, cy - h / 2, w, h, 2, hex(0x4a4a58));
  p.roundRect(cx - w / 2 + 1, cy - h / 2 + 1, w - 2, h - 2.5, 1.5, hex(0x8a8a9a));
}

// One tile of a help scene, drawn by the tile sheet's own drawers.
struct SceneTile {
  char key;
  FrameFn draw;
  int param, index;
  // The floor tile goes down before draw runs, so it shows wherever the drawer leaves the cell
  // unpainted.
  bool floorUnder;
};

// Keys must be unique: scene does not stop at the first match, so a repeated key would draw both
// tiles on top of each other. A character that is missing here draws nothing.
const SceneTile kSceneTiles[] = {
    {'#', tileWall, 0, 0, false},  {'.', tileFloor, 0, 0, false},     {'e', tileEarth, 0, 0, false},
    {'o', objRolling, 0, 0, true}, {'g', objRolling, 4, 0, true},     {'a', objRolling, 5, 0, true},
    {'P', playerFrame, 0, 5, true}, {'X', tileExit, 1, 0, true},      {'k', objRolling, 8, 2, true},
    {'D', tileLock, 0, 0, false},  {'b', creatureFrame, 1, 4, true},  {'f', creatureFrame, 5, 12, true},
    {'*', fxExplosion, 0, 2, true}, {'B', objRolling, 1, 0, true},    {'s', tileSteel, 0, 0, false},
    {'q', creatureFrame, 0, 12, true}, {'d', creatureFrame, 3, 0, true}, {'c', objCrate, 3, 0, true},
};

void scene(Canvas& s, int x, int y, int w, int h, const char* const* rows, int nrows, int dy) {
  // The tiles are drawn whole on a canvas of their own and then copied through the window of w x
  // h. This lets a scene be cut in the middle of a tile.
  Canvas tiles(w, 32 * nrows);
  for (int r = 0; r < nrows; ++r)
    for (int c = 0; rows[r][c] && 32 * c < w; ++c)
      for (const SceneTile& t : kSceneTiles)
        if (t.key == rows[r][c]) {
          Painter p(tiles, 32 * c, 32 * r, 32, 32);
          if (t.floorUnder) tileFloor(p, 0, 0);
          t.draw(p, t.param, t.index);
        }
  Painter p(s, x, y, w, h);
  // dy shifts the tiles against the window. The help scenes have 4 rows, 128 pixels, for a height
  // of 120; dy = -4 trims 4 pixels at the top and 4 at the bottom.
  cairo_set_source_surface(p.cr, tiles.surface(), 0, dy);
  cairo_paint(p.cr);
}

}  // namespace

void drawStatusBar(Canvas& s) {
  // Half 0 covers screen x 0-399 and half 1 x 400-799. Both recess plates run 6 pixels past the
  // join, which puts their rounded corners (radius 4) beyond it, so the two parts meet with
  // straight edges.
  for (int half = 0; half < 2; ++half) {
    Painter p(s, 115, 512 + 24 * half, 400, 24);
    p.vgrad(0, 0, 400, 24, hex(0x3a3450), hex(0x1e1a2c));
    p.rect(0, 0, 400, 1, hex(0x6a6090));
    p.rect(0, 22, 400, 2, kBronze);
    p.rect(0, 23, 400, 1, shade(kBronze, 0.5));
    // Recess under the title plate (screen x 338-462, across both halves).
    if (half)
      p.roundRect(-6, 1, 68, 21, 4, hex(0x16121e));
    else
      p.roundRect(338, 1, 68, 21, 4, hex(0x16121e));
    if (half == 0) {
      drawItemIcon(p, kItemGem, 3, 3, 18);
      p.ball(135, 12, 7, hex(0xe0b030));
      centred(p, Face::SansBold, 9, 135, 15.5, "$", hex(0x6a4a10));
    } else {
      // A clock by the time left.
      p.circle(322, 12, 8, kInk);
      // Half 1 starts at screen x 400, so the clock at 322 appears at screen x 722.
      p.circle(322, 12, 7, hex(0xe8e8f0));
      p.line(322, 12, 322, 7, 1.5, kInk);
      p.line(322, 12, 326, 13, 1.5, kInk);
    }
  }
  // Title plate, two faces that scroll: the name, then a row of gems.
  for (int face = 0; face < 2; ++face) {
    // The faces take rows 514-530 and 533-549, with two rows between them, and end one column
    // before the status bar at x = 115.
    Painter p(s, 0, 514 + 19 * face, 114, 17);
    p.roundRect(0, 0, 114, 17, 4, shade(kBronze, 0.45));
    p.roundRect(1, 1, 112, 15, 3, kBronze);
    p.roundRect(2, 2, 110, 6, 3, shade(kBronze, 1.3));
    if (face == 0) {
      centred(p, Face::SerifBold, 12, 57, 13, "MIRELODE", hex(0x3a2410));
    } else {
      for (int i = 0; i < 5; ++i) drawItemIcon(p, kItemGem, 15 + i * 18, 1, 15);
    }
  }
}

void drawReplayPanel(Canvas& s) {
  {
    Painter p(s, 423, 179, 155, 80);
    p.roundRect(0, 0, 155, 80, 8, kInk);
    p.roundRect(1, 1, 153, 78, 7, hex(0x2e3a52));
    p.roundRect(3, 3, 149, 34, 5, hex(0x243048));
    // Key caps under the lamps (lamp top lefts relative to the panel).
    const double keys[][4] = {{116, 12, 9, 9}, {116, 28, 9, 9}, {108, 20, 9, 9}, {124, 20, 9, 9}, {92, 15, 13, 9},
                              {34, 12, 9, 9},  {34, 28, 9, 9},  {26, 20, 9, 9},  {42, 20, 9, 9},  {58, 15, 13, 9},
                              {92, 25, 13, 9}, {58, 25, 13, 9}};
    // An entry holds the top left of a 5 x 5 lamp and a key size. Adding 2.5 finds the lamp's
    // centre: {116, 12, 9, 9} gives an 11 x 11 cap centred on (118.5, 14.5).
    for (auto& k : keys) keycap(p, k[0] + 2.5, k[1] + 2.5, k[2] + 2, k[3] + 2);
    centred(p, Face::SansBold, 9, 77.5, 50, "REPLAY", hex(0xd0d8f0));
    // Speed lamps: paused, normal, fast.
    const double sp[] = {60, 90, 120};
    for (int i = 0; i < 3; ++i) {
      p.circle(sp[i] + 2.5, 69.5, 4.5, hex(0x141820));
      double x = sp[i] + 9;
      if (i == 0) {
        p.rect(x, 66, 2, 7, hex(0xd0d8f0));
        p.rect(x + 3.5, 66, 2, 7, hex(0xd0d8f0));
      } else {
        // The number of triangles equals the index: one for normal, two for fast.
        for (int j = 0; j < i; ++j) p.poly({x + j * 5, 66, x + j * 5 + 5, 69.5, x + j * 5, 73}, hex(0xd0d8f0));
      }
    }
  }
  Painter p(s, 572, 264, 5, 5);
  p.rect(0, 0, 5, 5, hex(0x60ff60));
}

void drawFastRunPanel(Canvas& s) {
  // The panel fits a gap on the sheet: the panel texture ends at row 458 above it, the status bar
  // starts at row 512 below, and the menu panel starts at x = 315 on its right.
  Painter p(s, 138, 460, 176, 51);
  p.vgrad(0, 0, 176, 51, hex(0x40507a), hex(0x243050));
  p.bevel(0, 0, 176, 51, 2, hex(0x8a9ac8), hex(0x141c30));
  // The step of 11 equals the triangle's length, so the first tip touches the base of the second
  // at x = 25.
  for (int j = 0; j < 2; ++j) p.poly({14.0 + j * 11, 10, 25.0 + j * 11, 19, 14.0 + j * 11, 28}, hex(0xf0d040));
  text(p, Face::SansBold, 13, 46, 24, "FAST REPLAY", hex(0xf0f0f8));
  p.rect(11, 39, 154, 8, hex(0x101420));
  p.rect(11, 46, 154, 1, hex(0x6a7aa8));
}

void drawTitleMenuPieces(Canvas& s) {
  {
    Painter p(s, 344, 600, 400, 53);
    outlinedText(p, Face::SerifBold, 48, 200, 45, "MIRELODE", hex(0xfff4c0), hex(0xd08a20), 2.5);
  }
  {
    // Box framing the scene of picture 2454.
    Painter p(s, 175, 607, 162, 122);
    // The box is filled solid and is one pixel larger on each side than the scene at (176, 608).
    // It must be painted before drawHelpPictures, or it would cover that scene.
    p.rect(0, 0, 162, 122, kBronze);
  }
  {
    // Menu panel; its column 0 (x 314) belongs to the panel texture.
    Painter p(s, 315, 290, 201, 222);
    // Nested plates at insets 0, 2, 5 and 6 leave a dark edge of 2, a bronze ring of 3 and a dark
    // line of 1 around the field.
    p.roundRect(0, 0, 201, 222, 8, shade(kBronze, 0.5));
    p.roundRect(2, 2, 197, 218, 7, kBronze);
    p.roundRect(5, 5, 191, 212, 5, shade(kBronze, 0.5));
    p.roundRect(6, 6, 189, 210, 5, hex(0x22283a));
    p.rect(12, 30, 177, 1, shade(kBronze, 0.8));
  }
  {
    Painter p(s, 110, 250, 190, 20);
    p.vgrad(0, 0, 190, 20, hex(0x5a7ac8), hex(0x2a4a90));
    p.rect(0, 0, 190, 1, hex(0xa0c0ff));
    p.rect(0, 19, 190, 1, hex(0x1a2a60));
  }
  for (int k = 0; k < 2; ++k) {
    Painter p(s, 344, 654 + 16 * k, 158, 16);
    // The first rule lies low in its 16-pixel cell and the second lies high.
    double y = k ? 4 : 11;
    p.rect(4, y, 150, 2, kBronze);
    for (int i = 0; i < 6; ++i) {
      double x = 14 + i * 26;
      p.poly({x, y + 1 - 5, x + 5, y + 1, x, y + 1 + 5, x - 5, y + 1}, i % 2 ? shade(kBronze, 1.3) : kBronze);
    }
    p.circle(4, y + 1, 3, kBronze);
    p.circle(154, y + 1, 3, kBronze);
  }
  {
    Painter p(s, 505, 658, 65, 20);
    p.roundRect(0, 0, 65, 20, 6, shade(kBronze, 0.5));
    p.roundRect(1, 1, 63, 18, 5, kBronze);
    for (int i = 0; i < 3; ++i) drawItemIcon(p, i == 1 ? kItemGem : kItemKeyMaster, 8 + i * 17, 2, 16);
  }
}

void drawHelpPictures(Canvas& s) {
  // 2454 (inside the title box): digging for gems.
  const char* const game[] = {"#####", "eoeg.", "P.kX.", "#ee##"};
  scene(s, 176, 608, 160, 120, game, 4, -4);
  // 2455: creatures and dangers.
  const char* const danger[] = {"sssss", ".b.*B", "q.cdf", "sssss"};
  scene(s, 8, 608, 160, 120, danger, 4, -4);
  // 2456: the keys.
  Painter p(s, 0, 278, 130, 92);
  // The picture ends at row 369, directly above the floor pattern, which starts at row 370.
  p.vgrad(0, 0, 130, 92, hex(0x2a3040), hex(0x1a1e2a));
  p.bevel(0, 0, 130, 92, 2, hex(0x5a6478), hex(0x101218));
  const double arrows[][2] = {{95, 38}, {95, 62}, {71, 62}, {119, 62}};
  const char* glyphs[] = {"^", "v", "<", ">"};
  for (int i = 0; i < 4; ++i) {
    // The 8 taken off x here must match the label's below. The lower keys are centred at 63, 87
    // and 111; at 22 wide they stand 2 apart.
    keycap(p, arrows[i][0] - 8, arrows[i][1], 22, 20);
    centred(p, Face::SansBold, 12, arrows[i][0] - 8, arrows[i][1] + 4, glyphs[i], hex(0x1a1420));
  }
  keycap(p, 26, 38, 44, 20);
  centred(p, Face::SansBold, 8, 26, 41, "SHIFT", hex(0x1a1420));
  keycap(p, 26, 62, 44, 20);
  centred(p, Face::SansBold, 8, 26, 65, "RETURN", hex(0x1a1420));
  centred(p, Face::SansBold, 10, 65, 16, "MOVE  /  ACTION", hex(0xf0d070));
}
