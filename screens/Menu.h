#pragma once
// The title menu's pages (screen ids 0 to 10) and the snow: shared state
// and helpers of the Menu*.cpp files.
#include <cstdint>
#include "Config.h"
#include "FileList.h"

// Key codes the title menu reads.
constexpr uint32_t MK_BACKSPACE = 8, MK_RETURN = 13, MK_ESCAPE = 27, MK_SPACE = 32, MK_DELETE = 127;
constexpr uint32_t MK_UP = 273, MK_DOWN = 274, MK_RIGHT = 275, MK_LEFT = 276, MK_HOME = 278, MK_END = 279;
constexpr uint32_t MK_PGUP = 280, MK_PGDN = 281, MK_F1 = 282, MK_LSHIFT = 304, MK_LCTRL = 306;

// Pages of the title menu (the screen id).
enum MenuPage : uint32_t {
    PG_MAIN = 0, PG_OPTIONS = 1, PG_COLOUR = 2, PG_HELP = 3, PG_SOUND = 4, PG_SETSCAN = 5,
    PG_SETS = 6, PG_PLAYERSCAN = 7, PG_PLAYERS = 8, PG_NEWPLAYER = 9, PG_DELETE = 10,
};

// Idle calls before the attract demo starts.
constexpr uint32_t IDLE_CALLS = 1501;
// Sounds of the sound test.
constexpr uint32_t TEST_SOUNDS = 61;
// Entries of one list page of the level-set list; "More..." sits below them.
constexpr uint32_t SETS_PER_PAGE = 8;
// Player entries the player list offers.
constexpr uint32_t PLAYER_ROWS = 8;

// The menu's statics, kept while other screens run.
struct MenuState {
    uint32_t max = 0;     // items of the current page
    uint32_t pos = 0;     // selected item
    uint32_t count = 0;   // idle counter
    uint32_t first = 1;   // 1 until the main page has been shown
    uint32_t j = 0;       // sound number, typed length, or the demo's load result
    uint32_t page = 0;    // list page of the level-set list
    uint32_t wait = 0;    // logic calls of the player list so far, up to 5
    char victim[PLAYER_NAME_SIZE] = {};  // the player page 10 asks to delete
};

// The one menu state.
MenuState& Menu();

// String index of the day's greeting, 0 on a day without one.
unsigned Greeting(uint32_t day, uint32_t month);
// True on the days it snows on the title menu and the level map.
bool SnowDay(uint32_t day, uint32_t month);
// Copy of a name for showing: every upper-case letter that neither begins the
// name nor follows a space becomes lower case; cut at the first '.' when cut.
void TitleCase(const char* name, char* out, unsigned size, bool cut);
// True for a level-set file's name: at least two characters, the first above a
// space, and the extension after the first '.' (from the second character
// on) ".mls" in any letter case.
bool IsSetFileName(const char* name);

// Number of names in a list (0 for an empty head).
unsigned ListSize(const CFileList& list);
// Node i of a list, or null.
CFileList* ListNode(CFileList& list, unsigned i);

// True when the key's entry is set.
bool KeyDown(uint32_t key);
// True when one of Right, Left, Return or Space is set (arrows only when wanted).
bool Activated(bool arrows);
// Centred small text in the menu's column.
void MenuText(int y, const char* text);
// Title and items first..first+n-1, centred.
void MenuItems(unsigned title, unsigned first, unsigned n);

// The pages' own work (logic call: act; draw call: draw).
void MainPage(MenuState& m, unsigned draw);
void OptionsPage(MenuState& m, unsigned draw);
void ColourPage(MenuState& m, unsigned draw);
void HelpPage(MenuState& m, unsigned draw);
void SoundPage(MenuState& m, unsigned draw);
void BuildSetList(MenuState& m, unsigned draw);
void SetsPage(MenuState& m, unsigned draw);
void BuildPlayerList(MenuState& m, unsigned draw);
void PlayersPage(MenuState& m, unsigned draw);
void NewPlayerPage(MenuState& m, unsigned draw);
void DeletePage(MenuState& m, unsigned draw);
// Starts the attract demo from the title menu; true when it runs.
bool StartMenuDemo(MenuState& m);
// Opens the command line's level file in the editor; true when it did.
bool OpenCommandLine();
