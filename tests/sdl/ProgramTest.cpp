#include <gtest/gtest.h>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "Compress.h"
#include "Kernel.h"
#include "TempDir.h"

extern uint32_t MediaRef[];

namespace {

const std::string program = std::string(BUILD_DIR) + "/drovek-sdl";
const std::string real_library = std::string(BUILD_DIR) + "/Data/Drovek.dat";

// Absolute path of a file in the working folder.
std::string TempFile(const char* name) {
    char cwd[4096];
    return std::string(getcwd(cwd, sizeof cwd) ? cwd : ".") + "/" + name;
}

struct Outcome {
    int status = -1;
    std::string out;
};

// Starts the program in the working folder; stop, when set, asks it to quit
// after that many milliseconds the way closing its window does.
Outcome RunProgram(int stop_ms, const char* audio = "dummy") {
    std::string outfile = "stdout.txt";
    // Xlib and SDL_mixer keep a few allocations to the end of the process; they are not ours.
    WriteWholeFile("lsan.supp", "leak:libX11.so\nleak:libSDL_mixer-1.2.so.0\n");
    std::string lsan = "suppressions=" + TempFile("lsan.supp");
    if (const char* old = getenv("LSAN_OPTIONS")) lsan = std::string(old) + ":" + lsan;
    pid_t pid = fork();
    if (pid == 0) {
        if (!freopen(outfile.c_str(), "w", stdout)) _exit(127);
        setenv("SDL_AUDIODRIVER", audio, 1);
        setenv("LSAN_OPTIONS", lsan.c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Outcome o;
    if (stop_ms > 0) {
        usleep(stop_ms * 1000);
        EXPECT_EQ(waitpid(pid, &o.status, WNOHANG), 0) << "ended before the quit";
        kill(pid, SIGTERM);  // SDL turns it into a quit event
    }
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, &o.status, WNOHANG) == pid) break;
        usleep(50000);
        if (i == 199) {
            kill(pid, SIGKILL);
            waitpid(pid, &o.status, 0);
            ADD_FAILURE() << "the program did not end";
        }
    }
    o.out = ReadWholeFile(outfile);
    return o;
}

// A library that holds only what start-up must read: the header and a string
// table at MediaRef's entry 0.
void MinimalLibrary() {
    pack.InitBuffer();
    for (int i = 0; i < 672; ++i) {
        std::string s = i == 644 ? "" : "String " + std::to_string(i);
        pack.Write(s.c_str(), static_cast<unsigned>(s.size() + 1));
    }
    ASSERT_EQ(pack.WriteBuffer("strings.tmp"), 0u);
    std::string packed = ReadWholeFile("strings.tmp").substr(36);
    std::string lib(AppName, 35);
    lib += std::string("\x0d\0\0\0", 4);
    ASSERT_GE(MediaRef[0], lib.size());
    lib.resize(MediaRef[0], '\0');
    WriteWholeFile("Data/Drovek.dat", lib + packed);
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

// The library message also stands in the window until the window is closed
// (or a key is pressed): the program is still there to be asked to quit.
TEST(Program, MissingLibrary) {
    ASSERT_TRUE(Exists(program));
    TempDir dir;
    Outcome o = RunProgram(1500);
    ASSERT_TRUE(WIFEXITED(o.status));
    EXPECT_NE(WEXITSTATUS(o.status), 0);
    EXPECT_NE(o.out.find("[FileErr] Error reading library file.\r\n"
                         "The data file seems to be corrupted or missing.\r\n"
                         "You should download and reinstall the game."),
              std::string::npos)
        << o.out;
    EXPECT_EQ(ReadWholeFile("Data/Error.txt"), o.out);
}

// The real library when the build made one, else the least start-up needs.
void Library() {
    mkdir("Data", 0750);
    if (Exists(real_library)) {
        ASSERT_EQ(symlink(real_library.c_str(), "Data/Drovek.dat"), 0);
    } else {
        MinimalLibrary();
    }
}

TEST(Program, RunsAndQuits) {
    ASSERT_TRUE(Exists(program));
    TempDir dir;
    Library();
    WriteWholeFile("Data/Drovek.ini", std::string(AppName) + "\nVerbose:1\n");
    // About 200 passes at the default speed before the quit.
    Outcome o = RunProgram(3000);
    ASSERT_TRUE(WIFEXITED(o.status)) << o.out;
    EXPECT_EQ(WEXITSTATUS(o.status), 0) << ReadWholeFile("Data/Error.txt");
    EXPECT_EQ(o.out, "");
    std::string log = ReadWholeFile("Data/Error.txt");
    EXPECT_NE(log.find("[TitleSc] Main loop\r\n"), std::string::npos) << log;
    const std::string last = "[Exiting] Normal exit\r\n";
    ASSERT_GE(log.size(), last.size());
    EXPECT_EQ(log.substr(log.size() - last.size()), last) << log;
}

TEST(Program, RunsSilentWithoutASoundDevice) {
    ASSERT_TRUE(Exists(program));
    TempDir dir;
    Library();
    Outcome o = RunProgram(1500, "no-such-driver");
    ASSERT_TRUE(WIFEXITED(o.status)) << o.out;
    EXPECT_EQ(WEXITSTATUS(o.status), 0) << ReadWholeFile("Data/Error.txt");
    std::string log = ReadWholeFile("Data/Error.txt");
    EXPECT_EQ(log.rfind("[Startup] No sound: ", 0), 0u) << log;
    EXPECT_NE(log.find("[Exiting] Normal exit\r\n"), std::string::npos) << log;
}
