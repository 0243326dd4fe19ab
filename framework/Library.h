#pragma once
#include <cstdint>
#include <cstdio>

// Entries of MediaRef: offsets of the data library's items.
constexpr unsigned MEDIA_COUNT = 218;
constexpr unsigned MEDIA_STRINGS = 0;     // string table
constexpr unsigned MEDIA_SHEETS = 1;      // sprite sheets 0-2
constexpr unsigned MEDIA_PICTURES = 4;    // pictures 0-14
constexpr unsigned MEDIA_MUSIC = 19;      // music tracks 0-13
constexpr unsigned MEDIA_SOUNDS = 33;     // sounds 0-61
constexpr unsigned MEDIA_DOCS = 95;       // document n at 95 + n (1-8)
constexpr unsigned MEDIA_LEVELNAMES = 102;  // names of the built-in levels (also document 7)
constexpr unsigned MEDIA_LEVELS = 108;    // built-in level n at 108 + n (0-107)
constexpr unsigned MEDIA_END = 217;       // end marker
constexpr uint32_t MEDIA_ENDMARK = 0xFFFFFFFF;
constexpr uint32_t MEDIA_SECOND = 0x40000000;  // item of the second library

// Library version the program asks for.
constexpr unsigned LIBRARY_VERSION = 13;

// The item table, compiled in as the build tool generated it (scrambled
// until GetRegInfo prepares it).
extern uint32_t MediaRef[MEDIA_COUNT];

// Stored form of a non-zero entry below 2^31 at an index 1-216.
uint32_t ScrambleMediaEntry(unsigned index, uint32_t value);
// Value of a stored non-zero entry at an index 1-216.
uint32_t UnscrambleMediaEntry(unsigned index, uint32_t stored);
// Unscrambles every non-zero entry from 1 up to the end marker of a table.
void UnscrambleMediaRef(uint32_t* table);
// True once GetRegInfo has unscrambled MediaRef in this run.
bool MediaRefPrepared();

// Stream and offset of item index: false when the item is absent (entry 0,
// an index at or past the end marker, or the second library while it is not open).
bool LocateMedia(uint32_t index, FILE** stream, long* offset);
// The stream that holds item index, positioned at it; null when absent.
FILE* SeekMedia(uint32_t index);
