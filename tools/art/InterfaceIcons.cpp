// Editor marker icons, cursors, mouse pointers, status-bar item icons,
// level-map pieces, snowflakes and the editor's button icons.
#include <cmath>

#include "Art.h"
#include "FontFace.h"
#include "Interface.h"

namespace {

// The dark stroke is 2 wider than the coloured one and goes down first, which leaves an edge 1
// unit wide on both sides. Where two calls meet at a point, as in the tick of marker 16, the
// second call's dark stroke also covers part of the first call's colour.
void outlinedLine(Painter& p, double x0, double y0, double x1, double y1, double w, Rgb c) {
  p.line(x0, y0, x1, y1, w + 2, hex(0x1a1420));
  p.line(x0, y0, x1, y1, w, c);
}

// cx is the middle of the text and baseline is the foot of the letters, not the middle of their
// height. Width and drawing must use the same face and size, or the text slips off centre.
void centredText(Painter& p, Face f, double size, double cx, double baseline, const char* t, Rgb c) {
  p.color(c);
  drawText(p.cr, f, size, cx - textWidth(p.cr, f, size, t) / 2, baseline, t);
}

// dir is 0 up, 1 down, 2 left, 3 right, the same order as markers 48 to 51. The head's base passes
// through (cx, cy), with the tip s ahead and the end of the shaft s behind.
void arrowShape(Painter& p, double cx, double cy, int dir, double s, Rgb c) {
  double dx = dir == 2 ? -1 : dir == 3 ? 1 : 0, dy = dir == 0 ? -1 : dir == 1 ? 1 : 0;
  // (px, py) is the direction turned a quarter, used for the half widths: 0.8 s for the head and
  // 0.3 s for the shaft. For dir 3, s = 5 at (18, 12) the tip is (23, 12), the head's corners are
  // (18, 16) and (18, 8), and the shaft ends at x = 13.
  double px = -dy, py = dx;
  p.poly({cx + dx * s, cy + dy * s, cx + px * s * 0.8, cy + py * s * 0.8, cx + px * s * 0.3, cy + py * s * 0.3,
          cx + px * s * 0.3 - dx * s, cy + py * s * 0.3 - dy * s, cx - px * s * 0.3 - dx * s, cy - py * s * 0.3 - dy * s,
          cx - px * s * 0.3, cy - py * s * 0.3, cx - px * s * 0.8, cy - py * s * 0.8},
         c);
}

// Marker icon e in a 32-unit box (the editor draws it over a cell's sprite).
void edicon(Painter& p, int e) {
  const Rgb ink = hex(0x1a1420);
  switch (e) {
    case 16:  // checked
      outlinedLine(p, 11, 19, 16, 25, 4, hex(0x40e050));
      outlinedLine(p, 16, 25, 27, 9, 4, hex(0x40e050));
      break;
    case 17:  // button highlight
      p.roundPath(1, 1, 30, 30, 4);
      p.color(hex(0xffe060));
      cairo_set_line_width(p.cr, 2);
      cairo_stroke(p.cr);
      break;
    case 18:  // rock: hatching
      // Starting 32 units left of the box hatches its upper left half too: the line with i = -18
      // enters at (0, 14) and leaves through the top at x = 14.
      for (int i = -32; i < 32; i += 7) outlinedLine(p, i, 32, i + 32, 0, 1.6, hex(0x9a8a78));
      break;
    case 36:  // not here / size limit
      // The new sub-path keeps cairo from joining an earlier current point to the start of the
      // arc. The stroke then clears the path, so the ring has to be laid out again for its red
      // pass, which is 2 narrower and leaves a dark rim.
      cairo_new_sub_path(p.cr);
      cairo_arc(p.cr, 16, 16, 11, 0, 2 * M_PI);
      p.color(ink);
      cairo_set_line_width(p.cr, 6);
      cairo_stroke(p.cr);
      cairo_arc(p.cr, 16, 16, 11, 0, 2 * M_PI);
      p.color(hex(0xe02020));
      cairo_set_line_width(p.cr, 4);
      cairo_stroke(p.cr);
      outlinedLine(p, 8.5, 8.5, 23.5, 23.5, 4, hex(0xe02020));
      break;
    case 37:  // placeholder
      p.circle(16, 16, 9, ink);
      p.circle(16, 16, 8, hex(0x7a7a8a));
      centredText(p, Face::SansBold, 13, 16, 21, "?", hex(0xffffff));
      break;
    case 38:  // clear the dog goal
      p.circle(24, 24, 7, ink);
      p.circle(24, 24, 6, hex(0xe07020));
      outlinedLine(p, 21, 21, 27, 27, 2, hex(0xffffff));
      outlinedLine(p, 27, 21, 21, 27, 2, hex(0xffffff));
      break;
    case 48:
    case 49:
    case 50:
    case 51: {  // facing up, down, left, right
      // d doubles as arrowShape's direction and as the choice of the box edge. Marker 51 gives d =
      // 3 and centre (25, 16); the dark arrow's tip then lies at x = 31.5, still inside the 32
      // units, and the white one's at x = 30.
      int d = e - 48;
      double cx = d == 2 ? 7 : d == 3 ? 25 : 16, cy = d == 0 ? 7 : d == 1 ? 25 : 16;
      arrowShape(p, cx, cy, d, 6.5, ink);
      arrowShape(p, cx, cy, d, 5, hex(0xffffff));
      break;
    }
    case 52:  // turning arrows (page switch, release)
      // Two arcs half a turn apart, each 2.1 radians long, leave gaps of about one radian for the
      // arrowheads.
      for (int k = 0; k < 2; ++k) {
        cairo_new_sub_path(p.cr);
        cairo_arc(p.cr, 16, 16, 8, k * M_PI + 0.4, k * M_PI + 2.5);
        p.color(ink);
        cairo_set_line_width(p.cr, 5);
        cairo_stroke(p.cr);
        cairo_arc(p.cr, 16, 16, 8, k * M_PI + 0.4, k * M_PI + 2.5);
        p.color(hex(0x60e0f0));
        cairo_set_line_width(p.cr, 3);
        cairo_stroke(p.cr);
        // The head sits on the arc's end angle. Its base runs 4 units in and out along the radius,
        // and its tip lies 4.5 units along the tangent, in the direction in which the arc was
        // drawn.
        double a = k * M_PI + 2.5;
        double x = 16 + cos(a) * 8, y = 16 + sin(a) * 8;
        p.poly({x + cos(a) * 4, y + sin(a) * 4, x - cos(a) * 4, y - sin(a) * 4, x - sin(a) * 4.5, y + cos(a) * 4.5},
               hex(0x60e0f0));
      }
      break;
    case 55: {  // bonus star
      std::vector<double> st;
      // Ten points 36 degrees apart, starting straight up, alternate between radius 8 and 3.5 to
      // give a five-pointed star around (23, 9).
      for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5, r = (i & 1) ? 3.5 : 8;
        st.push_back(23 + cos(a) * r);
        st.push_back(9 + sin(a) * r);
      }
      p.poly(st, ink);
      cairo_save(p.cr);
      // Shifting the star's centre to the origin and back makes it shrink in place. Without that
      // the smaller yellow star would slide towards the corner of the box and off its dark
      // backing.
      cairo_translate(p.cr, 23, 9);
      cairo_scale(p.cr, 0.8, 0.8);
      cairo_translate(p.cr, -23, -9);
      p.poly(st, hex(0xffd030));
      cairo_restore(p.cr);
      break;
    }
    // The digits come from two runs of marker numbers: 20-23 give 1-4 (20 - 19 = 1) and 32-35 give
    // 5-8 (32 - 27 = 5). A number without a case of its own lands here as well, so a new marker
    // needs its case before it joins kEdicons.
    default: {  // digits 1-8: 20-23 and 32-35
      int n = e < 32 ? e - 19 : e - 27;
      char t[2] = {static_cast<char>('0' + n), 0};
      p.circle(24, 24, 7.5, ink);
      p.circle(24, 24, 6.5, hex(0x2a60c0));
      centredText(p, Face::SansBold, 11, 24, 28, t, hex(0xffffff));
      break;
    }
  }
}

// These numbers are also sheet positions: the low four bits choose the column and the rest the
// row, in both sizes. Renumbering a marker therefore moves it on the sheet.
const int kEdicons[] = {16, 17, 18, 20, 21, 22, 23, 32, 33, 34, 35, 36, 37, 38, 48, 49, 50, 51, 52, 55};

// k is a phase with a period of 8 frames, so frame 7 leads back into frame 0. The brackets are
// furthest in at k = 2 (t = 1) and furthest out at k = 6 (t = 0); at size 32 the inset runs from 3
// back to 1.
void cursorFrame(Painter& p, double size, int k) {
  double t = 0.5 + 0.5 * sin(k * M_PI / 4);
  Rgb c = mix(hex(0xffffff), hex(0xffd030), t);
  double in = 1 + t * size / 16, len = size / 3;
  for (int q = 0; q < 4; ++q) {
    // Bit 0 of q picks the right side and bit 1 the bottom; sx and sy point from that corner into
    // the cell.
    double x = (q & 1) ? size - in : in, y = (q & 2) ? size - in : in;
    double sx = (q & 1) ? -1 : 1, sy = (q & 2) ? -1 : 1;
    double w = size > 16 ? 3 : 2;
    // The minimum turns an arm that runs left or up into a rectangle with a positive size. At size
    // 32 and k = 2 the top right arm starts at x = 29, is 10.67 long, and so is drawn from x =
    // 18.33.
    p.rect(std::min(x, x + sx * len), std::min(y, y + sy * w), len, w, c);
    p.rect(std::min(x, x + sx * w), std::min(y, y + sy * len), w, len, c);
  }
}

void pointer(Painter& p, Rgb fill) {
  std::vector<double> a = {1, 1, 1, 15, 4.5, 11.5, 7.5, 18, 10, 17, 7, 10.5, 12, 10.5};
  p.poly(a, hex(0x1a1420));
  cairo_save(p.cr);
  // Scaling alone would pull the fill towards the origin; the shift moves it back inside the dark
  // shape. The tip (1, 1) ends up at (3.02, 3.92).
  cairo_translate(p.cr, 2.3, 3.2);
  cairo_scale(p.cr, 0.72, 0.72);
  p.poly(a, fill);
  cairo_restore(p.cr);
}

// k must be 0 to 3, since it indexes the four confetti colours.
void flake(Painter& p, int k, bool december) {
  if (december) {
    Rgb c = hex(0xf0f8ff);
    int arms = 6;
    // The four flakes differ by small changes: arms of 6 or 7, a turn of 0.3 radians per k,
    // thicker arms for k = 2 and no side branches for k = 3.
    double r = 6 + (k & 1);
    for (int i = 0; i < arms; ++i) {
      double a = i * M_PI / 3 + k * 0.3;
      p.line(8, 8, 8 + cos(a) * r, 8 + sin(a) * r, k == 2 ? 2 : 1.4, c);
      if (k != 3) p.line(8 + cos(a) * r * 0.55, 8 + sin(a) * r * 0.55, 8 + cos(a + 0.6) * r * 0.8, 8 + sin(a + 0.6) * r * 0.8, 1, c);
    }
    p.circle(8, 8, 1.6, c);
    return;
  }
  // Other months: confetti; the second piece is also the editor's ruler mark.
  const uint32_t col[] = {0xff5050, 0xffe040, 0x50e060, 0x50a0ff};
  Rgb c = hex(col[k]);
  if (k == 1) {
    p.poly({8, 1, 14, 8, 8, 15, 2, 8}, hex(0x1a1420));
    p.poly({8, 3, 12, 8, 8, 13, 4, 8}, c);
  } else {
    std::vector<double> st;
    for (int i = 0; i < 10; ++i) {
      // Adding k as radians turns the three star pieces to different angles.
      double a = -M_PI / 2 + i * M_PI / 5 + k, r = (i & 1) ? 3 : 7;
      st.push_back(8 + cos(a) * r);
      st.push_back(8 + sin(a) * r);
    }
    p.poly(st, c);
  }
}

}  // namespace

void drawEdicons(Canvas& s) {
  for (int e : kEdicons) {
    {
      // Full-size cells start at column 10: marker 16 goes to (320, 32) and marker 55 to (544,
      // 96).
      Painter p(s, ((e & 15) + 10) * 32, (e >> 4) * 32, 32, 32);
      edicon(p, e);
    }
    // Marker 17 is drawn at full size alone; its half-size cell at (16, 448) is left untouched.
    if (e == 17) continue;
    Painter p(s, (e & 15) * 16, (e >> 4) * 16 + 432, 16, 16);
    // The half scale lets edicon keep its 32-unit coordinates in a 16-pixel cell; line widths are
    // halved along with the shapes.
    cairo_scale(p.cr, 0.5, 0.5);
    edicon(p, e);
  }
}

void drawCursors(Canvas& s) {
  for (int k = 0; k < 8; ++k) {
    {
      Painter p(s, 320 + 32 * k, 128, 32, 32);
      cursorFrame(p, 32, k);
    }
    Painter p(s, 16 * k, 496, 16, 16);
    cursorFrame(p, 16, k);
  }
  // Selection highlight: a sparse grid of light dots lets the cell show through.
  Painter p(s, 320, 160, 32, 32);
  // Every second row has dots, and these rows start in turn at x = 0 and x = 1. This lights 16 x
  // 16 of the 1024 pixels, a quarter of the cell.
  for (int y = 0; y < 32; y += 2)
    for (int x = (y & 2) ? 1 : 0; x < 32; x += 2) p.rect(x, y, 1, 1, hex(0x80e0ff));
  // The half-pixel inset puts the 1-unit line on whole pixels instead of spreading it over two.
  p.roundPath(0.5, 0.5, 31, 31, 2);
  p.color(hex(0x80e0ff));
  cairo_set_line_width(p.cr, 1);
  cairo_stroke(p.cr);
}

void drawPointers(Canvas& s) {
  {
    // The pointers fill rows 160 to 178, and the replay panel begins at row 179 below them, so
    // they have no room to grow downwards.
    Painter p(s, 497, 160, 14, 19);
    pointer(p, hex(0xffffff));
  }
  // Frames 1 and 3 share a colour, so a loop over the four brightens and fades without a jump.
  const uint32_t glint[] = {0xffffff, 0xfff0b0, 0xffd860, 0xfff0b0};
  for (int k = 0; k < 4; ++k) {
    Painter p(s, 512 + 16 * k, 160, 14, 19);
    pointer(p, hex(glint[k]));
  }
  // File-selector button (its highlight and the dialogs' OK and Cancel),
  // drawn black-keyed: on black, and above row 34, where item icon 15 begins.
  Painter p(s, 320, 192, 101, 41);
  // The clear operator must not outlast this block: without the restore, the button shapes below
  // would erase instead of paint.
  cairo_save(p.cr);
  cairo_set_operator(p.cr, CAIRO_OPERATOR_CLEAR);  // the key colour around it
  cairo_rectangle(p.cr, 0, 0, 101, 41);
  cairo_fill(p.cr);
  cairo_restore(p.cr);
  p.roundRect(2, 4, 97, 28, 8, hex(0x6a5a20));
  p.roundRect(3, 5, 95, 26, 7, hex(0xc8a040));
  p.roundRect(5, 7, 91, 13, 6, hex(0xf0d070));
}

void drawItemIcons(Canvas& s) {
  {
    // The cell is 20 wide, so an offset of 2 centres the 16-pixel icon.
    Painter p(s, 0, 226, 20, 16);
    drawItemIcon(p, kItemBomb, 2, 0, 16);
  }
  for (int i = 0; i < 15; ++i) {
    Painter p(s, 20 * i + 20, 226, 16, 16);
    drawItemIcon(p, i, 0, 0, 16);
  }
  // The four letters sit at different places in the one- and two-player
  // layouts, so every letter cell shows the same letter tile.
  const int letterCells[][2] = {{20, 243}, {40, 243}, {60, 243}, {80, 243}};
  for (auto& c : letterCells) {
    Painter p(s, c[0], c[1], 16, 16);
    drawItemIcon(p, kItemLetter, 0, 0, 16);
  }
  // Icon 15's top rows are the file selector button's bottom rows (black,
  // keyed): its letter keeps to the nine rows below them.
  Painter p(s, 320, 233, 16, 9);
  drawItemIcon(p, kItemLetter, 3.5, 0, 9);
}

void drawMapPieces(Canvas& s) {
  const uint32_t col[] = {0x6a6a78, 0x3a80e0, 0x30b050, 0xe0b030};
  for (int st = 0; st < 4; ++st) {
    // The four discs end at row 308, directly above the panel texture, which starts at row 309.
    Painter p(s, 164 + 32 * st, 277, 32, 32);
    Rgb c = hex(col[st]);
    p.circle(16, 16, 14, hex(0x1a1420));
    p.ball(16, 16, 13, c);
    switch (st) {
      case 0:
        cairo_new_sub_path(p.cr);
        // With y running downwards, the arc from pi to 2 pi is the upper half circle: the lock's
        // shackle, whose ends meet the body at y = 14.
        cairo_arc(p.cr, 16, 14, 4, M_PI, 2 * M_PI);
        p.color(hex(0xd0d0d8));
        cairo_set_line_width(p.cr, 2);
        cairo_stroke(p.cr);
        p.rect(11, 14, 10, 8, hex(0xd0d0d8));
        p.rect(15, 16, 2, 3, hex(0x3a3a44));
        break;
      case 1: p.circle(16, 16, 5, hex(0xe0f4ff)); break;
      case 2:
        outlinedLine(p, 10, 16, 14, 21, 3, hex(0xffffff));
        outlinedLine(p, 14, 21, 22, 10, 3, hex(0xffffff));
        break;
      default: {
        std::vector<double> st5;
        for (int i = 0; i < 10; ++i) {
          // The star reaches 8.5 above its centre but about 6.9 below it, hence the centre at 16.5
          // instead of 16.
          double a = -M_PI / 2 + i * M_PI / 5, r = (i & 1) ? 3.5 : 8.5;
          st5.push_back(16 + cos(a) * r);
          st5.push_back(16.5 + sin(a) * r);
        }
        p.poly(st5, hex(0xfff8d0));
        break;
      }
    }
  }
  {
    // This piece begins where the fourth disc's cell ends (164 + 4 * 32 = 292) and also stops at
    // row 308, above the texture.
    Painter p(s, 292, 305, 9, 4);
    p.rect(0, 0, 9, 4, hex(0x8a6a3a));
    p.rect(0, 1, 9, 2, hex(0xe0c080));
  }
  {
    Painter p(s, 134, 448, 24, 10);
    p.line(21, 1.5, 3, 8.5, 3.5, hex(0x8a6a3a));
    p.line(21, 1.5, 3, 8.5, 1.6, hex(0xe0c080));
  }
}

void drawSnowflakes(Canvas& s) {
  for (int k = 0; k < 4; ++k) {
    {
      // Both sets lie in rows 16 to 31, between the frame bar above and the full-size markers,
      // which start at row 32.
      Painter p(s, 320 + 16 * k, 16, 16, 16);
      flake(p, k, true);
    }
    Painter p(s, 384 + 16 * k, 16, 16, 16);
    flake(p, k, false);
  }
}

// n counts along the rows of the 4 x 4 button grid, so n = 6 is the third button of the second
// row. Values outside 0-14 draw the disk.
void drawButtonIcon(Painter& p, int n, double x, double y) {
  // The editor panel draws its sixteen icons through one Painter. Without this save and the
  // restore at the end, the translations would add up from button to button.
  cairo_save(p.cr);
  cairo_translate(p.cr, x, y);
  const Rgb ink = hex(0x1a1420), w = hex(0xf0f0f0), g = hex(0xf0c040);
  switch (n) {
    case 0:  // help
      p.circle(12, 12, 10, hex(0x3a70c0));
      centredText(p, Face::SansBold, 16, 12, 18, "?", w);
      break;
    case 1:  // file selector
      p.poly({2, 5, 9, 5, 11, 7, 22, 7, 22, 20, 2, 20}, hex(0x8a6010));
      p.poly({3, 6, 8.5, 6, 10.5, 8, 21, 8, 21, 19, 3, 19}, g);
      break;
    case 2:  // test run
      p.poly({6, 3, 21, 12, 6, 21}, hex(0x40c050));
      p.poly({8, 7, 16, 12, 8, 17}, hex(0xa0f0a0));
      break;
    case 3:  // replay the stored solution
      p.rect(3, 4, 18, 16, hex(0x3a3a44));
      for (int i = 0; i < 4; ++i) {
        p.rect(4 + i * 4.5, 5, 2, 2, w);
        p.rect(4 + i * 4.5, 17, 2, 2, w);
      }
      p.poly({9, 8.5, 16, 12, 9, 15.5}, g);
      break;
    case 4:  // info page
      p.circle(12, 12, 10, hex(0x3a9ac0));
      p.circle(12, 6.5, 2, w);
      p.rect(10.5, 10, 3, 9, w);
      break;
    case 5:  // properties: gear
      // Eight thick spokes of length 10 go under a disc of radius 7, so their outer 3 units remain
      // as teeth. The dark hub has to come last.
      for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        p.line(12, 12, 12 + cos(a) * 10, 12 + sin(a) * 10, 4, hex(0xb0b8c8));
      }
      p.circle(12, 12, 7, hex(0xb0b8c8));
      p.circle(12, 12, 3, hex(0x3a3a44));
      break;
    case 6:  // zoom
      cairo_new_sub_path(p.cr);
      cairo_arc(p.cr, 10, 10, 6.5, 0, 2 * M_PI);
      p.color(hex(0xd0e8ff));
      // Keeping the path lets the rim be stroked on the same circle; a plain fill would clear it
      // and the stroke would draw nothing.
      cairo_fill_preserve(p.cr);
      p.color(hex(0x3a3a44));
      cairo_set_line_width(p.cr, 2.5);
      cairo_stroke(p.cr);
      p.line(15, 15, 21, 21, 4, hex(0x8a5a30));
      break;
    case 7:  // undo
      cairo_new_sub_path(p.cr);
      cairo_arc(p.cr, 13, 13, 7, M_PI, 2.4 * M_PI);
      p.color(hex(0xf0a040));
      cairo_set_line_width(p.cr, 3);
      cairo_stroke(p.cr);
      p.poly({1, 13, 11, 13, 6, 6}, hex(0xf0a040));
      break;
    case 8:  // copy
      p.rect(3, 3, 12, 12, ink);
      p.rect(4, 4, 10, 10, w);
      p.rect(9, 9, 12, 12, ink);
      p.rect(10, 10, 10, 10, hex(0xa0d0ff));
      break;
    case 9:  // paste
      p.rect(4, 4, 16, 18, hex(0x8a6a3a));
      p.rect(6, 7, 12, 13, w);
      p.rect(8, 2, 8, 4, hex(0xb0b0b8));
      for (int i = 0; i < 3; ++i) p.rect(8, 10 + i * 3, 8, 1.5, hex(0x8a8a9a));
      break;
    case 10:  // fill
      p.poly({4, 10, 12, 3, 19, 10, 11, 18}, hex(0xc0c0c8));
      // The blue triangle shares three corners with the grey shape, so it colours the part below y
      // = 10 and leaves the top grey.
      p.poly({4, 10, 19, 10, 11, 18}, hex(0x40a0f0));
      p.circle(19, 17, 2.5, hex(0x40a0f0));
      break;
    case 11:  // replace
      arrowShape(p, 12, 8, 3, 7, g);
      arrowShape(p, 12, 16, 2, 7, hex(0x40c0f0));
      break;
    case 12:  // mirror left-right
      p.rect(11, 2, 2, 20, w);
      // With s = 5 the arrows span x = 1 to 11 and 13 to 23, so their shafts end exactly at the
      // bar.
      arrowShape(p, 6, 12, 2, 5, g);
      arrowShape(p, 18, 12, 3, 5, g);
      break;
    case 13:  // mirror top-bottom
      p.rect(2, 11, 20, 2, w);
      arrowShape(p, 12, 6, 0, 5, g);
      arrowShape(p, 12, 18, 1, 5, g);
      break;
    case 14:  // rotate
      cairo_new_sub_path(p.cr);
      cairo_arc(p.cr, 12, 12, 7.5, 0.3, 1.8 * M_PI);
      p.color(hex(0x60e0f0));
      cairo_set_line_width(p.cr, 3);
      cairo_stroke(p.cr);
      p.poly({20, 4, 20, 12, 13, 8}, hex(0x60e0f0));
      break;
    default:  // save: a disk
      p.rect(3, 3, 18, 18, hex(0x3a50a0));
      p.rect(7, 3, 10, 6, hex(0xd0d8e8));
      p.rect(13, 4, 2.5, 4, hex(0x3a50a0));
      p.rect(6, 12, 12, 8, w);
      break;
  }
  cairo_restore(p.cr);
}
