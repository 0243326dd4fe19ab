// Teleporters, laser emitters, wires, buttons and junctions.
#include <cmath>

#include "Art.h"

namespace {

// The mask wraps larger numbers, so pair 4 would share the colour of pair 0.
Rgb pairColor(int pair) {
  const uint32_t c[] = {0x30d0f0, 0xe050e0, 0xf0d030, 0x50e060};
  return hex(c[pair & 3]);
}

// A teleporter pad: senders are open rings, receivers carry a dome.
void teleporter(Painter& p, int pair, bool receiver, bool powered, int phase) {
  drawFloorTile(p, 0, 0, 32, 32, 0, 0);
  Rgb c = pairColor(pair);
  Rgb dim = shade(mix(c, hex(0x606070), 0.6), 0.7);
  Rgb rim = powered ? c : dim;
  p.circle(16, 16, 15, hex(0x2a2a34));
  p.circle(16, 16, 13, shade(rim, 0.6));
  p.circle(16, 16, 10, hex(0x1e1e28));
  if (powered) {
    // Three rings, 3 pixels apart, grow by 2 pixels a phase and wrap within 3 to 11: phase 0 gives
    // radii 3, 6 and 9, phase 1 gives 5, 8 and 11. Alpha falls from 0.75 at 3 to about 0.08 at 11,
    // so a ring has nearly faded when it jumps back inwards.
    for (int k = 0; k < 3; ++k) {
      double r = 3 + ((k * 3 + phase * 2) % 9);
      cairo_new_sub_path(p.cr);
      cairo_arc(p.cr, 16, 16, r, 0, 2 * M_PI);
      p.color(c, 1.0 - r / 12.0);
      cairo_set_line_width(p.cr, 1.5);
      cairo_stroke(p.cr);
    }
  }
  for (int k = 0; k < 4; ++k) {
    // Each phase turns the studs by 22.5 degrees; with four of them 90 degrees apart, the pattern
    // repeats after four phases.
    double a = k * M_PI / 2 + M_PI / 4 + (powered ? phase * M_PI / 8 : 0);
    p.circle(16 + cos(a) * 12, 16 + sin(a) * 12, 1.8, powered ? hex(0xffffff) : dim);
  }
  // Painted after the rings, so the dome hides those near the centre and they seem to come out
  // from under it.
  if (receiver) {
    p.circle(16, 16, 7, powered ? shade(c, 0.8) : dim);
    p.circle(14, 14, 3, powered ? shade(c, 1.6) : shade(dim, 1.3));
  } else {
    p.circle(16, 16, 3, powered ? hex(0xffffff) : dim);
  }
  // Pair number as dots.
  for (int k = 0; k <= pair; ++k) p.rect(12 + k * 3, 28, 2, 2, rim);
}

// A wire across the cell in the axis of dir, with an arrowhead in dir.
void wire(Painter& p, int dir, bool on) {
  drawFloorTile(p, 0, 0, 32, 32, 0, 0);
  Rgb c = on ? hex(0xffe860) : hex(0xa06a30);
  bool vertical = dir < 2;
  if (on) {
    if (vertical)
      p.rect(11, 0, 10, 32, hex(0xfff0a0), 0.35);
    else
      p.rect(0, 11, 32, 10, hex(0xfff0a0), 0.35);
  }
  if (vertical) {
    p.rect(14, 0, 4, 32, shade(c, 0.5));
    p.rect(15, 0, 2, 32, c);
  } else {
    p.rect(0, 14, 32, 4, shade(c, 0.5));
    p.rect(0, 15, 32, 2, c);
  }
  // (dx, dy) points along dir and (px, py) is the same vector turned a quarter, so one set of
  // points serves all four directions. For dir 3 the tip is (24, 16), the base runs from (16, 22)
  // to (16, 10), and the bar crosses at x = 24.
  double dx = dir == 2 ? -1 : dir == 3 ? 1 : 0, dy = dir == 0 ? -1 : dir == 1 ? 1 : 0;
  double px = -dy, py = dx;
  double tx = 16 + dx * 8, ty = 16 + dy * 8;
  p.poly({tx, ty, 16 + px * 6, 16 + py * 6, 16 - px * 6, 16 - py * 6}, on ? hex(0xffffff) : shade(c, 1.2));
  p.line(tx + px * 6, ty + py * 6, tx - px * 6, ty - py * 6, 2, on ? hex(0xffffff) : shade(c, 1.2));
}

void lamp(Painter& p, double x, double y, double r, bool on) {
  p.circle(x, y, r + 1, hex(0x2a2a30));
  p.circle(x, y, r, on ? hex(0xff4030) : hex(0x5a2020));
  if (on) p.circle(x - r * 0.3, y - r * 0.3, r * 0.4, hex(0xffd0c0));
}

}  // namespace

void tileTeleporter(Painter& p, int pair, int receiver) { teleporter(p, pair, receiver, false, 0); }

// Bit 0 of index selects the receiver and the bits above it the pair: index 5 is the receiver of
// pair 2.
void animTeleporter(Painter& p, int phase, int index) { teleporter(p, index >> 1, index & 1, true, phase); }

void animTeleporter4(Painter& p, int phase, int index) { teleporter(p, 3, index & 1, true, phase); }

// Laser emitters 522-525 (up, down, left, right): a turret with its lens.
void objLaser(Painter& p, int, int dir) {
  p.roundRect(3, 3, 26, 26, 5, hex(0x4a4a58));
  p.roundRect(5, 5, 22, 22, 4, hex(0x7a7a8a));
  p.circle(16, 16, 7, hex(0x3a3a44));
  double dx = dir == 2 ? -1 : dir == 3 ? 1 : 0, dy = dir == 0 ? -1 : dir == 1 ? 1 : 0;
  double px = -dy, py = dx;
  // The barrel is 8 wide and runs 15 pixels from the centre: for dir 3 it covers x = 16 to 31 and
  // y = 12 to 20. The lens, centred at 29 with radius 3, just reaches the cell edge at 32.
  p.poly({16 + px * 4, 16 + py * 4, 16 + px * 4 + dx * 15, 16 + py * 4 + dy * 15, 16 - px * 4 + dx * 15,
          16 - py * 4 + dy * 15, 16 - px * 4, 16 - py * 4},
         hex(0x9a9aaa));
  p.circle(16 + dx * 13, 16 + dy * 13, 3, hex(0xff3020));
  p.circle(16 + dx * 13, 16 + dy * 13, 1.3, hex(0xffd0c0));
  p.circle(16, 16, 3, hex(0xff5030));
}

// Wires 588/589 up, 590/591 down, 604/605 left, 606/607 right (off, on).
void tileWire(Painter& p, int dir, int on) { wire(p, dir, on); }

// Buttons 620/621 on the floor and 622/623 set in a wall (off, on).
void tileButton(Painter& p, int inWall, int on) {
  if (inWall) {
    p.rect(0, 0, 32, 32, hex(0x3a2018));
    // Odd rows start 8 pixels to the left, half a brick. The brick at x = 24 is cut at the right
    // edge and the one at -8 supplies its rest in the next tile, so the courses join up when the
    // tile repeats.
    for (int y = 0; y < 32; y += 8)
      for (int x = (y & 8) ? -8 : 0; x < 32; x += 16) {
        p.rect(x + 1, y + 1, 15, 7, hex(0x9a5038));
        p.rect(x + 1, y + 1, 15, 1, hex(0xc87a5a));
      }
    p.rect(7, 7, 18, 18, hex(0x5a5a66));
    p.bevel(7, 7, 18, 18, 2, hex(0xa0a0b0), hex(0x2a2a30));
  } else {
    drawFloorTile(p, 0, 0, 32, 32, 0, 0);
    p.roundRect(5, 5, 22, 22, 4, hex(0x5a5a66));
    p.bevel(5, 5, 22, 22, 2, hex(0xa0a0b0), hex(0x2a2a30));
  }
  double r = inWall ? 6 : 7.5;
  p.circle(16, 16, r + 1.5, hex(0x2a2a30));
  p.ball(16, on ? 16.5 : 15.5, r, on ? hex(0xffd040) : hex(0x3a70c0));
  if (on) {
    cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 0, 16, 16, 15);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.6, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.3, 0);
    cairo_set_source(p.cr, g);
    // This covers the whole clip, but the gradient keeps its last stop, alpha 0, beyond radius 15,
    // so the glow ends there.
    cairo_paint(p.cr);
    cairo_pattern_destroy(g);
  }
}

// Junctions 636/637 AND, 638/639 OR, 652/653 XOR, 654/655 NOT: logic blocks.
void tileJunction(Painter& p, int type, int on) {
  p.rect(0, 0, 32, 32, hex(0x30343e));
  p.bevel(0, 0, 32, 32, 3, hex(0x6a7080), hex(0x16181e));
  Rgb ink = on ? hex(0xfff080) : hex(0xb0b8c8);
  // Input and output leads.
  p.rect(3, 11, 6, 2, ink);
  // NOT takes one input, so its second lead is left out.
  if (type != 3) p.rect(3, 19, 6, 2, ink);
  p.rect(23, 15, 6, 2, ink);
  cairo_t* cr = p.cr;
  cairo_new_path(cr);
  switch (type) {
    case 0:  // AND: flat back, round front
      cairo_move_to(cr, 9, 8);
      cairo_line_to(cr, 16, 8);
      cairo_arc(cr, 16, 16, 8, -M_PI / 2, M_PI / 2);
      cairo_line_to(cr, 9, 24);
      cairo_close_path(cr);
      break;
    case 1:
    case 2:  // OR / XOR: curved back, pointed front
      cairo_move_to(cr, 9, 8);
      cairo_curve_to(cr, 17, 8, 21, 12, 24, 16);
      cairo_curve_to(cr, 21, 20, 17, 24, 9, 24);
      cairo_curve_to(cr, 12, 20, 12, 12, 9, 8);
      cairo_close_path(cr);
      break;
    default:  // NOT: triangle and bubble
      cairo_move_to(cr, 9, 8);
      cairo_line_to(cr, 21, 16);
      cairo_line_to(cr, 9, 24);
      cairo_close_path(cr);
      break;
  }
  p.color(on ? hex(0x8a6a20) : hex(0x4a5062));
  cairo_fill_preserve(cr);
  p.color(ink);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  if (type == 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 8);
    cairo_curve_to(cr, 9, 12, 9, 20, 6, 24);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  }
  if (type == 3) {
    // Starts a fresh subpath so that no line joins the arc to an earlier point; ink colour and
    // line width carry over from the outline.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 23, 16, 2.2, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
  lamp(p, 26, 6, 2.5, on);
}
