// The string table built from a block of NUL-separated strings, every entry read.
#include "FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > PACK_SIZE) return 0;
    // The block as ExpandToRam leaves it: three zero bytes after its end.
    unsigned char* block = new unsigned char[size + 3];
    if (size) std::memcpy(block, data, size);
    std::memset(block + size, 0, 3);
    BuildStrTable(reinterpret_cast<const char*>(block), unsigned(size));
    size_t sum = 0;
    for (unsigned i = 0; i < STR_COUNT; i++) sum += std::strlen(Str(i));
    for (const char*& s : StrTable) s = nullptr;
    delete[] block;
    return sum == size_t(-1);
}
