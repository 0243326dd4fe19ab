// The picture cache: buffer 0 is the screen-sized working copy, slots 1..15
// hold decoded pictures and are reused round-robin.
#include <cstring>
#include <new>
#include "Graphics.h"
#include "Library.h"
#include "Jpeg.h"
#include "Kernel.h"

// SLOT_NOT_CREATED means the pixels were decoded but no surface took them: both loaders still move
// nextslot on. After SLOT_FAILED they return at once, with the program state already set.
enum SlotResult { SLOT_FAILED = -1, SLOT_ABSENT = 0, SLOT_CREATED = 1, SLOT_NOT_CREATED = 2 };

static bool ScreenSized(const CSprite* s) {
    return s && s->width == Screen.width && s->height == Screen.height;
}

// Nearest-neighbour resample of bottom-up data to w x h (bottom-up again).
static uint8_t* Resample(const uint8_t* src, uint32_t sw, uint32_t sh, uint32_t w, uint32_t h) {
    uint8_t* out = new (std::nothrow) uint8_t[(size_t)w * h * 3];
    if (!out) return nullptr;
    for (uint32_t r = 0; r < h; r++) {
        // Doubling 2 rows to 4 takes source rows 0, 0, 1, 1. Rows are counted from the top on both
        // sides, so input and output positions are mirrored below.
        uint32_t fromTop = (uint32_t)((uint64_t)sh * r / h);
        const uint8_t* in = src + (size_t)(sh - 1 - fromTop) * sw * 3;
        uint8_t* o = out + (size_t)(h - 1 - r) * w * 3;
        for (uint32_t c = 0; c < w; c++) {
            uint32_t from = (uint32_t)((uint64_t)sw * c / w);
            std::memcpy(o + (size_t)c * 3, in + (size_t)from * 3, 3);
        }
    }
    return out;
}

// Slot s must already have its sprite, which PictureBuffer ensures for both callers. Neither picid
// nor nextslot changes here; the callers keep those.
int CScreen::DecodeIntoSlot(uint32_t n, uint32_t s, uint32_t w, uint32_t h, bool resample) {
    FILE* f = nullptr;
    long offset = 0;
    if (picbase >= MEDIA_END || !LocateMedia(picbase + n, &f, &offset)) return SLOT_ABSENT;
    uint8_t* px = nullptr;
    uint32_t pw = 0, ph = 0;
    // Every picture is a background: one larger than the screen is damage.
    uint32_t maxW = width ? width : JPEG_MAX_SIDE, maxH = height ? height : JPEG_MAX_SIDE;
    JpegResult r = JpegDecode(decoder, f, offset, &px, &pw, &ph, maxW, maxH);
    // A picture the decoder gives up on is a damaged item, not a lack of
    // memory: it shows as an absent one.
    if (r == JPEG_UNUSABLE || r == JPEG_FAILED) {
        if (r == JPEG_FAILED) theApp.DebugMessage(JpegMessage(decoder), true);
        return SLOT_ABSENT;
    }
    if (r != JPEG_OK) {
        theApp.state = ST_MEMERR;
        return SLOT_FAILED;
    }
    bool ok;
    if (resample && w && h && (w != pw || h != ph)) {
        if (w > JPEG_MAX_SIDE || h > JPEG_MAX_SIDE) {
            JpegFree(px);
            return SLOT_ABSENT;
        }
        uint8_t* scaled = Resample(px, pw, ph, w, h);
        JpegFree(px);
        if (!scaled) {
            theApp.state = ST_MEMERR;
            return SLOT_FAILED;
        }
        ok = pictures[s]->Create(w, h, scaled, true);
        delete[] scaled;
    } else {
        ok = pictures[s]->Create(pw, ph, px, true);
        JpegFree(px);
    }
    return ok ? SLOT_CREATED : SLOT_NOT_CREATED;
}

// Copying to buffer 0 lets MergeJpeg draw over the working copy while the cached slot stays
// intact. A picture of another size becomes current straight from its slot, and buffer 0 keeps its
// contents and id.
void CScreen::ShowSlot(uint32_t s, uint32_t n) {
    CSprite* p = pictures[s];
    if (ScreenSized(p) && pictures[0]) {
        p->BlitTo(0, 0, 0, 0, (int)p->width, (int)p->height, pictures[0]);
        picid[0] = n;
        picture = pictures[0];
    } else {
        picture = p;
    }
}

// LoadJpeg has already set picid[s], so a later request for the absent picture finds this slot and
// does not go to the library again.
bool CScreen::GreyPicture(uint32_t s) {
    size_t n = (size_t)width * height * 3;
    uint8_t* grey = new (std::nothrow) uint8_t[n];
    if (!grey) {
        theApp.state = ST_MEMERR;
        return false;
    }
    std::memset(grey, 0x5F, n);
    bool ok = pictures[s]->Create(width, height, grey, true);
    picture = pictures[s];
    // Slot 15 is followed by 0, which the loaders read as slot 1, so decoding never lands in
    // buffer 0.
    nextslot = (s + 1) & 15;
    delete[] grey;
    return ok;
}

// A cache hit returns the picture at the size it was decoded to earlier; w and h count only when
// it is decoded now.
bool CScreen::LoadJpeg(uint32_t n, bool, uint32_t w, uint32_t h) {
    if (n >= piccount) return false;
    if (picid[0] == n) {
        picture = pictures[0];
        return true;
    }
    for (uint32_t s = 1; s < PIC_BUFFERS; s++) {
        if (picid[s] != n) continue;
        ShowSlot(s, n);
        lefthalf = righthalf = n;
        return true;
    }
    uint32_t s = nextslot ? nextslot : 1;
    if (!PictureBuffer(s)) return false;
    picid[s] = n;
    int r = DecodeIntoSlot(n, s, w, h, true);
    if (r == SLOT_FAILED) return false;
    if (r == SLOT_ABSENT) return GreyPicture(s);
    ShowSlot(s, n);
    // Both halves hold n only if ShowSlot copied it into buffer 0; MergeJpeg skips its copy on the
    // strength of these ids.
    if (picture == pictures[0]) lefthalf = righthalf = n;
    nextslot = (s + 1) & 15;
    return r == SLOT_CREATED;
}

bool CScreen::MergeJpeg(uint32_t n, uint32_t dx, uint32_t dy, uint32_t sx, uint32_t sy, uint32_t w, uint32_t h) {
    if (n >= piccount) return false;
    picture = pictures[0];
    picid[0] = n;
    // At width 1024, dx 511 counts as the left half and 512 as the right. The reference lets the
    // lines below test and update the chosen one.
    uint32_t& half = dx < width / 2 ? lefthalf : righthalf;
    if (half == n) return true;
    half = n;
    uint32_t s = 1;
    while (s < PIC_BUFFERS && picid[s] != n) s++;
    if (s == PIC_BUFFERS) {
        s = nextslot ? nextslot : 1;
        if (!PictureBuffer(s)) return false;
        picid[s] = n;
        int r = DecodeIntoSlot(n, s, 0, 0, false);
        if (r == SLOT_FAILED) return false;
        // An absent picture merges as black, where LoadJpeg shows grey.
        bool ok = r == SLOT_CREATED || (r == SLOT_ABSENT && pictures[s]->Create(width, height, nullptr, true));
        nextslot = (s + 1) & 15;
        if (!ok) return false;
    }
    if (!pictures[0] || !pictures[s]) return false;
    pictures[s]->BlitTo((int)dx, (int)dy, (int)sx, (int)sy, (int)w, (int)h, pictures[0]);
    return true;
}
