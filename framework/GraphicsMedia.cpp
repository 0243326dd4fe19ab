/*
 * Bit 30 of a table entry picks the second library's stream; the other bits are the offset.
 */
#include "GraphicsMedia.h"
#include "Graphics.h"
#include "Kernel.h"

bool LocateMedia(uint32_t index, FILE** stream, long* offset) {
    if (index >= MEDIA_ENTRIES) return false;
    uint32_t e = MediaRef[index];
    if (e == 0) return false;
    *stream = (e & 0x40000000u) ? theApp.lib2 : theApp.lib;
    *offset = (long)(e & ~0x40000000u);
    return *stream != nullptr;
}

