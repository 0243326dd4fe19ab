// Reading a level's text file: header fields, legend, map and record.
#include "Levels.h"
#include "LevelHeader.h"
#include "ProtoKinds.h"
#include <cstring>
#include <map>

namespace {

enum class Part { Header, Legend, Map, Record };

// Gathers what the text file says. The lv reference is the level ReadLevel is building, so header
// and record bytes go straight into it, while legend and map wait here until the last line is
// read.
struct Reader {
    LevelSource& lv;
    std::map<char, uint16_t> legend;
    std::vector<std::pair<unsigned, std::string>> map;  // line, row text
    [[noreturn]] void Bad(unsigned line, const std::string& why) const { Fail(lv.file, line, why); }

    void Field(unsigned line, const std::string& key, const std::string& value);
    void Text(unsigned line, uint16_t offset, uint16_t room, const std::string& value);
    void Legend(unsigned line, const std::string& s);
    void Record(unsigned line, const std::string& s);
    void BuildMap();
};

// A number field; a '#' after the value starts a comment.
uint32_t Value(const Reader& r, unsigned line, const std::string& text) {
    // Only numbers are cut at '#'. Title, author and text values do not pass through here and may
    // contain that character.
    std::string v = Trim(text.substr(0, text.find('#')));
    // With all bits set, "none" is refused for a setting, which must fit in 16 bits.
    if (v == "none") return 0xFFFFFFFF;
    uint32_t n;
    if (!ParseNumber(v, n)) r.Bad(line, "'" + v + "' is not a number");
    return n;
}

// The value is checked in full before a byte is written. At least one byte of the room stays zero,
// so the stored text is terminated.
void Reader::Text(unsigned line, uint16_t offset, uint16_t room, const std::string& value) {
    if (value.size() >= room) Bad(line, "the text has room for " + std::to_string(room - 1) + " characters");
    for (char c : value)
        if ((unsigned char)c < 32 || (unsigned char)c > 126) Bad(line, "only printable ASCII may be used");
    // Clearing the whole room removes the tail of a longer value when the same field is given
    // twice.
    memset(lv.header.data() + offset, 0, room);
    memcpy(lv.header.data() + offset, value.data(), value.size());
}

void Reader::Field(unsigned line, const std::string& key, const std::string& value) {
    for (const HeaderField& f : HEADER_FIELDS)
        if (key == f.name) {
            Store32(lv.header.data() + f.offset, Value(*this, line, value));
            return;
        }
    if (key == "title") {
        Text(line, HDR_TITLE, TITLE_BYTES, value);
        lv.titleGiven = true;
    } else if (key == "author") {
        Text(line, HDR_AUTHOR, AUTHOR_BYTES, value);
    } else if (key == "recorder") {
        Text(line, HDR_RECORDER, RECORDER_BYTES, value);
    } else if (key.rfind("text ", 0) == 0) {
        uint32_t n;
        if (!ParseNumber(Trim(key.substr(5)), n) || n < 1 || n > 8) Bad(line, "texts are numbered 1 to 8");
        // Texts count from 1 in the file, so "text 3" lands 2 * TEXT_BYTES past HDR_TEXTS.
        Text(line, HDR_TEXTS + (n - 1) * TEXT_BYTES, TEXT_BYTES, value);
    } else if (key.rfind("setting ", 0) == 0) {
        uint32_t n, v = Value(*this, line, value);
        if (!ParseNumber(Trim(key.substr(8)), n) || n >= SETTING_WORDS) Bad(line, "settings are numbered 0 to 117");
        if (v > 0xFFFF) Bad(line, "a setting is a 16-bit word");
        // The low byte goes first: 300 is 0x012C and is stored as 2C 01.
        lv.header[HDR_SETTINGS + 2 * n] = uint8_t(v);
        lv.header[HDR_SETTINGS + 2 * n + 1] = uint8_t(v >> 8);
    } else {
        Bad(line, "unknown header field '" + key + "'");
    }
}

// After trimming, the map character is the first byte and the gap must be at index 1. Words behind
// the index are ignored: '# 12 wall' is read as '#' and 12.
void Reader::Legend(unsigned line, const std::string& s) {
    std::string t = Trim(s);
    size_t gap = t.find_first_of(" \t");
    if (t.size() < 3 || gap != 1) Bad(line, "a legend line is a map character, then a prototype index");
    std::string rest = Trim(t.substr(1));
    size_t end = rest.find_first_of(" \t");
    uint32_t proto;
    if (!ParseNumber(rest.substr(0, end), proto) || proto >= PROTO_COUNT) Bad(line, "prototype indices run from 0 to 301");
    if (IsPlaceholder(proto)) Bad(line, "prototype " + std::to_string(proto) + " is an unused placeholder");
    // emplace returns false for a character that already has an entry, which is how a repeat is
    // noticed. Two characters may share one prototype.
    if (t[0] == ' ' || !legend.emplace(t[0], uint16_t(proto)).second) Bad(line, "map character used twice");
}

// One record entry: a step count, then the keys held (U D L R F 1 2 3,
// 2U 2D 2L 2R 2F 2G for player two, '-' for none, or a number), joined by '+'.
uint16_t KeyBits(const Reader& r, unsigned line, const std::string& word) {
    // Each name but '-' has its own bit, together 0x3FFF, which is also the limit of the numeric
    // form. Since '1', '2' and '3' are names, a number has to start with 0x.
    static const std::map<std::string, uint16_t> names = {
        {"U", 0x1},     {"D", 0x2},     {"L", 0x4},     {"R", 0x8},     {"F", 0x10},
        {"3", 0x20},    {"1", 0x40},    {"2", 0x80},    {"2U", 0x100},  {"2D", 0x200},
        {"2L", 0x400},  {"2R", 0x800},  {"2F", 0x1000}, {"2G", 0x2000}, {"-", 0},
    };
    uint16_t bits = 0;
    size_t start = 0;
    // The <= lets a trailing '+' or an empty word yield an empty key, which is refused as unknown.
    // 'U+' gets a second pass with start 2, equal to its size.
    while (start <= word.size()) {
        size_t plus = word.find('+', start);
        std::string key = word.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        auto it = names.find(key);
        uint32_t raw;
        if (it != names.end()) bits |= it->second;
        else if (key.rfind("0x", 0) == 0 && ParseNumber(key, raw) && raw <= 0x3FFF) bits |= uint16_t(raw);
        else r.Bad(line, "unknown key '" + key + "' in the record");
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return bits;
}

// lv.twoPlayers must be settled before this runs, because it sets the entry size: two bytes or
// three. 'R+2U' is 0x108 and is stored after the count as 08, then 01.
void Reader::Record(unsigned line, const std::string& s) {
    std::string t = Trim(s.substr(0, s.find('#')));
    size_t gap = t.find_first_of(" \t");
    uint32_t steps;
    if (gap == std::string::npos || !ParseNumber(t.substr(0, gap), steps) || steps == 0)
        Bad(line, "a record line is a step count, then the keys held");
    uint16_t word = KeyBits(*this, line, Trim(t.substr(gap)));
    // Player two's bits start at 0x100 and would be lost in a two-byte entry.
    if (!lv.twoPlayers && word > 0xFF) Bad(line, "player two's keys need a level with both players");
    // Counts above 255 become several entries of the same word.
    while (steps > 0) {
        // 600 steps become entries of 255, 255 and 90.
        uint32_t n = steps > 255 ? 255 : steps;
        lv.record.push_back(uint8_t(n));
        lv.record.push_back(uint8_t(word));
        if (lv.twoPlayers) lv.record.push_back(uint8_t(word >> 8));
        steps -= n;
    }
    if (lv.record.size() > 65535) Bad(line, "the record is longer than 65535 bytes");
}

// Runs after the whole file is read, so the legend may stand below the map.
void Reader::BuildMap() {
    if (map.empty()) Fail(lv.file, 0, "the level has no map");
    // map[127] is the 128th row, the first one too many, so its line is the one reported.
    if (map.size() > 127) Bad(map[127].first, "a level has at most 127 rows");
    for (size_t r = 0; r < map.size(); r++) {
        const auto& [line, row] = map[r];
        if (row.size() > 127) Bad(line, "a level has at most 127 columns");
        for (size_t c = 0; c < row.size(); c++) {
            // A space needs no legend entry and keeps the value ReadLevel gave the cell.
            if (row[c] == ' ') continue;
            auto it = legend.find(row[c]);
            if (it == legend.end()) Bad(line, std::string("map character '") + row[c] + "' is not in the legend");
            // The shift by one spares row 0 and column 0, so the first map character goes to index
            // 129. The row and column limits keep the last one at row 127, column 127, above the
            // border row 128.
            lv.edt[(r + 1) * LEVEL_COLUMNS + c + 1] = it->second;
        }
    }
}

// The map decides whether the record carries player two's byte.
bool BothPlayers(const std::vector<std::pair<unsigned, std::string>>& map, const std::map<char, uint16_t>& legend) {
    // Cells are examined, not the legend, so a player listed there but absent from the map does
    // not count.
    bool one = false, two = false;
    for (const auto& [line, row] : map)
        for (char c : row) {
            auto it = legend.find(c);
            if (it == legend.end()) continue;
            one |= it->second == PROTO_PLAYER_ONE;
            two |= it->second == PROTO_PLAYER_TWO;
        }
    return one && two;
}

void CheckContent(const LevelSource& lv) {
    unsigned objects = 0, players = 0;
    for (uint16_t e : lv.edt) {
        objects += MakesObject(e);
        players += e == PROTO_PLAYER_ONE || e == PROTO_PLAYER_TWO;
    }
    if (!players) Fail(lv.file, 0, "the level needs a player (prototype 252 or 253)");
    if (objects > MAX_OBJECTS) Fail(lv.file, 0, "more than 1998 objects");
    if (lv.record.empty()) Fail(lv.file, 0, "a built-in level needs its solution as a record");
    if (Load32(lv.header.data() + 100) > 7) Fail(lv.file, 0, "game modes run from 0 to 7");
}

}  // namespace

LevelSource ReadLevel(const std::string& path, unsigned number) {
    LevelSource lv;
    lv.file = path;
    lv.number = number;
    // Cells start as 1, which spaces and the area beyond short rows keep. Row 0, row 128 and
    // column 0 are then set to 0 as a border.
    lv.edt.assign(LEVEL_COLUMNS * LEVEL_ROWS, 1);
    for (unsigned k = 0; k < LEVEL_COLUMNS; k++) lv.edt[k] = lv.edt[128 * LEVEL_COLUMNS + k] = 0;
    for (unsigned r = 0; r < LEVEL_ROWS; r++) lv.edt[r * LEVEL_COLUMNS] = 0;
    for (const HeaderField& f : HEADER_FIELDS) Store32(lv.header.data() + f.offset, f.initial);
    // The header starts zeroed, so writing the low byte alone makes each setting word 1.
    for (unsigned n = 0; n < SETTING_WORDS; n++) lv.header[HDR_SETTINGS + 2 * n] = 1;

    Reader r{lv, {}, {}};
    Part part = Part::Header;
    std::vector<std::string> lines = SplitLines(ReadText(path));
    // Record lines are held back because their entry size depends on the players in the map, which
    // may come later in the file.
    std::vector<std::pair<unsigned, std::string>> records;
    bool gap = false;
    for (unsigned k = 0; k < lines.size(); k++) {
        const std::string& s = lines[k];
        unsigned line = k + 1;
        std::string t = Trim(s);
        // '#' starts a comment, except in the legend and the map, where it may be a cell.
        if (part != Part::Map && t.empty()) continue;
        if ((part == Part::Header || part == Part::Record) && t[0] == '#') continue;
        // A section line is recognised in any part, even inside the map, and the sections may come
        // in any order. None leads back to the header.
        if (t == "legend:" || t == "map:" || t == "record:") {
            part = t == "legend:" ? Part::Legend : t == "map:" ? Part::Map : Part::Record;
            continue;
        }
        switch (part) {
        case Part::Header: {
            // The first colon splits the line, so a value may contain more of them.
            size_t colon = s.find(':');
            if (colon == std::string::npos) r.Bad(line, "a header line is 'field: value'");
            r.Field(line, Trim(s.substr(0, colon)), Trim(s.substr(colon + 1)));
            break;
        }
        case Part::Legend: r.Legend(line, s); break;
        case Part::Map:
            if (t.empty()) {
                // Empty lines before the first row or after the last do no harm; a row that
                // follows a gap is refused.
                gap = !r.map.empty();
                break;
            }
            // A skipped row would shift every row below it.
            if (gap) r.Bad(line, "no empty lines inside the map: write floor as '.'");
            // Leading spaces stay, as they set the column. Trailing blanks are dropped and do not
            // count toward the 127 columns.
            r.map.emplace_back(line, s.substr(0, s.find_last_not_of(" \t") + 1));
            break;
        case Part::Record: records.emplace_back(line, s); break;
        }
    }
    r.BuildMap();
    lv.twoPlayers = BothPlayers(r.map, r.legend);
    for (const auto& [line, s] : records) r.Record(line, s);
    CheckContent(lv);
    return lv;
}

// Call this after ReadLevel, which sets titleGiven. The cut to TITLE_BYTES - 1 leaves room for the
// final zero.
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
    // strnlen stops at the first zero or at the end of the field, so the read stays inside it.
    return std::string(a, strnlen(a, AUTHOR_BYTES));
}
