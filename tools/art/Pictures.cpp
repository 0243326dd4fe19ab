// The pictures of the data library: 0 the start-up and options picture
// (480 x 360), 1 the help background, 2 the title menu, 5 the bonus and
// rank screens, 6 the level map, 7-14 the play backgrounds (800 x 600).
// Pictures 3 and 4 are never shown and are not made.
#include <cmath>

#include "Art.h"
#include "FontFace.h"
#include "Scenery.h"
#include "Sheets.h"

namespace {

// Centres t on cx with its baseline at y. The glyphs become one path that is used twice: first a
// dark outline, then a gold gradient fill on top. The fill hides the inner half of the outline, so
// size 52 with its 5.2 wide stroke shows about 2.6 pixels of dark edge.
void title(Painter& p, double cx, double y, double size, const char* t) {
  double x = cx - textWidth(p.cr, Face::SerifBold, size, t) / 2;
  cairo_set_font_face(p.cr, fontFace(Face::SerifBold));
  cairo_set_font_size(p.cr, size);
  cairo_move_to(p.cr, x, y);
  cairo_text_path(p.cr, t);
  p.color(hex(0x1a1018));
  cairo_set_line_width(p.cr, size / 10);
  cairo_set_line_join(p.cr, CAIRO_LINE_JOIN_ROUND);
  // Keeps the path for the fill below; a plain stroke would clear it and leave the letters empty.
  cairo_stroke_preserve(p.cr);
  // The gradient ends at the baseline and starts three quarters of the size above it: for size 52
  // at y 70 it runs from 31 to 70.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - size * 0.75, 0, y);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.97, 0.8);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.55, 0.15);
  cairo_set_source(p.cr, g);
  cairo_fill(p.cr);
  cairo_pattern_destroy(g);
}

// Scattered gems lying on the ground line.
void gemsOnGround(Painter& p, double y0, double y1, int n, uint64_t seed) {
  // A fixed seed repeats the same scatter in each build. The draws go x, y, size, kind, so adding
  // one in between moves the gems that follow.
  Rng rng(seed);
  for (int i = 0; i < n; ++i) {
    double x = rng.uni() * p.w, y = y0 + rng.uni() * (y1 - y0), s = 10 + rng.uni() * 10;
    int kind = rng.range(0, 2);
    drawItemIcon(p, kind == 0 ? kItemGem : kind == 1 ? kItemKeyMaster : kItemGem, x, y, s);
  }
}

// Painted from back to front. The sky covers the whole picture and must come first; the ground
// strip at 330 hides the foot of both ridges, and the gems land on that strip between 332 and 350.
void startup(Painter& p) {
  sky(p, hex(0x0c1430), hex(0x4a3a5a));
  stars(p, 160, 220, 1);
  glowDisc(p, 380, 70, 22, hex(0xf0f0e0), 3);
  ridge(p, 250, 120, hex(0x2a2a44), 2, 0.55);
  ridge(p, 300, 90, hex(0x1c1c30), 3, 0.5);
  mineEntrance(p, 240, 330, 120, 100);
  p.rect(0, 330, 480, 30, hex(0x2a2020));
  gemsOnGround(p, 332, 350, 12, 4);
  title(p, 240, 70, 52, "MIRELODE");
}

void helpBackground(Painter& p) {
  sky(p, hex(0x2a2a3a), hex(0x1a1a26));
  p.speckle(0, 0, p.w, p.h, 11, 0.2);
  Rng rng(12);
  for (int i = 0; i < 40; ++i) {
    double x = rng.uni() * p.w, y = rng.uni() * p.h;
    p.ellipse(x, y, 20 + rng.uni() * 60, 10 + rng.uni() * 30, hex(0x3a3a4e), 0.5);
  }
  // The crystals stand at most 40 pixels above the bottom edge, and the changing seed gives each
  // cluster its own shape.
  for (int i = 0; i < 14; ++i) crystals(p, rng.uni() * p.w, 600 - rng.uni() * 40, 30 + rng.uni() * 30, hex(0x5a7ab0), 20 + i);
  rockTeeth(p, 0, true, 40, hex(0x14141c), 13);
}

void titleBackground(Painter& p) {
  sky(p, hex(0x0a1028), hex(0x6a4a6a));
  stars(p, 400, 380, 21);
  glowDisc(p, 620, 130, 36, hex(0xf4f0dc), 3.5);
  blobs(p, 300, 200, 260, 30, hex(0x8a6aa0), 0.12, 22);
  ridge(p, 420, 220, hex(0x30304e), 23, 0.55);
  ridge(p, 470, 160, hex(0x222238), 24, 0.5);
  // The trees stand between 520 and 538, so the ground strip painted next hides their feet. Tree
  // 17 is 80 high and stands on 526: its trunk begins at 514 and the strip covers the part from
  // 520 down.
  for (int i = 0; i < 18; ++i) pine(p, 230 + i * 33 + (i % 3) * 7, 520 + (i % 4) * 6, 60 + (i % 5) * 10, hex(0x1a2a24));
  p.rect(0, 520, 800, 80, hex(0x1c1820));
  mineEntrance(p, 420, 540, 150, 120);
  gemsOnGround(p, 545, 590, 20, 25);
}

void bonusScreen(Painter& p) {
  sky(p, hex(0x5a2a0a), hex(0x1a0a08));
  // The farthest corner is about 519 pixels from (400, 330), so rays of 700 run off the picture on
  // each side. The disc is painted after them and covers the point where they meet.
  rays(p, 400, 330, 24, 700, hex(0xffc040), 0.18);
  glowDisc(p, 400, 330, 60, hex(0xfff0b0), 3);
  Rng rng(51);
  for (int i = 0; i < 30; ++i) {
    // The items lie on a flattened ring. The smallest distance, 120, becomes 96 straight above or
    // below the centre, still clear of the disc's radius of 60. The widest reaches up to 456
    // sideways, so some items may be cut by the picture edge.
    double a = rng.uni() * 2 * M_PI, d = 120 + rng.uni() * 260;
    drawItemIcon(p, i % 3 == 0 ? kItemKeyMaster : kItemGem, 400 + cos(a) * d * 1.2, 330 + sin(a) * d * 0.8, 20 + rng.uni() * 22);
  }
}

void mapBackground(Painter& p) {
  sky(p, hex(0x1e2a30), hex(0x101820));
  p.speckle(0, 0, p.w, p.h, 61, 0.15);
  for (int x = 0; x < 800; x += 40) p.rect(x, 0, 1, 600, hex(0x2a3a44), 0.6);
  for (int y = 0; y < 600; y += 40) p.rect(0, y, 800, 1, hex(0x2a3a44), 0.6);
  // Compass rose in the top right.
  double cx = 720, cy = 470;
  // Even steps give the four long points of 50 and odd steps the diagonal ones of 28. Each point
  // is a sliver from the centre to its tip, with a third corner at 0.3 of the length and slightly
  // turned back; the circle afterwards covers the shared centre.
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4, r = (i & 1) ? 28 : 50;
    p.poly({cx, cy, cx + cos(a - 0.25) * r * 0.3, cy + sin(a - 0.25) * r * 0.3, cx + cos(a) * r, cy + sin(a) * r},
           hex(0xc0a060), 0.5);
  }
  p.circle(cx, cy, 5, hex(0xe0c080), 0.6);
  // A winding path behind the level grid.
  cairo_new_path(p.cr);
  // The three curves form one path with a single stroke, so the half-transparent brown does not
  // darken where they meet.
  cairo_move_to(p.cr, 40, 160);
  cairo_curve_to(p.cr, 300, 120, 500, 260, 760, 200);
  cairo_curve_to(p.cr, 500, 360, 300, 300, 60, 420);
  cairo_curve_to(p.cr, 300, 480, 500, 460, 740, 560);
  p.color(hex(0x8a6a3a), 0.35);
  cairo_set_line_width(p.cr, 14);
  cairo_stroke(p.cr);
}

// Play backgrounds 7-14: shown through see-through cells of a level.
void playBackground(Painter& p, int k) {
  // Used by the cases that scatter things here, 2, 5 and 6; the other backgrounds rely on the
  // seeds they pass to the scenery calls.
  Rng rng(700 + k);
  switch (k) {
    case 0:  // starry night
      sky(p, hex(0x050a20), hex(0x1a2a50));
      stars(p, 600, 600, 71);
      glowDisc(p, 150, 120, 40, hex(0xf0f0e0), 3);
      ridge(p, 600, 140, hex(0x10142a), 72);
      break;
    case 1:  // lava cavern
      sky(p, hex(0x1a0808), hex(0x8a2a08));
      blobs(p, 400, 560, 400, 40, hex(0xffa030), 0.3, 73);
      rockTeeth(p, 0, true, 120, hex(0x2a1410), 74);
      rockTeeth(p, 600, false, 90, hex(0x3a1a10), 75);
      break;
    case 2:  // deep water
      sky(p, hex(0x0a3a6a), hex(0x02101e));
      // The source lies 200 pixels above the picture, so the rays fan downwards. The bottom
      // corners are about 894 away, just within the length of 900.
      rays(p, 400, -200, 30, 900, hex(0xa0e0ff), 0.06);
      for (int i = 0; i < 120; ++i) {
        double x = rng.uni() * 800, y = rng.uni() * 600, r = 1 + rng.uni() * 4;
        cairo_new_sub_path(p.cr);
        cairo_arc(p.cr, x, y, r, 0, 2 * M_PI);
        p.color(hex(0xc0f0ff), 0.5);
        cairo_set_line_width(p.cr, 1);
        cairo_stroke(p.cr);
      }
      break;
    case 3:  // aurora
      sky(p, hex(0x02081a), hex(0x0a2a2a));
      stars(p, 300, 600, 76);
      for (int b = 0; b < 4; ++b) {
        cairo_new_path(p.cr);
        for (int x = 0; x <= 800; x += 10) {
          // The four bands hang at 150, 210, 270 and 330 and swing 40 pixels either way. Adding b
          // to the angle shifts each wave, so they do not run parallel.
          double y = 150 + b * 60 + 40 * sin(x / 120.0 + b);
          if (x == 0)
            cairo_move_to(p.cr, x, y);
          else
            cairo_line_to(p.cr, x, y);
        }
        p.color(b & 1 ? hex(0x40ffa0) : hex(0x60a0ff), 0.25);
        cairo_set_line_width(p.cr, 40);
        cairo_stroke(p.cr);
      }
      ridge(p, 600, 100, hex(0x06101a), 77);
      break;
    case 4:  // desert sunset
      sky(p, hex(0x3a1a5a), hex(0xf0902a));
      glowDisc(p, 400, 430, 80, hex(0xffd070), 2.5);
      // The low roughness damps the small steps of the ridge, which gives smooth dunes in place of
      // jagged peaks.
      ridge(p, 520, 60, hex(0x6a3020), 78, 0.3);
      ridge(p, 600, 60, hex(0x3a1a14), 79, 0.3);
      break;
    case 5:  // forest
      sky(p, hex(0x8ac0e0), hex(0xd0e8c0));
      ridge(p, 420, 120, hex(0x5a8a70), 80);
      for (int i = 0; i < 40; ++i) pine(p, rng.uni() * 800, 450 + rng.uni() * 160, 120 + rng.uni() * 120, hex(0x1a4a2a));
      break;
    case 6:  // crystal cave
      sky(p, hex(0x1a1030), hex(0x2a1a40));
      blobs(p, 400, 300, 380, 30, hex(0x8060ff), 0.15, 81);
      for (int i = 0; i < 30; ++i) crystals(p, rng.uni() * 800, 600 - rng.uni() * 30, 60 + rng.uni() * 80, i & 1 ? hex(0xa060e0) : hex(0x60c0e0), 82 + i);
      rockTeeth(p, 0, true, 100, hex(0x100818), 83);
      break;
    default:  // nebula
      sky(p, hex(0x060410), hex(0x100820));
      stars(p, 500, 600, 84);
      blobs(p, 300, 250, 300, 40, hex(0xe04080), 0.12, 85);
      blobs(p, 520, 350, 280, 40, hex(0x4080e0), 0.12, 86);
      // These hundred stars come after the clouds and shine in front of them, while the first five
      // hundred are veiled.
      stars(p, 100, 600, 87);
      break;
  }
}

}  // namespace

// The caller owns the canvas and must expect null for 3 and 4. Picture 0 alone is 480 x 360.
std::unique_ptr<Canvas> buildPicture(int n) {
  if (n == 3 || n == 4) return nullptr;
  auto c = std::make_unique<Canvas>(n ? 800 : 480, n ? 600 : 360);
  Painter p(*c, 0, 0, c->width(), c->height());
  switch (n) {
    case 0: startup(p); break;
    case 1: helpBackground(p); break;
    case 2: titleBackground(p); break;
    case 5: bonusScreen(p); break;
    case 6: mapBackground(p); break;
    // Numbers 7 to 14 become cases 0 to 7. A number without a case of its own also ends here and
    // gets the nebula.
    default: playBackground(p, n - 7); break;
  }
  return c;
}
