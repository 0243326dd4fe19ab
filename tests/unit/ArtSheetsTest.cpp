// The drawn art in the build folder: sheet sizes, every frame and piece the
// game draws is there, the colour-key rule, glyphs within their advances,
// the pictures, and that the generator repeats itself byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

const std::string kGen = std::string(BUILD_DIR) + "/gen";

// Pixels of one sheet, three bytes each, rows without padding. A sheet that failed to load has
// width and height 0 and no pixels.
struct Sheet {
  unsigned w = 0, h = 0;
  std::vector<unsigned char> px;  // blue, green, red, bottom row first

  // Red, green, blue of pixel (x, y), y counted from the top.
  void rgb(unsigned x, unsigned y, int& r, int& g, int& b) const {
    // Rows are stored upside down, so the top row comes last. In a sheet 512 wide and 1440 high,
    // pixel (1, 0) starts at (1439 * 512 + 1) * 3 = 2210307. Nothing is checked here: x and y must
    // lie inside the sheet.
    size_t o = (static_cast<size_t>(h - 1 - y) * w + x) * 3;
    b = px[o], g = px[o + 1], r = px[o + 2];
  }
  // Ink is any pixel that is not pure black, the key colour.
  bool ink(unsigned x, unsigned y) const {
    int r, g, b;
    rgb(x, y, r, g, b);
    return r || g || b;
  }
  // Counts ink in a rectangle, clipped at the right and bottom edges. A rectangle outside the
  // sheet, or any on an unloaded sheet, gives 0, so checks that demand ink fail there while checks
  // for blank space pass.
  int inkCount(unsigned x, unsigned y, unsigned rw, unsigned rh) const {
    int n = 0;
    for (unsigned j = y; j < y + rh && j < h; ++j)
      for (unsigned i = x; i < x + rw && i < w; ++i) n += ink(i, j);
    return n;
  }
};

// The file is an 8-byte head, width then height, followed by the pixels. A missing file reads as
// empty and comes back as an empty sheet.
Sheet loadSheet(const std::string& name) {
  Sheet s;
  std::string bytes = ReadWholeFile(kGen + "/sheets/" + name + ".sheet");
  if (bytes.size() < 8) return s;
  auto u32 = [&](size_t o) {
    // Little-endian: bytes 00 02 00 00 give 512. The inner cast keeps a byte of 0x80 or more from
    // being sign-extended into the higher bits.
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[o])) |
           static_cast<unsigned>(static_cast<unsigned char>(bytes[o + 1])) << 8 |
           static_cast<unsigned>(static_cast<unsigned char>(bytes[o + 2])) << 16 |
           static_cast<unsigned>(static_cast<unsigned char>(bytes[o + 3])) << 24;
  };
  s.w = u32(0);
  s.h = u32(4);
  // The length must match exactly. Clearing the size otherwise keeps inkCount from reading pixels
  // that are not there.
  if (bytes.size() != 8 + static_cast<size_t>(s.w) * s.h * 3) {
    s.w = s.h = 0;
    return s;
  }
  s.px.assign(bytes.begin() + 8, bytes.end());
  return s;
}

// Read from disk at the first call and shared by the tests after that.
const Sheet& anim() {
  static Sheet s = loadSheet("anim");
  return s;
}
const Sheet& editor() {
  static Sheet s = loadSheet("editor");
  return s;
}
const Sheet& lfont() {
  static Sheet s = loadSheet("lfont");
  return s;
}

// Glyph advances of the program (big 32-127, then small 32-127).
const unsigned kBig[96] = {9,  7,  8,  15, 11, 16, 16, 4,  7,  8,  8,  11, 4,  9,  4,  10, 11, 8,  10, 10,
                           11, 11, 10, 11, 10, 10, 4,  4,  8,  9,  8,  8,  0,  14, 15, 14, 14, 15, 14, 14,
                           15, 9,  14, 16, 15, 17, 16, 14, 14, 15, 17, 15, 16, 17, 13, 17, 15, 14, 12, 9,
                           10, 9,  16, 9,  17, 9,  9,  8,  9,  9,  7,  10, 9,  6,  5,  10, 5,  14, 12, 8,
                           10, 9,  10, 11, 7,  12, 10, 14, 11, 10, 8,  14, 0,  14, 18, 18};
const unsigned kSmall[96] = {5, 3, 4, 9, 9, 10, 10, 2, 5, 5, 7, 9, 4,  7, 4,  7, 9, 7, 8, 8, 8, 8, 8, 9,
                             8, 8, 4, 4, 9, 9,  9,  6, 0, 10, 8, 8, 9,  8, 8,  9, 10, 6, 7, 9, 8, 12, 10, 9,
                             8, 9, 9, 7, 8, 10, 10, 12, 9, 10, 8, 5, 7, 4, 9, 9, 7, 7, 8, 7, 8, 7, 6, 7,
                             8, 4, 4, 8, 4, 12, 8,  8, 8, 8,  6, 6, 5, 8, 8, 10, 8, 8, 6, 6, 4, 6, 8, 18};

}  // namespace

TEST(ArtSheets, SizesAndFormat) {
  struct Case {
    const Sheet& s;
    unsigned minW, minH;
  } cases[] = {{anim(), 512, 1440}, {editor(), 800, 729}, {lfont(), 640, 240}};
  for (const Case& c : cases) {
    EXPECT_GE(c.s.w, c.minW);
    EXPECT_GE(c.s.h, c.minH);
    // With a width divisible by 4, a row of 3-byte pixels is a multiple of 4 bytes as well (512 *
    // 3 = 1536), so bitmap rows need no padding.
    EXPECT_EQ(c.s.w % 4, 0u);
  }
  EXPECT_EQ(anim().w, 512u);
}

// Frames of `anim` that the game draws, row by row ('X' used).
TEST(ArtSheets, EveryUsedTileFrameIsDrawn) {
  // A '.' only means that the frame is not checked; it may hold ink or not.
  const char* rows[45] = {
      "X.XXXXX.XXXXXXXX", "XXXXXXXXX...XX.X", "XXXXXXXXXXXXXXXX", "XXXX......XXXX..", "X.X.X.XXXXXXXX..",
      "XXXXXX.XXXXXXXX.", "X.XXXX.XXXXXXXXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX",
      "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX",
      "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", "....XXXX........", "XXXXXXXXXXXXXXXX", "................",
      "XXXXXXXX....X...", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX",
      "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXX.XXX..X", "XXXXXXXXX.XXX..X",
      "XXXXXXXXX.XXX..X", "XXXXXXXXX.XXX..X", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX",
      "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX",
      "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX",
  };
  ASSERT_EQ(anim().w, 512u);
  for (int r = 0; r < 45; ++r)
    for (int c = 0; c < 16; ++c)
      if (rows[r][c] == 'X') {
        // Sixteen frames of 32 by 32 to a row: row 17, column 4 is frame 276, with its corner at
        // (128, 544).
        int f = r * 16 + c;
        EXPECT_GT(anim().inkCount(c * 32, r * 32, 32, 32), 40) << "anim frame " << f << " is empty";
      }
}

// Interface pieces that the screens draw (x, y, w, h).
TEST(ArtSheets, EveryInterfacePieceIsDrawn) {
  const unsigned pieces[][4] = {
      {497, 160, 14, 19},  {512, 160, 14, 19}, {528, 160, 14, 19}, {544, 160, 14, 19}, {560, 160, 14, 19},
      {320, 32, 32, 32},   {352, 32, 32, 32},  {384, 32, 32, 32},  {448, 32, 32, 32},  {480, 32, 32, 32},
      {512, 32, 32, 32},   {544, 32, 32, 32},  {320, 64, 32, 32},  {352, 64, 32, 32},  {384, 64, 32, 32},
      {416, 64, 32, 32},   {448, 64, 32, 32},  {480, 64, 32, 32},  {512, 64, 32, 32},  {320, 96, 32, 32},
      {352, 96, 32, 32},   {384, 96, 32, 32},  {416, 96, 32, 32},  {448, 96, 32, 32},  {544, 96, 32, 32},
      {320, 160, 32, 32},  {400, 16, 16, 16},  {164, 277, 32, 32}, {196, 277, 32, 32}, {228, 277, 32, 32},
      {260, 277, 32, 32},  {292, 305, 9, 4},   {134, 448, 24, 10}, {0, 226, 20, 16},   {423, 179, 155, 80},
      {572, 264, 5, 5},    {138, 460, 176, 51}, {115, 512, 400, 24}, {115, 536, 400, 24}, {0, 514, 114, 17},
      {0, 533, 114, 17},   {344, 600, 400, 53}, {175, 607, 162, 122}, {314, 290, 202, 222}, {110, 250, 190, 20},
      {344, 654, 158, 16}, {344, 670, 158, 16}, {505, 658, 65, 20}, {0, 278, 130, 92},   {8, 608, 160, 120},
      {0, 210, 320, 16},   {320, 0, 340, 16},  {0, 560, 660, 40},  {624, 0, 176, 600},  {578, 16, 27, 544},
      {613, 16, 11, 544},  {594, 16, 11, 11},  {594, 549, 11, 11}, {613, 16, 11, 11},  {613, 549, 11, 11},
      {0, 370, 64, 74},    {164, 309, 151, 150}, {320, 192, 101, 41}, {260, 105, 15, 15}, {280, 105, 19, 15},
      {300, 105, 19, 15},  {300, 195, 19, 15},
  };
  // The threshold has to suit the smallest piece, 5 by 5 with 25 pixels, so it shows that
  // something is drawn and not that the piece is complete.
  for (auto& p : pieces) EXPECT_GT(editor().inkCount(p[0], p[1], p[2], p[3]), 6) << "piece at " << p[0] << "," << p[1];
  for (int k = 0; k < 8; ++k) {
    EXPECT_GT(editor().inkCount(320 + 32 * k, 128, 32, 32), 10) << "cursor frame " << k;
    EXPECT_GT(editor().inkCount(16 * k, 496, 16, 16), 6) << "zoomed cursor frame " << k;
  }
  for (int k = 0; k < 4; ++k) EXPECT_GT(editor().inkCount(320 + 16 * k, 16, 16, 16), 6) << "snowflake " << k;
  // The icons are checked under two layouts, 16 to a row and 15 to a row. They agree for icons 0
  // to 14 and part after that: icon 15 is looked for at (320, 226) and at (20, 243). Both places
  // must have ink.
  for (int i = 0; i < 19; ++i) {
    EXPECT_GT(editor().inkCount(20 * (i % 16) + 20, 226 + 17 * (i / 16), 16, 16), 10) << "item icon " << i;
    EXPECT_GT(editor().inkCount(20 * (i % 15) + 20, 226 + 17 * (i / 15), 16, 16), 10) << "item icon " << i;
  }
  // Opaque pieces have no hole of the key colour.
  const unsigned opaque[][4] = {{0, 370, 64, 74}, {164, 309, 151, 150}, {115, 512, 400, 48}, {624, 0, 176, 600},
                                {0, 560, 660, 40}, {138, 460, 176, 51}, {110, 250, 190, 20}, {176, 608, 160, 120}};
  // Every pixel must be ink: the 64 by 74 piece needs all 4736.
  for (auto& p : opaque) EXPECT_EQ(editor().inkCount(p[0], p[1], p[2], p[3]), static_cast<int>(p[2] * p[3]));
}

// A pixel that is not pure black must not quantise to black at 5-6-5.
TEST(ArtSheets, NoNearBlackInk) {
  for (const Sheet* s : {&anim(), &editor(), &lfont()}) {
    // An unloaded sheet has no pixels and would otherwise pass with no bad ones.
    ASSERT_GT(s->w, 0u);
    int bad = 0;
    for (size_t o = 0; o + 2 < s->px.size(); o += 3) {
      int b = s->px[o], g = s->px[o + 1], r = s->px[o + 2];
      // 5-6-5 drops the low three bits of red and blue and the low two of green. So (7, 3, 7)
      // becomes 0, the key colour, while (8, 0, 0) keeps one step of red.
      if ((r || g || b) && r < 8 && g < 4 && b < 8) ++bad;
    }
    EXPECT_EQ(bad, 0);
  }
}

// Glyphs never reach past the width the text routine copies (advance + 1),
// and every printable glyph has ink.
TEST(ArtSheets, GlyphsFitTheirAdvances) {
  // Starts after the space, which has no ink to look for.
  for (int c = 33; c < 128; ++c) {
    unsigned big = kBig[c - 32], small = kSmall[c - 32];
    // Big glyphs sit in cells of 20 by 20, sixteen to a row, with code 32 at the top of the sheet.
    // 'A' (65) is at (20, 40).
    unsigned bx = (c & 15) * 20, by = (c >> 4) * 20 - 40;
    // The small font follows in cells 20 wide and 15 high, its codes shifted by 96. 'A' becomes
    // 161 and lies at (20, 150); the first row, for code 32, starts at y 120, just below the six
    // big rows.
    int c2 = c + 96;
    unsigned sx = (c2 & 15) * 20, sy = (c2 >> 4) * 15;
    if (c != '|') {
      // Columns 0 to the advance may hold ink and the rest of the cell must be blank. For 'A',
      // advance 14, these are the 5 columns from 15 to 19. No advance in the tables exceeds 18, so
      // the unsigned 19 - big cannot wrap.
      EXPECT_EQ(editor().inkCount(bx + big + 1, by, 19 - big, 20), 0) << "big glyph " << c;
    }
    if (c != '_') {
      EXPECT_EQ(editor().inkCount(sx + small + 1, sy, 19 - small, 15), 0) << "small glyph " << c;
    }
    // '@' has advance 0 in both tables and '|' in the big one.
    if (c != '@' && c != '|') {
      EXPECT_GT(editor().inkCount(bx, by, big + 1, 20), 4) << "big glyph " << c;
      EXPECT_GT(editor().inkCount(sx, sy, small + 1, 15), 2) << "small glyph " << c;
    }
    if (c < 127 && c != '@' && c != '|') {
      // The large font uses cells of 40 by 40, also from code 32, and allows twice the width of
      // the big glyph's columns: 'A' is at (40, 80) with 2 * 14 + 2 = 30 columns, leaving 30 to 39
      // blank.
      unsigned lx = (c % 16) * 40, ly = (c / 16) * 40 - 80, lw = 2 * big + 2;
      EXPECT_GT(lfont().inkCount(lx, ly, lw, 40), 10) << "large glyph " << c;
      if (lw < 40) {
        EXPECT_EQ(lfont().inkCount(lx + lw, ly, 40 - lw, 40), 0) << "large glyph " << c;
      }
    }
  }
  EXPECT_EQ(lfont().inkCount(12 * 40, 7 * 40 - 80, 40, 40), 0);  // '|' stays blank
}

namespace {

struct JpegInfo {
  bool ok = false;
  unsigned w = 0, h = 0;
  int components = 0;
  bool progressive = false;
};

// Decodes the whole picture, not just its head, so ok also means that the scanlines could be read
// through to the end.
JpegInfo readJpeg(const std::string& path) {
  JpegInfo info;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return info;
  jpeg_decompress_struct d;
  jpeg_error_mgr err;
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_stdio_src(&d, f);
  if (jpeg_read_header(&d, TRUE) == JPEG_HEADER_OK) {
    // The output size and component count used below are valid only once decompression has
    // started.
    jpeg_start_decompress(&d);
    info.w = d.output_width;
    info.h = d.output_height;
    info.components = d.output_components;
    info.progressive = d.progressive_mode;
    // One row is enough, as each scanline overwrites the last; an 800 wide colour picture takes
    // 2400 bytes.
    std::vector<unsigned char> line(static_cast<size_t>(d.output_width) * d.output_components);
    while (d.output_scanline < d.output_height) {
      JSAMPROW r[1] = {line.data()};
      jpeg_read_scanlines(&d, r, 1);
    }
    // libjpeg accepts this call only after all scanlines have been read.
    jpeg_finish_decompress(&d);
    info.ok = true;
  }
  jpeg_destroy_decompress(&d);
  fclose(f);
  return info;
}

}  // namespace

TEST(ArtPictures, ColourBaselineJpegsOfTheirSizes) {
  for (int n = 0; n < 15; ++n) {
    if (n == 3 || n == 4) continue;  // never shown
    char name[64];
    snprintf(name, sizeof name, "/pictures/pic%02d.jpg", n);
    JpegInfo j = readJpeg(kGen + name);
    // Stops at the first unreadable picture, as the fields below would hold only defaults.
    ASSERT_TRUE(j.ok) << name;
    EXPECT_EQ(j.components, 3) << name;
    EXPECT_FALSE(j.progressive) << name;
    EXPECT_EQ(j.w, n == 0 ? 480u : 800u) << name;
    EXPECT_EQ(j.h, n == 0 ? 360u : 600u) << name;
  }
}

// The build's own output counts as the first run; the second goes into a fresh folder and is
// compared with it.
TEST(ArtGenerator, TwoRunsGiveTheSameBytes) {
  TempDir dir;
  std::string cmd = std::string(BUILD_DIR) + "/tools/art/mkart " + dir.path() + "/gen > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::vector<std::string> files = {"/sheets/anim.sheet", "/sheets/editor.sheet", "/sheets/lfont.sheet"};
  for (int n = 0; n < 15; ++n) {
    if (n == 3 || n == 4) continue;
    char name[32];
    snprintf(name, sizeof name, "/pictures/pic%02d.jpg", n);
    files.push_back(name);
  }
  for (const std::string& f : files) {
    std::string a = ReadWholeFile(kGen + f), b = ReadWholeFile(dir.path() + "/gen" + f);
    // A missing file reads as empty, so two missing files would compare equal without this check.
    EXPECT_FALSE(a.empty()) << f;
    // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message.
    EXPECT_TRUE(a == b) << f << " differs between runs";
  }
}
