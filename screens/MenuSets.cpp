// Title menu pages 5 and 6: the list of level sets. Position 0 of the list
// is always the built-in set; the level-set files of the data folder follow
// in gui's name list under their own names (shown title-cased).
#include <cstdio>
#include <cstring>
#include "Audio.h"
#include "Drovek.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Menu.h"

namespace {

constexpr int ITEM_Y = 407, ROW = 20, MORE_Y = 567;
constexpr unsigned BUILTIN_NAME = 623;
constexpr uint32_t MORE_ITEM = SETS_PER_PAGE;

uint32_t Entries() { return 1 + ListSize(gui.names); }

void DrawSets(const MenuState& m)
{
    Screen.PutTextBox(5, 380, 205, 0x11, Str(96));
    const uint32_t total = Entries();
    for (uint32_t k = 0; k < SETS_PER_PAGE; k++) {
        uint32_t i = m.page * SETS_PER_PAGE + k;
        if (i >= total) break;
        char shown[256];
        if (i == 0) snprintf(shown, sizeof shown, "%s", Str(BUILTIN_NAME));
        else TitleCase(ListNode(gui.names, i - 1)->name, shown, sizeof shown, true);
        MenuText(ITEM_Y + ROW * (int)k, shown);
    }
    if (total > SETS_PER_PAGE - 1) MenuText(MORE_Y, "More...");
}

// Loads the chosen set's names; entry i of the list (0 the built-in set).
void OpenSet(MenuState& m, uint32_t i)
{
    if (i == 0) cfg.slot = 0;
    else {
        CFileList* node = ListNode(gui.names, i - 1);
        if (!node) return;  // no such entry on this list page
        strncpy(cfg.setfile, node->name, sizeof cfg.setfile - 1);
        cfg.setfile[sizeof cfg.setfile - 1] = 0;
        cfg.slot = SLOT_OPENING;
    }
    if (!game.GetLevNames()) {
        Audio.Sound(2);
        if (i == 0) {  // the built-in set stays listed; back to the main page
            gui.screen = PG_MAIN;
            m.pos = 0;
            return;
        }
        gui.names.Remove(ListNode(gui.names, i - 1));
        m.max--;
        if (m.pos > 0) m.pos--;
        return;
    }
    cfg.EnterFolder(false);
    gui.screen = SCR_SELECT;
    m.pos = 0;
    Screen.redraw = 1;
}

}  // namespace

void BuildSetList(MenuState& m, unsigned draw)
{
    m.max = m.pos = m.page = 0;
    gui.names.Delete();
    if (EnterDataFolder()) {
        for (bool more = theApp.FindFile(); more; more = theApp.FindNext()) {
            const char* name = theApp.findname;
            // A name the set-file field cannot hold could never be opened.
            if ((theApp.findattr & 0x10) || !IsSetFileName(name) || strlen(name) >= sizeof cfg.setfile) continue;
            gui.names.Insert(name);
        }
    }
    gui.screen = PG_SETS;
    SetsPage(m, draw);
}

void SetsPage(MenuState& m, unsigned draw)
{
    const uint32_t total = Entries();
    m.max = total;
    if (m.page * SETS_PER_PAGE >= total) m.page = 0;
    if (m.pos > MORE_ITEM) m.pos = MORE_ITEM;
    if (draw) {
        DrawSets(m);
        return;
    }
    if (total == 1 || Activated(false)) {
        if (m.pos == MORE_ITEM) {
            m.page++;
            if (m.page * SETS_PER_PAGE >= total) m.page = 0;
        } else {
            uint32_t i = m.page * SETS_PER_PAGE + m.pos;
            if (i < total) OpenSet(m, i);
        }
    }
    if (gui.screen == PG_SETS && KeyDown(MK_ESCAPE)) {
        gui.screen = PG_MAIN;
        m.pos = 0;
    }
}
