// The settings file read at start-up, its keys looked up, and written back.
#include "FuzzKit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::NextInput();
    fuzz::WriteFile("Data/Drovek.ini", data, size);
    theApp.CfgOpen(false);
    // Room for four characters and a terminator, so longer values meet the size limit.
    char value[5];
    for (const char* key : {"Sound", "Music", "Volume", "HiRes", "Detail", "Speed", "Verbose"})
        if (theApp.CfgRead(key, value, sizeof value)) MkNum(value);
    // The same key again with ample room, so a long value is read both ways.
    char big[300];
    theApp.CfgRead("Sound", big, sizeof big);
    // Opened for writing this time, before the two CfgWrite calls.
    theApp.CfgOpen(true);
    theApp.CfgWrite("Sound", "1");
    theApp.CfgWrite("Fuzz", "0");
    theApp.CfgClose();
    return 0;
}
