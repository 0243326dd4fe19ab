#pragma once
// Empties the settings kept in memory: opening for writing keeps whatever an
// earlier read left there, so a test that writes settings starts from none.
#include <cstdio>
#include <string>
#include "Kernel.h"
#include "TempDir.h"

// Reads back an empty settings file at the path the program uses, then
// removes it again; the Data folder below the base folder must exist.
inline void ForgetSettings() {
    const std::string path =
        (theApp.basedir[0] ? std::string(theApp.basedir) + "/" : std::string()) + "Data/" + AppID + ".ini";
    WriteWholeFile(path, "");
    theApp.CfgOpen(false);
    std::remove(path.c_str());
}
