// A built-in level's block is what the game's own level-file writer makes of
// it: the header, record and cells go into the room and CRoom::PackLevel lays
// them out, so the builder and CRoom::Load agree on every byte.
#include "Compress.h"
#include "Drovek.h"
#include "Game.h"
#include "Levels.h"
#include "Room.h"
#include <cstring>

Bytes LevelBlock(const LevelSource& level, const std::string& identification) {
    room.GetHeader(level.header.data());
    room.longtexts = 0;  // a built-in level's texts come from the names block
    room.reclen = uint32_t(level.record.size());
    memset(room.record, 0, sizeof room.record);
    memcpy(room.record, level.record.data(), level.record.size());
    memcpy(Edt, level.edt.data(), sizeof Edt);
    StrTable[624] = identification.c_str();
    room.PackLevel();
    StrTable[624] = nullptr;
    return Bytes(pack.Data(), pack.Data() + pack.Length());
}
