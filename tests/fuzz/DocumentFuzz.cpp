// A help document's markup laid out by the viewer: frames at its start, a
// page further and at its end, with the keys that move through it.
#include "FuzzKit.h"
#include "NullSink.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::NextInput();
    NullSink sink;
    KeepPageText(data, size);
    coremenu.line = coremenu.linex = 0;
    theApp.coremode = 1;
    const uint32_t keys[] = {0, CK_PAGEDOWN, 0, CK_DOWN, CK_END, 0, 0, CK_PAGEUP, CK_HOME, 0};
    for (uint32_t key : keys) {
        theApp.corekey = key;
        theApp.corebutton = 0;
        DocViewerFrame(sink, 800, 600);
    }
    coremenu.text.clear();
    theApp.coremode = 0;
    return 0;
}
