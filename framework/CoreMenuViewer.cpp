// The document and log viewer: background, scrolling, title and header, keys.
#include <cstring>
#include "CoreMenu.h"
#include "StringTable.h"
#include "Graphics.h"
#include "Kernel.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t GREY = 0x202020;  // stipple that dims the page's picture
constexpr uint32_t SID_KEYHELP = 103, SID_PAGE = 104;

// Draws on the screen.
class ScreenSink : public DocSink {
public:
    void Text(int x, int y, int right, unsigned flags, const char* text) override {
        Screen.PutTextBox(x, y, right, flags, text);
    }
    void Rule(int x1, int y1, int x2, int y2) override { Screen.PutRect(x1, y1, x2, y2, WHITE); }
    uint32_t Picture(uint32_t code, int x, int y) override { return theApp.HandlePTFCode(code, x, y); }
    uint32_t Width(const char* word, bool small) override { return Screen.TextWidth(word, small); }
};

// Picture 1, greyed once per opening; black without it.
void DrawBackground(int w, int h) {
    CSprite* pic = Screen.LoadJpeg(1, false, 0, 0) ? Screen.picture : nullptr;
    if (!pic) {
        Screen.PutRect(0, 0, w, h, 0);
        return;
    }
    if (coremenu.setgray) {
        // The lock makes the picture's own surface the target, so the stipple goes into it and not
        // onto the screen.
        Screen.Lock(pic);
        Screen.PutGray(0, 0, int(pic->width), int(pic->height), GREY);
        Screen.Unlock();
        coremenu.setgray = false;
    }
    pic->Blit(0, 0, 0, 0, int(pic->width), int(pic->height));
}

void MoveTowardTarget() {
    uint32_t& line = coremenu.line;
    const uint32_t target = coremenu.linex;
    if (line == target) return;
    // The smaller value is taken from the larger, as the unsigned difference would wrap otherwise.
    // A gap of 5 closes in steps of 2, 2 and 1, without overshooting.
    const uint32_t gap = line < target ? target - line : line - target;
    const uint32_t step = gap > 1 ? 2 : 1;
    line = line < target ? line + step : line - step;
}

// Bytes above 31 up to the line feed, appended to out while it has room.
void AppendRest(DocCursor& in, char* out) {
    // out must be terminated already and hold CM_TITLE + 1 bytes. Characters beyond the room are
    // still read, so the cursor ends at the next line.
    size_t n = std::strlen(out);
    for (int c = in.Get(); c != '\n'; c = in.Get())
        if (c > 31 && n < CM_TITLE) out[n++] = char(c);
    out[n] = 0;
}

// A chapter heading that has scrolled past names the chapter in the title.
void ChapterTitle(DocCursor& in, char* title) {
    // The text before the first colon is kept and a former chapter after it replaced: "Guide: One"
    // with the heading "000 Two" becomes "Guide: Two".
    const char* colon = std::strchr(title, ':');
    size_t n = colon ? size_t(colon - title) : std::strlen(title);
    // Leaves room for the colon and the terminator in a full title.
    if (n >= CM_TITLE) n = CM_TITLE - 1;
    title[n] = ':';
    title[n + 1] = 0;
    for (int i = 0; i < 3; ++i) in.Get();
    AppendRest(in, title);
}

// Skips lines up to target; returns the count when the text ends first, else -1.
long SkipTo(DocCursor& in, char* title, uint32_t target) {
    uint32_t count = 0;
    while (count < target) {
        const int c = in.AtEnd() ? '*' : in.Peek();
        if (c == '*') return long(count);
        // Rule lines take no part in the count, so scroll positions number the other lines only.
        if (c == '-') {
            in.SkipLine();
            continue;
        }
        if (c == '0' && in.Peek(1) == '0' && in.Peek(2) == '0') ChapterTitle(in, title);
        else in.SkipLine();
        ++count;
    }
    return -1;
}

}  // namespace

void ReadDocTitle(DocCursor& in, char* title) {
    title[0] = 0;
    AppendRest(in, title);
}

void SkipDocLines(DocCursor& in, char* title) {
    const long count = SkipTo(in, title, coremenu.line);
    if (count < 0) return;
    // The text ended first: show its last lines, from the top on this frame already.
    coremenu.line = coremenu.linex = count > long(CM_END_LINES) ? uint32_t(count) - CM_END_LINES : 0;
    // The first pass may have put a chapter from below the new position into the title, so both
    // title and position are built again from the start.
    in.Rewind();
    ReadDocTitle(in, title);
    SkipTo(in, title, coremenu.line);
}

void DrawDocHeader(DocSink& out, const char* title, uint32_t linex, int width) {
    out.Text(20, 20, width - 20, 0, title);
    out.Rule(20, 43, width - 20, 44);
    out.Text(0, 25, width - 24, 0x12, Str(SID_KEYHELP));
    char page[256];
    // The page follows the target linex, not the moving line, and starts at 1.
    FormatNumber(page, sizeof page, Str(SID_PAGE), int(linex / CM_PAGE_LINES + 1));
    out.Text(0, 9, width - 24, 0x12, page);
}

void DocViewerKeys(uint32_t key, uint32_t button, bool endShown) {
    uint32_t& line = coremenu.line;
    uint32_t& linex = coremenu.linex;
    if (button == CB_LEFT) key = CK_PAGEDOWN;
    else if (button == CB_RIGHT) key = CK_PAGEUP;
    switch (key) {
    case CK_DOWN:
        if (!endShown) ++linex;
        break;
    case CK_UP:
        if (linex > 0) --linex;
        break;
    case CK_SPACE:
    case CK_PAGEDOWN:
        // Paging waits until the last movement has arrived, so a held key does not pile up pages;
        // endShown stops it at the bottom.
        if (!endShown && line == linex) linex = line + CM_PAGE_LINES;
        break;
    case CK_PAGEUP:
        if (line == linex) linex = line < CM_PAGE_LINES ? 0 : line - CM_PAGE_LINES;
        break;
    case CK_HOME: line = linex = 0; break;
    // The next frame's SkipDocLines pulls both values back to the last lines if the text ends
    // before this position.
    case CK_END: line = linex = CM_LINE_END; break;
    case CK_ENTER: theApp.corekey = CK_ESCAPE; break;
    default: break;
    }
}

// The order matters: the title line is read before lines are skipped, skipping settles linex and
// the chapter before the header shows them, and the keys come last because they need to know
// whether the body reached its end. Key changes therefore show in the next frame.
void DocViewerFrame(DocSink& out, int width, int height) {
    MoveTowardTarget();
    if (coremenu.text.empty()) KeepPageText(nullptr, 0);
    DocCursor in(coremenu.text.data(), coremenu.text.size());
    char title[CM_TITLE + 1];
    ReadDocTitle(in, title);
    SkipDocLines(in, title);
    DrawDocHeader(out, title, coremenu.linex, width);
    const bool endShown = DrawDocBody(in, out, width, height);
    DocViewerKeys(theApp.corekey, theApp.corebutton, endShown);
}

void DrawDocViewer() {
    const int w = int(Screen.width), h = int(Screen.height);
    DrawBackground(w, h);
    ScreenSink sink;
    DocViewerFrame(sink, w, h);
}
