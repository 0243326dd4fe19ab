// Bitmap text in the two fonts of the font sheet.
#include <cstddef>
#include "FileList.h"
#include "Graphics.h"

namespace {

constexpr unsigned TX_CENTRE = 0x01, TX_RIGHT = 0x02, TX_SMALL_OVERLAY = 0x04, TX_JUSTIFY = 0x08,
                   TX_SMALL = 0x10, TX_BIG_OVERLAY = 0x20, TX_WRAP = 0x40, TX_PLATE = 0x80;

// One laid-out line: [start, end) is drawn; *end is the character that ended it.
struct TextLine {
    const unsigned char* start = nullptr;
    const unsigned char* end = nullptr;
    int width = 0;          // measured width of the drawn characters
    bool cut = false;       // cut at the right edge
    bool atSpace = false;   // wrapped at a space
    bool overlay = false;
};

bool IsEnd(unsigned char c) {
    return c <= 10 || c == '@';
}

}  // namespace

// Advance of one byte in either font; bytes past the table have none.
static int Advance(const CScreen& s, unsigned char c, bool small) {
    if (c >= 128) return 0;
    return (int)s.glyphs[small ? c + 96 : c];
}

// The measure of a character: its advance, but a small '_' counts nothing.
static int Measure(const CScreen& s, unsigned char c, bool small) {
    return small && c == '_' ? 0 : Advance(s, c, small);
}

// Lays out one line from p: steps a to c of the layout.
static TextLine LayOut(const CScreen& s, const unsigned char* p, int x, int right, unsigned flags) {
    bool small = flags & TX_SMALL;
    TextLine line;
    line.overlay = small && (flags & TX_SMALL_OVERLAY);
    if (*p == '$') {
        p++;
        if (small) line.overlay = true;
    }
    line.start = p;
    int w = 0;
    while (!IsEnd(*p)) {
        int adv = Measure(s, *p, small);
        if (x + w + adv >= right) {
            line.cut = true;
            break;
        }
        w += adv;
        p++;
        // A plate ends its line after a full stop (small font: one followed by a space).
        if ((flags & TX_PLATE) && p[-1] == '.' && (!small || *p == ' ')) break;
    }
    line.end = p;
    line.width = w;
    if (line.cut && (flags & TX_WRAP)) {
        std::size_t n = (std::size_t)(p - line.start) + 1;
        while (n > 0 && line.start[n - 1] != ' ') n--;
        if (n > 0) {
            const unsigned char* sp = line.start + n - 1;
            line.end = sp;
            line.atSpace = true;
            line.width = 0;
            for (const unsigned char* q = line.start; q < sp; q++) line.width += Measure(s, *q, small);
        }
    }
    return line;
}

// The start of the next line after a drawn one (step h).
static const unsigned char* NextLine(const TextLine& line, unsigned flags) {
    const unsigned char* p = line.end;
    if (*p == 0) return p;
    if ((flags & TX_WRAP) || *p == 10 || *p == '@') return p + 1;
    // The rest of a line that does not fit is dropped, up to the next break.
    while (*p && *p != 10 && *p != '@') p++;
    return *p ? p + 1 : p;
}

void CScreen::PutTextBox(int x, int y, int right, unsigned flags, unsigned number) {
    PutTextBox(x, y, right, flags, MkStr((long)number));
}

// Left position of a line and the gap justification adds after each space (step d).
static int LeftOf(const TextLine& line, int x, int right, unsigned flags, int* gap) {
    *gap = 0;
    if (flags & TX_CENTRE) return x + ((right + 2 - (x + line.width)) >> 1);
    if (flags & TX_RIGHT) return right + 2 - line.width;
    if ((flags & TX_JUSTIFY) && line.atSpace) {
        unsigned spaces = 0;
        for (const unsigned char* q = line.start; q < line.end; q++) spaces += *q == ' ';
        int slack = right - (x + line.width);
        if (spaces > 0 && slack > 0) *gap = (int)((unsigned)slack / spaces);
    }
    return x;
}

// The plate's left cap ending at px, cut at the screen's left edge (step e).
static void LeftCap(CScreen& s, int px, int top) {
    if (px > 70)
        s.font->BlitTr(px - 71, top - 5, 470, 184, 71, 28);
    else if (px > 0)
        s.font->BlitTr(0, top - 5, 541 - px, 184, px, 28);
}

// The plate's right cap at pos, cut at the screen's right edge (step g).
static void RightCap(CScreen& s, int pos, int top) {
    int cap = 72;
    if (pos + cap > (int)s.width) cap = (int)s.width - pos;
    if (cap > 0) s.font->BlitTr(pos, top - 5, 541, 184, cap, 28);
}

// The characters of a line with plate pieces and overlays (step f); returns the end position.
static int DrawChars(CScreen& s, const TextLine& line, int pos, int top, unsigned flags, int gap) {
    bool small = flags & TX_SMALL, plate = flags & TX_PLATE;
    int gh = small ? 15 : 20;
    for (const unsigned char* q = line.start; q < line.end; q++) {
        unsigned char c = *q;
        int adv = Advance(s, c, small);
        if (c < 128) {
            if (plate) s.font->BlitTr(pos, top - 5, 531, 184, adv, 28);
            unsigned cell = small ? c + 96u : c;
            int sx = (int)(cell & 15) * 20;
            int sy = small ? (int)(cell / 16) * 15 : (int)(cell / 16) * 20 - 40;
            s.font->BlitTr(pos, top, sx, sy, adv + 1, gh);
            if (!plate && small && line.overlay) s.font->BlitTr(pos, top, 301, 165, adv + 1, 15);
            if (!plate && !small && (flags & TX_BIG_OVERLAY)) s.font->BlitTr(pos, top, 240, 100, adv + 1, 20);
        }
        pos += adv;
        if (c == ' ') pos += gap;
    }
    return pos;
}

void CScreen::PutTextBox(int x, int y, int right, unsigned flags, const char* text) {
    if (!text || !font) return;
    bool small = flags & TX_SMALL, plate = flags & TX_PLATE;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p == 10) p++;
    int top = y;
    bool lifted = false;
    while (*p) {
        TextLine line = LayOut(*this, p, x, right, flags);
        // The first wrap at a space lifts the big text by 11 pixels from this line on.
        if (line.atSpace && !small && !lifted) {
            lifted = true;
            top -= 11;
        }
        int gap;
        int px = LeftOf(line, x, right, flags, &gap);
        if (plate) LeftCap(*this, px, top);
        int pos = DrawChars(*this, line, px, top, flags, gap);
        if (plate) {
            RightCap(*this, pos, top);
            if (small) return;
        }
        p = NextLine(line, flags);
        top += small ? 16 : 22;
    }
}

uint32_t CScreen::TextWidth(const char* text, bool small) {
    if (!text) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p == 10) p++;
    uint32_t w = 0;
    for (; *p >= 11 && *p != '@'; p++) {
        if (*p != '$') w += (uint32_t)Advance(*this, *p, small);
    }
    return w;
}
