// The debug log shown by the log viewer: read from its file, opened at its
// end, paged back to its start.
#include "FuzzKit.h"
#include "NullSink.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::NextInput();
    fuzz::WriteFile("Data/Error.txt", data, size);
    if (pack.ReadBufferPure("Data/Error.txt") != 0) return 0;
    KeepPageText(pack.Data(), pack.Length() < PACK_SIZE ? pack.Length() : PACK_SIZE);
    coremenu.line = coremenu.linex = CM_LINE_END;
    theApp.coremode = CM_LOG;
    NullSink sink;
    const uint32_t keys[] = {0, 0, CK_PAGEUP, CK_UP, 0, CK_HOME, 0, CK_PAGEDOWN, CK_END, 0};
    for (uint32_t key : keys) {
        theApp.corekey = key;
        theApp.corebutton = 0;
        DocViewerFrame(sink, 800, 600);
    }
    coremenu.text.clear();
    theApp.coremode = 0;
    return 0;
}
