#pragma once
#include <cstdio>
#include <cstdint>

// Offsets of the data library's items (prepared when the library is opened).
extern uint32_t MediaRef[218];

// Stream and offset of MediaRef entry index: false when the item is absent
// (entry 0, an index past the table, or the second library while it is not open).
bool LocateMedia(uint32_t index, FILE** stream, long* offset);
