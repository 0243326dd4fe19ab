// Least version of the data library's opening until it lands: the library
// must exist with the right signature and version.
#include "Kernel.h"
#include <cstring>

uint32_t MediaRef[218] = {39};  // the string table right after the header

void CVelmarApp::GetRegInfo(const char*, unsigned version, const char*, const char*) {
    CurrentDirectory(basedir, 255);
    lib = std::fopen("Data/Drovek.dat", "rb");
    char sig[35];
    unsigned char ver[4];
    if (lib && std::fread(sig, 1, 35, lib) == 35 && std::memcmp(sig, AppName, 35) == 0 &&
        std::fread(ver, 1, 4, lib) == 4 &&
        (ver[0] | ver[1] << 8 | ver[2] << 16 | static_cast<unsigned>(ver[3]) << 24) == version)
        return;
    if (lib) std::fclose(lib);
    lib = nullptr;
    state = ST_FILEERR;
}
