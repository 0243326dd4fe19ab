// What the file selector draws: frame, listing, labels, bars and panels.
#include "Drovek.h"
#include "EditorFile.h"
#include "Graphics.h"
#include "Room.h"

// Paints the file selector in a fixed layout: listing columns 208 pixels apart with rows of 18,
// and a button column with a pitch of 31. The mouse handling divides by the same numbers, so both
// must change together. The frame goes down first, then the selection bar, then the listing, which
// keeps the text above the highlight. Part, Button and Tiled draw nothing while the editor sheet
// is null.
constexpr unsigned TX_LEFT = 0x00, TX_CENTRE = 0x01, TX_RIGHT = 0x02, TX_SMALL = 0x10,
                   TX_BIG_OVERLAY = 0x20;

static int W() { return (int)Screen.width; }
static int H() { return (int)Screen.height; }

static void Part(int dx, int dy, int sx, int sy, int w, int h)
{
    if (editor && w > 0 && h > 0) editor->Blit(dx, dy, sx, sy, w, h);
}

// The button piece lies on black, which is keyed out wherever it is drawn.
static void Button(int dx, int dy)
{
    if (editor) editor->BlitTr(dx, dy, 320, 192, 101, 41);
}

static void Tiled(int dx, int dy, int w, int h, int sx, int sy, int tw, int th)
{
    if (editor && w > 0 && h > 0) editor->BlitTiled(dx, dy, sx, sy, w, h, tw, th);
}

void FileDrawFrame()
{
    int w = W(), h = H();
    Part(0, 0, 0, 210, 320, 16);
    Part(320, 0, 320, 0, w - 460, 16);
    Part(0, h - 40, 0, h - 40, w - 140, 40);
    Part(w - 140, 0, w - 140, 0, 140, h - 216);
    Part(w - 176, h - 216, w - 176, h - 432, 176, 200);
    Part(w - 176, h - 16, w - 176, h - 16, 176, 16);
    // Has to come before the two side strips, which cover the outer 11 pixels of the tiled area on
    // each side.
    Tiled(16, 16, w - 156, h - 56, 0, 370, 64, 64);
    Part(w - 151, 16, w - 187, 16, 11, h - 56);
    Part(0, 16, 578, 16, 27, h - 56);
    uint32_t flags = room.hdrflags;
    // Modified wins when both flags are set.
    unsigned state = (flags & HF_MODIFIED) ? 185 : (flags & HF_TESTED) ? 186 : 184;
    Screen.PutTextBox(20, h - 34, w - 140, TX_RIGHT, Str(state));
}

// True when button i does not apply to an entry of this kind.
static bool Inapplicable(int i, char kind)
{
    bool saveOff = i == 3 && !(room.hdrflags & HF_MODIFIED);
    switch (kind) {
    case FK_LEVEL: return saveOff;
    case FK_FOLDER: return saveOff || i == 7 || i == 8;
    case FK_OTHER: case FK_DRIVE: return saveOff || (i >= 7 && i <= 10);
    // Kind 0, no entry selected, marks no button, not even button 3.
    default: return false;
    }
}

void FileDrawListing(const FileSelState& f, int sel)
{
    int w = W();
    Screen.PutTextBox(0, 25, w - 138, TX_CENTRE | TX_SMALL, f.CurDir);
    for (int j = 0; j < FS_PAGE; j++) {
        const char* e = FileEntry(f.page + j);
        if (!e) break;
        // Columns fill from top to bottom: j 30 is column 1, row 2, drawn at x 230, y 84.
        int c = j / FS_ROWS, r = j % FS_ROWS;
        Screen.PutTextBox(22 + 208 * c, 48 + 18 * r, 210 + 208 * c, TX_LEFT | TX_SMALL, e);
    }
    char kind = FileKind(sel);
    for (int i = 0; i < 18; i++) {
        unsigned flags = TX_CENTRE | (Inapplicable(i, kind) ? TX_BIG_OVERLAY : 0);
        Screen.PutTextBox(w - 140, 26 + 31 * i, w, flags, Str(227 + (unsigned)i));
    }
}

void FileDrawSelection(const FileSelState& f)
{
    // A selection outside the page, or an empty listing, gets no bar. The bar starts 3 pixels left
    // of and above the entry's text.
    int j = f.fn - f.page;
    if (j < 0 || j >= FS_PAGE || f.fmax <= 0) return;
    Tiled(19 + 208 * (j / FS_ROWS), 45 + 18 * (j % FS_ROWS), 199, 18, 164, 309, 64, 64);
}

void FileDrawButtonLight(int i) { Button(W() - 120, 16 + 31 * i); }

void FileDrawError(int ret)
{
    Tiled(0, 285, W(), 30, 164, 309, 150, 150);
    // The error value is itself the number of the string shown.
    Screen.PutTextBox(0, 290, W(), TX_CENTRE, Str((unsigned)ret));
}

void FileDrawHint(const char* hint) { Screen.PutTextBox(20, H() - 34, W() - 140, TX_LEFT, hint); }

void FileDrawPanel(int x1, int y1, int x2, int y2) { Tiled(x1, y1, x2 - x1, y2 - y1, 164, 309, 150, 150); }

// Both dialogs test clicks against their own copies of these x ranges, so a moved button needs its
// numbers changed there too.
void FileDrawDialogButtons(int y, int texty)
{
    Button(270, y);
    Button(430, y);
    Screen.PutTextBox(270, texty, 370, TX_CENTRE, Str(248));
    Screen.PutTextBox(430, texty, 530, TX_CENTRE, Str(249));
}
