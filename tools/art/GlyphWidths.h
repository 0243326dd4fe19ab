// The fonts are drawn to the program's own glyph-advance table: entry c
// (32-127) is the big font's advance of character c, entry c + 96 the small font's.
#pragma once
#include <cstdint>

extern const uint32_t GlyphWidths[224];

// Advance of character c (32-127) in the big or the small font.
inline unsigned bigAdvance(int c) { return GlyphWidths[c]; }
inline unsigned smallAdvance(int c) { return GlyphWidths[c + 96]; }
