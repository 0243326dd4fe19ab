#pragma once
#include <cstdint>

// Text of a DirectDraw or COM result code; "Unrecognized error value." for
// a code the table does not hold.
const char* DXErrorText(uint32_t code);
