// Makes the fuzz targets' seed corpora from the built library and the
// program's own writers: fuzz_seeds OUT_DIR (one folder per target).
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include "FuzzKit.h"
#include "Config.h"
#include "Library.h"
#include "Room.h"

namespace {

std::string out;

// Makes one folder level only, so out must exist already. A folder left from an earlier run is
// fine, and a seed of the same name is overwritten.
void Put(const char* target, const char* name, const std::string& bytes) {
    std::string dir = out + "/" + target;
    mkdir(dir.c_str(), 0755);
    std::string path = dir + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A file that cannot be opened gives an empty string, not an error.
std::string Whole(const char* path) {
    std::string s;
    FILE* f = std::fopen(path, "rb");
    int c;
    while (f && (c = getc(f)) != EOF) s += char(c);
    if (f) std::fclose(f);
    return s;
}

// Copies what pack holds now, so it must be called before the next ReadBuffer replaces it.
std::string Packer() { return std::string(reinterpret_cast<const char*>(pack.Data()), pack.Length()); }

// The decoded block of library item index.
std::string Item(unsigned index) {
    if (std::fseek(theApp.lib, long(MediaRef[index]), SEEK_SET) != 0) std::abort();
    if (unsigned r = pack.ReadBuffer()) {
        std::fprintf(stderr, "item %u at %u: %u\n", index, MediaRef[index], r);
        std::abort();
    }
    return Packer();
}

// Four bytes, lowest first: 60 << 20 is 0x03C00000 and becomes 00 00 C0 03.
std::string Word(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; i++) s += char(v >> (8 * i));
    return s;
}

void Levels() {
    // Tries every seventh level until three are taken; absent ones do not count. With all present
    // these are 0, 7 and 14.
    for (unsigned n = 0, taken = 0; n < BUILTIN_SET_SIZE && taken < 3; n += 7) {
        if (!MediaRef[MEDIA_LEVELS + n]) continue;
        Put("level_file", ("builtin" + std::to_string(n)).c_str(), Item(MEDIA_LEVELS + n));
        taken++;
    }
    std::string c = Item(MEDIA_LEVELS);
    std::string b = c;
    b[0] = char(LEVEL_VERSION_B & 255);
    b[1] = char(LEVEL_VERSION_B >> 8);
    Put("level_file", "version-b", b);
    // The first 22 bytes stay, the header after them is cut to OLD_HEADER_SIZE, and the level's
    // data is joined on from where the full header ended.
    std::string old = c.substr(0, 22 + OLD_HEADER_SIZE) + c.substr(22 + HEADER_SIZE);
    old[0] = char(LEVEL_VERSION_OLD & 255);
    old[1] = char(LEVEL_VERSION_OLD >> 8);
    Put("level_file", "version-old", old);
    // The same level as a packed file on disk, and small blocks.
    fuzz::WritePacked("level.mlv", reinterpret_cast<const uint8_t*>(c.data()), c.size());
    Put("packed_file", "level0.mlv", Whole("level.mlv"));
    fuzz::WritePacked("text.mlv", reinterpret_cast<const uint8_t*>("abcabcabc  abc"), 14);
    Put("packed_file", "text.mlv", Whole("text.mlv"));
    // A 24-byte block declaring 60 MB: refused before decoding.
    Put("packed_file", "regress-expand-length", Word(0) + Word(60u << 20) + std::string(16, '\xFF'));
    fuzz::WritePacked("empty.mlv", nullptr, 0);
    Put("packed_file", "empty.mlv", Whole("empty.mlv"));
}

void Progress() {
    cfg = CConfig();
    std::strcpy(cfg.name, "Seed");
    cfg.slot = 0;
    cfg.New();
    for (unsigned i = 0; i < 20; i++) {
        // States alternate 2 and 3 while the bests run from 0 to 1900 in steps of 100, so
        // neighbouring entries differ and a shifted read would show.
        cfg.state[i] = 2 + (i & 1);
        cfg.best[i] = 100 * i;
    }
    cfg.state[20] = 1;
    if (cfg.Write() != 0) std::abort();
    cfg.slot = 3;
    if (cfg.Write() != 0) std::abort();
    // The path is relative, so the working folder is set back to basedir first. Both seeds below
    // carry this same content; only the leading byte, which the target takes as the slot, differs.
    if (chdir(theApp.basedir) != 0 || pack.ReadBuffer("Data/Seed/Progress.dat") != 0) std::abort();
    Put("player_file", "two-slots", std::string(1, '\0') + Packer());
    Put("player_file", "slot3", std::string(1, '\3') + Packer());
    game = CGameInfo();
    cfg.slot = 0;
    game.Read();
    std::strcpy(game.holder[5], "Seed");
    game.best[5] = 777;
    if (game.Write() != 0) std::abort();
    if (chdir(theApp.basedir) != 0 || pack.ReadBuffer("Data/Mirlod.cfg") != 0) std::abort();
    Put("hall_of_fame", "slot0", std::string(1, '\0') + Packer());
}

void LevelSet() {
    std::string names = Item(MEDIA_LEVELNAMES);
    std::string dir;
    // The first eight entries all lead to offset 685, the end of the head, where the target puts
    // the names block. Each is scrambled with its own index; the remaining entries are 0.
    for (uint32_t n = 0; n < MAX_LEVELS; n++) dir += Word(n < 8 ? ScrambleSetEntry(685, n) : 0);
    Put("level_set", "eight", "\0" + dir + "\x07" + names);
    // A names block of a few bytes declaring 60 MB: refused before decoding.
    Put("level_set", "regress-names-length", "\1" + dir + "\x07" + Word(0) + Word(60u << 20) + std::string(16, '\xFF'));
}

void Texts() {
    Put("settings", "written", "Mirelode - game data, release 0001.\nSound:1\nMusic:0\nVolume:5\nHiRes:1\n"
                               "FullScr:0\nDetail:1\nSpeed:5\n");
    // Near misses for the parser: a longer key that starts like a real one, lines without a colon
    // or without a key, bytes above 127, and a five-digit value that cannot fit the target's
    // five-byte buffer with its terminator.
    Put("settings", "odd", "x\nSounds:0\nSound:12345\nVerbose\n:\nSpeed:9\n\x80\x81Volume:3\n");
    Put("string_table", "library", Item(MEDIA_STRINGS));
    // The cut keeps the seeds short, and may end a document in the middle of a construct.
    for (unsigned n : {1u, 3u}) Put("document", ("help" + std::to_string(n)).c_str(), Item(MEDIA_DOCS + n).substr(0, 6000));
    Put("document", "names", Item(MEDIA_LEVELNAMES).substr(0, 3000));
    Put("log_viewer", "log", "[Startup] Startup\r\n[Startup] Initializing\r\n[Startup] Config\r\n"
                             "[TitleSc] 17\r\n[Running] The file cannot be created.\r\n[Exiting] Normal exit\r\n");
}

// Each seed is an offset word followed by the bytes to write there, the form the library target
// expects.
void Damage() {
    Put("library", "signature", Word(0) + "X");
    Put("library", "version", Word(35) + Word(14));
    const unsigned items[] = {MEDIA_STRINGS, MEDIA_SHEETS, MEDIA_PICTURES, MEDIA_PICTURES + 2, MEDIA_MUSIC,
                              MEDIA_SOUNDS, MEDIA_DOCS + 1, MEDIA_LEVELNAMES, MEDIA_LEVELS};
    for (unsigned i : items) {
        // In an item that starts with a packed block, offset 4 holds the declared length, here
        // raised to 16,777,215. The body seed leaves the header alone and overwrites bytes 40 to
        // 103.
        Put("library", ("item" + std::to_string(i) + "-length").c_str(), Word(MediaRef[i] + 4) + Word(0x00FFFFFF));
        Put("library", ("item" + std::to_string(i) + "-body").c_str(), Word(MediaRef[i] + 40) + std::string(64, '\xA5'));
    }
}

void Pictures(const char* fixtures) {
    for (const char* name : {"quad.jpg", "grey.jpg", "cmyk.jpg", "noscan.jpg", "huge-noscan.jpg"})
        Put("jpeg", name, Whole((std::string(fixtures) + "/jpeg/" + name).c_str()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds OUT_DIR FIXTURE_DIR\n");
        return 2;
    }
    char here[4096];
    if (!getcwd(here, sizeof here)) return 1;
    // Relative arguments are resolved against the starting folder now, because EnterScratchFolder
    // changes what they would mean.
    out = argv[1][0] == '/' ? argv[1] : std::string(here) + "/" + argv[1];
    mkdir(out.c_str(), 0755);
    std::string fixtures = argv[2][0] == '/' ? argv[2] : std::string(here) + "/" + argv[2];
    fuzz::EnterScratchFolder();
    std::string lib = Whole(FUZZ_LIBRARY);
    fuzz::WriteFile("Data/Drovek.dat", reinterpret_cast<const uint8_t*>(lib.data()), lib.size());
    theApp.state = ST_STARTUP;
    // Fills MediaRef and opens theApp.lib, which Item needs, so this comes before the seed makers.
    theApp.GetRegInfo(".MLV", LIBRARY_VERSION, nullptr, nullptr);
    if (!theApp.lib) return 1;
    Levels();
    Progress();
    LevelSet();
    Texts();
    Damage();
    Pictures(fixtures.c_str());
    return 0;
}
