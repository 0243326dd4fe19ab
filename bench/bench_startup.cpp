// Start-up of the whole program with the built data library and music on:
// SDL, InitInstance with each of HandleInit's stages, and the loop's first
// pass (the title music staged and playing, the title menu's first frame
// drawn), then the peak resident memory once the music has played a while.
// Each run is a fresh process. Needs a display and an audio driver:
//   SDL_AUDIODRIVER=dummy tools/with-xvfb.sh 24 build/bench/bench_startup [runs] [library]
// The stages are read off the debug log (the settings turn Verbose on), whose
// lines are stamped as they are written.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include "Kernel.h"
#include "Platform.h"
#include "SdlApp.h"
#include "SdlScreen.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// When each line of the debug log was written: the log opens its file for
// appending once a line, so the n-th such open stamps the n-th line.
std::vector<Clock::time_point> logStamps;

std::vector<std::string> LogLines(const std::string& dir) {
    std::vector<std::string> lines;
    FILE* f = std::fopen((dir + "/Data/Error.txt").c_str(), "rb");
    if (!f) return lines;
    std::string line;
    for (int c; (c = std::fgetc(f)) != EOF;) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += char(c);
        }
    }
    std::fclose(f);
    return lines;
}

}  // namespace

// Every fopen of the process passes here; appends to the debug log are stamped.
extern "C" FILE* fopen(const char* path, const char* mode) {
    using Open = FILE* (*)(const char*, const char*);
    static Open real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "fopen"));
    size_t n = path ? std::strlen(path) : 0;
    if (n >= 9 && std::strcmp(path + n - 9, "Error.txt") == 0 && mode && mode[0] == 'a')
        logStamps.push_back(Clock::now());
    return real(path, mode);
}

namespace {

// A data folder of its own: the library linked in, Verbose set.
std::string MakeRunFolder(const std::string& library) {
    char tmpl[] = "/tmp/mirelode-startup-XXXXXX";
    if (!mkdtemp(tmpl) || chdir(tmpl) != 0 || mkdir("Data", 0750) != 0) return "";
    if (symlink(library.c_str(), "Data/Drovek.dat") != 0) return "";
    FILE* ini = std::fopen("Data/Drovek.ini", "wb");
    if (!ini) return "";
    std::fprintf(ini, "%s\nVerbose:1\n", AppName);
    std::fclose(ini);
    return tmpl;
}

void RemoveRunFolder(const std::string& dir) {
    for (const char* f : {"Data/Drovek.dat", "Data/Drovek.ini", "Data/Error.txt", "Data/drovek.mid"}) unlink(f);
    if (chdir("/") == 0) {
        rmdir((dir + "/Data").c_str());
        rmdir(dir.c_str());
    }
}

// The stage a debug-log line opens, or null.
const char* StageOf(const std::string& line) {
    static const char* const stages[] = {"Config", "String table", "Graphics", "Logic", "Audio"};
    for (const char* s : stages) {
        std::string tail = std::string("] ") + s;
        if (line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
            return s;
    }
    return nullptr;
}

int RunOnce(const std::string& library) {
    std::string dir = MakeRunFolder(library);
    if (dir.empty()) {
        std::printf("cannot make a data folder for %s\n", library.c_str());
        return 1;
    }
    Clock::time_point tStart = Clock::now();
    const char* why = nullptr;
    if (!SdlStart(&why)) {
        std::printf("SDL Error: %s\n", why ? why : "");
        RemoveRunFolder(dir);
        return 1;
    }
    CSdlPlatform sdl;
    platform = &sdl;
    InstallSdlScreen();
    Clock::time_point tSdl = Clock::now();
    theApp.InitInstance();
    Clock::time_point tInit = Clock::now();
    theApp.RunPass();
    Clock::time_point tFrame = Clock::now();
    bool playing = Mix_PlayingMusic() != 0;

    std::printf("%-34s %8.1f ms\n", "SDL start, screen back end", Ms(tStart, tSdl));
    std::vector<std::pair<const char*, Clock::time_point>> marks;
    std::vector<std::string> lines = LogLines(dir);
    for (size_t i = 0; i < lines.size() && i < logStamps.size(); i++)
        if (const char* st = StageOf(lines[i])) marks.push_back({st, logStamps[i]});
    if (!marks.empty()) std::printf("%-34s %8.1f ms\n", "InitInstance before HandleInit", Ms(tSdl, marks[0].second));
    for (size_t i = 0; i < marks.size(); i++) {
        Clock::time_point end = i + 1 < marks.size() ? marks[i + 1].second : tInit;
        std::printf("  HandleInit %-22s %8.1f ms\n", marks[i].first, Ms(marks[i].second, end));
    }
    std::printf("%-34s %8.1f ms\n", "InitInstance in all", Ms(tSdl, tInit));
    std::printf("%-34s %8.1f ms%s\n", "first pass: music, first frame", Ms(tInit, tFrame),
                playing ? "" : "  (NO MUSIC PLAYING)");
    std::printf("%-34s %8.1f ms\n", "start to first frame", Ms(tStart, tFrame));

    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    for (int i = 0; i < 30; i++) theApp.RunPass();
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("%-34s %8.1f MB%s\n", "peak resident memory", ru.ru_maxrss / 1024.0,
                Mix_PlayingMusic() ? "  (music playing)" : "  (NO MUSIC PLAYING)");
    theApp.state = ST_EXITING;
    theApp.Run();
    SdlStop();
    RemoveRunFolder(dir);
    return playing ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    std::string library = argc > 2 ? argv[2] : BUILD_DIR "/Data/Drovek.dat";
    if (runs < 1) runs = 1;
    int failed = 0;
    for (int r = 0; r < runs; r++) {
        std::printf("run %d\n", r + 1);
        std::fflush(stdout);
        pid_t child = fork();
        if (child == 0) {
            int rc = RunOnce(library);
            std::fflush(stdout);
            _exit(rc);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            failed++;
    }
    return failed ? 1 : 0;
}
