// Opening the data library and preparing MediaRef.
#include "Library.h"
#include "Kernel.h"
#include <cstdio>
#include <cstring>

namespace {

bool prepared = false;

// True when the stream starts with the characters of text.
bool StartsWith(FILE* f, const char* text) {
    for (const char* s = text; *s; s++)
        if (getc(f) != (unsigned char)*s) return false;
    return true;
}

// Reads a little-endian u32; false when the stream ends or fails first.
bool ReadWord(FILE* f, uint32_t& out) {
    unsigned char b[4];
    if (fread(b, 1, 4, f) != 4 || ferror(f)) return false;
    out = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

// The main library checked by signature and version; null on any fault.
FILE* OpenMain(unsigned version) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%s.dat", "Data/", AppID);
    FILE* f = fopen(name, "rb");
    if (!f) return nullptr;
    uint32_t found = 0;
    // A wrong signature stops before the version is read.
    if (!StartsWith(f, AppName) || !ReadWord(f, found) || found != version) {
        fclose(f);
        return nullptr;
    }
    return f;
}

// The optional second library; its signature only is checked.
FILE* OpenSecond(const char* name, const char* signature) {
    char path[300];
    std::snprintf(path, sizeof path, "%s%s.dat", "Data/", name);
    FILE* f = fopen(path, "rb");
    if (f && signature && *signature && !StartsWith(f, signature)) {
        fclose(f);
        return nullptr;
    }
    return f;
}

}  // namespace

bool MediaRefPrepared() { return prepared; }

void CVelmarApp::GetRegInfo(const char* extension, unsigned version, const char* secondName,
                            const char* secondSignature) {
    CurrentDirectory(basedir, 255);
    if (lib) fclose(lib);
    lib = OpenMain(version);
    // Registers the level-file type, or without a library here moves to the
    // registered program's folder (Windows only), whose library is tried next.
    RegFileType(extension);
    if (!lib) lib = OpenMain(version);
    if (!lib) state = ST_FILEERR;
    else if (secondName && *secondName && !lib2)
        lib2 = OpenSecond(secondName, secondSignature);
    // Once per run, opened or not: a second pass would garble the table.
    if (!prepared) {
        UnscrambleMediaRef(MediaRef);
        prepared = true;
    }
}

bool LocateMedia(uint32_t index, FILE** stream, long* offset) {
    if (index >= MEDIA_END) return false;
    uint32_t e = MediaRef[index];
    if (e == 0) return false;
    *stream = (e & MEDIA_SECOND) ? theApp.lib2 : theApp.lib;
    *offset = long(e & ~MEDIA_SECOND);
    return *stream != nullptr;
}

FILE* SeekMedia(uint32_t index) {
    FILE* f = nullptr;
    long offset = 0;
    if (!LocateMedia(index, &f, &offset) || fseek(f, offset, SEEK_SET) != 0) return nullptr;
    return f;
}
