// A packed file as it lies on disk: signature, header and coded stream,
// read by ReadBuffer, and the same bytes as a bare block for ExpandToRam.
#include "FuzzKit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::NextInput();
    fuzz::WriteFile("in.mlv", data, size);
    pack.ReadBuffer("in.mlv");
    FILE* f = std::fopen("in.mlv", "rb");
    if (!f) return 0;
    // The block after the signature and its zero byte, and from the start.
    for (long at : {long(std::strlen(AppName)) + 1, 0L}) {
        if (std::fseek(f, at, SEEK_SET) != 0) continue;
        unsigned char* mem = pack.ExpandToRam(f);
        delete[] mem;
    }
    std::fclose(f);
    return 0;
}
