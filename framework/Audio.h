#pragma once
#include <cstddef>
#include <cstdint>
#include "AudioBackend.h"

// Most sounds and tracks the audio object handles.
constexpr unsigned MAX_SOUNDS = 99;
constexpr unsigned MAX_TRACKS = 25;
// Passes to wait after a random track has ended before the next pick.
constexpr unsigned MUSIC_DELAY = 12;

// Music volume per level 0 to 8 (level 9 uses the last entry).
constexpr unsigned VOLUME_LEVELS = 9;
extern const uint8_t VolumeTable[VOLUME_LEVELS];
// The mixer volume (0 to 128) of a volume level.
int MixerVolume(unsigned level);
// A RIFF WAVE file whose chunk fits its length: what a sound item must hold.
bool IsWave(const unsigned char* data, size_t length);
// A Standard MIDI File header: what a music item must start with.
bool IsMidi(const unsigned char* data, size_t length);

// Sound effects and music from the data library. Sounds are expanded on
// first play and kept; music is one track at a time, staged through the
// packer into the music file and played once.
class CAudio {
public:
    uint32_t pan = 0;            // not used by the SDL back end
    uint32_t volume = 5;         // music volume level 0 to 9
    uint32_t musicbase = 0;      // MediaRef index of track 0
    uint32_t soundbase = 0;      // MediaRef index of sound 0
    uint8_t musicon = 0;         // the Music switch
    uint8_t soundon = 0;         // the Sound switch
    uint32_t soundok = 1;        // sounds play only while set
    uint32_t musicok = 1;        // Update works only while set
    uint32_t usedsound = 1;      // back-end choices of the Windows program
    uint32_t usedmusic = 1;
    uint32_t curtrack = 0;       // track last staged (0: none, or track 0)
    uint32_t reqtrack = 0;       // track Update is to make current
    uint32_t rangelow = 0;       // random range; rangelow 0 means none
    uint32_t rangehigh = 0;
    uint32_t soundcount = 0;     // at most MAX_SOUNDS
    uint32_t trackcount = 0;     // at most MAX_TRACKS
    char musicfile[256] = {};    // base directory + string 644; empty: no music
    unsigned char* soundcache[MAX_SOUNDS] = {};  // expanded RIFF WAVE files
    uint32_t soundlen[MAX_SOUNDS] = {};

    // Update's wait before the next pick and the track before the current one.
    static uint32_t delay;
    static uint32_t lastmusic;

    CAudio();
    ~CAudio();
    CAudio(const CAudio&) = delete;
    CAudio& operator=(const CAudio&) = delete;

    // Installs the sound library (null: silent).
    void SetBackend(CAudioBackend* b);
    CAudioBackend* Backend() const { return backend; }

    // Stores bases and counts, builds the music file path, counts start-up
    // steps, opens the output and applies the volume.
    void Init(unsigned soundBase, unsigned musicBase, unsigned sounds, unsigned tracks);
    // Plays effect n once.
    void Sound(uint32_t n);
    // Asks for track a, or for random tracks from a to b when a < b.
    void Music(uint32_t a, uint32_t b);
    // Once per main-loop pass: track changes and random picks.
    void Update();
    // Level cut to 9, stored and applied to the music.
    void SetVolume(unsigned level);
    // Nothing in this program.
    void SetPan(int) {}
    // Halts the music (to be staged again) and every sound.
    void Suspend();
    // Closes the output at shutdown.
    void Destroy();

    // Builds musicfile from the base directory and string 644; slashes
    // replaces backslashes. Too long or missing: empty.
    void BuildMusicPath(bool slashes);
    // Draws the next random track into reqtrack and starts the wait.
    void PickTrack();

private:
    // Reads track t from the library into the music file and plays it.
    void StageTrack(uint32_t t);
    // Expands sound n into the cache; false when it is absent or damaged.
    bool LoadSound(uint32_t n);
    // Logs the sound library's last failure (forced, not shown).
    void LogError();

    CAudioBackend* backend;
};

extern CAudio Audio;
