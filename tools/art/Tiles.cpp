// Floors, walls and the other static cells of the tile sheet.
#include <cmath>

#include "Art.h"

namespace {

const Rgb kFloor = hex(0x3a3f4c);
const Rgb kGrout = hex(0x22252e);

// Made on first use by floorSurface, shared by the floor cells and freed by releaseFloor.
Canvas* tile = nullptr;

// The 32 x 32 floor picture, painted once and repeated wherever floor shows.
cairo_surface_t* floorSurface() {
  if (!tile) {
    tile = new Canvas(32, 32);
    Painter p(*tile, 0, 0, 32, 32);
    p.rect(0, 0, 32, 32, kGrout);
    // Two rows of staggered flagstones, 16 high, one pixel of grout.
    const int xs[2][3] = {{0, 16, 32}, {-8, 8, 24}};
    Rng rng(11);
    for (int row = 0; row < 2; ++row)
      for (int k = 0; k < 3; ++k) {
        int x0 = xs[row][k], y0 = row * 16;
        Rgb c = shade(kFloor, 0.9 + 0.2 * rng.uni());
        for (int dx : {0, 32}) {
          int x = x0 + dx - (x0 + dx >= 32 ? 32 : 0);
          // The slab starts one pixel inside its 16 pixel slot, so grout stays visible along its
          // top and left; the neighbouring slots supply the other two sides.
          p.rect(x + 1, y0 + 1, 15, 15, c);
          p.rect(x + 1, y0 + 1, 15, 1, shade(c, 1.12));
          p.rect(x + 1, y0 + 1, 1, 15, shade(c, 1.06));
        }
      }
    p.speckle(0, 0, 32, 32, 12, 0.07);
  }
  return tile->surface();
}

// Strokes the path the caller has built and clears it, so the next shape starts empty.
void stroke(Painter& p, double w, Rgb c) {
  p.color(c);
  cairo_set_line_width(p.cr, w);
  cairo_stroke(p.cr);
}

// Bricks in rows of 8 pixels, 16 wide and staggered, over the whole cell.
void bricks(Painter& p, Rgb brick, Rgb mortar, uint64_t seed, int brickW = 16, int rowH = 8) {
  // The mortar goes down first over the whole cell and stays visible in the one pixel gaps between
  // bricks.
  p.rect(0, 0, 32, 32, mortar);
  Rng rng(seed);
  for (int row = 0; row < 32 / rowH; ++row) {
    int off = (row & 1) ? brickW / 2 : 0;
    // Starting one brick to the left gives shifted rows their cut brick: with width 16, odd rows
    // begin at -8, 8 and 24. In even rows the brick at -16 is out of sight but still takes a
    // random number, so another start would recolour the rest.
    for (int x = -brickW + off; x < 32; x += brickW) {
      Rgb c = shade(brick, 0.85 + 0.3 * rng.uni());
      double y = row * rowH;
      p.rect(x + 1, y + 1, brickW - 1, rowH - 1, c);
      p.rect(x + 1, y + 1, brickW - 1, 1, shade(c, 1.25));
      p.rect(x + 1, y + rowH - 1, brickW - 1, 1, shade(c, 0.7));
    }
  }
  p.speckle(0, 0, 32, 32, seed + 1, 0.08);
}

// Large square stone blocks with bevels.
void blocks(Painter& p, Rgb stone, uint64_t seed, int size) {
  p.rect(0, 0, 32, 32, shade(stone, 0.45));
  Rng rng(seed);
  for (int y = 0; y < 32; y += size)
    for (int x = 0; x < 32; x += size) {
      Rgb c = shade(stone, 0.85 + 0.3 * rng.uni());
      p.rect(x + 1, y + 1, size - 2, size - 2, c);
      p.bevel(x + 1, y + 1, size - 2, size - 2, 2, shade(c, 1.3), shade(c, 0.65));
    }
  p.speckle(0, 0, 32, 32, seed + 3, 0.1);
}

// Clip path of a wall cell rounded on the left (shape 1), right (2) or both (3).
void roundedClip(Painter& p, int shape) {
  double r = 13;
  cairo_t* cr = p.cr;
  cairo_new_path(cr);
  if (shape & 1) {
    cairo_arc(cr, r, r, r, M_PI, 1.5 * M_PI);
  } else {
    cairo_move_to(cr, 0, 0);
  }
  if (shape & 2) {
    cairo_arc(cr, 32 - r, r, r, 1.5 * M_PI, 2 * M_PI);
    cairo_arc(cr, 32 - r, 32 - r, r, 0, 0.5 * M_PI);
  } else {
    cairo_line_to(cr, 32, 0);
    cairo_line_to(cr, 32, 32);
  }
  if (shape & 1) {
    cairo_arc(cr, r, 32 - r, r, 0.5 * M_PI, M_PI);
  } else {
    cairo_line_to(cr, 0, 32);
  }
  cairo_close_path(cr);
  cairo_clip(cr);
}

// One row of the wall table. Rounded shapes let the floor show at the cut corners; tileDome asks
// roundedClip for shape 3 directly, without a style.
struct WallStyle {
  uint32_t colour;
  int material;  // 0 bricks, 1 blocks 16, 2 blocks 8, 3 narrow bricks, 4 cobbles, 5 mossy bricks
  int shape;     // 0 square, 1 rounded left, 2 rounded right
};

// Frames 17-22, 104, 105, 110, 111 and 112-127, in that order.
const WallStyle kWalls[] = {
    {0xa0523a, 0, 0}, {0xa0523a, 0, 1}, {0xa0523a, 0, 2}, {0x8c8c94, 1, 0}, {0x7e6a48, 5, 0},
    {0x5e4a6e, 0, 0}, {0x9a7b4f, 2, 0}, {0x6f7f8f, 3, 0}, {0x8a4a5a, 4, 0}, {0x587a5a, 1, 0},
    {0xb08a5a, 1, 1}, {0xb08a5a, 1, 0}, {0xb08a5a, 1, 2}, {0x7a5a3a, 0, 0}, {0x6a6a7a, 2, 0},
    {0x4a6a8a, 0, 0}, {0x8a7a5a, 4, 0}, {0x5a7a4a, 5, 0}, {0x9a5a4a, 3, 0}, {0x7a7a7a, 4, 0},
    {0x6a4a3a, 2, 0}, {0x4a5a7a, 3, 0}, {0x8a6a8a, 1, 0}, {0x7a8aa0, 0, 2}, {0x7a8aa0, 0, 1},
    {0x5a5a4a, 0, 0},
};

// Paints the full square whatever the shape is; tileWall sets the clip beforehand. The seed fixes
// the shades, so one style looks the same each time it is drawn.
void wallMaterial(Painter& p, const WallStyle& s, uint64_t seed) {
  Rgb c = hex(s.colour);
  switch (s.material) {
    case 0: bricks(p, c, shade(c, 0.4), seed); break;
    case 1: blocks(p, c, seed, 16); break;
    case 2: blocks(p, c, seed, 8); break;
    case 3: bricks(p, c, shade(c, 0.4), seed, 8, 8); break;
    case 4: {
      p.rect(0, 0, 32, 32, shade(c, 0.4));
      Rng rng(seed);
      // The stones may overlap, later ones on top, and the dark base shows through where none
      // falls.
      for (int i = 0; i < 14; ++i) {
        double x = rng.range(2, 30), y = rng.range(2, 30), r = rng.range(4, 7);
        p.ball(x, y, r, shade(c, 0.8 + 0.4 * rng.uni()));
      }
      break;
    }
    default: {
      bricks(p, c, shade(c, 0.4), seed);
      // The moss has a generator of its own, so changes to the brick loop do not move it.
      Rng rng(seed + 9);
      for (int i = 0; i < 7; ++i) p.ellipse(rng.range(0, 32), rng.range(0, 32), rng.range(3, 6), rng.range(2, 3), hex(0x4f8a3a), 0.85);
      break;
    }
  }
}

}  // namespace

// Fills a rectangle of any size with floor. phaseX and phaseY choose which pixel of the floor
// picture falls on the rectangle's top left corner, so that pieces drawn separately can continue
// one pattern.
void drawFloorTile(Painter& p, double x, double y, double w, double h, int phaseX, int phaseY) {
  cairo_pattern_t* pat = cairo_pattern_create_for_surface(floorSurface());
  // Without repeating, an area beyond the 32 x 32 picture would stay unpainted.
  cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
  cairo_matrix_t m;
  // A pattern matrix maps from the target back to the picture, hence the minus: with x = 40 and
  // phaseX = 8, target column 40 reads picture column 8.
  cairo_matrix_init_translate(&m, phaseX - x, phaseY - y);
  cairo_pattern_set_matrix(pat, &m);
  cairo_set_source(p.cr, pat);
  cairo_rectangle(p.cr, x, y, w, h);
  cairo_fill(p.cr);
  cairo_pattern_destroy(pat);
}

// Clearing the pointer makes a second call harmless and lets the next floor request paint the
// picture again.
void releaseFloor() {
  delete tile;
  tile = nullptr;
}

void tileFloor(Painter& p, int, int) { drawFloorTile(p, 0, 0, 32, 32, 0, 0); }

// Kinds 3 and 4 are the vertical and horizontal beam, 5 is both crossed, and 109 is the same cross
// over glass. Kind 6 is a small glow and 2 a large one with spokes. Another kind would give bare
// floor.
void tileBeam(Painter& p, int kind, int) {
  if (kind == 109)
    tileGlass(p, 0, 0);
  else
    drawFloorTile(p, 0, 0, 32, 32, 0, 0);
  auto beam = [&](bool vertical) {
    // The three layers go from wide to narrow, 10, 5 and 2 pixels around the centre line at 16; in
    // reverse order the wide ones would cover the bright core.
    for (int k = 0; k < 3; ++k) {
      double wdt = (k == 0) ? 10 : (k == 1 ? 5 : 2);
      Rgb c = k == 0 ? hex(0xff3020) : (k == 1 ? hex(0xff8060) : hex(0xfff0e0));
      double a = k == 0 ? 0.45 : 1.0;
      if (vertical)
        p.rect(16 - wdt / 2, 0, wdt, 32, c, a);
      else
        p.rect(0, 16 - wdt / 2, 32, wdt, c, a);
    }
  };
  if (kind == 3 || kind == 5 || kind == 109) beam(true);
  if (kind == 4 || kind == 5 || kind == 109) beam(false);
  if (kind == 6 || kind == 2) {
    // The last stop is fully transparent, so the paint below leaves the cell untouched outside
    // radius 16 or 11.
    cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 1, 16, 16, kind == 2 ? 16 : 11);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.4, 1, kind == 2 ? 0.7 : 0.4, 0.2, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.2, 0.1, 0);
    cairo_set_source(p.cr, g);
    cairo_paint(p.cr);
    cairo_pattern_destroy(g);
  }
  if (kind == 2) {
    for (int i = 0; i < 8; ++i) {
      double a = i * M_PI / 4;
      // Odd steps are the diagonals and get thinner spokes. A length of 15 from the centre ends at
      // 31, still inside the cell.
      p.line(16, 16, 16 + cos(a) * 15, 16 + sin(a) * 15, i & 1 ? 1.5 : 2.5, hex(0xffe070));
    }
  }
}

void tileHiding(Painter& p, int, int) {
  drawFloorTile(p, 0, 0, 32, 32, 0, 0);
  Rng rng(81);
  // Tall grass tufts: the player can crouch in them.
  for (int i = 0; i < 22; ++i) {
    // Blades root at y 31, and heights of 10 to 26 put their tips between 21 and 5.
    double x = rng.range(1, 31), h = rng.range(10, 26), lean = rng.range(-4, 4);
    Rgb c = mix(hex(0x2f7a2a), hex(0x8acb4a), rng.uni());
    p.line(x, 31, x + lean, 31 - h, 2.2, c);
  }
}

void tileEarth(Painter& p, int, int) {
  // Covers the cell completely, so no floor is drawn beneath.
  p.rect(0, 0, 32, 32, hex(0x6b4a2a));
  p.speckle(0, 0, 32, 32, 91, 0.25);
  Rng rng(92);
  for (int i = 0; i < 6; ++i)
    p.ellipse(rng.range(3, 29), rng.range(3, 29), rng.range(2, 3), 2, hex(0x8a6a4a));
  for (int i = 0; i < 5; ++i) p.rect(rng.range(1, 30), rng.range(1, 30), 2, 2, hex(0x3f2a18));
}

void tileGemCell(Painter& p, int, int) {
  drawFloorTile(p, 0, 0, 32, 32, 0, 0);
  const double pts[3][2] = {{10, 20}, {21, 14}, {19, 25}};
  for (auto& q : pts) {
    double x = q[0], y = q[1];
    p.poly({x, y - 6, x + 5, y, x, y + 5, x - 5, y}, hex(0x30c060));
    // The two lighter facets lie over the full gem shape: the upper right half first, then a
    // bright sliver at the upper left.
    p.poly({x, y - 6, x + 5, y, x, y}, hex(0x90f0a0));
    p.poly({x, y - 6, x - 2, y - 1, x - 5, y}, hex(0xd0ffd0));
  }
}

void tileSoftWall(Painter& p, int, int) {
  p.rect(0, 0, 32, 32, hex(0xb08850));
  p.speckle(0, 0, 32, 32, 111, 0.3);
  Rng rng(112);
  for (int i = 0; i < 9; ++i) {
    double x = rng.range(0, 32), y = rng.range(0, 32);
    p.line(x, y, x + rng.range(-6, 6), y + rng.range(-6, 6), 1.2, hex(0x7a5a30));
  }
  for (int i = 0; i < 8; ++i) p.circle(rng.range(2, 30), rng.range(2, 30), 1.5, hex(0xd8b880));
}

// Exits: kind 0 (blue, stays open) and kind 1 (amber, closes behind the player).
void tileExit(Painter& p, int param, int) {
  bool open = param & 1;
  Rgb frame = (param >> 1) ? hex(0xc08a30) : hex(0x4a8ac0);
  if (!open) {
    drawFloorTile(p, 0, 0, 32, 32, 0, 0);
    p.roundRect(3, 1, 26, 31, 10, shade(frame, 0.6));
    p.roundRect(5, 3, 22, 29, 8, frame);
    p.roundRect(8, 6, 16, 26, 6, hex(0x5a3a22));
    // Board joints at 10, 15, 20, 25 and 30.
    for (int y = 10; y < 32; y += 5) p.rect(8, y, 16, 1, hex(0x3a2414));
    p.circle(20, 20, 1.6, hex(0xe0c060));
    if (param >> 1) p.rect(14, 8, 4, 4, hex(0xffd040));
    return;
  }
  // Open: the frame around a swirling light, drawn over whatever walks in.
  p.roundRect(3, 1, 26, 31, 10, shade(frame, 0.6));
  p.roundRect(5, 3, 22, 29, 8, frame);
  cairo_pattern_t* g = cairo_pattern_create_radial(16, 19, 1, 16, 19, 12);
  Rgb in = (param >> 1) ? hex(0xfff0a0) : hex(0xc0f0ff);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 0.5, in.r, in.g, in.b);
  cairo_pattern_add_color_stop_rgb(g, 1, frame.r * 0.5, frame.g * 0.5, frame.b * 0.7);
  p.roundPath(8, 6, 16, 26, 6);
  cairo_set_source(p.cr, g);
  cairo_fill(p.cr);
  cairo_pattern_destroy(g);
  for (int i = 0; i < 3; ++i) {
    cairo_new_sub_path(p.cr);
    // Arcs with radii 3, 6 and 9 each cover 3.5 radians, a little over half a turn. Starting each
    // 1.9 radians further on makes them read as a swirl.
    cairo_arc(p.cr, 16, 19, 3 + i * 3, i * 1.9, i * 1.9 + 3.5);
    stroke(p, 1.2, hex(0xffffff));
  }
}

// style is a row of kWalls and is not checked, so it must be 0 to 25. It follows the frame order
// given at the table: frame 112 is style 10. Adding it to the seed gives each style its own
// pattern.
void tileWall(Painter& p, int style, int) {
  const WallStyle& s = kWalls[style];
  if (s.shape == 0) {
    wallMaterial(p, s, 200 + style);
    return;
  }
  // The floor has to come before the clip, or the cut corners would stay empty.
  drawFloorTile(p, 0, 0, 32, 32, 0, 0);
  cairo_save(p.cr);
  roundedClip(p, s.shape);
  wallMaterial(p, s, 200 + style);
  cairo_restore(p.cr);
}

// Variant 0 is a block wall rounded on both sides; another value gives a metal ball with six
// rivets, 60 degrees apart.
void tileDome(Painter& p, int variant, int) {
  drawFloorTile(p, 0, 0, 32, 32, 0, 0);
  if (variant == 0) {
    cairo_save(p.cr);
    roundedClip(p, 3);
    blocks(p, hex(0x8a8070), 161, 16);
    cairo_restore(p.cr);
    p.circle(10, 9, 3, hex(0xffffff), 0.25);
  } else {
    p.ball(16, 16, 15, hex(0x7a8aa0));
    p.ellipse(11, 10, 5, 3, hex(0xffffff), 0.35);
    for (int i = 0; i < 6; ++i) {
      double a = i * M_PI / 3;
      p.circle(16 + cos(a) * 10, 16 + sin(a) * 10, 1.3, hex(0x3a4a5a));
    }
  }
}

// Also the base of beam kind 109. The pane is partly transparent, so the floor stays visible
// through it.
void tileGlass(Painter& p, int, int) {
  drawFloorTile(p, 0, 0, 32, 32, 0, 0);
  p.rect(1, 1, 30, 30, hex(0x9adcf0), 0.45);
  p.bevel(1, 1, 30, 30, 2, hex(0xe8fcff), hex(0x4a8aa0));
  p.line(6, 12, 12, 6, 2, hex(0xffffff), 0.8);
  p.line(7, 19, 19, 7, 1.5, hex(0xffffff), 0.6);
  p.line(20, 27, 27, 20, 1.5, hex(0xffffff), 0.5);
}

// variant selects both the colour and the pattern and must be 0 to 4. Variant 0 stays a plain
// plate with rivets.
void tileSteel(Painter& p, int variant, int) {
  const uint32_t cols[] = {0x6a7484, 0x5c6878, 0x747a6a, 0x6a6070, 0x587080};
  Rgb c = hex(cols[variant]);
  p.vgrad(0, 0, 32, 32, shade(c, 1.2), shade(c, 0.8));
  p.bevel(0, 0, 32, 32, 3, shade(c, 1.5), shade(c, 0.5));
  switch (variant) {
    case 1: p.line(5, 5, 27, 27, 3, shade(c, 0.6)); p.line(27, 5, 5, 27, 3, shade(c, 0.6)); break;
    case 2:
      // The stripes rise 26 pixels while moving 26 to the right, and those near the sides run
      // across the edge: for i = -8 one goes from x -5 to 21. The bevel is therefore painted a
      // second time on top.
      for (int i = -32; i < 32; i += 8) p.line(i + 3, 29, i + 29, 3, 3, hex(0xc8a030));
      p.bevel(0, 0, 32, 32, 3, shade(c, 1.5), shade(c, 0.5));
      break;
    // Dark and light are swapped against the outer bevel, which makes the middle look sunken.
    case 3: p.rect(8, 8, 16, 16, shade(c, 0.75)); p.bevel(8, 8, 16, 16, 2, shade(c, 0.5), shade(c, 1.4)); break;
    case 4: p.rect(3, 15, 26, 2, shade(c, 0.55)); p.rect(15, 3, 2, 26, shade(c, 0.55)); break;
    default: break;
  }
  // The rivets come after the pattern so that no stripe or groove crosses them.
  for (double x : {6.0, 26.0})
    for (double y : {6.0, 26.0}) {
      p.circle(x, y, 2, shade(c, 0.5));
      p.circle(x - 0.5, y - 0.5, 1.2, shade(c, 1.6));
    }
  p.speckle(0, 0, 32, 32, 300 + variant, 0.04);
}

// flowing is 0 or 1 and also shifts the seeds, so the two states differ in grain and layout:
// bubbles when flowing, short cracks when still.
void tileFlow(Painter& p, int flowing, int) {
  Rgb c = flowing ? hex(0x7a9a6a) : hex(0x5a6a52);
  p.rect(0, 0, 32, 32, c);
  p.speckle(0, 0, 32, 32, 281 + flowing, 0.18);
  Rng rng(283 + flowing);
  for (int i = 0; i < 6; ++i) {
    double x = rng.range(4, 28), y = rng.range(4, 28);
    if (flowing) {
      p.circle(x, y, rng.range(2, 3), shade(c, 1.35));
      p.circle(x - 0.7, y - 0.7, 0.9, hex(0xe0f0d0));
    } else {
      p.line(x - 4, y, x + 4, y + rng.range(-2, 2), 1.2, shade(c, 0.6));
    }
  }
}

void tileCheckpoint(Painter& p, int, int) {
  drawFloorTile(p, 0, 0, 32, 32, 0, 0);
  p.ellipse(16, 28, 8, 2.5, hex(0x1c1e26), 0.7);
  p.rect(10, 4, 2.5, 25, hex(0xc8c8d0));
  p.poly({12.5, 4, 27, 9, 12.5, 15}, hex(0x30c040));
  // A lighter triangle over the upper part of the flag suggests a fold.
  p.poly({12.5, 4, 27, 9, 12.5, 8}, hex(0x80f080));
  p.circle(11.2, 4, 2, hex(0xffd040));
}

void tileSpikes(Painter& p, int, int) {
  drawFloorTile(p, 0, 0, 32, 32, 0, 0);
  p.rect(1, 22, 30, 9, hex(0x5a5a66));
  p.bevel(1, 22, 30, 9, 1.5, hex(0x9a9aa8), hex(0x30303a));
  for (int i = 0; i < 4; ++i) {
    // Centres at 4, 12, 20 and 28 let the 8 pixel wide spikes fill the cell. The tips alternate
    // between y 2 and 6, and the feet reach one pixel into the plate.
    double x = 4 + i * 8;
    p.poly({x - 4, 23, x, 2.0 + (i & 1) * 4, x + 4, 23}, hex(0xb0b4c0));
    p.poly({x - 4, 23, x, 2.0 + (i & 1) * 4, x, 23}, hex(0xe8ecf4));
  }
}

void tileHidingWall(Painter& p, int kind, int) {
  // The same style and seed as tileWall uses for style 0, so the bricks match an ordinary wall
  // exactly. Changing the seed in one place only would give the hiding walls away.
  wallMaterial(p, kWalls[0], 200);
  // A faint fleck in one joint hints at what the wall hides.
  const uint32_t hint[] = {0x40e070, 0xd06a4a, 0x9aa08a, 0xf08a20};
  // kind picks the fleck colour and must be 0 to 3.
  p.rect(20, 15, 4, 2, hex(hint[kind]));
  p.line(6, 2, 10, 12, 1, hex(0x3a1a10), 0.8);
}

void tileIce(Painter& p, int, int) {
  p.vgrad(0, 0, 32, 32, hex(0xc8ecff), hex(0x7ab8e0));
  p.speckle(0, 0, 32, 32, 801, 0.05);
  p.line(3, 10, 14, 3, 1.5, hex(0xffffff), 0.9);
  p.line(8, 26, 28, 8, 1.2, hex(0xffffff), 0.7);
  p.line(18, 30, 30, 20, 1, hex(0xffffff), 0.6);
  // Darker lines on the bottom and right edges alone are enough to separate neighbouring ice
  // cells.
  p.rect(0, 31, 32, 1, hex(0x5a90b8));
  p.rect(31, 0, 1, 32, hex(0x5a90b8));
}
