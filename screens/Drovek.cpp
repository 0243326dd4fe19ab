/*
 * Starts the game up and shuts it down. HandleInit unpacks the strings, makes the sprite sheets,
 * resets player and room, and starts the audio, in that order. The steps report failure through
 * the application's state, and only a state still at ST_STARTUP moves on to the title. StrTable
 * points into strblock, so the table has to be cleared or rebuilt whenever that block is freed.
 */
#include "Drovek.h"
#include "Audio.h"
#include "Compress.h"
#include "Config.h"
#include "Kernel.h"
#include "Graphics.h"
#include "Game.h"
#include "Room.h"

DrovekGUI gui;
const char* StrTable[STR_COUNT];
CSprite* anim = nullptr;
CSprite* editor = nullptr;
CSprite* lfont = nullptr;
CSprite* minitile = nullptr;

extern uint32_t MediaRef[];

namespace {

unsigned char* strblock = nullptr;  // the unpacked strings, kept for the run

void InitGraphics() {
    Screen.hires = 0;  // always 800 x 600
    if (!Screen.Init(1, 4, 4, 15)) {
        theApp.state = ST_SCRNERR;
        return;
    }
    theApp.HandleProgBar(true, true);
    // anim comes before minitile, whose callbacks read anim's size and surface.
    anim = Screen.LoadSprite(0, nullptr, Spr_Debugtile);
    editor = Screen.LoadSprite(1, nullptr, nullptr);
    lfont = Screen.LoadSprite(2, nullptr, nullptr);
    // Sheet 0 is unpacked once: minitile copies anim's surface, unless anim failed.
    minitile = anim ? Screen.LoadSprite(MEDIA_NONE, Spr_MinitileSize, Spr_Minitile)
                    : Screen.LoadSprite(0, nullptr, Spr_Minitile);
    Screen.font = editor;
}

void InitLogic() {
    theApp.docbase = 95;
    cfg.New();
    room.New();
    if (!game.GetLevNames()) theApp.state = ST_FILEERR;
    MakeGridTile();
    gui.screen = SCR_TITLE;
}

}  // namespace

const char* Str(unsigned i) {
    return i < STR_COUNT && StrTable[i] ? StrTable[i] : "";
}

// Entry i is the text after the i-th zero byte: the bytes A, 0, 0, B, 0 give "A" for entry 0, null
// for entry 1 and "B" for entry 2. Str turns the null back into "".
void BuildStrTable(const char* block, unsigned size) {
    for (auto& s : StrTable) s = nullptr;
    if (!block) return;
    StrTable[0] = block;
    const char* end = block + size;
    const char* p = block;
    for (int i = 1; i < STR_COUNT; ++i) {
        while (p < end && *p) ++p;
        if (p >= end) return;  // the block ran out: the rest stay empty
        ++p;
        StrTable[i] = p < end && *p ? p : nullptr;
    }
}

void CVelmarApp::InitStrTable() {
    delete[] strblock;
    strblock = nullptr;
    // Clears the table now, so the failure returns below leave no entry pointing into the freed
    // block.
    BuildStrTable(nullptr, 0);
    if (!lib || std::fseek(lib, MediaRef[0], SEEK_SET) != 0) {
        state = ST_FILEERR;
        return;
    }
    strblock = pack.ExpandToRam(lib);
    // A block unpacked despite a read error may be incomplete, so it is dropped too.
    if (!strblock || std::ferror(lib)) {
        delete[] strblock;
        strblock = nullptr;
        state = ST_FILEERR;
        return;
    }
    BuildStrTable(reinterpret_cast<const char*>(strblock), pack.Length());
}

void CVelmarApp::HandleInit() {
    num_levels = 108;
    progsteps = 20;
    DebugMessage("Config");
    GetRegInfo(".MLV", 13, nullptr, nullptr);
    if (state != ST_STARTUP) return;
    DebugMessage("String table");
    InitStrTable();
    DebugMessage("Graphics");
    InitGraphics();
    DebugMessage("Logic");
    InitLogic();
    DebugMessage("Audio");
    Audio.Init(33, 19, 62, 14);
    Audio.Music(1, 0);
    ChangeDirectory(basedir, false);
    // An error state set by an earlier step is kept, although the later steps still ran.
    if (state == ST_STARTUP) state = ST_TITLE;
    Screen.redraw = 1;
}

void CVelmarApp::HandleExit() {
    gui.names.Delete();
    BuildStrTable(nullptr, 0);
    delete[] strblock;
    strblock = nullptr;
}
