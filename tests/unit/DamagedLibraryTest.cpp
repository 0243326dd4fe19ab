// The whole program, headless, on copies of the built data library with one
// item damaged at a time: it must tour every screen without a fault (the
// sanitizer build catches what a plain run would not), and stop with the
// library message only when an item it cannot do without is bad.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "Audio.h"
#include "Config.h"
#include "CoreMenu.h"
#include "Drovek.h"
#include "FakePlatform.h"
#include "Graphics.h"
#include "Library.h"
#include "Menu.h"
#include "RealLibrary.h"
#include "RecordingScreen.h"
#include "Room.h"
#include "TempDir.h"

namespace {

// Draws into memory without keeping a record of every blit.
class QuietScreen : public RecordingScreen {
public:
    void Blit(GfxSurface*, const GfxRect&, GfxSurface*, int16_t, int16_t) override {}
};

// Opens, takes every sound and track it is given and checks nothing itself:
// whatever reaches it has passed the program's own checks.
class AcceptingAudio : public CAudioBackend {
public:
    bool Open(int, int, int) override { return true; }
    void Close() override {}
    bool PlaySound(unsigned, const unsigned char* data, unsigned length) override {
        return data && length >= 12 && std::memcmp(data, "RIFF", 4) == 0;
    }
    void HaltSounds() override {}
    bool LoadMusic(const char* path) override {
        std::string m = ReadWholeFile(path);
        return m.size() >= 14 && m.compare(0, 4, "MThd") == 0;
    }
    bool PlayMusic() override { return true; }
    void HaltMusic() override {}
    bool MusicPlaying() override { return false; }
    void SetMusicVolume(int) override {}
    const char* Error() override { return "test mixer"; }
};

// SDL key numbers the tour presses.
enum : uint32_t {
    K_RETURN = 13, K_ESC = 27, K_UP = 273, K_DOWN = 274, K_RIGHT = 275, K_HOME = 278, K_END = 279,
    K_PGUP = 280, K_PGDN = 281, K_F1 = 282, K_F2 = 283, K_F9 = 290, K_F10 = 291, K_LCTRL = 306,
};

struct Tour {
    std::vector<PlatformEvent> events;
    void Wait(int passes) { events.insert(events.end(), passes, PlatformEvent{}); }
    // Waits until the title menu's main page is back, leaving whatever is open.
    void Title() {
        PlatformEvent e;
        e.x = CHECKPOINT;
        events.push_back(e);
    }
    static constexpr uint32_t CHECKPOINT = 1;
    void Press(uint32_t k, int after = 3) {
        events.push_back(Key(true, k));
        events.push_back(Key(false, k));
        Wait(after);
    }
    void Ctrl(uint32_t k) {
        events.push_back(Key(true, K_LCTRL));
        Press(k, 0);
        events.push_back(Key(false, K_LCTRL));
        Wait(3);
    }
    // Main-menu item i of the title menu.
    void Menu(int i) {
        Press(K_HOME);
        for (int k = 0; k < i; ++k) Press(K_DOWN, 1);
        Press(K_RETURN, 8);
    }
    // A core-menu page turned through and closed.
    void Pages() {
        for (uint32_t k : {uint32_t(K_PGDN), uint32_t(K_PGDN), uint32_t(K_DOWN), uint32_t(K_END), uint32_t(K_PGUP), uint32_t(K_HOME)}) Press(k, 6);
        Press(K_ESC, 6);
    }
};

// New player, every help document, options, log, level map and a level,
// the demo, the editor with its pages, runs and file selector, the player list.
Tour EveryScreen() {
    Tour t;
    t.Wait(12);  // the player list ignores its first calls
    for (char c : std::string("tester")) t.Press(uint32_t(c), 1);
    t.Press(K_RETURN, 8);
    t.Menu(5);  // help
    for (int doc = 0; doc < 5; ++doc) {
        t.Press(K_HOME);
        for (int k = 0; k < doc; ++k) t.Press(K_DOWN, 1);
        t.Press(K_RETURN, 4);
        t.Pages();
    }
    t.Ctrl('x');  // the level names document
    t.Pages();
    t.Press(K_ESC, 4);
    t.Title();
    t.Menu(2);  // options page
    t.Press(K_RETURN, 4);
    t.Press(K_ESC, 4);
    t.Press(K_F9, 4);  // log viewer
    t.Pages();
    t.Menu(0);  // level sets: the built-in one at once, then the map
    t.Wait(20);
    t.Press(K_F1, 4);
    t.Pages();
    t.Press(K_RETURN, 60);  // play the first level for a while
    t.Press(K_RIGHT, 20);
    t.Title();
    t.Menu(1);  // attract demo
    t.Wait(200);
    t.Title();
    t.Menu(4);  // editor
    t.Press(K_F1, 4);
    t.Pages();
    t.Press(K_F2, 4);
    t.Pages();
    for (uint32_t k : {uint32_t('o'), uint32_t(K_DOWN), uint32_t('c'), uint32_t('z'), uint32_t('z'), uint32_t('c'), uint32_t('g'), uint32_t('t'), uint32_t('r')}) t.Press(k, 4);
    t.Press(K_ESC, 6);  // to the file selector
    t.Press(K_F1, 4);
    t.Pages();
    t.Press(K_DOWN, 4);
    t.Press(K_ESC, 6);  // back to the editor
    t.Press('f', 6);
    t.Press(K_F10, 10);  // the title menu
    t.Title();
    t.Menu(3);  // the player list
    t.Wait(6);
    t.Press(K_ESC, 6);
    t.events.push_back(Quit());
    return t;
}

// One step back toward the title menu's main page; false once it is there.
bool LeaveTowardTitle(std::deque<PlatformEvent>& queue) {
    // In the file selector: F10, 'Y' for its question, Esc for a name dialog.
    static const uint32_t order[3] = {K_F10, 'y', K_ESC};
    static unsigned turn = 0;
    uint32_t k;
    if (theApp.state == ST_RUNNING) k = K_F10;  // leaves a level
    else if (theApp.coremode != 0) k = K_ESC;
    else if (gui.screen == SCR_FILE) k = order[turn++ % 3];
    else if (gui.screen != SCR_TITLE) k = K_ESC;
    else return false;
    queue.push_back(Key(true, k));
    queue.push_back(Key(false, k));
    return true;
}

struct Item {
    unsigned index;
    long at, size;
};

// Every item of the real library with its extent (up to the next item).
std::vector<Item> Items(long fileSize) {
    // Read from the compiled table: earlier tests may have left MediaRef in any state.
    uint32_t table[MEDIA_COUNT];
    std::memcpy(table, CompiledMediaRef(), sizeof table);
    UnscrambleMediaRef(table);
    std::vector<Item> items;
    for (unsigned i = 0; i < MEDIA_END; ++i)
        if (table[i] && !(table[i] & MEDIA_SECOND)) items.push_back({i, long(table[i]), 0});
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
    for (size_t k = 0; k < items.size(); ++k)
        items[k].size = (k + 1 < items.size() ? items[k + 1].at : fileSize) - items[k].at;
    // Document 7 and the level names share one block: keep it once.
    items.erase(std::unique(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.at == b.at; }),
                items.end());
    return items;
}

// Bytes that no generator of the library makes: a fixed scramble.
void Damage(std::string& lib, long at, long n, unsigned seed) {
    uint32_t x = 0x9E3779B9u ^ seed;
    for (long k = 0; k < n && at + k < long(lib.size()); ++k) {
        x = x * 1664525u + 1013904223u;
        lib[size_t(at + k)] = char(x >> 24);
    }
}

// Items the program cannot start without: the string table, the sheets, the names.
bool Vital(unsigned index) {
    return index == MEDIA_STRINGS || (index >= MEDIA_SHEETS && index < MEDIA_PICTURES) ||
           index == MEDIA_LEVELNAMES;
}

class DamagedLibrary : public ::testing::Test {
protected:
    QuietScreen screen;
    AcceptingAudio mixer;
    ScreenBackend* savedBackend = nullptr;
    struct Pass {
        uint32_t screen, coremode, state;
    };
    std::vector<Pass> seen;  // every pass of the last run
    template <class F> bool Seen(F f) const { return std::any_of(seen.begin(), seen.end(), f); }

    void SetUp() override {
        savedBackend = Screen.backend;
        Screen.backend = &screen;
        Audio.SetBackend(&mixer);
    }
    void TearDown() override {
        if (Screen.video) screen.FreeSurface(Screen.video);
        Screen.video = nullptr;
        Screen.backend = savedBackend;
        Audio.SetBackend(nullptr);
        ForgetSounds();
        // The sheets went with the screen at shutdown.
        anim = editor = lfont = minitile = nullptr;
        Screen.font = nullptr;
        theApp.docbase = 0;
        gui.screen = SCR_TITLE;
        gui.button = gui.mask = 0;
        ForgetPlayer();
        ResetApp(ST_TITLE);
    }
    // No player, hall of fame or menu position, as when the program starts:
    // with a player left current the title menu skips the player list.
    static void ForgetPlayer() {
        if (cfg.setstream) fclose(cfg.setstream);
        cfg = CConfig();
        game = CGameInfo();
        Menu() = MenuState();
    }
    // MediaRef as the build compiled it, in the form the program's start
    // leaves it: it unscrambles the table only on its first start in a run.
    static void UseCompiledMediaRef() {
        if (MediaRefPrepared()) UsePreparedMediaRef();
        else std::memcpy(MediaRef, CompiledMediaRef(), MEDIA_COUNT * sizeof MediaRef[0]);
    }
    static void ForgetSounds() {
        for (unsigned n = 0; n < MAX_SOUNDS; ++n) {
            delete[] Audio.soundcache[n];
            Audio.soundcache[n] = nullptr;
            Audio.soundlen[n] = 0;
        }
    }
    // Runs the program on lib in a fresh folder; the state it ended in.
    uint32_t RunOn(const std::string& lib) {
        TempDir dir;
        PlatformScope scope;
        mkdir("Data", 0750);
        WriteWholeFile("Data/Drovek.dat", lib);
        // A verbose log, so that the log viewer has a page to show.
        WriteWholeFile("Data/Drovek.ini", std::string(AppName) + "\nVerbose:1\n");
        ResetApp(ST_STARTUP);
        UseCompiledMediaRef();
        ForgetPlayer();
        ForgetSounds();
        Screen.Restore();
        Screen.nextslot = 0;
        Tour tour = EveryScreen();
        seen.clear();
        size_t next = 0;
        int pause = 0;
        scope.fake.onPoll = [&](int) {
            if (scope.fake.polls > 30000) {  // lost: end the run
                scope.fake.queue.push_back(Quit());
                return;
            }
            if (pause > 0) {
                --pause;
                return;
            }
            if (next < tour.events.size() && tour.events[next].type == EV_NONE &&
                tour.events[next].x == Tour::CHECKPOINT) {
                if (!LeaveTowardTitle(scope.fake.queue)) ++next;
                else pause = 6;
                return;
            }
            seen.push_back({gui.screen, theApp.coremode, theApp.state});
            if (next < tour.events.size()) scope.fake.queue.push_back(tour.events[next++]);
        };
        theApp.InitInstance();
        // Every sound and track once, as the sound test and the menus would.
        if (theApp.state == ST_TITLE)
            for (unsigned n = 0; n < Audio.soundcount; ++n) Audio.Sound(n);
        theApp.Run();
        if (Screen.video) screen.FreeSurface(Screen.video);
        Screen.video = nullptr;
        return theApp.state;
    }
};

}  // namespace

TEST_F(DamagedLibrary, IntactLibraryToursEveryScreenAndQuits) {
    std::string lib = ReadWholeFile(RealLibraryPath());
    ASSERT_FALSE(lib.empty());
    EXPECT_EQ(RunOn(lib), uint32_t(ST_EXITING));
    // Every page was reached: documents 1 to 5 and 7, the options page and the
    // log from the title menu, the level map and a level, the demo, the editor
    // with its help, the file selector.
    for (uint32_t mode : {1u, 2u, 3u, 4u, 5u, 7u, CM_OPTIONS, CM_LOG})
        EXPECT_TRUE(Seen([&](const Pass& p) { return p.coremode == mode; })) << "core-menu mode " << mode;
    EXPECT_TRUE(Seen([](const Pass& p) { return p.screen == SCR_SELECT && p.state == ST_RUNNING; }));
    EXPECT_TRUE(Seen([](const Pass& p) { return p.screen == SCR_TITLE && p.state == ST_RUNNING; }));
    EXPECT_TRUE(Seen([](const Pass& p) { return p.screen == SCR_EDIT && p.coremode == 2; }));
    EXPECT_TRUE(Seen([](const Pass& p) { return p.screen == SCR_FILE; }));
}

// Items of one kind are read each on its own, so a kind is damaged all at
// once; the items the program cannot do without are damaged one by one.
TEST_F(DamagedLibrary, EveryItemDamagedKindByKind) {
    const std::string real = ReadWholeFile(RealLibraryPath());
    ASSERT_FALSE(real.empty());
    const std::vector<Item> items = Items(long(real.size()));
    const struct { const char* kind; unsigned from, to; } kinds[] = {
        {"strings", 0, 1}, {"tiles", 1, 2}, {"interface", 2, 3}, {"big font", 3, 4},
        {"pictures", 4, 19}, {"music", 19, 33}, {"sounds", 33, 95}, {"documents", 96, 102},
        {"level names", 102, 103}, {"document 8", 103, 104}, {"levels", 108, 216},
    };
    for (const auto& k : kinds) {
        // Their heads (sizes, checksums, markers), then the middle of their bodies.
        for (int where = 0; where < 2; ++where) {
            std::string lib = real;
            for (const Item& item : items) {
                if (item.index < k.from || item.index >= k.to) continue;
                long n = std::min(2048L, std::max(8L, item.size / 4));
                long at = where == 0 ? item.at : item.at + item.size / 2 - n / 2;
                Damage(lib, at, n, item.index * 2 + unsigned(where));
            }
            const uint32_t want = Vital(k.from) ? ST_FILEERR : ST_EXITING;
            EXPECT_EQ(RunOn(lib), want) << k.kind << (where ? " body" : " head");
        }
    }
}
