// The data library damaged in place: the input is an offset (4 bytes) and
// bytes written there into a copy of the built library. The library is
// opened (GetRegInfo, MediaRef), and every item the damage touches is read
// the way its reader takes it.
#include <fcntl.h>
#include <algorithm>
#include <vector>
#include "FuzzKit.h"
#include "Jpeg.h"
#include "Library.h"

namespace {

// Holds the undamaged library for the whole process. Each input's damage is undone from it, and
// its size bounds every write, so the copy on disk keeps its length.
std::vector<uint8_t> original;
std::vector<uint32_t> starts;   // item offsets in ascending order
int file = -1;
JpegDecoder* decoder = nullptr;

// Index ranges choose the reader: pictures go to the JPEG decoder, the rest to ExpandToRam. Sheets
// are entered 8 bytes further on, where their packed block begins.
void ReadItem(unsigned index, long at) {
    FILE* f = theApp.lib;
    if (std::fseek(f, at, SEEK_SET) != 0) return;
    if (index >= MEDIA_PICTURES && index < MEDIA_MUSIC) {
        uint8_t* px = nullptr;
        uint32_t w = 0, h = 0;
        if (JpegDecode(decoder, f, at, &px, &w, &h, 800, 600) == JPEG_OK) JpegFree(px);
        return;
    }
    if (index >= MEDIA_SHEETS && index < MEDIA_PICTURES && std::fseek(f, at + 8, SEEK_SET) != 0) return;
    unsigned char* mem = pack.ExpandToRam(f);
    if (mem && index == MEDIA_STRINGS) {
        BuildStrTable(reinterpret_cast<const char*>(mem), pack.length);
        // Entries are cleared before the block they were built from is freed, so that none can
        // dangle.
        for (const char*& s : StrTable) s = nullptr;
    }
    delete[] mem;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder();
    FILE* in = std::fopen(FUZZ_LIBRARY, "rb");
    if (!in) std::abort();
    int c;
    while ((c = getc(in)) != EOF) original.push_back(uint8_t(c));
    std::fclose(in);
    fuzz::WriteFile("Data/Drovek.dat", original.data(), original.size());
    file = open("Data/Drovek.dat", O_WRONLY);
    decoder = JpegCreate();
    if (file < 0 || !decoder) std::abort();
    theApp.GetRegInfo(".MLV", LIBRARY_VERSION, nullptr, nullptr);
    if (theApp.state != ST_STARTUP) std::abort();
    for (unsigned i = 0; i < MEDIA_END; i++)
        if (MediaRef[i] && !(MediaRef[i] & MEDIA_SECOND)) starts.push_back(MediaRef[i]);
    // The binary search for an item's end relies on this order.
    std::sort(starts.begin(), starts.end());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    fuzz::NextInput();
    theApp.state = ST_STARTUP;
    uint32_t at = (data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24) % original.size();
    // Cut at the library's end, so the restoring write below covers exactly the damaged bytes.
    size_t n = std::min(size - 4, original.size() - at);
    if (pwrite(file, data + 4, n, at) != ssize_t(n)) std::abort();
    theApp.GetRegInfo(".MLV", LIBRARY_VERSION, nullptr, nullptr);
    if (theApp.lib && theApp.state == ST_STARTUP) {
        for (unsigned i = 0; i < MEDIA_END; i++) {
            uint32_t e = MediaRef[i];
            if (!e || (e & MEDIA_SECOND)) continue;
            // The first start beyond e ends the item. With starts 100 and 300 and damage over 250
            // to 309, both items are read; damage over 250 to 299 reads only the first.
            auto next = std::upper_bound(starts.begin(), starts.end(), e);
            uint32_t end = next == starts.end() ? uint32_t(original.size()) : *next;
            if (e < at + n && at < end) ReadItem(i, long(e));
        }
    }
    // Without this, damage would pile up and a result would depend on earlier inputs.
    if (pwrite(file, original.data() + at, n, at) != ssize_t(n)) std::abort();
    return 0;
}
