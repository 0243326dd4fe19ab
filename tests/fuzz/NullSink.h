#pragma once
// A document sink that draws nothing: layout alone, pictures at the heights
// the game gives them.
#include "CoreMenu.h"
#include "Drovek.h"

struct NullSink : DocSink {
    void Text(int, int, int, unsigned, const char*) override {}
    void Rule(int, int, int, int) override {}
    uint32_t Picture(uint32_t code, int x, int y) override { return PtfPicture(code, uint32_t(x), uint32_t(y)).result; }
};
