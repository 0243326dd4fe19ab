#include "Kernel.h"
#include "Graphics.h"
#include "Platform.h"
#include <cstdio>

namespace {

const char LOG_NAME[] = "Data/Error.txt";
unsigned progcount = 0;  // start-up steps counted so far

// The log below the base directory (relative before the base is known).
bool LogPath(char* out, size_t size) {
    int n = theApp.basedir[0] ? std::snprintf(out, size, "%s/%s", theApp.basedir, LOG_NAME)
                              : std::snprintf(out, size, "%s", LOG_NAME);
    return n > 0 && static_cast<size_t>(n) < size;
}

}  // namespace

void CVelmarApp::DebugMessage(const char* text, bool force, bool show) {
    if (!force && !verbose) return;
    if (!text) {
        text = "Normal exit";
        show = false;
    }
    // The path starts at the base directory instead of changing into it, so a
    // line logged between a caller's change of folder and its write never
    // moves that write somewhere else.
    char path[512];
    if (!LogPath(path, sizeof path)) return;
    if (FILE* f = std::fopen(path, "ab")) {
        std::fprintf(f, "[%s] %s\r\n", StateName(state), text);
        std::fclose(f);
    }
    if (show) platform->ShowLog(path);
}

void CVelmarApp::ShowDebugLog() {
    char path[512];
    if (LogPath(path, sizeof path)) platform->ShowLog(path);
}

void CVelmarApp::DebugMessage(unsigned int number) {
    DebugMessage(MkStr(static_cast<int32_t>(number)), true, false);
}

void CVelmarApp::HandleProgBar(bool reset, bool count) {
    if (reset) {
        progcount = 0;
    } else if (count) {
        ++progcount;
        if (progcount > progsteps) DebugMessage(progcount);
    }
    Screen.DrawProgPicture();
}
