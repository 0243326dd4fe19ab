// A level-set file: the signature, directory and set id as they come, the
// names block packed after them (GetLevNames), then its first level loaded.
#include "FuzzKit.h"
#include "Config.h"
#include "Room.h"

namespace {
constexpr size_t HEAD = 685;  // signature, zero, directory of 162 entries, id
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder();
    return 0;
}

// The first byte: 1 takes the rest as the file lies on disk, anything else
// packs the bytes after the head as the names block.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::NextInput();
    const bool raw = data[0] == 1;
    data++;
    size--;
    std::string file(HEAD, '\0');
    std::memcpy(&file[0], AppName, std::strlen(AppName));
    std::memcpy(&file[36], data, size < HEAD - 36 ? size : HEAD - 36);
    if (size > HEAD - 36 && raw) {
        file.append(reinterpret_cast<const char*>(data + (HEAD - 36)), size - (HEAD - 36));
    } else if (size > HEAD - 36) {
        fuzz::WritePacked("names.tmp", data + (HEAD - 36), size - (HEAD - 36));
        std::string names;
        FILE* f = std::fopen("names.tmp", "rb");
        int c;
        while (f && (c = getc(f)) != EOF) names += char(c);
        if (f) std::fclose(f);
        // the names block, and again so that directory entries can reach a block
        file += names.substr(36 < names.size() ? 36 : names.size());
        file += names.substr(36 < names.size() ? 36 : names.size());
    }
    fuzz::WriteFile("Data/Fuzz.mls", reinterpret_cast<const uint8_t*>(file.data()), file.size());
    if (cfg.setstream) std::fclose(cfg.setstream);
    cfg = CConfig();
    game = CGameInfo();
    std::strcpy(cfg.setfile, "Fuzz.mls");
    cfg.slot = SLOT_OPENING;
    if (game.GetLevNames() && cfg.slot != 0) {
        room.New();
        room.filename[0] = 0;
        room.levelnum = 0;
        room.Load();
        room.New();
    }
    if (cfg.setstream) std::fclose(cfg.setstream);
    cfg.setstream = nullptr;
    return 0;
}
