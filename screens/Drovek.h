#pragma once
#include <cstdint>
#include "FileList.h"
#include "StringTable.h"

class CSprite;

// Screen ids of DrovekGUI (0 to 10 are the title menu's pages).
enum ScreenId : uint32_t { SCR_TITLE = 0, SCR_EDIT = 12, SCR_FILE = 13, SCR_SELECT = 14 };

// The screen controller: current screen and the input it has seen. Every
// screen takes one flag: 0 runs one logic step, 1 draws one frame.
class DrovekGUI {
public:
    uint32_t screen = 0;     // screen id: 0..10 title pages, 12 editor, 13 file selector, 14 level map
    uint32_t mouse = 0;      // (y << 16) + x of the last mouse motion
    uint32_t button = 0;     // pending mouse button: 209, 210, 211; 0 after a release
    uint32_t mask = 0;       // modifier mask: 1 Shift, 2 Ctrl, 4 Alt, 8 left button held
    int32_t viewx = 0;       // game-view origin column
    int32_t viewy = 0;       // game-view origin row
    int8_t viewdx = 0;       // sub-cell pixel offsets of the game view
    int8_t viewdy = 0;
    CFileList names;         // the screens' sorted name list

    // Title menu pages (ids 0 to 10).
    void DrawMenu(unsigned draw);
    // Falling snow over the title menu and the level map on its days.
    void DrawSnow();
    // Level editor.
    void DrawEdit(unsigned draw);
    // File selector.
    void DrawFile(unsigned draw);
    // Level map.
    void DrawSelect(unsigned draw);
    // One game step (0) or one frame of the game view (1).
    void DrawGame(unsigned draw);
};

extern DrovekGUI gui;

// The sprite sheets: 32-pixel tiles, interface and fonts, big font, half-size tiles.
extern CSprite* anim;
extern CSprite* editor;
extern CSprite* lfont;
extern CSprite* minitile;

// Post-load callbacks of the tile sheets.
void Spr_Debugtile(CSprite* sprite);
void Spr_Minitile(CSprite* sprite);
// Pre-load callback of minitile: takes anim's size.
void Spr_MinitileSize(CSprite* sprite);

// Points StrTable into a block of NUL-separated strings (size bytes); the
// scan never leaves the block, and strings it does not reach stay null.
void BuildStrTable(const char* block, unsigned size);

// How a help document's picture code is drawn (HandlePTFCode).
struct PtfBlit {
    CSprite** sheet;       // &anim, &editor or &minitile
    int sx, sy, w, h;      // source rectangle
    int dx, dy;            // destination
    bool transparent;      // black transparent instead of opaque
    uint32_t result;       // height the picture takes in the document (10 or 0)
};
// The drawing of picture code code at the line position (x, y).
PtfBlit PtfPicture(uint32_t code, uint32_t x, uint32_t y);

// Length of the replay bar for a record of length bytes, consumed of them
// used: 150 x consumed / length, 0 for an empty record.
unsigned ReplayBarLength(unsigned consumed, unsigned length);
// Game steps of one play tick under the room's run flags (4, 32 with F5
// held, up to 2048 in fast run until a step sets key 511); returns how many ran.
unsigned PlayTick(uint32_t runflags, void (*step)());
// Source x of the animated mouse pointer on the font sheet for a tick count.
inline uint32_t PointerFrameX(uint32_t ticks) { return (((ticks >> 3) & 3) + 32) * 16; }
