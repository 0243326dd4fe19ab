/*
 * Paints landscape parts as flat polygons, circles and gradients directly onto the painter, where
 * each call covers what is already there, so callers work from the sky forwards. The scattered
 * shapes start a random generator of their own from the seed passed in, which keeps one call from
 * shifting the pattern of another. Coordinates are pixels with y growing downwards.
 */
#include "Scenery.h"

#include <cmath>

void sky(Painter& p, Rgb top, Rgb bottom) { p.vgrad(0, 0, p.w, p.h, top, bottom); }

void stars(Painter& p, int count, double height, uint64_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    double x = rng.uni() * p.w, y = rng.uni() * height;
    // About one star in ten is large, with radius 1.6; the rest lie between 0.5 and 1.2.
    double r = rng.uni() < 0.1 ? 1.6 : 0.5 + rng.uni() * 0.7;
    p.circle(x, y, r, mix(hex(0xfff4d0), hex(0xc0d8ff), rng.uni()), 0.5 + 0.5 * rng.uni());
  }
}

void ridge(Painter& p, double y, double rise, Rgb c, uint64_t seed, double roughness) {
  Rng rng(seed);
  const int n = 65;
  std::vector<double> h(n, 0.0);
  // Midpoint displacement over 64 segments.
  h[0] = rng.uni();
  h[n - 1] = rng.uni();
  for (int step = 32; step >= 1; step /= 2) {
    // The displacement shrinks with each halving: roughness 0.5 gives 0.5 at step 32 and about
    // 0.016 at step 1. The 64 segments must stay a power of two, so that both neighbours of a new
    // midpoint are already set.
    double amp = pow(roughness, log2(64.0 / step));
    for (int i = step; i < n; i += 2 * step) h[i] = (h[i - step] + h[i + step]) / 2 + (rng.uni() - 0.5) * amp;
  }
  std::vector<double> pts = {0.0, static_cast<double>(p.h)};
  for (int i = 0; i < n; ++i) {
    pts.push_back(i * p.w / 64.0);
    // Heights are limited to 0 to 1.2 times rise, so no point sinks below y. With h = 0.5 and rise
    // 100 the point lies 80 above it.
    pts.push_back(y - rise * std::max(0.0, std::min(1.2, h[i] + 0.3)));
  }
  pts.push_back(p.w);
  pts.push_back(p.h);
  p.poly(pts, c);
}

void glowDisc(Painter& p, double cx, double cy, double r, Rgb c, double glow) {
  // The glow fades to nothing at r * glow, 66 pixels for r 22 and glow 3. Beyond that the last
  // stop continues fully transparent, so painting the whole surface changes only the halo.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.8, cx, cy, r * glow);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(p.cr, g);
  cairo_paint(p.cr);
  cairo_pattern_destroy(g);
  p.circle(cx, cy, r, c);
}

void blobs(Painter& p, double cx, double cy, double spread, int count, Rgb c, double alpha, uint64_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    double a = rng.uni() * 2 * M_PI, d = rng.uni() * spread;
    // The factor 0.6 flattens the cloud. A spread of 260 gives blob radii from 39 to 117.
    double x = cx + cos(a) * d, y = cy + sin(a) * d * 0.6, r = spread * (0.15 + 0.3 * rng.uni());
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(p.cr, g);
    cairo_arc(p.cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(p.cr);
    cairo_pattern_destroy(g);
  }
}

void crystals(Painter& p, double x, double y, double size, Rgb c, uint64_t seed) {
  Rng rng(seed);
  for (int i = 0; i < 5; ++i) {
    // Each blade leans at most 0.6 radians from straight up. (dx, dy) runs along it and (px, py)
    // across it.
    double a = -M_PI / 2 + (rng.uni() - 0.5) * 1.2, len = size * (0.5 + 0.5 * rng.uni()), wdt = size * 0.14;
    double bx = x + (rng.uni() - 0.5) * size * 0.5;
    double dx = cos(a), dy = sin(a), px = -dy, py = dx;
    p.poly({bx + px * wdt, y + py * wdt, bx + px * wdt + dx * len * 0.8, y + py * wdt + dy * len * 0.8, bx + dx * len,
            y + dy * len, bx - px * wdt + dx * len * 0.8, y - py * wdt + dy * len * 0.8, bx - px * wdt, y - py * wdt},
           shade(c, 0.8 + 0.4 * rng.uni()));
    // A lighter facet over one half of the blade, from its middle line to the edge, makes it look
    // cut.
    p.poly({bx, y, bx + dx * len, y + dy * len, bx - px * wdt + dx * len * 0.8, y - py * wdt + dy * len * 0.8, bx - px * wdt,
            y - py * wdt},
           shade(c, 1.35));
  }
}

void pine(Painter& p, double x, double y, double h, Rgb c) {
  p.rect(x - h * 0.04, y - h * 0.15, h * 0.08, h * 0.15, shade(c, 0.6));
  for (int i = 0; i < 3; ++i) {
    // The tiers overlap, and lower ones are wider and painted later. For h = 100 they span 100 to
    // 48, 78 to 30 and 56 to 12 above the foot.
    double top = y - h + i * h * 0.22, base = y - h * 0.12 - (2 - i) * h * 0.18, half = h * (0.18 + 0.08 * i);
    p.poly({x, top, x + half, base, x - half, base}, shade(c, 0.9 + 0.1 * i));
  }
}

void rays(Painter& p, double cx, double cy, int count, double len, Rgb c, double alpha) {
  for (int i = 0; i < count; ++i) {
    // Each ray fills 30 percent of its sector: 4.5 of 15 degrees for a count of 24.
    double a = i * 2 * M_PI / count, b = a + M_PI / count * 0.6;
    p.poly({cx, cy, cx + cos(a) * len, cy + sin(a) * len, cx + cos(b) * len, cy + sin(b) * len}, c, alpha);
  }
}

void mineEntrance(Painter& p, double x, double y, double w, double h) {
  p.roundRect(x - w / 2 - w * 0.15, y - h - h * 0.12, w * 1.3, h * 1.12, w * 0.3, hex(0x4a4440));
  p.roundRect(x - w / 2, y - h, w, h, w * 0.25, hex(0x141018));
  Rgb timber = hex(0x7a5230);
  p.rect(x - w / 2, y - h * 0.85, w * 0.12, h * 0.85, timber);
  p.rect(x + w / 2 - w * 0.12, y - h * 0.85, w * 0.12, h * 0.85, timber);
  p.rect(x - w / 2 - w * 0.05, y - h * 0.88, w * 1.1, h * 0.1, shade(timber, 1.15));
  // Rails running out of the dark.
  p.poly({x - w * 0.18, y - h * 0.2, x + w * 0.18, y - h * 0.2, x + w * 0.45, y, x - w * 0.45, y}, hex(0x2a2420));
  p.line(x - w * 0.15, y - h * 0.2, x - w * 0.4, y, 2, hex(0x9a9aa8));
  p.line(x + w * 0.15, y - h * 0.2, x + w * 0.4, y, 2, hex(0x9a9aa8));
  glowDisc(p, x + w * 0.38, y - h * 0.7, w * 0.04, hex(0xffd070), 5);
}

void rockTeeth(Painter& p, double y, bool down, double depth, Rgb c, uint64_t seed) {
  Rng rng(seed);
  std::vector<double> pts = {0, down ? 0.0 : static_cast<double>(p.h)};
  double x = 0;
  // Teeth run past the right edge, so the outline closes outside the picture.
  while (x < p.w + 40) {
    double wdt = 20 + rng.uni() * 50, d = depth * (0.3 + 0.7 * rng.uni());
    pts.push_back(x);
    pts.push_back(y);
    pts.push_back(x + wdt / 2);
    pts.push_back(down ? y + d : y - d);
    x += wdt;
  }
  pts.push_back(p.w + 40);
  pts.push_back(y);
  pts.push_back(p.w + 40);
  pts.push_back(down ? 0.0 : static_cast<double>(p.h));
  p.poly(pts, c);
}
