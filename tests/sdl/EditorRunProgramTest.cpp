// The whole program under the virtual display, driven by real key presses:
// a new player draws a level in the editor, test-plays it without ever
// saving it, wins, and is back in the editor with the run kept.
#include <gtest/gtest.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "Compress.h"
#include "Kernel.h"
#include "TempDir.h"

namespace {

const std::string program = std::string(BUILD_DIR) + "/drovek-sdl";
const std::string library = std::string(BUILD_DIR) + "/Data/Drovek.dat";

struct Capture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    // True when the rectangle holds the same pixels in both captures.
    bool SameAs(const Capture& o, int x0, int y0, int x1, int y1) const {
        if (w != o.w || h != o.h || x1 > w || y1 > h) return false;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                for (int c = 0; c < 3; c++)
                    if (rgb[((size_t)y * w + x) * 3 + c] != o.rgb[((size_t)y * w + x) * 3 + c]) return false;
        return true;
    }
};

bool Shell(const std::string& cmd) { return std::system(cmd.c_str()) == 0; }

class Driven {
public:
    pid_t pid = -1;
    std::string window;

    bool Start() {
        // Xlib and SDL_mixer keep a few allocations to the end of the process; they are not ours.
        WriteWholeFile("lsan.supp", "leak:libX11.so\nleak:libSDL_mixer-1.2.so.0\n");
        char cwd[4096];
        std::string lsan = std::string("suppressions=") + (getcwd(cwd, sizeof cwd) ? cwd : ".") + "/lsan.supp";
        if (const char* old = getenv("LSAN_OPTIONS")) lsan = std::string(old) + ":" + lsan;
        pid = fork();
        if (pid == 0) {
            if (!freopen("stdout.txt", "w", stdout)) _exit(127);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("LSAN_OPTIONS", lsan.c_str(), 1);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100 && window.empty(); i++) {
            usleep(100000);
            std::string cmd = "xdotool search --pid " + std::to_string(pid) + " > window.txt 2>/dev/null";
            if (Shell(cmd)) {
                window = ReadWholeFile("window.txt");
                window = window.substr(0, window.find('\n'));
            }
        }
        if (window.empty()) return false;
        usleep(500000);
        Shell("xdotool windowfocus --sync " + window + " 2>/dev/null");
        return true;
    }
    // Key presses, one after another, each given time to reach the program.
    void Keys(std::initializer_list<const char*> keys) {
        for (const char* k : keys) {
            Shell(std::string("xdotool key --delay 80 ") + k);
            usleep(150000);
        }
    }
    void Hold(const char* key, int ms) {
        Shell(std::string("xdotool keydown ") + key);
        usleep(ms * 1000);
        Shell(std::string("xdotool keyup ") + key);
    }
    bool Shot(Capture& c) {
        if (!Shell("import -window " + window + " -depth 8 shot.ppm 2>/dev/null")) return false;
        std::string s = ReadWholeFile("shot.ppm");
        int maxval = 0, used = 0;
        if (std::sscanf(s.c_str(), "P6 %d %d %d%n", &c.w, &c.h, &maxval, &used) != 3) return false;
        size_t n = (size_t)c.w * c.h * 3;
        if (s.size() < (size_t)used + 1 + n) return false;
        c.rgb.assign(s.begin() + used + 1, s.begin() + used + 1 + n);
        return true;
    }
    void Stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 100; i++) {
            if (waitpid(pid, &status, WNOHANG) == pid) return;
            usleep(50000);
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ~Driven() { Stop(); }
};

uint32_t Le32(const std::string& s, size_t at) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data() + at);
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

TEST(ProgramEditor, AnUnsavedLevelsTestRunReturnsToTheEditor) {
    struct stat st;
    if (stat(library.c_str(), &st) != 0) GTEST_SKIP() << "no data library built";
    if (!getenv("DISPLAY") || !Shell("command -v xdotool >/dev/null && command -v import >/dev/null"))
        GTEST_SKIP() << "needs a display, xdotool and ImageMagick";
    TempDir dir;
    mkdir("Data", 0750);
    ASSERT_EQ(symlink(library.c_str(), "Data/Drovek.dat"), 0);
    Driven p;
    ASSERT_TRUE(p.Start()) << "no window";
    // A new player (the empty list asks for a name), then the editor.
    p.Keys({"a", "n", "n", "Return"});
    usleep(500000);
    p.Keys({"Down", "Down", "Down", "Down", "Return"});
    usleep(800000);
    // The palette's last row holds the players and exits: a player, then an exit right of it.
    p.Keys({"Tab", "Up", "space", "Tab", "space", "Right", "Tab", "Right", "Right", "space", "Tab", "space"});
    // Both quotas 0 on the info page, so the exit is open at once.
    p.Keys({"o", "Down", "Down", "0", "Down", "0", "Escape"});
    usleep(300000);
    Capture before, after;
    ASSERT_TRUE(p.Shot(before));
    p.Keys({"t"});
    usleep(1000000);
    p.Keys({"space"});               // the start pause
    p.Hold("Right", 1500);           // into the exit
    usleep(3000000);                 // the tally
    p.Keys({"space"});
    usleep(1000000);
    ASSERT_TRUE(p.Shot(after));
    // The editor again, not the log page: its panel and palette as before the run.
    EXPECT_TRUE(after.SameAs(before, 624, 0, 800, 560));
    EXPECT_TRUE(after.SameAs(before, 0, 0, 320, 16));
    std::string log = ReadWholeFile("Data/Error.txt");
    EXPECT_EQ(log.find("cannot be created"), std::string::npos) << log;
    // The run stays with the level: saved now under a name, it carries its record.
    // The selector lists the folder before it takes the name: slow builds need the pause.
    p.Keys({"s"});
    usleep(1500000);
    p.Keys({"t", "Return"});
    usleep(800000);
    std::string saved;
    for (int i = 0; i < 50 && saved.empty(); i++) {
        usleep(200000);
        if (pack.ReadBuffer(dir.file("t.MLV").c_str()) == 0)
            saved.assign(reinterpret_cast<const char*>(pack.Data()), pack.Length());
    }
    ASSERT_GE(saved.size(), 22u + 1200u) << ReadWholeFile("Data/Error.txt");
    EXPECT_GT(Le32(saved, 22 + 148), 0u);               // record length
    EXPECT_TRUE(Le32(saved, 22 + 152) & 0x4000);        // tested
    p.Stop();
}
