// The player file: its content packed as the program writes it, read for
// the slot named by the first byte.
#include "FuzzKit.h"
#include "Config.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder();
    mkdir("Data/Fuzz", 0750);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::NextInput();
    fuzz::WritePacked("Data/Fuzz/Progress.dat", data + 1, size - 1);
    cfg = CConfig();
    std::strcpy(cfg.name, "Fuzz");
    cfg.slot = data[0];
    cfg.Read();
    return 0;
}
