// Doors, locks, ports, switches, gates, shops and the animated floor rows.
#include <cmath>

#include "Art.h"

namespace {

// Direction codes used below: 0 up, 1 down, 2 left, 3 right.
void dirVector(int dir, double& dx, double& dy) {
  dx = dir == 2 ? -1 : dir == 3 ? 1 : 0;
  dy = dir == 0 ? -1 : dir == 1 ? 1 : 0;
}

// A filled arrow from the centre (cx, cy) pointing in dir.
void arrow(Painter& p, double cx, double cy, int dir, double len, double width, Rgb c) {
  double dx, dy;
  dirVector(dir, dx, dy);
  double px = -dy, py = dx;  // perpendicular
  double tx = cx + dx * len, ty = cy + dy * len;
  double bx = cx - dx * len, by = cy - dy * len;
  double hx = cx + dx * (len - width * 1.2), hy = cy + dy * (len - width * 1.2);
  p.poly({tx, ty, hx + px * width, hy + py * width, hx + px * width * 0.45, hy + py * width * 0.45,
          bx + px * width * 0.45, by + py * width * 0.45, bx - px * width * 0.45, by - py * width * 0.45,
          hx - px * width * 0.45, hy - py * width * 0.45, hx - px * width, hy - py * width},
         c);
}

// A chevron pointing in dir, centred at (cx, cy).
void chevron(Painter& p, double cx, double cy, int dir, double s, Rgb c) {
  double dx, dy;
  dirVector(dir, dx, dy);
  double px = -dy, py = dx;
  p.poly({cx + dx * s, cy + dy * s, cx - dx * 0 + px * s, cy + py * s, cx - dx * s * 0.6 + px * s, cy - dy * s * 0.6 + py * s,
          cx + dx * s * 0.4, cy + dy * s * 0.4, cx - dx * s * 0.6 - px * s, cy - dy * s * 0.6 - py * s, cx - px * s, cy - py * s},
         c);
}

void floor(Painter& p) { drawFloorTile(p, 0, 0, 32, 32, 0, 0); }

void glow(Painter& p, double cx, double cy, double r, Rgb c, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(p.cr, g);
  cairo_arc(p.cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(p.cr);
  cairo_pattern_destroy(g);
}

// Colours of the gate families 0 and 1.
Rgb familyColor(int f) { return f ? hex(0x30b0a0) : hex(0xa050c0); }

void keyhole(Painter& p, double cx, double cy, double s, Rgb c) {
  p.circle(cx, cy - s * 0.3, s * 0.45, c);
  p.poly({cx - s * 0.3, cy + s * 0.8, cx + s * 0.3, cy + s * 0.8, cx + s * 0.12, cy - s * 0.2, cx - s * 0.12, cy - s * 0.2}, c);
}

}  // namespace

Rgb keyColor(int k) {
  const uint32_t c[] = {0xe03a30, 0x3a70e8, 0x30b040, 0x30c0c8, 0xf0c030};
  return hex(c[k]);
}

// Doors 32-35 (keys 10, 11, 12, 14): an archway drawn over whoever passes.
void tileDoor(Painter& p, int colour, int) {
  Rgb c = keyColor(colour == 3 ? 4 : colour);
  p.rect(1, 2, 6, 30, shade(c, 0.55));
  p.rect(25, 2, 6, 30, shade(c, 0.55));
  p.rect(2, 3, 4, 29, c);
  p.rect(26, 3, 4, 29, c);
  p.roundRect(0, 0, 32, 8, 3, shade(c, 0.55));
  p.roundRect(1, 1, 30, 6, 2, c);
  p.rect(2, 1, 28, 1.5, shade(c, 1.5));
  p.circle(16, 4, 3.5, hex(0xf0e8d0));
  keyhole(p, 16, 4.5, 3.5, shade(c, 0.4));
}

// Locks 36-39: a solid block that opens for the matching key.
void tileLock(Painter& p, int colour, int) {
  Rgb c = keyColor(colour == 3 ? 4 : colour);
  p.rect(0, 0, 32, 32, shade(c, 0.45));
  p.rect(2, 2, 28, 28, shade(c, 0.8));
  p.bevel(2, 2, 28, 28, 2, shade(c, 1.3), shade(c, 0.4));
  // Padlock.
  cairo_new_sub_path(p.cr);
  cairo_arc(p.cr, 16, 13, 6, M_PI, 2 * M_PI);
  p.color(hex(0xd0d4dc));
  cairo_set_line_width(p.cr, 3);
  cairo_stroke(p.cr);
  p.rect(8, 13, 16, 13, hex(0xe8c040));
  p.bevel(8, 13, 16, 13, 1.5, hex(0xfff0a0), hex(0x8a6a10));
  keyhole(p, 16, 19, 4, shade(c, 0.35));
}

// One-way ports 40-46 (overlays): arrows for every direction bit (1 up, 2 down, 4 left, 8 right).
void tilePort(Painter& p, int dirs, int) {
  const Rgb rim = hex(0x40c8f0);
  for (int k = 0; k < 4; ++k) {
    double x = (k & 1) ? 26 : 1, y = (k & 2) ? 26 : 1;
    p.rect(x, y, 5, 5, shade(rim, 0.6));
    p.rect(x + 1, y + 1, 3, 3, rim);
  }
  for (int d = 0; d < 4; ++d)
    if (dirs & (1 << d)) {
      double dx, dy;
      dirVector(d, dx, dy);
      arrow(p, 16 + dx * 7, 16 + dy * 7, d, 7, 5, hex(0x1a5a80));
      arrow(p, 16 + dx * 7, 16 + dy * 7, d, 6, 4, hex(0xa0f0ff));
    }
  p.circle(16, 16, 2.5, hex(0xe0ffff));
}

// Creature arrows 48-51 (up, down, left, right): floor with a painted arrow.
void tileCreatureArrow(Painter& p, int, int index) {
  floor(p);
  arrow(p, 16, 16, index, 12, 9, hex(0x6a2a10));
  arrow(p, 16, 16, index, 11, 8, hex(0xf07a20));
  arrow(p, 15, 15, index, 8, 4, hex(0xffc080));
}

// Barrier switches 58 (family 0) and 59 (family 1): a pressure plate.
void tileBarrier(Painter& p, int family, int) {
  floor(p);
  Rgb c = familyColor(family);
  p.roundRect(4, 4, 24, 24, 5, shade(c, 0.5));
  p.roundRect(6, 6, 20, 20, 4, c);
  for (int x = 10; x <= 22; x += 4) p.rect(x - 1, 9, 2, 14, shade(c, 0.55));
  p.rect(8, 9, 16, 2, shade(c, 0.55));
}

// Trigger 60 (ready) and 61 (pressed): a detonator box.
void tileTrigger(Painter& p, int pressed, int) {
  floor(p);
  p.rect(4, 14, 24, 16, hex(0x8a2a1a));
  p.bevel(4, 14, 24, 16, 2, hex(0xd05a3a), hex(0x4a1008));
  p.rect(8, 20, 16, 4, hex(0xf0d040));
  double top = pressed ? 11 : 3;
  p.rect(14.5, top + 2, 3, 14 - top + 1, hex(0xb0b0b8));
  p.roundRect(7, top, 18, 4, 2, hex(0x40404a));
  p.rect(8, top, 16, 1.5, hex(0x9a9aa8));
}

// Message cell 64 (overlay): a small sign in the corner.
void tileMessage(Painter& p, int, int) {
  p.rect(25, 10, 2, 16, hex(0x7a5a30));
  p.roundRect(17, 2, 14, 11, 2, hex(0x6a4a20));
  p.roundRect(18, 3, 12, 9, 2, hex(0xf0e0b0));
  for (int y = 5; y <= 9; y += 2) p.rect(20, y, 8, 1, hex(0x6a5a40));
}

// Shop counter after the quota: an empty, closed stall.
void tileShopGone(Painter& p, int, int) {
  floor(p);
  p.rect(3, 16, 26, 13, hex(0x6a4a2a));
  p.bevel(3, 16, 26, 13, 2, hex(0x9a7a4a), hex(0x3a2410));
  p.line(6, 19, 26, 26, 2, hex(0x3a2410));
  p.line(26, 19, 6, 26, 2, hex(0x3a2410));
}

// Gates 74-77: family 0 closed/open, family 1 closed/open.
void tileGate(Painter& p, int param, int) {
  floor(p);
  Rgb c = familyColor(param >> 1);
  bool open = param & 1;
  p.rect(0, 0, 4, 32, shade(c, 0.5));
  p.rect(28, 0, 4, 32, shade(c, 0.5));
  if (open) {
    for (int x = 8; x <= 24; x += 8) p.rect(x - 2, 0, 4, 4, shade(c, 0.7));
    for (int x = 8; x <= 24; x += 8) p.rect(x - 2, 28, 4, 4, shade(c, 0.7));
    return;
  }
  p.rect(0, 3, 32, 3, shade(c, 0.8));
  p.rect(0, 26, 32, 3, shade(c, 0.8));
  for (int x = 6; x <= 26; x += 5) {
    p.rect(x - 1.5, 0, 3, 32, c);
    p.rect(x - 1.5, 0, 1, 32, shade(c, 1.5));
  }
}

// Invert switch 81: a block with two turning arrows.
void tileInvert(Painter& p, int, int) {
  p.rect(0, 0, 32, 32, hex(0x3a3a5a));
  p.bevel(0, 0, 32, 32, 3, hex(0x7a7aa8), hex(0x1a1a2a));
  for (int k = 0; k < 2; ++k) {
    cairo_new_sub_path(p.cr);
    cairo_arc(p.cr, 16, 16, 8, k * M_PI + 0.3, k * M_PI + 2.6);
    p.color(hex(0xf0e060));
    cairo_set_line_width(p.cr, 3);
    cairo_stroke(p.cr);
    double a = k * M_PI + 2.6;
    double x = 16 + cos(a) * 8, y = 16 + sin(a) * 8;
    p.poly({x - 4 * sin(a) * 0 - 4 * cos(a), y - 4 * sin(a), x + 4 * cos(a), y + 4 * sin(a),
            x - 5 * sin(a), y + 5 * cos(a)},
           hex(0xf0e060));
  }
}

// The exit under the hard option (closed exit 12 + 96): barred shut.
void tileHardExit(Painter& p, int, int) {
  tileExit(p, 0, 0);
  for (int x = 8; x <= 24; x += 5) p.rect(x - 1, 4, 2.5, 27, hex(0xc02020));
  p.rect(5, 12, 22, 3, hex(0xe03030));
  p.rect(5, 22, 22, 3, hex(0xe03030));
}

// Trap closed by a pulse (134).
void tileTrapClosed(Painter& p, int, int) {
  floor(p);
  p.circle(16, 16, 14, hex(0xd0a020));
  p.circle(16, 16, 11, hex(0x5a5a66));
  p.line(7, 16, 25, 16, 2, hex(0x30303a));
  p.line(16, 7, 16, 25, 2, hex(0x30303a));
  p.circle(16, 16, 3, hex(0x9a9aa8));
}

// Conveyor arrows 448-451 (up, down, left, right) with moving chevrons.
void animArrowFloor(Painter& p, int phase, int dir) {
  p.rect(0, 0, 32, 32, hex(0x4a505a));
  p.bevel(0, 0, 32, 32, 2, hex(0x7a808a), hex(0x2a2e36));
  double dx, dy;
  dirVector(dir, dx, dy);
  for (int k = -1; k < 3; ++k) {
    double s = k * 11 + phase * 11 / 4.0 - 5;
    chevron(p, 16 + dx * s, 16 + dy * s, dir, 6, hex(0xf0d040));
  }
  p.bevel(0, 0, 32, 32, 2, hex(0x7a808a), hex(0x2a2e36));
}

// Shop counters 452 (shop 0) and 453 (shop 1), overlays: an awning.
void animShop(Painter& p, int phase, int shop) {
  Rgb c = shop ? hex(0x3a6ad0) : hex(0xd03a3a);
  for (int i = 0; i < 4; ++i) {
    p.poly({i * 8.0, 0, i * 8.0 + 8, 0, i * 8.0 + 8, 8, i * 8.0 + 4, 11, i * 8.0, 8}, (i & 1) ? hex(0xf0f0f0) : c);
  }
  p.rect(0, 0, 32, 2, shade(c, 0.6));
  p.rect(1, 10, 2, 22, hex(0x7a5a30));
  p.rect(29, 10, 2, 22, hex(0x7a5a30));
  double gx = 4 + phase * 8;
  p.circle(gx, 4, 2, hex(0xffff80), 0.9);
}

// Battery-crate spawner 454 (overlay): corner brackets with a pulsing light.
void animSpawnerCell(Painter& p, int phase, int) {
  Rgb c = mix(hex(0x3a8a3a), hex(0xa0ff80), phase / 3.0);
  for (int k = 0; k < 4; ++k) {
    double x = (k & 1) ? 31 : 1, y = (k & 2) ? 31 : 1, sx = (k & 1) ? -1 : 1, sy = (k & 2) ? -1 : 1;
    p.rect(std::min(x, x + sx * 9), std::min(y, y + sy * 3), 9, 3, c);
    p.rect(std::min(x, x + sx * 3), std::min(y, y + sy * 9), 3, 9, c);
  }
  p.rect(13, 1, 6, 3, hex(0xf0e040));
  p.rect(15, 0, 2, 1, hex(0xf0e040));
}

// Changer 455 (overlay): arrows circling the cell border.
void animChanger(Painter& p, int phase, int) {
  for (int k = 0; k < 4; ++k) {
    double a = (k + phase / 4.0) * M_PI / 2;
    double x = 16 + cos(a) * 13, y = 16 + sin(a) * 13;
    double tx = -sin(a), ty = cos(a);
    p.poly({x + tx * 5, y + ty * 5, x - tx * 2 + cos(a) * 4, y - ty * 2 + sin(a) * 4, x - tx * 2 - cos(a) * 4,
            y - ty * 2 - sin(a) * 4},
           hex(0xe060f0));
    cairo_new_sub_path(p.cr);
    cairo_arc(p.cr, 16, 16, 13, a - 1.1, a - 0.2);
    p.color(hex(0xb040d0));
    cairo_set_line_width(p.cr, 2.5);
    cairo_stroke(p.cr);
  }
}

// Converter 456 (overlay): a glowing sieve that falling things pass.
void animConverter(Painter& p, int phase, int) {
  Rgb c = hex(0xd040a0);
  p.rect(0, 0, 3, 32, shade(c, 0.6));
  p.rect(29, 0, 3, 32, shade(c, 0.6));
  for (int i = 0; i < 3; ++i) {
    double y = 6 + i * 10;
    Rgb lit = (i == (phase % 3)) ? hex(0xffc0f0) : c;
    p.rect(0, y, 32, 2, lit);
  }
  for (int i = 0; i < 3; ++i) p.circle(6 + ((i * 11 + phase * 7) % 22), 3 + i * 10, 1.2, hex(0xffffff));
}

// Death floor 458: glowing embers.
void animDeathFloor(Painter& p, int phase, int) {
  p.rect(0, 0, 32, 32, hex(0x5a1008));
  Rng rng(458);
  for (int i = 0; i < 10; ++i) {
    double x = rng.range(2, 30), y = rng.range(2, 30);
    double b = 0.5 + 0.5 * sin((i + phase) * 1.7);
    p.circle(x, y, rng.range(2, 4), mix(hex(0xa02010), hex(0xffb030), b));
  }
  for (int x = 0; x < 32; x += 8) p.rect(x, 0, 2, 32, hex(0x2a0804));
  for (int y = 0; y < 32; y += 8) p.rect(0, y, 32, 2, hex(0x2a0804));
}

// Trap or target 459 (overlay): a striped rim around the cell.
void animTrap(Painter& p, int phase, int) {
  cairo_save(p.cr);
  cairo_new_path(p.cr);
  cairo_arc(p.cr, 16, 16, 15, 0, 2 * M_PI);
  cairo_arc_negative(p.cr, 16, 16, 10, 2 * M_PI, 0);
  cairo_clip(p.cr);
  p.rect(0, 0, 32, 32, hex(0x2a2a20));
  for (int k = 0; k < 8; ++k) {
    double a = (k * 2 + phase * 0.5) * M_PI / 8;
    p.poly({16, 16, 16 + cos(a) * 20, 16 + sin(a) * 20, 16 + cos(a + M_PI / 8) * 20, 16 + sin(a + M_PI / 8) * 20},
           hex(0xf0c020));
  }
  cairo_restore(p.cr);
}

// Water 460; its four phases run diagonally across the level.
void animWave(Painter& p, int phase, int) {
  p.vgrad(0, 0, 32, 32, hex(0x2a5aa0), hex(0x1a3a78));
  for (int k = 0; k < 4; ++k) {
    double y = k * 8 + 4;
    cairo_new_path(p.cr);
    for (int x = 0; x <= 32; ++x) {
      double v = y + 2 * sin((x + phase * 8 + k * 5) * 2 * M_PI / 32);
      if (x == 0)
        cairo_move_to(p.cr, x, v);
      else
        cairo_line_to(p.cr, x, v);
    }
    p.color(hex(0x8ac8f0), 0.9);
    cairo_set_line_width(p.cr, 1.5);
    cairo_stroke(p.cr);
  }
}

// Open bonus exit 463: a golden star portal.
void animBonusExit(Painter& p, int phase, int) {
  floor(p);
  glow(p, 16, 16, 16, hex(0xffe080), 0.9);
  double r1 = 13, r2 = 5.5;
  std::vector<double> star;
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5 + phase * M_PI / 20;
    double r = (i & 1) ? r2 : r1;
    star.push_back(16 + cos(a) * r);
    star.push_back(16 + sin(a) * r);
  }
  p.poly(star, hex(0xf0b020));
  p.circle(16, 16, 4, hex(0xfff8d0));
}

// Slopes 518 (down to the left) and 519 (down to the right), solid wedges.
void animSlope(Painter& p, int phase, int right) {
  floor(p);
  std::vector<double> w = right ? std::vector<double>{0, 0, 0, 32, 32, 32} : std::vector<double>{32, 0, 32, 32, 0, 32};
  p.poly(w, hex(0x8a7a6a));
  std::vector<double> face = right ? std::vector<double>{0, 0, 0, 4, 28, 32, 32, 32} : std::vector<double>{32, 0, 32, 4, 4, 32, 0, 32};
  p.poly(face, hex(0xc8b8a0));
  double t = phase / 4.0 + 0.1;
  double x = right ? 32 * t : 32 - 32 * t, y = 32 * t;
  p.circle(x, y + 1, 2.5, hex(0xffffff), 0.8);
  p.speckle(0, 0, 32, 32, 518 + right, 0.05);
}

// Sorter 520: a turnstile that turns a quarter between phases.
void animSorter(Painter& p, int phase, int) {
  floor(p);
  p.circle(16, 16, 14, hex(0x4a4a58));
  p.circle(16, 16, 12, hex(0x6a6a7a));
  for (int k = 0; k < 3; ++k) {
    double a = phase * M_PI / 6 + k * 2 * M_PI / 3;
    p.line(16, 16, 16 + cos(a) * 11, 16 + sin(a) * 11, 4, hex(0xe0b040));
  }
  p.circle(16, 16, 3.5, hex(0xf0f0f0));
}

// Item stripper 521 (overlay): two posts with a crackling beam between.
void animStripper(Painter& p, int phase, int) {
  p.rect(1, 2, 5, 28, hex(0x6a6a7a));
  p.rect(26, 2, 5, 28, hex(0x6a6a7a));
  p.rect(2, 3, 2, 26, hex(0xb0b0c0));
  p.rect(27, 3, 2, 26, hex(0xb0b0c0));
  Rng rng(521 + phase);
  for (int k = 0; k < 3; ++k) {
    double y0 = 8 + k * 8;
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, 6, y0);
    for (int x = 9; x <= 26; x += 3) cairo_line_to(p.cr, x, y0 + rng.range(-3, 3));
    p.color(hex(0xa0f0ff));
    cairo_set_line_width(p.cr, 1.5);
    cairo_stroke(p.cr);
  }
}
