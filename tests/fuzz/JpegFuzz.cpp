// JPEG decoding as the picture cache does it: a screen-sized limit.
#include <cstdio>
#include <cstdlib>
#include "Jpeg.h"

namespace {
// Decodes each input from memory with one decoder, created at start-up and reused for later
// inputs, so its state carries over between them.
JpegDecoder* decoder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    decoder = JpegCreate();
    if (!decoder) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // Casting away const is fine here, since mode "rb" only reads the buffer.
    FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!f) return 0;
    uint8_t* px = nullptr;
    uint32_t w = 0, h = 0;
    if (JpegDecode(decoder, f, 0, &px, &w, &h, 800, 600) == JPEG_OK) JpegFree(px);
    std::fclose(f);
    return 0;
}
