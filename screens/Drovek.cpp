#include "Drovek.h"
#include "Audio.h"
#include "Compress.h"
#include "Config.h"
#include "DrovekRoom.h"
#include "Kernel.h"
#include "KernelScreen.h"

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
    ScrSetHiRes(false);  // always 800 x 600
    if (!ScrInit()) {
        theApp.state = ST_SCRNERR;
        return;
    }
    theApp.HandleProgBar(true, true);
    anim = ScrLoadSheet(0, Spr_Debugtile);
    editor = ScrLoadSheet(1, nullptr);
    lfont = ScrLoadSheet(2, nullptr);
    minitile = ScrLoadSheet(0, Spr_Minitile);
    ScrSetFont(editor);
}

void InitLogic() {
    theApp.docbase = 95;
    cfg.New();
    ResetRoom();
    if (!game.GetLevNames()) theApp.state = ST_FILEERR;
    DeriveGridTile();
    gui.screen = SCR_TITLE;
}

}  // namespace

const char* Str(unsigned i) {
    return i < STR_COUNT && StrTable[i] ? StrTable[i] : "";
}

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
    BuildStrTable(nullptr, 0);
    if (!lib || std::fseek(lib, MediaRef[0], SEEK_SET) != 0) {
        state = ST_FILEERR;
        return;
    }
    strblock = pack.ExpandToRam(lib);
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
    if (state == ST_STARTUP) state = ST_TITLE;
    ScrSetRedraw();
}

void CVelmarApp::HandleExit() {
    gui.names.Delete();
    BuildStrTable(nullptr, 0);
    delete[] strblock;
    strblock = nullptr;
}
