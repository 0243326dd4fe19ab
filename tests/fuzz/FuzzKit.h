#pragma once
// Shared set-up of the fuzz targets: a data folder of their own under /tmp,
// the few strings the readers name their files by, and file helpers.
#include <sys/stat.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "Compress.h"
#include "Drovek.h"
#include "Kernel.h"

namespace fuzz {

// Enters a fresh folder with a Data folder; it becomes the base folder.
inline void EnterScratchFolder() {
    char dir[] = "/tmp/mirelode-fuzz-XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
    mkdir("Data", 0750);
    std::snprintf(theApp.basedir, sizeof theApp.basedir, "%s", dir);
    theApp.verbose = 0;
    StrTable[112] = "Progress.dat";
    StrTable[142] = "Nobody";
}

// Back in the base folder, with the state a reader starts from; the log and
// the hall of fame of the previous input are dropped so that they cannot
// grow without end.
inline void NextInput() {
    if (chdir(theApp.basedir) != 0) std::abort();
    unlink("Data/Error.txt");
    unlink("Data/Mirlod.cfg");
    theApp.state = ST_TITLE;
}

inline void WriteFile(const char* path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path, "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

// Writes bytes as a packed file, as the program's own writers do.
inline void WritePacked(const char* path, const uint8_t* data, size_t size) {
    if (size > PACK_SIZE) size = PACK_SIZE;
    pack.InitBuffer();
    pack.Write(data, unsigned(size));
    if (pack.WriteBuffer(path) != 0) std::abort();
}

}  // namespace fuzz
