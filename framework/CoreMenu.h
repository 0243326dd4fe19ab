#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Keys and buttons the core menu acts on (Linux key numbers).
constexpr uint32_t CK_ENTER = 13, CK_ESCAPE = 27, CK_SPACE = 32;
constexpr uint32_t CK_UP = 273, CK_DOWN = 274, CK_HOME = 278, CK_END = 279;
constexpr uint32_t CK_PAGEUP = 280, CK_PAGEDOWN = 281, CK_F8 = 289, CK_F10 = 291;
constexpr uint32_t CB_LEFT = 209, CB_RIGHT = 210;

// Core-menu modes besides the documents.
constexpr uint32_t CM_PACKED = 999, CM_LOG = 1000, CM_OPTIONS = 1001;

// Line number meaning "the end of the text": more lines than the packer's
// buffer can hold, so End and the log viewer reach the end of any text.
constexpr uint32_t CM_LINE_END = 2500001;
// Lines a page scrolls, and how many stay in view at the end of a text.
constexpr uint32_t CM_PAGE_LINES = 20, CM_END_LINES = 15;
// Longest title of a document page (without its terminator).
constexpr size_t CM_TITLE = 499;

// What ShowCoreMenu keeps from one call to the next.
struct CoreMenuState {
    bool core_loaded = false;   // the content of the current mode is loaded
    uint32_t line = 0;          // first text line shown
    uint32_t linex = 0;         // target line; line moves toward it
    bool setgray = false;       // the document background is still to be greyed
    bool fullsc_tmp = false;    // full-screen setting the options page writes
    // The page's own copy of its text, always ended by a line starting with
    // '*', so music staging in the packer's buffer cannot touch it.
    std::vector<unsigned char> text;
};
extern CoreMenuState coremenu;

// One button row of the options page: offset from the screen centre and the
// string that labels it.
struct OptionRow {
    int x, y;
    uint32_t string;
};
constexpr int OPTION_ROWS = 6;
extern const OptionRow OptionRows[OPTION_ROWS];
// Strings of the option rows.
constexpr uint32_t SID_MUSIC = 632, SID_SOUND = 633, SID_DETAIL = 635, SID_VOLUME = 636, SID_SPEED = 637,
                   SID_CLOSE = 638, SID_ON = 639, SID_OFF = 640;

// Formats a text of the string table with one number or one string. A
// format holding another conversion, or more than one, is copied as it
// stands, so a damaged string table cannot misread the arguments.
void FormatNumber(char* out, size_t size, const char* format, int value);
void FormatString(char* out, size_t size, const char* format, const char* value);

// Keeps a copy of the packer's content as the page's text, ended by LF and
// '*' (the LF only when the text does not already end with one).
void KeepPageText(const unsigned char* data, size_t size);

// Reads the page's text; past its end every read gives a line feed.
class DocCursor {
public:
    DocCursor(const unsigned char* data, size_t size) : start(data), p(data), end(data + size) {}
    bool AtEnd() const { return p >= end; }
    int Peek(size_t ahead = 0) const { return ahead < size_t(end - p) ? p[ahead] : '\n'; }
    int Get() { return p < end ? *p++ : '\n'; }
    // Reads up to and including the line feed that ends the line.
    void SkipLine();
    void Rewind() { p = start; }

private:
    const unsigned char* start;
    const unsigned char* p;
    const unsigned char* end;
};

// Where the document viewer draws: text boxes, white rules and the game's
// pictures. The screen is one; tests record.
class DocSink {
public:
    virtual ~DocSink() = default;
    // PutTextBox(x, y, right, flags, text).
    virtual void Text(int x, int y, int right, unsigned flags, const char* text) = 0;
    // White rectangle from (x1, y1) to (x2, y2) exclusive.
    virtual void Rule(int x1, int y1, int x2, int y2) = 0;
    // The picture of a code (HandlePTFCode); the height its block takes.
    virtual uint32_t Picture(uint32_t code, int x, int y) = 0;
    // Width of a word in the small or the big font; by the glyph table
    // unless the sink measures on a screen.
    virtual uint32_t Width(const char* word, bool small);
};

// Reads the title line: bytes above 31, at most CM_TITLE of them.
void ReadDocTitle(DocCursor& in, char* title);
// Skips to coremenu.line, turning passed "000" headings into the title; a
// text that ends first pulls line and linex back to its last lines.
void SkipDocLines(DocCursor& in, char* title);
// The header: title, rule, key help and page number of linex.
void DrawDocHeader(DocSink& out, const char* title, uint32_t linex, int width);
// Lays out the body from the cursor; true when the end marker was reached.
bool DrawDocBody(DocCursor& in, DocSink& out, int width, int height);
// Acts on a key or button of the viewer.
void DocViewerKeys(uint32_t key, uint32_t button, bool endShown);
// Steps 2 to 7 of a viewer frame on coremenu.text (everything but the background).
void DocViewerFrame(DocSink& out, int width, int height);

// Opens the core menu on a page of text (its first line the title) that
// is kept apart from the packer until the page closes; the key that led
// here is used up, so the page shows even from inside the core menu.
void ShowTextPage(const char* text);

// The options page, every frame.
void DrawOptionsPage();
// The document and log viewer, every frame.
void DrawDocViewer();
