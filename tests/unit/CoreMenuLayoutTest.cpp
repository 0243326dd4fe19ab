// Layout of the document markup, chapter titles and checked formats.
#include "CoreMenuFixture.h"
#include <cstring>

namespace {

// One body and the sink calls it must cause. In "words", the first "ab" starts at x 60 and is 15
// wide, and a space adds 4, so the next starts at 79. A small line moves y on by 17, from 48 to
// 65, and the closing rule lies one pixel above that, at 64.
struct LayoutCase {
    const char* name;
    std::string body;  // the text after the title line
    // Compared as a whole, so a missing, extra or reordered call fails the case.
    std::vector<std::string> ops;
    // True when the body was used up, with or without the end marker, and false when drawing
    // stopped for lack of room.
    bool end;
    // Lowered to make the page run out. At 100, lines at 48 and 65 are drawn but not the one due
    // at 82. At 110, a code line due at 65 is already beyond 110 - 50 = 60.
    int height = 600;
};

// Small "ab" is 15 pixels wide, big "ab" 18; the right edge of text is 780.
const LayoutCase layouts[] = {
    {"words", "ab ab\r\n*", {"T 60 48 780 16 ab", "T 79 48 780 16 ab", "R 20 64 780 65"}, true},
    {"word before a bare line feed is dropped", "ab ab\n*", {"T 60 48 780 16 ab", "R 20 64 780 65"}, true},
    {"rule at the top is not drawn", "-\r\nab\r\n*", {"T 60 48 780 16 ab", "R 20 64 780 65"}, true},
    {"rules", "ab\r\n-\r\nab\r\n*",
     {"T 60 48 780 16 ab", "R 20 64 780 65", "T 60 69 780 16 ab", "R 20 85 780 86"}, true},
    {"end marker at the top draws no rule", "*", {}, true},
    {"heading", "001 Title\r\n*", {"T 20 54 780 1 Title", "R 20 83 780 84"}, true},
    {"code rule, but a heading at the top", "0000Top\r\n0010ignored\r\n*",
     {"T 20 54 780 1 Top", "R 20 83 780 84", "R 20 87 780 88"}, true},
    {"tags", "<tag>\r\n<b>ab\r\nab <i>ab\r\n*",
     {"T 60 48 780 16 ab", "T 60 65 780 16 ab", "T 79 65 780 16 ab", "R 20 81 780 82"}, true},
    {"block picture reads on as a new line", "996\r\nab\r\n*",
     {"P 2454 20 48", "T 60 75 780 16 ab", "R 20 91 780 92"}, true},
    {"tile at the start of a big line", "021 ab ab\r\n*",
     {"P 33 20 48", "T 56 54 780 0 ab", "T 82 54 780 0 ab", "R 20 76 780 77"}, true},
    {"inline tile in big text", "021 ab 022 ab\r\n*",
     {"P 33 20 48", "T 56 54 780 0 ab", "P 34 82 48", "T 118 54 780 0 ab", "R 20 83 780 84"}, true},
    {"inline mini tile in small text", "ab 021ab\r\n*",
     {"T 60 48 780 16 ab", "P 4129 79 48", "T 95 48 780 16 ab", "R 20 64 780 65"}, true},
    {"at sign and tab stop", "ab@ab`ab\r\n*",
     {"T 60 48 780 16 ab", "T 79 48 780 16 ab", "T 180 48 780 16 ab", "R 20 64 780 65"}, true},
    {"bar makes a digit text", "ab |123 ab\r\n*",
     {"T 60 48 780 16 ab", "T 79 48 780 16 123", "T 106 48 780 16 ab", "R 20 64 780 65"}, true},
    {"no code without three hex digits", "9zz 1A0 ab\r\n*",
     {"T 60 48 780 16 9zz", "T 84 48 780 16 1A0", "T 114 48 780 16 ab", "R 20 64 780 65"}, true},
    {"dollar takes no width", "$ab ab\r\n*", {"T 60 48 780 16 $ab", "T 79 48 780 16 ab", "R 20 64 780 65"}, true},
    {"words wrap past 779",
     "mmmmmmmmmm mmmmmmmmmm mmmmmmmmmm mmmmmmmmmm mmmmmmmmmm mmmmmmmmmm\r\n*",
     {"T 60 48 780 16 mmmmmmmmmm", "T 184 48 780 16 mmmmmmmmmm", "T 308 48 780 16 mmmmmmmmmm",
      "T 432 48 780 16 mmmmmmmmmm", "T 556 48 780 16 mmmmmmmmmm", "T 60 65 780 16 mmmmmmmmmm",
      "R 20 81 780 82"},
     true},
    {"text stops at the bottom margin", "ab\r\nab\r\nab\r\n*", {"T 60 48 780 16 ab", "T 60 65 780 16 ab"}, false,
     100},
    {"code lines stop 50 pixels above the bottom", "ab\r\n021 x\r\n*", {"T 60 48 780 16 ab"}, false, 110},
    {"text that ends without a marker", "ab\r\n01", {"T 60 48 780 16 ab", "R 20 81 780 82"}, true},
    {"a heading's line feed is its end", "001\n*", {"T 20 54 780 1 ", "R 20 83 780 84"}, true},
};

// Must be in the namespace of LayoutCase, where GoogleTest finds it by argument lookup. Failures
// then show the case's name instead of its raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Not derived from CoreMenuTest, so these cases run without its screen, font sheet or strings.
class Layout : public ::testing::TestWithParam<LayoutCase> {};

}  // namespace

TEST_P(Layout, Body) {
    const LayoutCase& c = GetParam();
    RecordingSink sink;
    DocCursor in(reinterpret_cast<const unsigned char*>(c.body.data()), c.body.size());
    // The width of 800 gives the right edge of 780 seen in the ops, 20 pixels in from the side.
    EXPECT_EQ(DrawDocBody(in, sink, 800, c.height), c.end);
    EXPECT_EQ(sink.ops, c.ops);
}

// GoogleTest accepts only letters, digits and underscores here and needs unique names, so two case
// names must not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Cases, Layout, ::testing::ValuesIn(layouts), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.name; *p; ++p) n += isalnum((unsigned char)*p) ? *p : '_';
    return n;
});

TEST(LayoutWide, TextIsCentredOnAWiderScreen) {
    RecordingSink sink;
    // The code 021 is hexadecimal, 33. At the start of a line it draws that picture and makes the
    // text big, with flags 0. Inside small text it is passed as 4096 + 33 = 4129.
    const std::string body = "021 ab\r\nab 021\r\n*";
    DocCursor in(reinterpret_cast<const unsigned char*>(body.data()), body.size());
    DrawDocBody(in, sink, 1024, 768);
    // Text and leading pictures move by (1024 - 800) / 2; inline pictures do not.
    const std::vector<std::string> want = {"P 33 132 48", "T 168 54 1004 0 ab", "T 172 77 1004 16 ab",
                                           "P 4129 79 77", "R 20 93 1004 94"};
    EXPECT_EQ(sink.ops, want);
}

// A chapter's name replaces what follows the colon in the title, and a colon is added where there
// was none. Only a passed 000 heading does this, not a 001 one. Lines holding just "-" are not
// counted: skipping 3 passes "000 One", "l1" and "l2" and stops before "000 Two", so the title
// still says One.
TEST(ChapterTitle, PassedHeadingsNameTheChapter) {
    // Here "after" is the line number left in coremenu, and "next" is the text at which the cursor
    // stands.
    const struct { std::string doc; uint32_t line; const char* title; uint32_t after; const char* next; } cases[] = {
        {"Help: Guide\r\n000 One\r\nl1\r\n-\r\nl2\r\n000 Two\r\nl3\r\n*", 0, "Help: Guide", 0, "000 One"},
        {"Help: Guide\r\n000 One\r\nl1\r\n-\r\nl2\r\n000 Two\r\nl3\r\n*", 1, "Help: One", 1, "l1"},
        {"Help: Guide\r\n000 One\r\nl1\r\n-\r\nl2\r\n000 Two\r\nl3\r\n*", 3, "Help: One", 3, "000 Two"},
        {"Help: Guide\r\n000 One\r\nl1\r\n-\r\nl2\r\n000 Two\r\nl3\r\n*", 4, "Help: Two", 4, "l3"},
        // Past the end: back to the top, title and all.
        {"Help: Guide\r\n000 One\r\nl1\r\n-\r\nl2\r\n000 Two\r\nl3\r\n*", 9, "Help: Guide", 0, "000 One"},
        {"Guide\r\n000 One\r\nx\r\n*", 1, "Guide: One", 1, "x"},
        {"\r\n000 One\r\nx\r\n*", 1, ": One", 1, "x"},
        {":x\r\n000 One\r\nx\r\n*", 1, ": One", 1, "x"},
        {"A\tB\r\n001 One\r\nx\r\n*", 1, "AB", 1, "x"},
    };
    for (const auto& c : cases) {
        coremenu = CoreMenuState();
        // Both are set, because a skip past the end has to put both back to 0.
        coremenu.line = coremenu.linex = c.line;
        DocCursor in(reinterpret_cast<const unsigned char*>(c.doc.data()), c.doc.size());
        char title[CM_TITLE + 1];
        // Has to come first: it takes the title line off the cursor and fills the buffer that
        // SkipDocLines then edits.
        ReadDocTitle(in, title);
        SkipDocLines(in, title);
        EXPECT_STREQ(title, c.title) << c.doc << " @" << c.line;
        EXPECT_EQ(coremenu.line, c.after);
        EXPECT_EQ(coremenu.linex, c.after);
        // The loop below stops only at a line break, so the line named by "next" needs one after
        // it.
        std::string rest;
        while (in.Peek() != '\r' && in.Peek() != '\n') rest += char(in.Get());
        EXPECT_EQ(rest, c.next) << c.doc << " @" << c.line;
    }
    coremenu = CoreMenuState();
}

// Both the title and the heading are longer than the buffer, so each has to be cut by its own
// function.
TEST(ChapterTitle, LongTitlesStayInTheirBuffer) {
    const std::string doc = std::string(600, 'T') + "\r\n000" + std::string(600, 'H') + "\r\nx\r\n*";
    coremenu = CoreMenuState();
    coremenu.line = coremenu.linex = 1;
    DocCursor in(reinterpret_cast<const unsigned char*>(doc.data()), doc.size());
    // One more than CM_TITLE, for the terminator.
    char title[CM_TITLE + 1];
    ReadDocTitle(in, title);
    EXPECT_EQ(std::strlen(title), CM_TITLE);
    SkipDocLines(in, title);
    // The full title has no colon, so its last letter gives way to one, and no room is left for
    // any of the heading.
    EXPECT_EQ(std::string(title), std::string(CM_TITLE - 1, 'T') + ":");
    coremenu = CoreMenuState();
}

TEST(CheckedFormats, ConversionsMustFitTheArgument) {
    // Each format is tried with the number 7 and with the string "On". One that wants another
    // type, a second argument or an unsupported form comes out unchanged, even its "%%": "%3d%%"
    // gives "  7%" for the number but stays "%3d%%" for the string.
    const struct { const char* fmt; const char* number; const char* string; } cases[] = {
        {"Page %d", "Page 7", "Page %d"},
        {"Music: %s", "Music: %s", "Music: On"},
        {"Close", "Close", "Close"},
        {"%3d%%", "  7%", "%3d%%"},
        {"%-4s|", "%-4s|", "On  |"},
        {"%d %d", "%d %d", "%d %d"},
        {"%n", "%n", "%n"},
        {"%ld", "%ld", "%ld"},
        {"%*d", "%*d", "%*d"},
        {"100%", "100%", "100%"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        char out[64];
        FormatNumber(out, sizeof out, c.fmt, 7);
        EXPECT_STREQ(out, c.number) << c.fmt;
        FormatString(out, sizeof out, c.fmt, "On");
        EXPECT_STREQ(out, c.string) << c.fmt;
    }
    // Eight bytes hold seven characters and the terminator. "Value " takes six, which leaves one
    // for the argument.
    char out[8];
    // A null format gives an empty string and still writes the terminator.
    FormatNumber(out, sizeof out, nullptr, 1);
    EXPECT_STREQ(out, "");
    FormatString(out, sizeof out, "Value %s", "abcdefghij");
    EXPECT_STREQ(out, "Value a");  // cut to the buffer
}
