// Layout of a document's body: rules, headings, pictures and words.
#include "CoreMenu.h"
#include "Graphics.h"

namespace {

constexpr int BODY_TOP = 48, BODY_MARGIN = 30, CODE_MARGIN = 50;
constexpr int SMALL_X = 60, BIG_X = 56, PICTURE_X = 20, WRAP_X = 779, TAB = 90;
constexpr int SMALL_ROW = 17, BIG_ROW = 29, PICTURE_ROW = 36, HEADING_ROW = 36, RULE_ROW = 4;
constexpr unsigned F_CENTRE = 0x01, F_SMALL = 0x10;
constexpr uint32_t MINI_TILES = 4096;
constexpr size_t WORD_MAX = 255;

bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsHex(int c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }
int HexValue(int c) { return IsDigit(c) ? c - '0' : c - 'a' + 10; }

// The three-character code at the cursor, or -1 where the characters are no
// code (such a line or word is text).
long CodeAt(const DocCursor& in) {
    // Only the first character must be a decimal digit, so "bed" stays text while "12f" gives 1 <<
    // 8 | 2 << 4 | 15 = 303. Capital letters are no hex digits here.
    if (!IsDigit(in.Peek(0)) || !IsHex(in.Peek(1)) || !IsHex(in.Peek(2))) return -1;
    return HexValue(in.Peek(0)) << 8 | HexValue(in.Peek(1)) << 4 | HexValue(in.Peek(2));
}

class BodyLayout {
public:
    BodyLayout(DocCursor& in, DocSink& out, int width, int height)
        : in(in), out(out), width(width), height(height), off((width - 800) / 2) {}

    // Draws lines while they start above the bottom margin; true at the end marker.
    bool Run() {
        // y is tested only between logical lines, so a line that wraps may run on below the
        // margin.
        while (y < height - BODY_MARGIN) {
            const int c = in.AtEnd() ? '*' : in.Peek();
            if (c == '-' || c == '*') {
                if (y != BODY_TOP) Rule();
                if (c == '*') return true;
                in.SkipLine();
                continue;
            }
            if (c == '<') {
                in.Get();
                SkipTag();
                if (RestIsEmpty()) in.SkipLine();
                else TextLine(false, SMALL_X, false);
                continue;
            }
            const long code = CodeAt(in);
            if (code < 0) {
                TextLine(false, SMALL_X, false);
                continue;
            }
            // A code line needs more room than a text line; stopping here returns false, so the
            // caller knows the end is not on screen yet.
            if (y > height - CODE_MARGIN) break;
            CodeLine(uint32_t(code));
        }
        return false;
    }

private:
    void Rule() {
        out.Rule(20, y - 1, width - 20, y);
        y += RULE_ROW;
    }

    void SkipTag() {
        // The line feed is left unread, so a tag without '>' ends with its own line and does not
        // swallow the next.
        while (in.Peek() != '\n')
            if (in.Get() == '>') break;
    }

    bool RestIsEmpty() const { return in.Peek() == '\n' || (in.Peek() == '\r' && in.Peek(1) == '\n'); }

    void CodeLine(uint32_t code) {
        for (int i = 0; i < 3; ++i) in.Get();
        // Codes 000 and 001 make a heading, or a rule when another '0' follows and the page
        // already has something above.
        if (code <= 1) {
            const int next = in.Peek();
            if (next == '0' && y != BODY_TOP) {
                Rule();
                in.SkipLine();
                return;
            }
            // One character after the code is dropped, but not the line feed: Heading reads up to
            // it and would otherwise take in the next line.
            if (next != '\n') in.Get();
            Heading();
            return;
        }
        // The result serves as a height: nonzero moves y down, capped at 10000 so that the int
        // stays positive, and 0 makes this a line of big text.
        const uint32_t taken = out.Picture(code, off + PICTURE_X, y);
        if (taken) {
            // A block picture: what follows the code is read as a new line.
            y += int(taken < 10000 ? taken : 10000);
            return;
        }
        TextLine(true, BIG_X, false);
    }

    void Heading() {
        char text[WORD_MAX + 1];
        size_t n = 0;
        for (int c = in.Get(); c != '\n'; c = in.Get())
            if (c > 31 && n < WORD_MAX) text[n++] = char(c);
        text[n] = 0;
        out.Text(20, y + 6, width - 20, F_CENTRE, text);
        y += HEADING_ROW;
    }

    // One logical line of words from x0; big text with pictures takes a taller row.
    void TextLine(bool big, int x0, bool pictures) {
        x = x0;
        n = 0;
        // brk marks the start of a word, the one place where tags and codes count: "x12f" is plain
        // text. It stays set after a picture, so codes may follow each other directly.
        bool brk = true;
        for (;;) {
            const int c = in.Peek();
            if (c == '\n') break;
            if (c <= 32 || c == '@' || c == '`') {
                in.Get();
                Flush(big);
                // Flush has moved x past the word; the tab then goes to the next multiple of 90:
                // 60 becomes 90, and 90 itself 180.
                if (c == '`') x = (x / TAB + 1) * TAB;
                brk = true;
                continue;
            }
            if (brk && n == 0 && c == '<') {
                in.Get();
                SkipTag();
                continue;
            }
            const long code = brk && n == 0 ? CodeAt(in) : -1;
            if (code >= 0) {
                for (int i = 0; i < 3; ++i) in.Get();
                InlinePicture(uint32_t(code), big);
                if (big) pictures = true;
                continue;
            }
            in.Get();
            brk = false;
            // '|' is not drawn but has cleared brk, so "|123" shows the digits 123 and no picture.
            if (c != '|' && n < WORD_MAX) word[n++] = char(c);
        }
        // A word that the line feed ends directly (no CR before it) is not drawn.
        in.Get();
        n = 0;
        y += big ? (pictures ? PICTURE_ROW : BIG_ROW) : SMALL_ROW;
    }

    void InlinePicture(uint32_t code, bool big) {
        if (big) {
            out.Picture(code, x, y);
            x += 36;
        } else {
            out.Picture(code + MINI_TILES, x, y);
            x += 16;
        }
    }

    void Flush(bool big) {
        if (n == 0) return;
        word[n] = 0;
        n = 0;
        const int w = int(out.Width(word, !big));
        // x and WRAP_X leave out off, which is added when the word is drawn: at x 700 a word 90
        // wide would reach 790, past 779, so it starts the next row at 60.
        if (x + w > WRAP_X) {
            y += SMALL_ROW;
            x = SMALL_X;
        }
        out.Text(off + x, big ? y + 6 : y, width - 20, big ? 0 : F_SMALL, word);
        x += w + (big ? 8 : 4);
    }

    DocCursor& in;
    DocSink& out;
    const int width, height, off;
    int y = BODY_TOP;
    int x = 0;
    char word[WORD_MAX + 1];
    size_t n = 0;
};

}  // namespace

// The bitmap text's measure (the screen's copy of the table is the same).
uint32_t DocSink::Width(const char* word, bool small) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(word);
    while (*p == 10) p++;
    uint32_t w = 0;
    // '$' and bytes from 128 add no width, and '@' ends the word. Small glyphs lie 96 entries
    // higher: 'A' (65) reads entry 161.
    for (; *p >= 11 && *p != '@'; p++)
        if (*p != '$' && *p < 128) w += GlyphWidths[small ? *p + 96 : *p];
    return w;
}

void DocCursor::SkipLine() {
    while (Get() != '\n') {
    }
}

bool DrawDocBody(DocCursor& in, DocSink& out, int width, int height) {
    return BodyLayout(in, out, width, height).Run();
}
