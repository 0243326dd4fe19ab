/*
 * Keeps the settings as "key:value" lines in one static table, where an empty first byte marks a
 * free slot. CfgOpen(false) fills the table from the file, CfgRead and CfgWrite work on memory
 * alone, and CfgClose writes the whole table back. CfgClose knows only the table, so keys already
 * in the file survive only if CfgOpen(false) loaded them first.
 */
#include "Kernel.h"
#include "SafeFile.h"
#include <cstdio>
#include <cstring>

namespace {

constexpr int CFG_LINES = 64;
constexpr int CFG_WIDTH = 256;
char cfgbuf[CFG_LINES][CFG_WIDTH];

// Data/Drovek.ini below the base directory, or relative before it is known.
bool SettingsPath(char* out, size_t size) {
    int n = theApp.basedir[0]
        ? std::snprintf(out, size, "%s%c%s%s.ini", theApp.basedir, '/', "Data/", AppID)
        : std::snprintf(out, size, "%s%s.ini", "Data/", AppID);
    return n > 0 && static_cast<size_t>(n) < size;
}

// Characters below 32, taken as signed, end a line.
bool EndsLine(int c) { return static_cast<signed char>(c) < 32; }

// Skips the first line, where CfgClose puts AppName. Blank lines take no slot, so CR LF counts as
// one line end. A line is cut to 255 characters, which keeps the last zero of the memset as its
// terminator.
void ReadLines(FILE* f) {
    std::memset(cfgbuf, 0, sizeof cfgbuf);
    int c;
    while ((c = std::fgetc(f)) != EOF && !EndsLine(c)) {
    }
    if (c == EOF) return;
    int slot = 0, len = 0;
    while (slot < CFG_LINES && (c = std::fgetc(f)) != EOF) {
        if (!EndsLine(c)) {
            if (len < CFG_WIDTH - 1) cfgbuf[slot][len++] = static_cast<char>(c);
        } else if (len > 0) {
            ++slot;
            len = 0;
        }
    }
}

// Index of the first line holding key followed by ':', or -1.
int FindKey(const char* key) {
    size_t klen = std::strlen(key);
    for (int i = 0; i < CFG_LINES; ++i) {
        if (std::strncmp(cfgbuf[i], key, klen) == 0 && cfgbuf[i][klen] == ':') return i;
    }
    return -1;
}

}  // namespace

// With create set, an existing file is only opened as a test and the table stays as it is; a
// missing file is made empty.
bool CVelmarApp::CfgOpen(bool create) {
    char path[512];
    if (!SettingsPath(path, sizeof path)) return false;
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        if (!create) return false;
        f = std::fopen(path, "wb");
        if (!f) return false;
        return std::fclose(f) == 0;
    }
    if (!create) ReadLines(f);
    std::fclose(f);
    return true;
}

bool CVelmarApp::CfgRead(const char* key, char* buffer, long size) {
    if (!key || !buffer || size <= 0) return false;
    buffer[0] = 0;
    size_t klen = std::strlen(key);
    for (int i = 0; i < CFG_LINES; ++i) {
        const char* line = cfgbuf[i];
        if (std::strncmp(line, key, klen) != 0 || line[klen] != ':') continue;
        const char* value = line + klen + 1;
        size_t vlen = std::strlen(value);
        // The terminator needs room too: the value of "Width:640" takes a size of at least 4. A
        // value that does not fit is passed over and the search goes on.
        if (vlen < static_cast<size_t>(size)) {
            std::memcpy(buffer, value, vlen + 1);
            return true;
        }
    }
    return false;
}

void CVelmarApp::CfgWrite(const char* key, const char* value) {
    if (!key || !value) return;
    int slot = FindKey(key);
    if (slot < 0) {
        for (int i = 0; i < CFG_LINES && slot < 0; ++i)
            if (cfgbuf[i][0] == 0) slot = i;
        if (slot < 0) return;
    }
    std::snprintf(cfgbuf[slot], CFG_WIDTH, "%s:%s", key, value);
}

bool CVelmarApp::CfgClose() {
    // Written beside the old file and renamed over it, so a full disk or a
    // failed write never leaves the settings half written.
    char path[512];
    if (!SettingsPath(path, sizeof path)) return false;
    SafeFile out;
    if (!out.Open(path)) return false;
    bool ok = std::fprintf(out.Stream(), "%s\n", AppName) > 0;
    for (int i = 0; i < CFG_LINES && ok; ++i)
        if (cfgbuf[i][0]) ok = std::fprintf(out.Stream(), "%s\n", cfgbuf[i]) > 0;
    // Without a successful Commit the old file stays in place and SafeFile's destructor removes
    // the temporary one.
    return ok && out.Commit();
}
