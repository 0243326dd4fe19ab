// How MediaRef is kept in the program: every non-zero entry after the
// string table is stored with bit 31 set and its low 31 bits mixed with a
// key of its index. The stored form is never 0, so absent items stay 0.
#include "Library.h"

namespace {

// Key of an index; bits 30 and 31 are clear, so the second-library bit
// passes through unchanged.
uint32_t Key(unsigned index) {
    uint32_t h = (index + 1) * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    return h & 0x3FFFFFFFu;
}

}  // namespace

uint32_t ScrambleMediaEntry(unsigned index, uint32_t value) {
    return 0x80000000u | ((value ^ Key(index)) & 0x7FFFFFFFu);
}

uint32_t UnscrambleMediaEntry(unsigned index, uint32_t stored) {
    return (stored & 0x7FFFFFFFu) ^ Key(index);
}

void UnscrambleMediaRef(uint32_t* table) {
    for (unsigned i = 1; i < MEDIA_END; i++)
        if (table[i] != 0) table[i] = UnscrambleMediaEntry(i, table[i]);
}
