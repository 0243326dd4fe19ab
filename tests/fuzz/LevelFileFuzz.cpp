// A level file's content (any of the three versions) taken into the room,
// and a loaded level played for a few hundred steps from its stored record.
#include "FuzzKit.h"
#include "Config.h"
#include "Room.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::NextInput();
    if (size > PACK_SIZE) return 0;
    room.New();
    room.runflags = 0;
    pack.InitBuffer();
    pack.Write(data, unsigned(size));
    pack.SeekTo(0);
    if (room.UnpackLevel() != 0) return 0;
    // Played through the game like a replay of its stored solution.
    room.runflags = RF_PLAYBACK | RF_REPLAY;
    theApp.state = ST_TITLE;
    room.Play();
    for (int step = 0; step < 400 && theApp.state == ST_RUNNING; step++) gui.DrawGame(0);
    room.runflags = 0;
    room.New();
    return 0;
}
