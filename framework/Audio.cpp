/*
 * Plays numbered sounds through a replaceable back end, expanding each from the data library on
 * first use and keeping it in memory for the life of the object. Init has to run before Sound,
 * which checks its number against the count set there. If the back end does not open, Init clears
 * soundok and musicok, and Sound and Suspend then do nothing. Init also prepares the music file's
 * path and passes the stored volume to the back end.
 */
#include "Audio.h"
#include <cstdio>
#include <cstring>
#include "Compress.h"
#include "StringTable.h"
#include "Kernel.h"
#include "Library.h"


CAudio Audio;

uint32_t CAudio::delay = 0;
uint32_t CAudio::lastmusic = 0;

// String table entry naming the music file.
constexpr int STR_MUSICFILE = 644;

CAudio::CAudio() : backend(NullAudioBackend()) {}

// The cache owns the expanded sounds, so they are freed here and not in Destroy, which only closes
// the back end.
CAudio::~CAudio() {
    for (unsigned char*& p : soundcache) {
        delete[] p;
        p = nullptr;
    }
}

void CAudio::SetBackend(CAudioBackend* b) {
    // Null selects the null back end, so the other methods call through the pointer without a
    // check.
    backend = b ? b : NullAudioBackend();
}

void CAudio::Init(unsigned soundBase, unsigned musicBase, unsigned sounds, unsigned tracks) {
    soundbase = soundBase;
    musicbase = musicBase;
    soundcount = sounds < MAX_SOUNDS ? sounds : MAX_SOUNDS;
    trackcount = tracks < MAX_TRACKS ? tracks : MAX_TRACKS;
    delay = 0;
    lastmusic = 0;
    BuildMusicPath(true);
    for (unsigned i = 0; i < trackcount + 2; i++) theApp.HandleProgBar(false, true);
    // Without an output the run is silent: nothing is staged or expanded.
    // Usable flags already cleared mean that the machine has no sound device.
    if ((soundok || musicok) && !backend->Open(22050, 2, 2048)) {
        LogError();
        soundok = 0;
        musicok = 0;
    }
    SetVolume(volume);
}

void CAudio::LogError() {
    // A null text would log the normal exit.
    const char* text = backend->Error();
    theApp.DebugMessage(text ? text : "", true, false);
}

// Joins the base folder and the name from the string table. musicfile is emptied first, so a
// missing name or a path that does not fit leaves it empty.
void CAudio::BuildMusicPath(bool slashes) {
    musicfile[0] = 0;
    const char* name = StrTable[STR_MUSICFILE];
    if (!name || !name[0]) return;
    size_t base = strnlen(theApp.basedir, sizeof theApp.basedir);
    size_t len = strlen(name);
    // A length equal to the array's size means that basedir has no terminator. The second test
    // keeps room for the path's own.
    if (base == sizeof theApp.basedir || base + len >= sizeof musicfile) return;
    memcpy(musicfile, theApp.basedir, base);
    memcpy(musicfile + base, name, len + 1);
    if (!slashes) return;
    // Only the appended name is converted; the base folder stays as given.
    for (char* p = musicfile + base; *p; p++)
        if (*p == '\\') *p = '/';
}

int MixerVolume(unsigned level) {
    if (level >= VOLUME_LEVELS) level = VOLUME_LEVELS - 1;
    return VolumeTable[level] / 8;
}

void CAudio::SetVolume(unsigned level) {
    if (level > 9) level = 9;
    volume = level;
    backend->SetMusicVolume(MixerVolume(level));
}

void CAudio::Suspend() {
    if (musicok) {
        backend->HaltMusic();
        curtrack = 0;
    }
    if (soundok) backend->HaltSounds();
}

void CAudio::Destroy() {
    backend->Close();
}

bool IsWave(const unsigned char* data, size_t length) {
    if (!data || length < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    uint32_t riff = data[4] | uint32_t(data[5]) << 8 | uint32_t(data[6]) << 16 | uint32_t(data[7]) << 24;
    // The stored size leaves out the first 8 bytes but counts the WAVE mark, hence at least 4. In
    // 100 bytes of data it may be at most 92; bytes after the chunk are allowed.
    return riff >= 4 && riff <= length - 8;
}

bool IsMidi(const unsigned char* data, size_t length) {
    return data && length >= 14 && std::memcmp(data, "MThd", 4) == 0;
}

void CAudio::Sound(uint32_t n) {
    if (!soundok || !soundon || n >= soundcount) return;
    // A failed load is not remembered, so the next call for that sound tries again.
    if (!soundcache[n] && !LoadSound(n)) return;
    // No free channel: the sound is dropped.
    backend->PlaySound(n, soundcache[n], soundlen[n]);
}

bool CAudio::LoadSound(uint32_t n) {
    FILE* lib = SeekMedia(soundbase + n);
    if (!lib) return false;
    unsigned char* data = pack.ExpandToRam(lib);
    if (!data) return false;
    // Checked before caching, so the back end is handed only data with a valid wave header.
    if (!IsWave(data, pack.Length())) {
        delete[] data;  // a damaged sound stays silent
        return false;
    }
    soundcache[n] = data;
    soundlen[n] = pack.Length();
    return true;
}
