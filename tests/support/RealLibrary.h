#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <string>
#include "Compress.h"
#include "Config.h"
#include "Drovek.h"
#include "Kernel.h"
#include "Library.h"
#include "TempDir.h"

// The data library this build made.
inline const std::string& RealLibraryPath() {
    static const std::string path = std::string(BUILD_DIR) + "/Data/Drovek.dat";
    return path;
}

// Opens the built library from a Data folder made in the working folder,
// builds the string table from it and blanks the level names. *strings gets
// the string block, which the caller frees with delete[].
inline void OpenRealLibrary(unsigned char** strings) {
    *strings = nullptr;
    mkdir("Data", 0750);
    ASSERT_EQ(symlink(RealLibraryPath().c_str(), "Data/Drovek.dat"), 0);
    if (theApp.lib) fclose(theApp.lib);
    theApp.lib = nullptr;
    theApp.state = ST_STARTUP;
    theApp.GetRegInfo(".MLV", LIBRARY_VERSION, nullptr, nullptr);
    ASSERT_EQ(theApp.state, uint32_t(ST_STARTUP));
    // GetRegInfo unscrambles only once a run: earlier tests may have left
    // the table in any state since.
    UsePreparedMediaRef();
    ASSERT_EQ(fseek(theApp.lib, long(MediaRef[MEDIA_STRINGS]), SEEK_SET), 0);
    *strings = pack.ExpandToRam(theApp.lib);
    ASSERT_NE(*strings, nullptr);
    BuildStrTable(reinterpret_cast<const char*>(*strings), pack.length);
    static const char blank[] = "      ";
    for (const char*& line : LevNames) line = blank;
}
