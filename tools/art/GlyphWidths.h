// The program's fixed glyph-advance table: entry c (32-127) is the big
// font's advance of character c, entry c + 96 the small font's.
#pragma once

extern const unsigned kGlyphAdvance[224];

// Advance of character c (32-127) in the big or the small font.
inline unsigned bigAdvance(int c) { return kGlyphAdvance[c]; }
inline unsigned smallAdvance(int c) { return kGlyphAdvance[c + 96]; }
