// Objects that fall, roll, are pushed or taken, and the item pictures.
#include <cmath>

#include "Art.h"
#include "FontFace.h"

namespace {

// Runs f with the context rotated by angle about (cx, cy).
template <class F>
void rotated(Painter& p, double cx, double cy, double angle, F f) {
  // Cairo applies the last transform to the points first: the centre moves to the origin, the turn
  // happens there, and the centre moves back. Because y grows downward, a positive angle turns
  // clockwise on screen. The save and restore pair keeps the turn from leaking into later drawing.
  cairo_save(p.cr);
  cairo_translate(p.cr, cx, cy);
  cairo_rotate(p.cr, angle);
  cairo_translate(p.cr, -cx, -cy);
  f();
  cairo_restore(p.cr);
}

// Callers draw this first and outside any rotation, so it stays flat under the object. At their y
// of 29.5 the half-height of 2.5 ends exactly on the cell's lower edge, 32.
void shadow(Painter& p, double cx, double cy, double rx) { p.ellipse(cx, cy, rx, 2.5, hex(0x14141c), 0.55); }

// The ball and the final highlight are drawn unrotated, so the light keeps coming from the upper
// left while just the spots and the crack turn.
void boulder(Painter& p, double a) {
  shadow(p, 16, 29.5, 12);
  p.ball(16, 16, 14, hex(0x8a7a68));
  cairo_save(p.cr);
  cairo_new_path(p.cr);
  // The clip circle equals the ball's outline, so turned detail cannot spill over the rim. Cairo
  // clips can only shrink until a restore, hence the save around this block.
  cairo_arc(p.cr, 16, 16, 14, 0, 2 * M_PI);
  cairo_clip(p.cr);
  rotated(p, 16, 16, a, [&] {
    const double spots[][3] = {{10, 10, 3}, {21, 12, 2.2}, {14, 22, 2.6}, {23, 21, 1.8}, {8, 18, 1.5}};
    for (auto& s : spots) {
      p.circle(s[0] + 0.6, s[1] + 0.6, s[2], hex(0xb0a090), 0.8);
      p.circle(s[0], s[1], s[2], hex(0x4a3e32), 0.85);
    }
    p.line(18, 4, 25, 9, 1.2, hex(0x4a3e32), 0.8);
  });
  cairo_restore(p.cr);
  p.ellipse(11, 9, 4, 2.5, hex(0xffffff), 0.25);
}

// The round body needs no turning; the cap and fuse swing about the ball's centre (16, 17). At a
// half turn the cap, y 3 to 7, lands at y 27 to 31.
void bomb(Painter& p, double a) {
  shadow(p, 16, 29.5, 11);
  p.ball(16, 17, 12, hex(0x3a3a4c));
  rotated(p, 16, 17, a, [&] {
    p.rect(13, 3, 6, 4, hex(0x8a8a9a));
    p.line(16, 3, 20, 0.5, 1.8, hex(0xc8a060));
    p.circle(21, 1.2, 2.2, hex(0xffd040));
    p.circle(21, 1.2, 1, hex(0xffffff));
  });
  p.ellipse(11, 12, 4, 2.5, hex(0xffffff), 0.35);
}

void egg(Painter& p, double a) {
  shadow(p, 16, 29.5, 9);
  rotated(p, 16, 17, a, [&] {
    // A unit circle scaled by 10 and 13 gives an ellipse spanning x 6 to 26 and y 4 to 30. The
    // path survives the restore, while the scale does not, so the gradient set afterwards is not
    // stretched. The rotation is still active there, so the shading turns with the egg.
    cairo_save(p.cr);
    cairo_translate(p.cr, 16, 17);
    cairo_scale(p.cr, 10, 13);
    cairo_arc(p.cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(p.cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(12, 11, 1, 16, 17, 14);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 0.97);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.93, 0.88, 0.75);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.6, 0.52, 0.4);
    cairo_set_source(p.cr, g);
    cairo_fill(p.cr);
    cairo_pattern_destroy(g);
    const double sp[][2] = {{14, 10}, {19, 14}, {12, 19}, {18, 23}, {15, 26}};
    for (auto& s : sp) p.circle(s[0], s[1], 1.4, hex(0x9a6a3a));
  });
}

// The band is as wide as the cell and relies on the clip to end at the ball's rim. It is centred
// on the pivot at y 17, so a half turn maps it onto itself and just its bright edge moves, from y
// 14-15.5 to y 18.5-20.
void heavy(Painter& p, double a) {
  shadow(p, 16, 29.5, 12);
  p.ball(16, 17, 13, hex(0x5a606a));
  cairo_save(p.cr);
  cairo_new_path(p.cr);
  cairo_arc(p.cr, 16, 17, 13, 0, 2 * M_PI);
  cairo_clip(p.cr);
  rotated(p, 16, 17, a, [&] {
    p.rect(0, 14, 32, 6, hex(0x8a6a3a));
    p.rect(0, 14, 32, 1.5, hex(0xc8a060));
    p.circle(16, 17, 4, hex(0xe0c060));
  });
  cairo_restore(p.cr);
  p.ellipse(11, 10, 4, 2.5, hex(0xffffff), 0.3);
}

// A cut gem seen from above, rotated by a.
void gem(Painter& p, double a, Rgb c, int sides, double rx, double ry) {
  shadow(p, 16, 29.5, 10);
  rotated(p, 16, 16, a, [&] {
    std::vector<double> outer, inner;
    for (int i = 0; i < sides; ++i) {
      // The half step puts a flat side, not a corner, at the right. Corner i is stored as x at 2i
      // and y at 2i + 1 in both lists, and the inner ring has half the radii.
      double t = (i + 0.5) * 2 * M_PI / sides;
      outer.push_back(16 + cos(t) * rx);
      outer.push_back(16 + sin(t) * ry);
      inner.push_back(16 + cos(t) * rx * 0.5);
      inner.push_back(16 + sin(t) * ry * 0.5);
    }
    p.poly(outer, shade(c, 0.55));
    for (int i = 0; i < sides; ++i) {
      // The wrap joins the last corner to the first: with 8 sides, facet 7 uses corners 7 and 0.
      int j = (i + 1) % sides;
      // Brightness runs between 0.25 and 1.25 and peaks towards the upper left of the unturned
      // stone. With 8 sides, facet 5 gets about 1.22 and facet 1 about 0.28. It is computed before
      // the rotation, so the bright side turns with the gem.
      double lit = 0.75 + 0.5 * cos((i + 0.5) * 2 * M_PI / sides + 2.3);
      p.poly({outer[2 * i], outer[2 * i + 1], outer[2 * j], outer[2 * j + 1], inner[2 * j], inner[2 * j + 1], inner[2 * i],
              inner[2 * i + 1]},
             shade(c, lit));
    }
    p.poly(inner, shade(c, 1.2));
    // One wedge of the flat top, between inner corners 0 and 1 and the centre, is lighter, which
    // makes the turn visible on a regular outline.
    p.poly({inner[0], inner[1], inner[2], inner[3], 16, 16}, shade(c, 1.6));
  });
}

void quartz(Painter& p, double a) {
  shadow(p, 16, 29.5, 11);
  rotated(p, 16, 16, a, [&] {
    // Three milky prisms growing from one root.
    const double prisms[][3] = {{-1.0, 15, 4}, {1.0, 15, 4}, {0, 21, 5.5}};
    // The upright prism comes last in the table so that it covers the roots of the two leaning
    // ones.
    for (auto& q : prisms) {
      // q[0] is the lean from upright in radians; subtracting a quarter turn makes 0 point up. The
      // upright prism then has its base at (16, 28) and, with length 21, its tip at (16, 7).
      double t = q[0] - M_PI / 2, len = q[1], w = q[2];
      double dx = cos(t), dy = sin(t), px = -dy, py = dx;
      double bx = 16 - dx * 2, by = 26 - dy * 2;
      // The sides run parallel for three quarters of the length and then close to the tip. The
      // point order goes round the outline and must be kept for a clean fill.
      std::vector<double> out = {bx + px * w, by + py * w, bx + px * w + dx * len * 0.75, by + py * w + dy * len * 0.75,
                                 bx + dx * len, by + dy * len, bx - px * w + dx * len * 0.75, by - py * w + dy * len * 0.75,
                                 bx - px * w, by - py * w};
      p.poly(out, hex(0x6a5a7a));
      cairo_save(p.cr);
      // Shrinks the same outline to 80 percent about a point 45 percent along the axis, so the
      // dark full-size shape stays visible as a rim. The second polygon then shades the half on
      // the negative perpendicular side, which is the left one on the upright prism.
      cairo_translate(p.cr, bx + dx * len * 0.45, by + dy * len * 0.45);
      cairo_scale(p.cr, 0.8, 0.8);
      cairo_translate(p.cr, -(bx + dx * len * 0.45), -(by + dy * len * 0.45));
      p.poly(out, hex(0xf4e8fa));
      p.poly({bx, by, bx + dx * len, by + dy * len, bx - px * w + dx * len * 0.75, by - py * w + dy * len * 0.75,
              bx - px * w, by - py * w},
             hex(0xc8b0dc));
      cairo_restore(p.cr);
    }
  });
}

void noPush(Painter& p, double a) {
  shadow(p, 16, 29.5, 12);
  rotated(p, 16, 16, a, [&] {
    // The rounding lets this square turn within the cell: its corners reach about 14.5 units from
    // the centre, whereas sharp ones would reach 17 and cross the edge at 16.
    p.roundRect(4, 4, 24, 24, 6, hex(0x5a3a3a));
    p.roundRect(5, 5, 22, 22, 5, hex(0x8a5a52));
    p.roundRect(5, 5, 22, 6, 3, hex(0xa87a70));
    // Engraved stop mark: a crossed-out hand of lines.
    p.circle(16, 16, 6.5, hex(0x3a2020));
    // Repainting the middle in the body colour turns the dark disc into a ring 1.7 wide; the
    // diagonal ends just inside its outer radius.
    p.circle(16, 16, 4.8, hex(0x8a5a52));
    p.line(11.5, 11.5, 20.5, 20.5, 2, hex(0x3a2020));
  });
}

// The darker, slightly larger shapes go first and remain as an outline. No shadow is drawn here,
// unlike in the other rolling shapes.
void key(Painter& p, double a, Rgb c) {
  rotated(p, 16, 16, a, [&] {
    p.circle(16, 9, 7, shade(c, 0.5));
    p.circle(16, 9, 6, c);
    p.circle(16, 9, 2.8, shade(c, 0.35));
    p.rect(14.5, 14, 3, 15, shade(c, 0.5));
    p.rect(15, 14, 2, 15, c);
    p.rect(17, 21, 5, 2.5, c);
    p.rect(17, 25.5, 4, 2.5, c);
    p.circle(13.5, 7, 1.6, shade(c, 1.7));
  });
}

void rolling(Painter& p, int kind, double a) {
  switch (kind) {
    case 0: boulder(p, a); break;
    case 1: bomb(p, a); break;
    case 2: egg(p, a); break;
    case 3: heavy(p, a); break;
    case 4: gem(p, a, hex(0x20c050), 8, 13, 10); break;
    case 5: gem(p, a, hex(0xa040e0), 6, 12.5, 12.5); break;
    case 6: quartz(p, a); break;
    case 7: noPush(p, a); break;
    // Kinds 8, 9 and 10 take colours 0, 1 and 2, while 11 skips to colour 4. keyColor indexes a
    // five-entry table without a check, so kinds beyond this range must not be passed.
    default: key(p, a, keyColor(kind == 11 ? 4 : kind - 8)); break;
  }
}

// Four long tips alternate with corners pulled in to 0.22 r on both axes: r = 8 gives waist
// corners 1.76 from the centre lines.
void star(Painter& p, double cx, double cy, double r, Rgb c) {
  p.poly({cx, cy - r, cx + r * 0.22, cy - r * 0.22, cx + r, cy, cx + r * 0.22, cy + r * 0.22, cx, cy + r, cx - r * 0.22,
          cy + r * 0.22, cx - r, cy, cx - r * 0.22, cy - r * 0.22},
         c);
}

void crateBody(Painter& p, Rgb wood) {
  p.rect(2, 2, 28, 28, shade(wood, 0.5));
  p.rect(3, 3, 26, 26, wood);
  // Plank seams fall at y 9, 16 and 23. The bevel follows so that it covers their ends.
  for (int y = 9; y < 29; y += 7) p.rect(3, y, 26, 1, shade(wood, 0.7));
  p.bevel(3, 3, 26, 26, 2.5, shade(wood, 1.3), shade(wood, 0.55));
}

// k must be 0 to 3, as it indexes the table directly. The width is measured with the same face and
// size as the drawing, so half of it shifts the glyph to centre on x.
void letterGlyph(Painter& p, int k, double x, double y, double size, Rgb c) {
  static const char* letters[] = {"L", "O", "D", "E"};
  p.color(c);
  double w = textWidth(p.cr, Face::SerifBold, size, letters[k]);
  drawText(p.cr, Face::SerifBold, size, x - w / 2, y, letters[k]);
}

// Item pictures in a 32-unit design box.
void itemShape(Painter& p, int kind) {
  // Shapes use fixed coordinates; callers place and size them by transforming the context first. A
  // kind with no case of its own gets the orb instead of an empty picture.
  switch (kind) {
    // Both boots share one outline and differ in colour and in the emblem beside the ankle.
    case kItemDeathWalk:  // fireproof boots
    case kItemChangerWalk: {
      Rgb c = kind == kItemDeathWalk ? hex(0xd04020) : hex(0xa050d0);
      p.poly({8, 6, 17, 6, 17, 20, 27, 22, 27, 27, 8, 27}, shade(c, 0.5));
      p.poly({9, 7, 16, 7, 16, 21, 26, 23, 26, 26, 9, 26}, c);
      p.rect(9, 7, 7, 3, shade(c, 1.4));
      p.rect(8, 27, 19, 2, hex(0x3a3a44));
      if (kind == kItemDeathWalk) {
        p.poly({19, 19, 21, 12, 23, 17, 25, 10, 27, 20}, hex(0xffb030));
      } else {
        p.circle(23, 12, 4, hex(0xf0a0ff));
        p.circle(23, 12, 2, hex(0xa050d0));
      }
      break;
    }
    case kItemArrowGuard:  // shield with a crossed arrow
      p.poly({16, 3, 27, 7, 26, 18, 16, 29, 6, 18, 5, 7}, hex(0x3a4a7a));
      p.poly({16, 5, 25, 8, 24, 18, 16, 27, 8, 18, 7, 8}, hex(0x6a8ad0));
      p.line(9, 22, 23, 9, 2.2, hex(0xf07a20));
      p.poly({23, 9, 17, 10, 22, 15}, hex(0xf07a20));
      p.line(8, 9, 24, 24, 2.2, hex(0xe02020));
      break;
    case kItemIceGrip:  // spiked sole
      p.roundRect(6, 8, 20, 16, 6, hex(0x8ab8e0));
      // Draws three spikes, starting at x 8, 13 and 18; the next start, 23, is past the limit.
      for (double x = 8; x <= 22; x += 5) p.poly({x, 24, x + 4, 24, x + 2, 29}, hex(0xd0d8e8));
      p.rect(9, 12, 14, 3, hex(0xffffff));
      break;
    case kItemPull:  // glove
      p.roundRect(8, 10, 15, 17, 5, hex(0xd0a050));
      // The comparison counts as 0 or 1, so the outer fingers start at y 6 and the middle two at y
      // 3. All run down past the palm's top at y 10, which leaves no gap.
      for (int i = 0; i < 4; ++i) p.roundRect(8 + i * 4, 3 + (i == 0 || i == 3) * 3, 3.5, 10, 1.7, hex(0xd0a050));
      p.roundRect(21, 13, 8, 4, 2, hex(0xd0a050));
      p.rect(8, 24, 15, 3, hex(0x8a5a20));
      break;
    case kItemProtect:  // heart shield
      p.circle(11, 12, 6, hex(0xe03050));
      p.circle(21, 12, 6, hex(0xe03050));
      p.poly({5.5, 14, 26.5, 14, 16, 27}, hex(0xe03050));
      p.circle(10, 10, 2, hex(0xffc0c8));
      break;
    case kItemKeyRed:
    case kItemKeyBlue:
    case kItemKeyGreen:
    case kItemKeyCyan:
    case kItemKeyMaster:
      // The subtraction needs the five key constants to be consecutive and in the order of
      // keyColor's table. Here cyan is index 3 and master 4, with no skip as in rolling.
      key(p, 0.6, keyColor(kind - kItemKeyRed));
      break;
    case kItemBeamShield:  // mirror disc
      p.circle(16, 16, 12, hex(0x5a6a7a));
      p.circle(16, 16, 10, hex(0xd0e8f8));
      p.line(9, 13, 13, 9, 2, hex(0xffffff));
      p.line(3, 16, 12, 16, 2.5, hex(0xff3020));
      p.line(16, 4, 16, 12, 2.5, hex(0xff3020));
      break;
    case kItemNoTake:  // hand with a stop bar
      p.roundRect(9, 12, 14, 15, 4, hex(0xe0b890));
      for (int i = 0; i < 4; ++i) p.roundRect(9 + i * 3.6, 5, 3.2, 10, 1.6, hex(0xe0b890));
      p.circle(16, 16, 12, hex(0xe02020), 0.0);
      // Starts a fresh sub-path so that no line joins an earlier point to the ring. The 3-unit
      // stroke covers radii 10.5 to 13.5.
      cairo_new_sub_path(p.cr);
      cairo_arc(p.cr, 16, 16, 12, 0, 2 * M_PI);
      p.color(hex(0xe02020));
      cairo_set_line_width(p.cr, 3);
      cairo_stroke(p.cr);
      p.line(8, 8, 24, 24, 3, hex(0xe02020));
      break;
    case kItemSpeed:  // winged lightning
      p.poly({18, 2, 8, 18, 15, 18, 12, 30, 25, 12, 17, 12}, hex(0xf0d020));
      p.poly({18, 2, 8, 18, 12, 18}, hex(0xfff8a0));
      break;
    case kItemLetter:  // parchment tile without a letter
      p.roundRect(5, 4, 22, 24, 3, hex(0x8a6a3a));
      p.roundRect(6, 5, 20, 22, 3, hex(0xf0dca0));
      p.rect(10, 10, 12, 3, hex(0x8a6a3a));
      p.rect(10, 16, 12, 3, hex(0x8a6a3a));
      p.rect(10, 22, 8, 2, hex(0x8a6a3a));
      break;
    case kItemFreeze:  // snowflake
      for (int i = 0; i < 3; ++i) {
        double a = i * M_PI / 3;
        p.line(16 - cos(a) * 12, 16 - sin(a) * 12, 16 + cos(a) * 12, 16 + sin(a) * 12, 3, hex(0x80d0ff));
      }
      for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        // Twigs leave at 8 of the arm's 12 units and lean 0.8 radians to either side. For i = 0
        // they run from (24, 16) to about (26.8, 18.9) and (26.8, 13.1).
        double x = 16 + cos(a) * 8, y = 16 + sin(a) * 8;
        p.line(x, y, x + cos(a + 0.8) * 4, y + sin(a + 0.8) * 4, 2, hex(0xe0f4ff));
        p.line(x, y, x + cos(a - 0.8) * 4, y + sin(a - 0.8) * 4, 2, hex(0xe0f4ff));
      }
      p.circle(16, 16, 3, hex(0xffffff));
      break;
    case kItemBomb:
      bomb(p, 0);
      break;
    case kItemGem:
      gem(p, 0, hex(0x20c050), 8, 13, 10);
      break;
    case kItemDogFood:  // bowl with a bone
      p.rect(9, 10, 14, 4, hex(0xf0ead8));
      p.circle(9, 10, 2.5, hex(0xf0ead8));
      p.circle(9, 14, 2.5, hex(0xf0ead8));
      p.circle(23, 10, 2.5, hex(0xf0ead8));
      p.circle(23, 14, 2.5, hex(0xf0ead8));
      p.poly({4, 17, 28, 17, 24, 28, 8, 28}, hex(0xc03030));
      p.rect(4, 17, 24, 2.5, hex(0xf06060));
      break;
    default:  // unknown item: a glowing orb
      p.ball(16, 16, 10, hex(0x40a0a0));
      p.circle(16, 16, 3, hex(0xffffff));
      break;
  }
}

}  // namespace

// Rolling objects: 8 frames, each turned 45 degrees further (bit 4 = half turn).
void objRolling(Painter& p, int kind, int index) { rolling(p, kind, index * M_PI / 4); }

// Emerald (param 0) and amethyst (1) sparkles: index = variant x 4 + phase.
void objSparkle(Painter& p, int amethyst, int index) {
  // Index 6 splits into variant 1, a half-turned gem, and phase 2. The mask keeps phase within the
  // two four-entry tables below.
  int variant = index >> 2, phase = index & 3;
  rolling(p, amethyst ? 5 : 4, variant * M_PI);
  const double pos[4][2] = {{10, 9}, {21, 11}, {19, 21}, {11, 19}};
  const double size[4] = {4, 7, 6, 3};
  // A star one unit larger goes underneath as a dark outline, keeping the white one visible on
  // bright facets. The star is placed in cell coordinates and does not turn with the gem.
  star(p, pos[phase][0], pos[phase][1], size[phase] + 1, hex(0x30303a));
  star(p, pos[phase][0], pos[phase][1], size[phase], hex(0xffffff));
}

// Crates: 0 sticky, 1 explosive, 2 jump, 3 plain, 4 battery.
void objCrate(Painter& p, int kind, int) {
  switch (kind) {
    case 0:
      crateBody(p, hex(0x9a7a4a));
      p.poly({3, 3, 29, 3, 29, 8, 25, 8, 24, 14, 22, 8, 14, 8, 12, 17, 10, 8, 3, 8}, hex(0x60c040));
      // These drops sit on the two lowest points of the slime outline, (12, 17) and (24, 14), and
      // round them off.
      p.circle(12, 17, 1.8, hex(0x60c040));
      p.circle(24, 14, 1.5, hex(0x60c040));
      break;
    case 1:
      p.rect(2, 2, 28, 28, hex(0x6a1010));
      p.rect(3, 3, 26, 26, hex(0xc02a20));
      p.bevel(3, 3, 26, 26, 2, hex(0xf06050), hex(0x701010));
      for (int i = 0; i < 3; ++i) p.rect(7 + i * 7, 8, 5, 18, hex(0xe0d0a0));
      // The strap is drawn after the three sticks so that it crosses over them.
      p.rect(6, 13, 20, 4, hex(0x3a2a20));
      p.line(16, 8, 20, 3, 1.5, hex(0xe0c080));
      p.circle(20.5, 2.5, 1.8, hex(0xffd040));
      break;
    case 2:
      crateBody(p, hex(0xa08a50));
      // The second chevron sits 8 units higher. The constants are written as 18.0 because k is an
      // int, and a non-constant int in a braced list of doubles would be a narrowing error.
      for (int k = 0; k < 2; ++k) p.poly({8, 18.0 - k * 8, 16, 10.0 - k * 8, 24, 18.0 - k * 8, 24, 21.0 - k * 8, 16, 13.0 - k * 8, 8, 21.0 - k * 8}, hex(0x40a0f0));
      p.rect(10, 23, 12, 3, hex(0xc0c0c8));
      break;
    case 3:
      crateBody(p, hex(0xa88050));
      p.line(5, 5, 27, 27, 3, hex(0x7a5830));
      p.line(27, 5, 5, 27, 3, hex(0x7a5830));
      break;
    default:
      crateBody(p, hex(0x6a7a8a));
      p.roundRect(9, 9, 14, 16, 2, hex(0x2a2a34));
      p.rect(13, 6, 6, 3, hex(0x2a2a34));
      p.poly({17, 10, 11, 18, 16, 18, 14, 24, 21, 15, 16, 15}, hex(0xffe040));
      break;
  }
}

// Ice blocks 139-141, marked with 1, 2 and 3 dots.
void objIceBlock(Painter& p, int, int index) {
  p.roundRect(2, 2, 28, 28, 4, hex(0x5a9ac8));
  p.roundRect(3, 3, 26, 26, 3, hex(0xa8dcf8));
  p.poly({3, 3, 29, 3, 24, 8, 8, 8}, hex(0xe0f6ff));
  p.poly({29, 3, 29, 29, 24, 24, 24, 8}, hex(0x80bce0));
  // The last term keeps the row centred: index 0 puts its dot at x 16, index 1 at 13 and 19, and
  // index 2 at 10, 16 and 22.
  for (int k = 0; k <= index; ++k) p.circle(10 + k * 6 + (2 - index) * 3, 17, 2.5, hex(0x2a6aa0));
}

// Link box 47: a crate bound with chain.
void objLinkBox(Painter& p, int, int) {
  crateBody(p, hex(0x7a6a8a));
  for (int i = 0; i < 4; ++i) {
    // Links are 8 long but 7.5 apart, so neighbours overlap slightly and read as a chain. The dark
    // inner ellipse forms the hole, and the second loop swaps the radii for the vertical run.
    p.ellipse(5 + i * 7.5, 16, 4, 2.5, hex(0xc8c8d8));
    p.ellipse(5 + i * 7.5, 16, 2.3, 1, hex(0x4a4a5a));
  }
  for (int i = 0; i < 4; ++i) {
    p.ellipse(16, 5 + i * 7.5, 2.5, 4, hex(0xc8c8d8));
    p.ellipse(16, 5 + i * 7.5, 1, 2.3, hex(0x4a4a5a));
  }
}

// Conveyor blocks 106 (left) and 107 (right).
void objConveyor(Painter& p, int, int right) {
  p.roundRect(2, 4, 28, 24, 5, hex(0x3a3a44));
  p.roundRect(4, 6, 24, 20, 4, hex(0x7a8a5a));
  for (int x = 5; x < 28; x += 4) p.rect(x, 24, 2, 3, hex(0x9a9aa8));
  double d = right ? 1 : -1;
  // d mirrors the arrow about x = 16: pointing right, the tip is at 25 and the tail at 8; pointing
  // left, they are at 7 and 24.
  p.poly({16 + d * 9, 15, 16 - d * 1, 8, 16 - d * 1, 12, 16 - d * 8, 12, 16 - d * 8, 18, 16 - d * 1, 18, 16 - d * 1, 22}, hex(0xf0e040));
}

// Balloon 320-327: swaying on its string.
void objBalloon(Painter& p, int, int index) {
  // Eight frames make one full swing, so frame 7 leads smoothly back to 0. The offset is 0 at
  // index 0, +2.5 at 2 and -2.5 at 6.
  double sway = 2.5 * sin(index * M_PI / 4);
  double cx = 16 + sway;
  cairo_new_path(p.cr);
  cairo_move_to(p.cr, cx, 22);
  // The upper end follows the balloon while the lower end stays at (16, 31), which makes the
  // string appear to bend. The knot drawn last covers the joint.
  cairo_curve_to(p.cr, cx - 3, 25, 16 + 3, 27, 16, 31);
  p.color(hex(0xd0d0d8));
  cairo_set_line_width(p.cr, 1.2);
  cairo_stroke(p.cr);
  p.ellipse(cx, 12, 10, 11, hex(0x8a1020));
  p.ellipse(cx, 12, 9, 10, hex(0xe03040));
  p.ellipse(cx - 3.5, 8, 3, 4, hex(0xff9aa0));
  p.poly({cx - 2, 22, cx + 2, 22, cx, 19}, hex(0xc02030));
}

// Takeable items lying on the floor.
void itemCell(Painter& p, int kind, int) {
  drawFloorTile(p, 0, 0, 32, 32, 0, 0);
  p.ellipse(16, 28, 9, 2.5, hex(0x1c1e26), 0.6);
  cairo_save(p.cr);
  // Moving before scaling keeps the offset in cell units. The 32-unit picture shrinks to 28 and
  // fills x 2 to 30 and y 1 to 29, leaving a margin of floor.
  cairo_translate(p.cr, 2, 1);
  cairo_scale(p.cr, 28 / 32.0, 28 / 32.0);
  itemShape(p, kind);
  cairo_restore(p.cr);
}

// Letters 135-138: parchment tiles with the four letters of the set.
void tileLetter(Painter& p, int, int index) {
  drawFloorTile(p, 0, 0, 32, 32, 0, 0);
  p.roundRect(4, 3, 24, 26, 3, hex(0x8a6a3a));
  p.roundRect(5, 4, 22, 24, 3, hex(0xf0dca0));
  letterGlyph(p, index, 16, 24, 20, hex(0x7a2a10));
}

void drawItemIcon(Painter& p, int kind, double x, double y, double size) {
  cairo_save(p.cr);
  cairo_translate(p.cr, x, y);
  // (x, y) is the upper left corner of the picture: size 16 halves it and fills a 16-unit square
  // from there. Size must not be zero, since cairo rejects a scale that cannot be inverted.
  cairo_scale(p.cr, size / 32.0, size / 32.0);
  itemShape(p, kind);
  cairo_restore(p.cr);
}
