/*
 * Checks how Screen lays out text boxes: alignment, line breaks, cutting, wrapping, justifying,
 * the plate behind the text and the overlays on it. PutTextBox draws into a recording screen, and
 * the fixture turns the recorded source rectangles back into characters, so a layout can be
 * compared as a short string of lines with their positions. Expected positions follow from the
 * glyph advances, which the last tests check directly without a screen. A failure there explains
 * failures in the layouts.
 */
#include <gtest/gtest.h>
#include <string>
#include "RecordingScreen.h"

namespace {

// A screen with a font sheet whose blits are recorded.
class TextTest : public ::testing::Test {
protected:
    RecordingScreen rec;
    CSprite sheet;
    ScreenBackend* saved = nullptr;

    void SetUp() override {
        saved = Screen.backend;
        Screen.backend = &rec;
        Screen.video = rec.OpenVideo(800, 600, false);
        Screen.width = 800;
        Screen.height = 600;
        sheet.surface = rec.NewSurface(640, 480, false);
        Screen.font = &sheet;
    }
    void TearDown() override {
        Screen.font = nullptr;
        sheet.Destroy();
        rec.FreeSurface(Screen.video);
        Screen.video = nullptr;
        Screen.backend = saved;
    }

    // Told apart by source position alone. Glyph rows start at multiples of 20 or 15, so 184 is
    // never one, and 301 is no multiple of 20. (240, 100) is cell 124 of the big font, which has
    // an advance of 0.
    static bool IsGlyph(const BlitRecord& b) {
        bool plate = b.from.y == 184;
        bool overlay = (b.from.x == 240 && b.from.y == 100) || (b.from.x == 301 && b.from.y == 165);
        return !plate && !overlay;
    }
    // Character of a glyph cell in either font.
    static char CellChar(const GfxRect& r, bool small) {
        // Inverse of the sheet layout. Small 'A' is cell 65 + 96 = 161, at (1 x 20, 10 x 15), and
        // 10 x 16 + 1 - 96 gives 65 again. The big font starts two rows, 40 pixels, higher.
        int cell = small ? (r.y / 15) * 16 + r.x / 20 - 96 : ((r.y + 40) / 20) * 16 + r.x / 20;
        return (char)cell;
    }
    // The glyphs drawn, grouped into lines: "top:left:chars|...".
    std::string Lines(bool small) const {
        std::string out;
        // Lower than the tops used here, so the first glyph opens a line.
        int lastY = -100000;
        for (const BlitRecord& b : rec.blits) {
            if (!IsGlyph(b)) continue;
            EXPECT_TRUE(b.keyed);
            if (b.dy != lastY) {
                if (!out.empty()) out += "|";
                out += std::to_string(b.dy) + ":" + std::to_string(b.dx) + ":";
                lastY = b.dy;
            }
            out += CellChar(b.from, small);
        }
        return out;
    }
    // x of every glyph, in order.
    std::vector<int> Xs() const {
        std::vector<int> xs;
        for (const BlitRecord& b : rec.blits)
            if (IsGlyph(b)) xs.push_back(b.dx);
        return xs;
    }
    int Count(int sx, int sy) const {
        int n = 0;
        for (const BlitRecord& b : rec.blits) n += b.from.x == sx && b.from.y == sy;
        return n;
    }
};

struct LayoutCase {
    const char* name;
    const char* text;
    int x, right;
    // As the cases use them: 0x01 centres, 0x02 aligns right, 0x08 justifies, 0x10 takes the small
    // font, 0x40 wraps and 0x80 adds the plate. Without 0x40 a line that is too long is cut.
    unsigned flags;
    const char* lines;   // at y = 100
};

// "AB" is 14 + 15 = 29 wide. Centred in 600 it starts at 100 + (600 - 29 + 2) / 2 = 386, aligned
// right at 700 - 29 + 2 = 673. Lines are 22 apart, or 16 in the small font, and text that has to
// wrap starts 11 higher. A cut loses the character that did not fit: G and L in the wrapped case
// without spaces. Literals are split after a hex escape because C, D and B would otherwise be read
// as further hex digits.
const LayoutCase kLayouts[] = {
    {"left", "AB", 100, 700, 0x00, "100:100:AB"},
    {"centre_with_plus_two", "AB", 100, 700, 0x01, "100:386:AB"},
    {"right_with_plus_two", "AB", 100, 700, 0x02, "100:673:AB"},
    {"centre_wins_over_right", "AB", 100, 700, 0x03, "100:386:AB"},
    {"two_breaks_two_lines_down", "AB\n\nCD", 100, 700, 0x00, "100:100:AB|144:100:CD"},
    {"leading_breaks_skipped", "\n\nAB", 100, 700, 0x00, "100:100:AB"},
    {"at_sign_breaks_big", "AB@CD", 100, 700, 0x00, "100:100:AB|122:100:CD"},
    {"at_sign_breaks_small", "AB@CD", 100, 700, 0x10, "100:100:AB|116:100:CD"},
    {"leading_at_sign_empty_line", "@AB", 100, 700, 0x00, "122:100:AB"},
    {"cut_drops_rest_of_line", "ABCDEFGH IJ\nKL", 100, 160, 0x00, "100:100:ABCD|122:100:KL"},
    {"cut_drop_stops_at_end", "ABCDEFGHIJ", 100, 160, 0x00, "100:100:ABCD"},
    {"wrap_lifts_eleven", "Hello there my friend", 100, 200, 0x40, "89:100:Hello there|111:100:my friend"},
    {"wrap_without_space_drops_cut_char", "AB CDEFGHIJKL", 100, 160, 0x40,
     "89:100:AB|111:100:CDEF|133:100:HIJK"},
    {"control_byte_ends_line", "AB\x05" "CD\nEF", 100, 700, 0x00, "100:100:AB|122:100:EF"},
    {"control_byte_wraps_on", "AB\x05" "CD", 100, 700, 0x40, "100:100:AB|122:100:CD"},
    {"small_dollar_not_drawn", "$AB\nCD", 100, 700, 0x10, "100:100:AB|116:100:CD"},
    {"high_bytes_width_zero", "A\xC8" "B", 100, 700, 0x00, "100:100:AB"},
    {"small_underscore_measured_zero", "A_B", 100, 127, 0x10, "100:100:A_B"},
    {"justify_without_gaps", "ABCD EFGH", 100, 160, 0x48, "89:100:ABCD|111:100:EFGH"},
};

class LayoutTable : public TextTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, Lines) {
    const LayoutCase& c = GetParam();
    Screen.PutTextBox(c.x, 100, c.right, c.flags, c.text);
    EXPECT_EQ(Lines(c.flags & 0x10), c.lines);
}

// The case names become part of the test names, so they must be unique and use just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutTable, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

TEST_F(TextTest, GlyphAdvancesAndCells) {
    Screen.PutTextBox(100, 50, 700, 0, "AB");
    ASSERT_EQ(rec.blits.size(), 2u);
    EXPECT_EQ(rec.blits[0].dx, 100);
    EXPECT_EQ(rec.blits[1].dx, 114);
    // 'A' is 65: cell (1 x 20, 4 x 20 - 40), advance + 1 wide, 20 high.
    EXPECT_EQ(rec.blits[0].from.x, 20);
    EXPECT_EQ(rec.blits[0].from.y, 40);
    EXPECT_EQ(rec.blits[0].from.w, 15);
    EXPECT_EQ(rec.blits[0].from.h, 20);
}

TEST_F(TextTest, JustifiedLineEndsAtRightEdge) {
    Screen.PutTextBox(100, 100, 200, 0x48, "Hello there my friend");
    std::vector<int> xs = Xs();
    // "Hello there": the one space gets the slack of 5; 'e' (9) ends at 200.
    ASSERT_EQ(xs.size(), 11u + 9u);
    // Spaces are blitted too, so index 6 is the 't': 100 + 42 for "Hello" + 9 for the space + 5 =
    // 156.
    EXPECT_EQ(xs[6], 156);
    EXPECT_EQ(xs[10] + 9, 200);
    // The last line is not justified.
    EXPECT_EQ(xs[11], 100);
    EXPECT_EQ(xs[13], 124);
}

TEST_F(TextTest, SmallOverlayFollowsDollarAndFlag) {
    Screen.PutTextBox(100, 100, 700, 0x10, "$AB\nCD");
    // One overlay per glyph, and just on the line that starts with the dollar; flag 0x04 below
    // puts it on both lines.
    EXPECT_EQ(Count(301, 165), 2);
    rec.blits.clear();
    Screen.PutTextBox(100, 100, 700, 0x14, "AB\nCD");
    EXPECT_EQ(Count(301, 165), 4);
}

TEST_F(TextTest, BigOverlayWithFlag) {
    Screen.PutTextBox(100, 100, 700, 0x21, "AB");
    EXPECT_EQ(Count(240, 100), 2);
}

TEST_F(TextTest, PlatePieces) {
    Screen.PutTextBox(100, 50, 700, 0x80, "AB");
    // Left cap, then plate middle and glyph per character, then the right cap.
    ASSERT_EQ(rec.blits.size(), 6u);
    const BlitRecord& left = rec.blits[0];
    // The cap ends where the text begins: 100 - 71 = 29, and 5 above it.
    EXPECT_EQ(left.dx, 29);
    EXPECT_EQ(left.dy, 45);
    EXPECT_EQ(left.from.x, 470);
    EXPECT_EQ(left.from.w, 71);
    EXPECT_EQ(rec.blits[1].dx, 100);
    EXPECT_EQ(rec.blits[1].from.x, 531);
    // The middle is as wide as the advance of its character, 14 for A and 15 for B, so the pieces
    // join without a gap.
    EXPECT_EQ(rec.blits[1].from.w, 14);
    EXPECT_EQ(rec.blits[3].dx, 114);
    EXPECT_EQ(rec.blits[3].from.x, 531);
    EXPECT_EQ(rec.blits[3].from.w, 15);
    const BlitRecord& right = rec.blits[5];
    EXPECT_EQ(right.dx, 129);
    EXPECT_EQ(right.dy, 45);
    EXPECT_EQ(right.from.x, 541);
    EXPECT_EQ(right.from.w, 72);
}

TEST_F(TextTest, PlateCapsCutAtScreenEdges) {
    Screen.PutTextBox(30, 50, 700, 0x80, "A");
    EXPECT_EQ(rec.blits[0].dx, 0);
    // The cap would start at 30 - 71 = -41, so its first 41 columns are left out: 470 + 41 = 511.
    EXPECT_EQ(rec.blits[0].from.x, 541 - 30);
    EXPECT_EQ(rec.blits[0].from.w, 30);
    rec.blits.clear();
    Screen.PutTextBox(760, 50, 790, 0x80, "A");
    const BlitRecord& right = rec.blits.back();
    // 760 + 14 for the A; 26 of the cap's 72 columns are left on the screen.
    EXPECT_EQ(right.dx, 774);
    EXPECT_EQ(right.from.w, 800 - 774);
}

TEST_F(TextTest, SmallPlateShowsOneLine) {
    Screen.PutTextBox(100, 50, 700, 0x90, "AB\nCD");
    EXPECT_EQ(Lines(true), "50:100:AB");
}

TEST_F(TextTest, SmallSymbols) {
    const char text[] = {29, 30, 31, 127, 0};
    Screen.PutTextBox(100, 50, 700, 0x10, text);
    ASSERT_EQ(rec.blits.size(), 4u);
    // The small font adds 96 to the code: 29 becomes cell 125 = 7 x 16 + 13, at (13 x 20, 7 x 15).
    const int cells[4][2] = {{260, 105}, {280, 105}, {300, 105}, {300, 195}};
    const int xs[4] = {100, 114, 132, 150};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(rec.blits[i].from.x, cells[i][0]) << i;
        EXPECT_EQ(rec.blits[i].from.y, cells[i][1]) << i;
        EXPECT_EQ(rec.blits[i].dx, xs[i]) << i;
    }
}

TEST_F(TextTest, NumberForm) {
    Screen.PutTextBox(100, 50, 700, 0, 42u);
    EXPECT_EQ(Lines(false), "50:100:42");
}

TEST_F(TextTest, NothingWithoutTextOrFont) {
    // The cast selects the text form of the call.
    Screen.PutTextBox(100, 50, 700, 0, (const char*)nullptr);
    Screen.font = nullptr;
    Screen.PutTextBox(100, 50, 700, 0, "AB");
    EXPECT_TRUE(rec.blits.empty());
}

struct WidthCase {
    const char* text;
    bool small;
    uint32_t width;
};

TEST(TextWidth, Table) {
    // Measuring covers the first line only: leading breaks are skipped, and it stops at a break, a
    // control byte or, as in "$A@B", an at sign. There the dollar counts nothing, which leaves the
    // 10 of the A.
    const WidthCase cases[] = {
        {"Hello", false, 42}, {"$A@B", true, 10}, {"A_B", true, 27}, {"A_B", false, 14 + 9 + 15},
        {"\n\nAB", false, 29}, {"AB\x05" "CD", false, 29}, {"A\xC8" "B", false, 29}, {"", false, 0},
    };
    for (const WidthCase& c : cases) EXPECT_EQ(Screen.TextWidth(c.text, c.small), c.width) << c.text;
    EXPECT_EQ(Screen.TextWidth(nullptr, false), 0u);
}

TEST(GlyphTable, KnownAdvances) {
    EXPECT_EQ(Screen.glyphs[' '], 9u);
    EXPECT_EQ(Screen.glyphs['A'], 14u);
    // One table serves both fonts, the small one 96 entries on. Entry 127 is therefore also the
    // advance of small code 31.
    EXPECT_EQ(Screen.glyphs[' ' + 96], 5u);
    EXPECT_EQ(Screen.glyphs['A' + 96], 10u);
    EXPECT_EQ(Screen.glyphs['@'], 0u);
    EXPECT_EQ(Screen.glyphs['@' + 96], 0u);
    EXPECT_EQ(Screen.glyphs[124], 0u);
    EXPECT_EQ(Screen.glyphs[127], 18u);
    EXPECT_EQ(Screen.glyphs[127 + 96], 18u);
    for (int i = 0; i < 32; i++) EXPECT_EQ(Screen.glyphs[i], 0u);
}

}  // namespace
