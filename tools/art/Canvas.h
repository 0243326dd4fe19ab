// Drawing surface of the art generator: a cairo ARGB image with helpers
// shared by every theme, and the conversion to the game's 24-bit keyed form.
#pragma once
#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
  double r, g, b;
};

// Colour from 0xRRGGBB.
Rgb hex(uint32_t v);
// Mix of two colours, t = 0 gives a.
Rgb mix(Rgb a, Rgb b, double t);
// Colour scaled towards white (f > 1) or black (f < 1).
Rgb shade(Rgb c, double f);

// Small deterministic generator (no library state, no time).
class Rng {
 public:
  explicit Rng(uint64_t seed);
  // Next 32 random bits.
  uint32_t next();
  // Uniform in [0, 1).
  double uni();
  // Uniform integer in [lo, hi].
  int range(int lo, int hi);

 private:
  uint64_t state_;
};

// An ARGB image that art is painted on; transparent until painted.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Pixel access (premultiplied 0xAARRGGBB); call flush() first, dirty() after.
  uint32_t* row(int y) const;
  void flush() const;
  void dirty() const;

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Paints inside one rectangle of a canvas: the cairo context is translated
// and clipped to it for the painter's lifetime.
class Painter {
 public:
  Painter(Canvas& canvas, int x, int y, int w, int h);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  cairo_t* cr;
  Canvas& canvas;
  int ox, oy, w, h;

  // Sets the source colour, optionally translucent.
  void color(Rgb c, double alpha = 1.0);
  // Fills a rectangle in local coordinates.
  void rect(double x, double y, double rw, double rh, Rgb c, double alpha = 1.0);
  // Fills a circle.
  void circle(double cx, double cy, double r, Rgb c, double alpha = 1.0);
  // Fills an ellipse.
  void ellipse(double cx, double cy, double rx, double ry, Rgb c, double alpha = 1.0);
  // Adds a rounded rectangle path (not filled).
  void roundPath(double x, double y, double rw, double rh, double r);
  // Fills a rounded rectangle.
  void roundRect(double x, double y, double rw, double rh, double r, Rgb c, double alpha = 1.0);
  // Fills a polygon given as x, y pairs.
  void poly(const std::vector<double>& xy, Rgb c, double alpha = 1.0);
  // Strokes a line.
  void line(double x0, double y0, double x1, double y1, double width, Rgb c, double alpha = 1.0);
  // A shaded sphere: base colour, light from the top left.
  void ball(double cx, double cy, double r, Rgb c);
  // Vertical gradient fill of a rectangle.
  void vgrad(double x, double y, double rw, double rh, Rgb top, Rgb bottom);
  // Random per-pixel brightness noise over painted pixels of a local rectangle.
  void speckle(int x, int y, int rw, int rh, uint64_t seed, double amount);
  // A bevelled square edge: light top/left, dark bottom/right.
  void bevel(double x, double y, double rw, double rh, double width, Rgb light, Rgb dark);
};

// Converts a canvas to the game's pixel rows: 3 bytes blue, green, red,
// bottom row first. Pixels less than half covered become pure black (the
// colour key); covered pixels never come out near black.
std::vector<uint8_t> toBgrBottomUp(const Canvas& canvas);
// Writes a sheet file: u32 width, u32 height (little-endian), then the pixels.
void writeSheet(const std::string& path, const Canvas& canvas);
// Writes the canvas as the game will show it, as a PNG for review.
void writeReviewPng(const std::string& path, const Canvas& canvas);
