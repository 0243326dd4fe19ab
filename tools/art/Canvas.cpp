/*
 * Draws shapes into an in-memory cairo image and turns the result into sheet or PNG files. A
 * Canvas owns the surface and its context; a Painter borrows that context, limits it to one
 * rectangle and gives it back when destroyed. Shapes go through cairo, but speckle and the export
 * touch the pixels directly, so they flush cairo's pending work first, and direct changes must be
 * marked dirty afterwards. Both file writers take their pixels from toBgrBottomUp, so they agree
 * on which pixels carry the key colour.
 */
#include "Canvas.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

// Takes 0xRRGGBB and ignores the top byte: 0xff8000 becomes 1, about 0.502 and 0.
Rgb hex(uint32_t v) {
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

// t is not clamped: 0 gives a, 1 gives b, and values beyond that overshoot.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Below 1 the colour is scaled towards black; from 1 up it moves towards white, so 1.55 goes 55
// percent of the way and 2 is white.
Rgb shade(Rgb c, double f) {
  if (f >= 1.0) return mix(c, {1, 1, 1}, f - 1.0);
  return {c.r * f, c.g * f, c.b * f};
}

Rng::Rng(uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}

uint32_t Rng::next() {
  // PCG-XSH-RR: small, well-mixed and fully defined by its seed.
  uint64_t old = state_;
  // The state moves on before the result is built, and the result comes from the old state.
  state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask matters when rot is 0: a shift by 32 would be undefined, while a shift by 0 leaves
  // the value unchanged.
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

// Dividing by 2^32 gives a value from 0 up to, but not including, 1.
double Rng::uni() { return next() / 4294967296.0; }

// Both ends are included, so range(-6, 6) has 13 outcomes. hi must not be below lo.
int Rng::range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1)); }

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(surface_);
  // A context made from a failed surface carries the error too, so one test covers both calls.
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot create a drawing surface");
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// Rows count from the top, and the stride is in bytes. The pixels are ARGB with the colour already
// multiplied by alpha.
uint32_t* Canvas::row(int y) const {
  unsigned char* data = cairo_image_surface_get_data(surface_);
  return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * cairo_image_surface_get_stride(surface_));
}

void Canvas::flush() const { cairo_surface_flush(surface_); }

void Canvas::dirty() const { cairo_surface_mark_dirty(surface_); }

// Moves the origin to (x, y) and clips to the rectangle, so cairo drawing cannot spill into a
// neighbouring cell. Painters alive on the same canvas must end in reverse order, because each one
// pops the latest saved state.
Painter::Painter(Canvas& c, int x, int y, int pw, int ph) : cr(c.cr()), canvas(c), ox(x), oy(y), w(pw), h(ph) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rectangle(cr, 0, 0, pw, ph);
  cairo_clip(cr);
  cairo_new_path(cr);
}

// The restore also takes back the source, line width and line cap that the drawing calls left set.
Painter::~Painter() { cairo_restore(cr); }

void Painter::color(Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void Painter::rect(double x, double y, double rw, double rh, Rgb c, double alpha) {
  color(c, alpha);
  cairo_rectangle(cr, x, y, rw, rh);
  cairo_fill(cr);
}

void Painter::circle(double cx, double cy, double r, Rgb c, double alpha) {
  color(c, alpha);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
}

void Painter::ellipse(double cx, double cy, double rx, double ry, Rgb c, double alpha) {
  // A zero scale would put the cairo context into a lasting error state, and all later drawing on
  // the canvas would be ignored.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  color(c, alpha);
  cairo_fill(cr);
}

// Runs clockwise from the top right corner; cairo joins the arcs with the straight sides. The path
// is left for the caller to fill or stroke, and r should not exceed half the shorter side.
void Painter::roundPath(double x, double y, double rw, double rh, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + rw - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + rw - r, y + rh - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + rh - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Painter::roundRect(double x, double y, double rw, double rh, double r, Rgb c, double alpha) {
  roundPath(x, y, rw, rh, r);
  color(c, alpha);
  cairo_fill(cr);
}

void Painter::poly(const std::vector<double>& xy, Rgb c, double alpha) {
  // Three points are the least that enclose an area. The loop bound below also ignores an odd last
  // value.
  if (xy.size() < 6) return;
  cairo_move_to(cr, xy[0], xy[1]);
  for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, xy[i], xy[i + 1]);
  cairo_close_path(cr);
  color(c, alpha);
  cairo_fill(cr);
}

void Painter::line(double x0, double y0, double x1, double y1, double width, Rgb c, double alpha) {
  color(c, alpha);
  cairo_set_line_width(cr, width);
  // Round caps extend the line by half its width at both ends.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

void Painter::ball(double cx, double cy, double r, Rgb c) {
  // The gradient starts from a small circle up and to the left, which puts the highlight there. It
  // lies inside the outer circle, as its centre is about 0.53 r away and its radius is 0.1 r.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
  Rgb hi = shade(c, 1.55), lo = shade(c, 0.45);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.55, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Painter::vgrad(double x, double y, double rw, double rh, Rgb top, Rgb bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + rh);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, x, y, rw, rh);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Varies the brightness of pixels already painted. The rectangle counts from the painter's origin,
// but the writes bypass cairo and its clip, so only the canvas edges limit them.
void Painter::speckle(int x, int y, int rw, int rh, uint64_t seed, double amount) {
  canvas.flush();
  Rng rng(seed);
  for (int j = 0; j < rh; ++j) {
    int py = oy + y + j;
    if (py < 0 || py >= canvas.height()) continue;
    uint32_t* r = canvas.row(py);
    for (int i = 0; i < rw; ++i) {
      int px = ox + x + i;
      // An amount of 0.1 gives factors from 0.9 to 1.1. The draw precedes the column test, so
      // pixels cut off at the side still use up their number and the rest of the noise stays in
      // place.
      double f = 1.0 + (rng.uni() * 2 - 1) * amount;
      if (px < 0 || px >= canvas.width()) continue;
      uint32_t v = r[px];
      uint32_t a = v >> 24;
      if (a == 0) continue;
      auto ch = [&](int s) {
        double c = ((v >> s) & 255) * f;
        // With premultiplied colour no channel may exceed alpha: 200 times 1.1 is 220, but at
        // alpha 210 it stays 210.
        if (c > a) c = a;
        if (c < 0) c = 0;
        return static_cast<uint32_t>(c) << s;
      };
      r[px] = (a << 24) | ch(16) | ch(8) | ch(0);
    }
  }
  canvas.dirty();
}

// Two L-shaped pieces, light along the top and left and dark along the bottom and right, meet in
// slanted corners at the top right and bottom left.
void Painter::bevel(double x, double y, double rw, double rh, double bw, Rgb light, Rgb dark) {
  poly({x, y, x + rw, y, x + rw - bw, y + bw, x + bw, y + bw, x + bw, y + rh - bw, x, y + rh}, light);
  poly({x + rw, y + rh, x, y + rh, x + bw, y + rh - bw, x + rw - bw, y + rh - bw, x + rw - bw, y + bw, x + rw, y}, dark);
}

// Gives three bytes per pixel in the order blue, green, red, last row first and without padding.
// Pixels below alpha 128 become 0, 0, 0, the key colour; the rest become opaque.
std::vector<uint8_t> toBgrBottomUp(const Canvas& canvas) {
  canvas.flush();
  const int w = canvas.width(), h = canvas.height();
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 3);
  // Edge pixels are blended towards a dark outline colour instead of black,
  // so anti-aliased borders stay opaque and never turn into the key colour.
  const int er = 26, eg = 20, eb = 34;
  size_t o = 0;
  for (int y = h - 1; y >= 0; --y) {
    const uint32_t* r = canvas.row(y);
    for (int x = 0; x < w; ++x) {
      uint32_t v = r[x];
      int a = v >> 24;
      int cr = 0, cg = 0, cb = 0;
      if (a >= 128) {
        // The colour is already multiplied by alpha, so only the outline's share is added: at
        // alpha 128 red gains 127 * 26 / 255 = 12.
        cr = ((v >> 16) & 255) + (255 - a) * er / 255;
        cg = ((v >> 8) & 255) + (255 - a) * eg / 255;
        cb = (v & 255) + (255 - a) * eb / 255;
        // Very dark opaque pixels are lifted so that they cannot equal the key colour.
        if (cr < 10 && cg < 10 && cb < 10) cr = 10, cg = 10, cb = 12;
      }
      out[o++] = static_cast<uint8_t>(cb);
      out[o++] = static_cast<uint8_t>(cg);
      out[o++] = static_cast<uint8_t>(cr);
    }
  }
  return out;
}

// Writes the low byte first, whatever the byte order of the machine.
static void putU32(FILE* f, uint32_t v) {
  unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  fwrite(b, 1, 4, f);
}

// The file is width and height in four bytes each, then the pixels: a 512 x 1440 sheet takes 8 +
// 2211840 bytes.
void writeSheet(const std::string& path, const Canvas& canvas) {
  std::vector<uint8_t> px = toBgrBottomUp(canvas);
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot create " + path);
  putU32(f, canvas.width());
  putU32(f, canvas.height());
  bool ok = fwrite(px.data(), 1, px.size(), f) == px.size();
  ok = (fclose(f) == 0) && ok;
  if (!ok) throw std::runtime_error("write error on " + path);
}

void writeReviewPng(const std::string& path, const Canvas& canvas) {
  std::vector<uint8_t> px = toBgrBottomUp(canvas);
  const int w = canvas.width(), h = canvas.height();
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    uint32_t* r = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    // The converted rows run bottom up, so image row 0 comes from the last one.
    const uint8_t* src = &px[static_cast<size_t>(h - 1 - y) * w * 3];
    for (int x = 0; x < w; ++x)
      r[x] = (static_cast<uint32_t>(src[3 * x + 2]) << 16) | (src[3 * x + 1] << 8) | src[3 * x];
  }
  cairo_surface_mark_dirty(s);
  cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
  // The surface is released before the status test, so the throw does not leak it.
  cairo_surface_destroy(s);
  if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
}
