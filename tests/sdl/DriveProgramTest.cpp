// The whole program on the virtual display, driven with real key presses
// (xdotool) and watched through captures of its window (import): a damaged
// data library and quit requests from the core menu's pages.
#include <gtest/gtest.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "Library.h"
#include "TempDir.h"

namespace {

const std::string program = std::string(BUILD_DIR) + "/drovek-sdl";
const std::string real_library = std::string(BUILD_DIR) + "/Data/Drovek.dat";

// Output of a shell command.
std::string Output(const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    return out;
}

struct Capture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    bool White(int x, int y) const {
        const unsigned char* p = &rgb[(size_t(y) * w + x) * 3];
        return p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
    bool Black(int x, int y) const {
        const unsigned char* p = &rgb[(size_t(y) * w + x) * 3];
        return p[0] < 30 && p[1] < 30 && p[2] < 30;
    }
    // White pixels in the rectangle.
    int WhiteIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += White(x, y);
        return n;
    }
};

// The program, started in the working folder on the display of the tests.
class Running {
public:
    Running() {
        pid = fork();
        if (pid == 0) {
            if (!freopen("stdout.txt", "w", stdout)) _exit(127);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Its window, once it is mapped.
        for (int i = 0; i < 100 && window.empty(); ++i) {
            usleep(100000);
            std::string ids = Output("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null");
            window = ids.substr(0, ids.find('\n'));
        }
    }
    ~Running() {
        if (!Ended()) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
    bool HasWindow() const { return !window.empty(); }
    // Real key presses into the program's window (xdotool key names).
    void Keys(const std::string& names) {
        std::system(("xdotool windowraise " + window + " windowfocus --sync " + window +
                     " 2>/dev/null; xdotool key --delay 120 " + names + " 2>/dev/null").c_str());
        usleep(400000);
    }
    void Type(const std::string& text) {
        std::system(("xdotool windowfocus --sync " + window + " 2>/dev/null; xdotool type --delay 120 " + text +
                     " 2>/dev/null").c_str());
        usleep(400000);
    }
    bool Shot(Capture& c) {
        std::system(("import -window " + window + " -depth 8 shot.ppm 2>/dev/null").c_str());
        std::string s = ReadWholeFile("shot.ppm");
        int maxval = 0, used = 0;
        if (std::sscanf(s.c_str(), "P6 %d %d %d%n", &c.w, &c.h, &maxval, &used) != 3) return false;
        size_t n = size_t(c.w) * c.h * 3;
        if (s.size() < size_t(used) + 1 + n) return false;
        c.rgb.assign(s.begin() + used + 1, s.begin() + used + 1 + n);
        return true;
    }
    bool Ended() {
        if (!ended && waitpid(pid, &status, WNOHANG) == pid) ended = true;
        return ended;
    }
    // Waits up to ms for the end; true when it came.
    bool WaitEnd(int ms) {
        for (int t = 0; t < ms && !Ended(); t += 50) usleep(50000);
        return Ended();
    }
    void Terminate() { kill(pid, SIGTERM); }  // what SDL turns into a quit request
    pid_t pid = -1;
    int status = 0;
    std::string window;

private:
    bool ended = false;
};

// The built library with bytes of a fixed scramble written at the offsets.
void DamagedLibrary(const std::vector<long>& offsets) {
    std::string lib = ReadWholeFile(real_library);
    uint32_t x = 12345;
    for (long at : offsets)
        for (long k = 0; k < 2048 && at + k < long(lib.size()); ++k) {
            x = x * 1664525u + 1013904223u;
            lib[size_t(at + k)] = char(x >> 24);
        }
    mkdir("Data", 0750);
    WriteWholeFile("Data/Drovek.dat", lib);
}

// Offset of an item of the built library.
long ItemAt(unsigned index) {
    return long(MediaRefPrepared() ? MediaRef[index] : UnscrambleMediaEntry(index, MediaRef[index]));
}

void RealLibrary() {
    mkdir("Data", 0750);
    ASSERT_EQ(symlink(real_library.c_str(), "Data/Drovek.dat"), 0);
}

// A new player named on the player list that a fresh folder opens with.
void NewPlayer(Running& p) {
    usleep(800000);
    p.Type("tester");
    p.Keys("Return");
}

const char LIBRARY_MESSAGE[] =
    "[FileErr] Error reading library file.\r\nThe data file seems to be corrupted or missing.\r\n"
    "You should download and reinstall the game.";

}  // namespace

// The copy of the report: 2 KB damaged at 400,000 (inside the tile sheet)
// and at 1,200,000. Start-up stops with the library message, shown in the
// window until a key is pressed; the program ends by itself, never by a signal.
TEST(DriveProgram, DamagedLibraryIsToldOnScreen) {
    TempDir dir;
    DamagedLibrary({400000, 1200000});
    Running p;
    ASSERT_TRUE(p.HasWindow());
    // Start-up reads the library first (slowly in a sanitizer build).
    Capture c;
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(p.Shot(c));
        if (c.WhiteIn(100, 250, 700, 340) > 500) break;
        usleep(250000);
    }
    ASSERT_EQ(c.w, 800);
    EXPECT_FALSE(p.Ended()) << "the message must wait for the player";
    // Three centred lines on black: text in the middle band, nothing above it.
    EXPECT_GT(c.WhiteIn(100, 250, 700, 340), 500);
    EXPECT_EQ(c.WhiteIn(0, 0, 800, 200), 0);
    EXPECT_TRUE(c.Black(5, 5));
    p.Keys("space");
    ASSERT_TRUE(p.WaitEnd(5000));
    ASSERT_TRUE(WIFEXITED(p.status)) << "ended by signal " << WTERMSIG(p.status);
    EXPECT_EQ(WEXITSTATUS(p.status), 1);
    EXPECT_NE(ReadWholeFile("stdout.txt").find(LIBRARY_MESSAGE), std::string::npos);
}

// Damage the program can live with (a play picture and the editor's help
// document): the steps of the report, Editor and its help pages, run on,
// and the window's close request still ends the program normally.
TEST(DriveProgram, DamagedItemsKeepTheGameRunning) {
    TempDir dir;
    // Inside picture 14, and the editor's help documents (2 and 3).
    DamagedLibrary({1200000, ItemAt(MEDIA_DOCS + 2) + 200});
    Running p;
    ASSERT_TRUE(p.HasWindow());
    NewPlayer(p);
    Capture title;
    ASSERT_TRUE(p.Shot(title));
    p.Keys("Down Down Down Down Return");  // Editor
    Capture edit;
    ASSERT_TRUE(p.Shot(edit));
    EXPECT_NE(edit.rgb, title.rgb);
    p.Keys("F1");  // a damaged document: the page closes at once
    p.Keys("F2 Next Next End Escape");
    p.Keys("F1 Escape F2 Escape");
    ASSERT_FALSE(p.Ended()) << "status " << p.status;
    Capture back;
    ASSERT_TRUE(p.Shot(back));
    EXPECT_FALSE(back.Black(400, 300) && back.Black(700, 100)) << "the editor is shown again";
    p.Terminate();
    ASSERT_TRUE(p.WaitEnd(5000));
    ASSERT_TRUE(WIFEXITED(p.status)) << "ended by signal " << WTERMSIG(p.status);
    EXPECT_EQ(WEXITSTATUS(p.status), 0) << ReadWholeFile("Data/Error.txt");
}

// A quit request while a help document or the options page is open ends the
// program at once with a normal exit.
TEST(DriveProgram, QuitFromHelpAndOptionsPages) {
    for (const char* open : {"F1 Return", "F3"}) {
        TempDir dir;
        RealLibrary();
        Running p;
        ASSERT_TRUE(p.HasWindow());
        NewPlayer(p);
        Capture before, page;
        ASSERT_TRUE(p.Shot(before));
        p.Keys(open);
        usleep(300000);
        ASSERT_TRUE(p.Shot(page));
        EXPECT_NE(page.rgb, before.rgb) << open << ": the page is open";
        p.Terminate();
        ASSERT_TRUE(p.WaitEnd(3000)) << open;
        ASSERT_TRUE(WIFEXITED(p.status)) << open;
        EXPECT_EQ(WEXITSTATUS(p.status), 0) << open;
        const std::string log = ReadWholeFile("Data/Error.txt"), last = "[Exiting] Normal exit\r\n";
        EXPECT_EQ(log.size() >= last.size() ? log.substr(log.size() - last.size()) : log, last) << open;
    }
}

// The window carries the program's name, as the Windows program's does.
TEST(DriveProgram, WindowIsTitledMirelode) {
    TempDir dir;
    RealLibrary();
    Running p;
    ASSERT_TRUE(p.HasWindow());
    EXPECT_EQ(Output("xdotool getwindowname " + p.window), "Mirelode\n");
    p.Terminate();
    EXPECT_TRUE(p.WaitEnd(3000));
}
