#pragma once
#include <cstdint>

// The editor's state: kept between calls and between visits.
struct EditState {
    uint32_t view = 0;       // 0x1 zoomed, 0x2 properties page, 0x4 info page
    uint32_t mode = 0;       // 0 draw, 1/5 copy, 2 paste, 3/6 fill, 4 replace
    uint32_t efocus = 0;     // view origin cell
    uint32_t xl = 0, yl = 0; // cursor within the view
    uint32_t xr = 0, yr = 0; // palette cursor
    uint32_t page = 0;       // palette page 0..4
    uint16_t selobj[6] = {41, 4, 75, 1, 1, 1};
    uint32_t selx = 0, sely = 0, selx2 = 0, sely2 = 0;
    uint32_t hold = 0;
    uint8_t mk = 0;          // keys moved the cursor since the mouse did
    uint8_t sw = 0;          // keyboard focus: 0 grid, 1 palette
    uint32_t pos = 0, add = 0, hbox = 0;  // info page field, typing position, text number
    uint32_t saver = 0;      // autosave counter
    uint32_t oldmouse = 0;
    uint32_t curanim = 0;
};
extern EditState edit;

// Key codes of the key-down table the editor reads.
enum EditKey : uint32_t {
    EK_BACK = 8, EK_TAB = 9, EK_RETURN = 13, EK_ESC = 27, EK_SPACE = 32, EK_MINUS = 45,
    EK_EQUALS = 61, EK_DELETE = 127, EK_KPMINUS = 269, EK_KPPLUS = 270, EK_UP = 273,
    EK_DOWN = 274, EK_RIGHT = 275, EK_LEFT = 276, EK_INSERT = 277, EK_HOME = 278,
    EK_END = 279, EK_PGUP = 280, EK_PGDN = 281, EK_F1 = 282, EK_F2 = 283, EK_F5 = 286,
    EK_CTRL = 306, EK_SCROLLUP = 264, EK_SCROLLDOWN = 258, EK_SCROLLLEFT = 260,
    EK_SCROLLRIGHT = 262, EK_KP5 = 261,
};

// Palette pages: word 0 title string, word 1 zero, words 2..41 prototypes.
extern const uint16_t edpages[5][42];
// Setting shown in each cell of the properties page (0 blank).
extern const uint8_t Explos[17][19];
// Prototypes counted by the info page's statistics.
extern const uint16_t statpage[7];
// Largest value of each info page field.
extern const uint32_t maxnum[12];
// Shifted characters of the digit keys.
extern const char Keyval[11];

// Screen size the editor lays out against.
uint32_t EdW();
uint32_t EdH();
// Columns and rows of the grid view (zoomed or not).
uint32_t ViewCols();
uint32_t ViewRows();
// Level cell under the cursor.
uint32_t CursorCell();
// Palette entry at palette cell (c, r) of the current page.
uint16_t PaletteEntry(uint32_t c, uint32_t r);
// True while the grid (not a page) is shown.
inline bool GridShown() { return edit.view < 2; }
// Name of prototype p, "" when out of range.
const char* ProtoName(uint32_t p);
// Plays the refusal sound.
void Refuse();

// Mouse handling; sets hint to the region's text (may be null).
void EditMouse(bool draw, const char*& hint);
// Grid keys of one call (the info page closed).
void EditGridKeys();
// Brush action of brush b (0 none) at the cursor.
void BrushAction(uint32_t b);
// Scroll requests of this call.
void EditScroll();
// Whole-level transformation by key; true when key was one.
bool Transform(uint32_t key);
// Commands of step 7; false when the call ends there.
bool EditCommands(unsigned draw);
// Leaves to the file selector.
void EditLeave(unsigned draw);

// Properties page: the setting shown at view cell (c, r), 0 outside.
uint32_t SettingAt(uint32_t c, uint32_t r);
// Properties page edit of setting n by brush b (the brush action's target).
void EditSetting(uint32_t n, uint32_t b);
// True when v may be a shop item kind.
bool ShopKindOk(uint32_t v);
// Restores the fixed settings (spawner centres, shop cells).
void FixSettings();
// Hint of the properties page cell (c, r).
const char* SettingHint(uint32_t c, uint32_t r);

// Info page: its keys; its mouse hint; the field hint with mk set.
void InfoKeys();
const char* InfoMouse();
const char* InfoFieldHint();
// Statistics row i: count of cells.
uint32_t StatCount(uint32_t i);
// Value per cell of statistics row i.
extern const uint32_t statvalue[7];

// Drawing of the frame, panel, grid view, pages and cursor.
void DrawEditFrame();
void DrawGridView();
void DrawPropPage();
void DrawInfoPage();
void DrawEditCursor();
void DrawEdgeArrow(uint32_t zone, int x, int y);
// Prototype p's sprite (opaque) and marker icon at (x, y).
void DrawProto(uint32_t p, int x, int y);
// Prototype p's sprite alone, opaque, at (x, y).
void DrawProtoSprite(uint32_t p, int x, int y);
// Panel mouse regions: draw call puts the button highlight.
void PanelMouse(bool draw, int x, int y, const char*& hint);
