// mkdata: builds the data library Data/Drovek.dat from assets/ and the
// generated art and sound, and writes the program's MediaRef table.
#include "Documents.h"
#include "Library.h"
#include "LevelNames.h"
#include "LibraryWriter.h"
#include "Levels.h"
#include "Media.h"
#include "Strings.h"
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <map>
#include <vector>

namespace {

// The four paths must all be given. The two flags turn an absent generated file from a skipped
// item into an error.
struct Options {
    std::string assets, gen, library, table;
    bool requireArt = false, requireSound = false;
};

// An item checked and ready to be written.
struct Item {
    // The kind decides which member holds the content: SHEET fills sheet and leaves bytes empty,
    // while PACKED and RAW fill bytes. main picks the LibraryWriter call by it.
    enum Kind { PACKED, SHEET, RAW } kind;
    unsigned index;
    Bytes bytes;
    Sheet sheet;
    std::string source;
};
using Items = std::vector<Item>;

void AddPacked(Items& items, unsigned index, Bytes bytes, const std::string& source) {
    items.push_back({Item::PACKED, index, std::move(bytes), {}, source});
}

struct SheetRole {
    const char* name;
    uint32_t minWidth, minHeight;
};
// anim: 16 tiles a row, 45 rows; editor: every rectangle the screens read;
// lfont: six rows of 16 cells of 40 pixels.
constexpr SheetRole SHEETS[3] = {{"anim", 512, 1440}, {"editor", 800, 729}, {"lfont", 640, 240}};

// Size each picture's role needs; pictures 3 and 4 are never shown.
void PictureSize(unsigned n, unsigned& w, unsigned& h) {
    w = n == 0 ? 480 : 800;
    h = n == 0 ? 360 : 600;
}

std::string Numbered(const char* stem, unsigned n, const char* ext) {
    char name[32];
    // %02u pads to two digits but does not cut longer numbers: 7 gives "level07.txt" and 107 gives
    // "level107.txt". LevelNumber relies on this exact form.
    std::snprintf(name, sizeof name, "%s%02u%s", stem, n, ext);
    return name;
}

// A generated file, or false when it is absent and may be.
bool Generated(const std::string& path, bool required, Bytes& out) {
    // An absent optional file returns false and the caller leaves its item out; a file that is
    // present is still checked, required or not.
    if (ReadBytes(path, out)) return true;
    if (required) Fail(path, 0, "the generator did not make this file");
    return false;
}

void AddArt(Items& items, const Options& o) {
    for (unsigned s = 0; s < 3; s++) {
        std::string path = o.gen + "/sheets/" + SHEETS[s].name + ".sheet";
        Bytes file;
        if (Generated(path, o.requireArt, file))
            items.push_back({Item::SHEET, MEDIA_SHEETS + s, {},
                             ReadSheet(path, file, SHEETS[s].minWidth, SHEETS[s].minHeight), path});
    }
    for (unsigned n = 0; n < 15; n++) {
        std::string path = o.gen + "/pictures/" + Numbered("pic", n, ".jpg");
        Bytes file;
        // Pictures 3 and 4 may be absent even with --require-art, but when present they go through
        // the same JPEG and size check as the others.
        if (!Generated(path, o.requireArt && n != 3 && n != 4, file)) continue;
        unsigned w, h;
        PictureSize(n, w, h);
        CheckJpeg(path, file, w, h);
        items.push_back({Item::RAW, MEDIA_PICTURES + n, std::move(file), {}, path});
    }
}

void AddSound(Items& items, const Options& o) {
    for (unsigned n = 0; n < 14; n++) {
        std::string path = o.gen + "/music/" + Numbered("trk", n, ".mid");
        Bytes file;
        if (!Generated(path, o.requireSound, file)) continue;
        CheckMidi(path, file);
        AddPacked(items, MEDIA_MUSIC + n, std::move(file), path);
    }
    for (unsigned n = 0; n < 62; n++) {
        std::string path = o.gen + "/sounds/" + Numbered("snd", n, ".wav");
        Bytes file;
        if (!Generated(path, o.requireSound, file)) continue;
        CheckWave(path, file);
        AddPacked(items, MEDIA_SOUNDS + n, std::move(file), path);
    }
}

void AddDocuments(Items& items, const Options& o, const LevelNames& names) {
    for (unsigned n = 1; n <= 8; n++) {
        std::string path = o.assets + "/docs/doc" + std::to_string(n) + ".txt";
        // The level names block takes the place of document 7 and goes under its own index, not
        // MEDIA_DOCS + 7. A doc7.txt is refused so that it cannot be silently ignored.
        if (n == 7) {
            if (Exists(path)) Fail(path, 0, "document 7 is the level names block (levelnames.txt)");
            AddPacked(items, MEDIA_LEVELNAMES, names.block, names.file);
            continue;
        }
        AddPacked(items, MEDIA_DOCS + n, DocumentBlock(path, ReadText(path)), path);
    }
}

// The level number of a file named levelNN.txt, or -1.
int LevelNumber(const std::string& name) {
    unsigned n;
    char tail;
    // sscanf alone would accept "level7.txt" or "level07.txt.bak", so the name is rebuilt from the
    // number and must match exactly. Each number therefore has one valid spelling, and the emplace
    // in AddLevels never meets a duplicate.
    if (name.size() < 10 || std::sscanf(name.c_str(), "level%u.tx%c", &n, &tail) != 2 || tail != 't' ||
        name != Numbered("level", n, ".txt") || n >= 108)
        return -1;
    return int(n);
}

// Slots the level map never shows (row r shows columns 0 to r + 11): their
// entries in the names block only keep the later levels in their places.
bool MapHides(unsigned n) { return n % 18 <= 16 && n % 18 > n / 18 + 11; }

void AddLevels(Items& items, const Options& o, const StringTable& strings, const LevelNames& names) {
    std::string folder = o.assets + "/levels";
    std::map<unsigned, LevelSource> levels;
    for (const std::string& name : ListFiles(folder)) {
        int n = LevelNumber(name);
        if (n < 0) Fail(folder + "/" + name, 0, "level files are named level00.txt to level107.txt");
        levels.emplace(unsigned(n), ReadLevel(folder + "/" + name, unsigned(n)));
    }
    // Names and files are matched in both directions: here each name needs a file unless the map
    // hides its slot, and the next loop requires a name for each file.
    for (unsigned n = 0; n < names.levels.size(); n++)
        if (!levels.count(n) && !MapHides(n)) Fail(names.file, names.levels[n].line, "level " + std::to_string(n) + " has a name but no level file");
    for (auto& [n, level] : levels) {
        // This test must come before names.levels[n] is read below, since a file number may lie
        // past the end of the names list.
        if (n >= names.levels.size()) Fail(level.file, 0, "the level has no entry in levelnames.txt");
        // The slot is split into row n / 18 and column n % 18. Slot 12 is row 0, column 12, past
        // the limit of 11, so it is hidden; slot 30 is row 1, column 12, within the limit of 12,
        // so it is shown. Column 17 is never hidden.
        if (MapHides(n)) Fail(level.file, 0, "the level map never shows this slot");
        const LevelName& name = names.levels[n];
        SetLevelTitle(level, name.title);
        // The title line: title, string 17, author in 92 characters.
        size_t longest = std::max(name.title.size(), name.hardTitle.size());
        // The longer of the two titles is counted, so either one fits. A 40-character title, a
        // 3-character separator and a 49-character author make exactly 92 and pass; one more
        // character fails.
        if (longest + strings.text[17].size() + LevelAuthor(level).size() > 92)
            Fail(level.file, 0, "title, separator and author do not fit the 92-character title line");
        AddPacked(items, MEDIA_LEVELS + n, LevelBlock(level, strings.text[624]), level.file);
    }
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int k = 1; k < argc; k++) {
        std::string a = argv[k];
        // Takes the next argument and moves k past it. With no argument left it returns false, the
        // option then matches none of the later tests, and ParseOptions fails.
        auto value = [&](std::string& into) {
            if (k + 1 >= argc) return false;
            into = argv[++k];
            return true;
        };
        if (a == "--assets" && value(o.assets)) continue;
        if (a == "--gen" && value(o.gen)) continue;
        if (a == "--library" && value(o.library)) continue;
        if (a == "--table" && value(o.table)) continue;
        if (a == "--require-art") o.requireArt = true;
        else if (a == "--require-sound") o.requireSound = true;
        else return false;
    }
    return !o.assets.empty() && !o.gen.empty() && !o.library.empty() && !o.table.empty();
}

}  // namespace

// Collects checked items from the strings, documents, levels, art and sound, sorts them by library
// index and hands them to the writer. It returns 2 for a bad command line, 1 when an AssetError is
// caught and 0 on success.
int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: mkdata --assets DIR --gen DIR --library FILE --table FILE [--require-art] [--require-sound]\n");
        return 2;
    }
    try {
        // Every input is read and checked before anything is written.
        StringTable strings = ReadStrings(o.assets + "/strings.txt");
        LevelNames names = ReadLevelNames(o.assets + "/levelnames.txt");
        Items items;
        AddPacked(items, MEDIA_STRINGS, StringBlock(strings), strings.file);
        AddDocuments(items, o, names);
        AddLevels(items, o, strings, names);
        AddArt(items, o);
        AddSound(items, o);
        // The Add functions append by type of input, not by index, so the list is sorted to reach
        // the writer in ascending index order.
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.index < b.index; });
        LibraryWriter lib(o.library);
        for (const Item& it : items) {
            if (it.kind == Item::SHEET) lib.Sheet(it.index, it.sheet, it.source);
            else if (it.kind == Item::RAW) lib.Raw(it.index, it.bytes);
            else lib.Packed(it.index, it.bytes, it.source);
        }
        lib.Finish();
        // The table is written after Finish has returned, so an AssetError while building the
        // library leaves the existing table file untouched.
        WriteFileAtomic(o.table, MediaTableSource(lib.Table()));
        std::printf("mkdata: %zu items in %s\n", items.size(), o.library.c_str());
    } catch (const AssetError& e) {
        std::fprintf(stderr, "mkdata: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
