// Helpers shared by the title menu's pages.
#include <cstring>
#include <strings.h>
#include "Drovek.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Menu.h"

namespace {

// Gives the menu pages their name and list helpers, key tests on the shared key table, and centred
// text in one column with item rows 20 apart.
constexpr int COLUMN_LEFT = 5, COLUMN_RIGHT = 205, TITLE_Y = 380, ITEM_Y = 407, ROW = 20;
constexpr unsigned SMALL_CENTRED = 0x11;

}  // namespace

void TitleCase(const char* name, char* out, unsigned size, bool cut)
{
    if (!size) return;
    unsigned n = 0;
    for (; name[n] && n + 1 < size; n++) {
        char c = name[n];
        if (cut && c == '.') break;
        // Looks back into name, not out. With cut set, BIG CAVE.MLS becomes Big Cave.
        if (c >= 'A' && c <= 'Z' && n > 0 && name[n - 1] != ' ') c = (char)(c + 32);
        out[n] = c;
    }
    out[n] = 0;
}

bool IsSetFileName(const char* name)
{
    if ((unsigned char)name[0] <= ' ' || !name[1]) return false;
    // The first dot from the second character on decides: .x.mls passes, a.b.mls does not.
    const char* dot = strchr(name + 1, '.');
    return dot && strcasecmp(dot, ".mls") == 0;
}

unsigned ListSize(const CFileList& list)
{
    // The head is a node itself, so its empty name, not a null pointer, marks an empty list.
    if (!list.name[0]) return 0;
    unsigned n = 0;
    for (const CFileList* p = &list; p; p = p->next) n++;
    return n;
}

CFileList* ListNode(CFileList& list, unsigned i)
{
    if (!list.name[0]) return nullptr;
    CFileList* p = &list;
    while (p && i--) p = p->next;
    return p;
}

// The bound on keydown's size makes a key past the table read as not set.
bool KeyDown(uint32_t key) { return key < sizeof theApp.keydown && theApp.keys[key]; }

bool Activated(bool arrows)
{
    return KeyDown(MK_RETURN) || KeyDown(MK_SPACE) || (arrows && (KeyDown(MK_RIGHT) || KeyDown(MK_LEFT)));
}

void MenuText(int y, const char* text) { Screen.PutTextBox(COLUMN_LEFT, y, COLUMN_RIGHT, SMALL_CENTRED, text); }

void MenuItems(unsigned title, unsigned first, unsigned n)
{
    Screen.PutTextBox(COLUMN_LEFT, TITLE_Y, COLUMN_RIGHT, SMALL_CENTRED, Str(title));
    for (unsigned i = 0; i < n; i++) MenuText(ITEM_Y + ROW * (int)i, Str(first + i));
}
