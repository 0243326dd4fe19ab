#include "Kernel.h"
#include "CoreMenu.h"
#include "StringTable.h"
#include "Graphics.h"
#include "Platform.h"
#include <cstdio>
#include <string>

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

void ReportWriteFailure(const char* what, unsigned err) {
    const char* text = err < unsigned(STR_COUNT) ? Str(err) : "";
    char line[600];
    if (text[0]) std::snprintf(line, sizeof line, "%s: %s", what ? what : "", text);
    else std::snprintf(line, sizeof line, "%s: error %u", what ? what : "", err);
    char path[512];
    long before = -1, after = -1;
    if (LogPath(path, sizeof path)) {
        if (FILE* f = std::fopen(path, "rb")) {
            std::fseek(f, 0, SEEK_END);
            before = std::ftell(f);
            std::fclose(f);
        }
        theApp.DebugMessage(line, true);
        if (FILE* f = std::fopen(path, "rb")) {
            std::fseek(f, 0, SEEK_END);
            after = std::ftell(f);
            std::fclose(f);
        }
    }
    if (after > before && after > 0) {
        // the log viewer opens at its end, where the line now is
        theApp.coremode = CM_LOG;
        theApp.corekey = 0;
        coremenu.core_loaded = false;
        return;
    }
    std::string page = std::string(text[0] ? text : "Mirelode") + "\r\n\r\n[" + StateName(theApp.state) + "] " + line + "\r\n";
    ShowTextPage(page.c_str());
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
