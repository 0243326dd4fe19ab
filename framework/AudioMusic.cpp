#include <cstdio>
#include <cstdlib>
#include "Audio.h"
#include "Compress.h"
#include "Kernel.h"
#include "Library.h"


void CAudio::Music(uint32_t a, uint32_t b) {
    uint32_t last = trackcount ? trackcount - 1 : 0;
    if (a > last) a = last;
    if (b > last) b = last;
    if (a < b) {
        rangelow = a;
        rangehigh = b;
        // A current track inside the range plays on.
        if (curtrack && (curtrack < a || curtrack > b)) reqtrack = 0;
        return;
    }
    reqtrack = a;
    rangelow = rangehigh = 0;
}

void CAudio::PickTrack() {
    // Two or three tracks: the one before may come back.
    if (rangehigh - rangelow < 3) lastmusic = 0;
    uint32_t span = rangehigh + 1 - rangelow;
    uint32_t t;
    do {
        t = rangelow + static_cast<uint32_t>(rand()) % span;
    } while (t == curtrack || t == lastmusic);
    reqtrack = t;
    lastmusic = curtrack;
    delay = MUSIC_DELAY;
}

void CAudio::Update() {
    if (!musicok || !musicon) return;
    if (curtrack != reqtrack) {
        // Every change passes through track 0 first.
        curtrack = curtrack ? 0 : reqtrack;
        backend->HaltMusic();
        StageTrack(curtrack);
        return;
    }
    // Without a range a track plays once and is not repeated.
    if (!rangelow || backend->MusicPlaying()) return;
    if (delay > 0) {
        delay--;
        return;
    }
    PickTrack();
}

void CAudio::StageTrack(uint32_t t) {
    FILE* lib = musicfile[0] ? SeekMedia(musicbase + t) : nullptr;
    if (!lib) return;
    if (pack.ReadBuffer(lib) != 0 || !IsMidi(pack.Data(), pack.Length())) return;
    if (unsigned err = pack.WriteBufferPure(musicfile)) {
        // Said once a run: the game goes on without music.
        static bool told = false;
        if (!told) ReportWriteFailure(musicfile, err);
        told = true;
        return;
    }
    if (!backend->LoadMusic(musicfile)) {
        LogError();
        return;
    }
    if (!backend->PlayMusic()) LogError();
}
