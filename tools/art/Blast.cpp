// Explosions, dust clouds and the other short animations.
#include <cmath>

#include "Art.h"

namespace {

// Fills a disc with a gradient from in at the centre through mid at half the radius to out at the
// rim. Only the rim can be translucent.
void radial(Painter& p, double cx, double cy, double r, Rgb in, Rgb mid, Rgb out, double outAlpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, in.r, in.g, in.b, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.5, mid.r, mid.g, mid.b, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, out.r, out.g, out.b, outAlpha);
  cairo_set_source(p.cr, g);
  cairo_new_path(p.cr);
  cairo_arc(p.cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(p.cr);
  // This drops the local reference; the context holds its own for as long as the pattern is its
  // source.
  cairo_pattern_destroy(g);
}

// A ragged fire cloud: many overlapping balls around (cx, cy).
void fireCloud(Painter& p, double cx, double cy, double r, double heat, uint64_t seed) {
  // The generator starts from the given seed, so a frame looks the same on every run. An extra
  // draw inside the loop would change every ball after it.
  Rng rng(seed);
  Rgb hot = mix(hex(0xff7020), hex(0xfff0a0), heat);
  Rgb cool = mix(hex(0x5a3a34), hex(0xe04018), heat);
  for (int i = 0; i < 14; ++i) {
    double a = rng.uni() * 2 * M_PI, d = rng.uni() * r * 0.55;
    // A ball lies up to 0.55 r from the centre and is up to 0.6 r wide in radius, so the cloud can
    // reach 1.15 r.
    double br = r * (0.35 + 0.25 * rng.uni());
    radial(p, cx + cos(a) * d, cy + sin(a) * d, br, hot, mix(hot, cool, 0.5), cool, 1.0);
  }
}

// As fade goes from 0 to 1 the puffs shrink to half their size but keep their spread, so gaps open
// in the smoke.
void smokeCloud(Painter& p, double cx, double cy, double r, double fade, uint64_t seed) {
  Rng rng(seed);
  for (int i = 0; i < 12; ++i) {
    double a = rng.uni() * 2 * M_PI, d = rng.uni() * r * 0.6;
    double br = r * (0.2 + 0.2 * rng.uni()) * (1 - fade * 0.5);
    Rgb c = mix(hex(0x8a8490), hex(0x5a5660), rng.uni());
    p.circle(cx + cos(a) * d, cy + sin(a) * d, br, c);
  }
}

void sparks(Painter& p, double cx, double cy, double r, int n, uint64_t seed, Rgb c) {
  Rng rng(seed);
  for (int i = 0; i < n; ++i) {
    // Sparks lie in the outer half of the radius, which leaves the middle to the cloud.
    double a = rng.uni() * 2 * M_PI, d = r * (0.5 + 0.5 * rng.uni());
    p.circle(cx + cos(a) * d, cy + sin(a) * d, 1.2 + rng.uni(), c);
  }
}

}  // namespace

// The 3 x 3 blast, frame k of 8: a fireball that swells, then smoke and embers.
void drawBlast(Painter& p, int k) {
  const double c = 48;
  if (k < 4) {
    // The radius runs 18, 27, 36, 45. In frame 3 the rays would end at 53, past the picture's half
    // width of 48, and the painter's clip cuts them.
    double r = 18 + k * 9;
    fireCloud(p, c, c, r, 1.0 - k * 0.15, 600 + k);
    for (int i = 0; i < 10; ++i) {
      double a = i * M_PI / 5 + k * 0.3;
      p.line(c + cos(a) * r * 0.6, c + sin(a) * r * 0.6, c + cos(a) * (r + 8), c + sin(a) * (r + 8), 3, hex(0xffd060));
    }
    radial(p, c, c, r * 0.45, hex(0xffffff), hex(0xfff0a0), hex(0xffa040), 1.0);
  } else {
    // Frames 4 to 7 give fade 0, 1/3, 2/3 and 1, so the smoke radius falls from 44 to 38.
    double fade = (k - 4) / 3.0;
    double r = 44 - fade * 6;
    smokeCloud(p, c, c, r, fade, 700 + k);
    // The remaining fire has radius 26, 19 and 12; the last frame shows smoke and sparks without
    // it.
    if (k < 7) fireCloud(p, c, c, 26 - (k - 4) * 7, 0.3, 710 + k);
    sparks(p, c, c, 46, 26 - (k - 4) * 6, 720 + k, hex(0xffb040));
  }
  // Debris thrown into all nine cells, so that every piece of the blast shows.
  Rng rng(730 + k);
  for (int piece = 0; piece < 9; ++piece) {
    double px = 32 * (piece % 3) + 16, py = 32 * (piece / 3) + 16;
    for (int i = 0; i < 6; ++i) {
      // The share of the way from the blast centre towards the cell centre grows with k, from 0.35
      // to 0.91 before the random part. The middle piece has no offset, so its debris moves only
      // by the jitter of up to 6 pixels.
      double spread = 0.35 + 0.08 * k;
      double x = c + (px - c) * (spread + 0.5 * rng.uni()) + rng.range(-6, 6);
      double y = c + (py - c) * (spread + 0.5 * rng.uni()) + rng.range(-6, 6);
      double r = 3.6 - 0.2 * k;
      // A dark disc one pixel larger goes first and remains as an outline.
      p.circle(x, y, r + 1, hex(0x3a2a24));
      p.circle(x, y, r, k < 5 ? hex(0xffa030) : hex(0x8a6a5a));
    }
  }
}

// Single-cell blast 184-191 (also crumbling walls and dying creatures).
void fxExplosion(Painter& p, int, int index) {
  // Frames 0 to 3 swell through radius 7, 9.8, 12.6 and 15.4 while the heat falls from 1 to 0.55.
  // The later frames have smoke and 8, 6, 4, then 2 sparks.
  if (index < 4) {
    double r = 7 + index * 2.8;
    fireCloud(p, 16, 16, r, 1.0 - index * 0.15, 184 + index);
    radial(p, 16, 16, r * 0.5, hex(0xffffff), hex(0xfff0a0), hex(0xffa040), 1.0);
    for (int i = 0; i < 8; ++i) {
      double a = i * M_PI / 4 + index;
      p.line(16 + cos(a) * r * 0.7, 16 + sin(a) * r * 0.7, 16 + cos(a) * (r + 3), 16 + sin(a) * (r + 3), 2, hex(0xffd060));
    }
  } else {
    double fade = (index - 4) / 3.0;
    smokeCloud(p, 16, 16, 15 - fade * 3, fade, 190 + index);
    sparks(p, 16, 16, 15, 8 - (index - 4) * 2, 195 + index, hex(0xffb040));
  }
}

// Dust 248-255: a puff that swells and thins out (251 is also the pulse spark).
void fxDust(Painter& p, int, int index) {
  // The ring grows while its puffs become fewer and smaller, from nine of radius 4.2 to six of
  // 1.75. In frame 7 they reach about 13 pixels from the centre, still inside the cell.
  double r = 5 + index * 1.6;
  int n = 9 - index / 2;
  for (int i = 0; i < n; ++i) {
    double a = i * 2 * M_PI / n + index * 0.4;
    double d = r * 0.7;
    p.circle(16 + cos(a) * d, 16 + sin(a) * d, 4.2 - index * 0.35, mix(hex(0xe8e4f0), hex(0x9a96a8), index / 7.0));
  }
  // The core shrinks by 0.6 a frame and would have a negative radius at index 7.
  if (index < 5) p.circle(16, 16, 4 - index * 0.6, hex(0xffffff));
  if (index == 3) {
    for (int i = 0; i < 4; ++i) {
      double a = i * M_PI / 2 + M_PI / 4;
      p.line(16, 16, 16 + cos(a) * 7, 16 + sin(a) * 7, 1.5, hex(0xfff0a0));
    }
  }
}

// Earth dug away (244-247); 247 is a thin ring that also marks the mode-7 cursor.
void fxEarthDust(Painter& p, int, int index) {
  // The seed is the same for all four frames, so each clod keeps its direction and only moves
  // outwards, from radius 5 to 14.6.
  Rng rng(244);
  double r = 5 + index * 3.2;
  for (int i = 0; i < 10; ++i) {
    double a = i * M_PI / 5 + rng.uni() * 0.5;
    double s = 3.4 - index * 0.6;
    p.circle(16 + cos(a) * r, 16 + sin(a) * r, s, i & 1 ? hex(0x8a6a4a) : hex(0xb08a5a));
  }
  if (index == 3) {
    // A new sub-path keeps cairo from joining the last current point to the start of the arc.
    cairo_new_sub_path(p.cr);
    cairo_arc(p.cr, 16, 16, 13, 0, 2 * M_PI);
    p.color(hex(0xd8b880));
    cairo_set_line_width(p.cr, 1.5);
    cairo_stroke(p.cr);
  }
}

// Quartz shattering (240-243): shards fly apart.
void fxQuartzShatter(Painter& p, int, int index) {
  // The angles depend on i alone, so each shard flies straight out, to 3, 7, 11 and 15 pixels,
  // while it shrinks.
  for (int i = 0; i < 7; ++i) {
    double a = i * 2 * M_PI / 7 + 0.3;
    double d = 3 + index * 4;
    double x = 16 + cos(a) * d, y = 16 + sin(a) * d;
    double s = 4.5 - index * 0.7;
    p.poly({x, y - s, x + s * 0.6, y, x, y + s, x - s * 0.6, y}, i & 1 ? hex(0xe8d8f0) : hex(0xb8a0c8));
  }
  if (index < 2) p.circle(16, 16, 5 - index * 2, hex(0xffffff));
}

// A lock springing open (276-279).
void fxLockOpen(Painter& p, int, int index) {
  double lift = index * 3;
  double fade = index / 4.0;
  Rgb body = mix(hex(0xe8c040), hex(0xfff8d0), fade);
  cairo_new_sub_path(p.cr);
  // With y pointing down, the arc from pi to 2 pi is the upper half. The shackle rises 3 pixels a
  // frame and swings 3 to the right from frame 2 on; the body, painted afterwards, covers its
  // lower ends.
  cairo_arc(p.cr, 16 + (index > 1 ? 3 : 0), 13 - lift, 6, M_PI, 2 * M_PI);
  p.color(hex(0xd0d4dc));
  cairo_set_line_width(p.cr, 3);
  cairo_stroke(p.cr);
  p.rect(8, 13, 16, 13, body);
  p.circle(16, 19, 2.5, hex(0x5a4010));
  // Frames 0 to 3 get 0, 2, 4 and 6 sparks at steps of 60 degrees, so the last frame closes the
  // circle.
  for (int i = 0; i < index * 2; ++i) {
    double a = i * M_PI / 3;
    p.circle(16 + cos(a) * (10 + index * 2), 19 + sin(a) * (10 + index * 2), 1.4, hex(0xfff0a0));
  }
}

// Egg hatching (176-183): cracks spread, the shell splits and falls away.
void fxEggHatch(Painter& p, int, int index) {
  auto shell = [&](double dx, double a, bool left) {
    cairo_save(p.cr);
    cairo_translate(p.cr, 16 + dx, 17);
    cairo_rotate(p.cr, a);
    cairo_scale(p.cr, 10, 13);
    cairo_new_path(p.cr);
    if (left)
      cairo_arc(p.cr, 0, 0, 1, M_PI / 2, 3 * M_PI / 2);
    else
      cairo_arc(p.cr, 0, 0, 1, -M_PI / 2, M_PI / 2);
    // The path keeps its transformed shape after the restore. The fill closes the half ellipse
    // with a straight edge along the split.
    cairo_restore(p.cr);
    p.color(hex(0xeee4cc));
    cairo_fill(p.cr);
  };
  if (index < 4) {
    shell(0, 0, true);
    shell(0, 0, false);
    double len = 3 + index * 3;
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, 16, 17 - len);
    // Five points zigzag 2 pixels either side of the middle. At index 0, len is 3 and they run
    // from y 14 to 20; at index 3 they run from 5 to 29, nearly the whole shell.
    for (int i = 0; i <= 4; ++i) cairo_line_to(p.cr, 16 + ((i & 1) ? 2 : -2), 17 - len + i * len / 2);
    p.color(hex(0x5a3a1a));
    cairo_set_line_width(p.cr, 1.3);
    cairo_stroke(p.cr);
    return;
  }
  // Each half moves 2.5 pixels at index 4 and 10 at index 7, tilting outwards as it goes. Both are
  // painted over the body, which shows only through the widening gap.
  double open = (index - 3) * 2.5;
  p.ellipse(16, 19, 6, 6, hex(0x5ac040));
  p.circle(14, 16, 1.5, hex(0xffffff));
  p.circle(18, 16, 1.5, hex(0xffffff));
  shell(-open, -open * 0.08, true);
  shell(open, open * 0.08, false);
}
