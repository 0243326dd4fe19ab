// The hall of fame: its content packed as the program writes it, read for
// the slot named by the first byte (a damaged one is replaced and written).
#include "FuzzKit.h"
#include "Config.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::NextInput();
    fuzz::WritePacked("Data/Mirlod.cfg", data + 1, size - 1);
    cfg = CConfig();
    game = CGameInfo();
    cfg.slot = data[0];
    game.Read();
    return 0;
}
