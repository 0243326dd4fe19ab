// The level-file layout of a built-in level: what CRoom::Load reads.
#include "LevelHeader.h"
#include "Levels.h"
#include <cstring>

namespace {

constexpr uint16_t LEVEL_VERSION = 0x24B0;
constexpr unsigned IDENT_BYTES = 20, FILLER_BYTES = 128;

// Largest column and row holding more than floor, as a save computes them.
void Measure(const LevelSource& lv, uint32_t& width, uint32_t& height) {
    width = height = 0;
    for (unsigned c = 129; c < 16384; c++) {
        if (lv.edt[c] <= 1) continue;
        width = std::max(width, uint32_t(c % 128));
        height = std::max(height, uint32_t(c / 128));
    }
}

}  // namespace

void SetLevelTitle(LevelSource& level, const std::string& title) {
    if (level.titleGiven) return;
    std::string t = title.substr(0, TITLE_BYTES - 1);
    for (char& c : t)
        if (c == '_') c = ' ';
    memset(level.header.data() + HDR_TITLE, 0, TITLE_BYTES);
    memcpy(level.header.data() + HDR_TITLE, t.data(), t.size());
}

std::string LevelAuthor(const LevelSource& level) {
    const char* a = reinterpret_cast<const char*>(level.header.data() + HDR_AUTHOR);
    return std::string(a, strnlen(a, AUTHOR_BYTES));
}

Bytes LevelBlock(const LevelSource& level, const std::string& identification) {
    std::array<uint8_t, LEVEL_HEADER_SIZE> header = level.header;
    uint32_t width, height;
    Measure(level, width, height);
    Store32(header.data() + HDR_WIDTH, width);
    Store32(header.data() + HDR_HEIGHT, height);
    Store32(header.data() + HDR_RECLEN, uint32_t(level.record.size()));
    // A stored block is never a long-texts level: its texts come from the names.
    Store32(header.data() + 60, 0);

    Bytes b;
    Put16(b, LEVEL_VERSION);
    for (unsigned k = 0; k < IDENT_BYTES; k++) b.push_back(k < identification.size() ? uint8_t(identification[k]) : 0);
    b.insert(b.end(), header.begin(), header.end());
    b.insert(b.end(), level.record.begin(), level.record.end());
    for (uint32_t y = 1; y <= height; y++)
        for (uint32_t x = 1; x <= width; x++) Put16(b, level.edt[y * 128 + x]);
    // The filler a save appends, from a fixed seed so that builds repeat.
    uint32_t seed = 0x4D4C5600u + level.number;
    for (unsigned k = 0; k < FILLER_BYTES; k++) {
        seed = seed * 1103515245u + 12345u;
        uint32_t r = (seed >> 16) & 0x7FFF;
        b.push_back(uint8_t((r + r / 255) & 255));
    }
    return b;
}
