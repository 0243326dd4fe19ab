#pragma once
#include <cstdint>
#include <vector>

struct IDirectMusicPerformance;
struct IDirectMusicLoader;
struct IDirectMusicSegment;

// Music through DirectMusic: each track a Standard MIDI File segment made
// from memory. Every call is safe when DirectMusic did not start.
class CWinMusic {
public:
    // Starts COM, the performance with the default port and the loader;
    // false (with everything released) when any of it fails.
    bool Start(void* window);
    // Releases the segment, the performance and the loader, ends COM.
    void Stop();
    bool Started() const { return performance != nullptr; }
    // Makes the segment of a Standard MIDI File held in memory (copied);
    // false when the loader refuses it.
    bool Load(const uint8_t* data, size_t length);
    // Plays the loaded segment once from its start.
    bool Play();
    // Stops whatever the performance plays.
    void Halt();
    // True while the loaded segment plays.
    bool Playing();
    // Master volume in hundredths of a decibel (0 full, -9600 silent).
    void Volume(long hundredths);

private:
    IDirectMusicPerformance* performance = nullptr;
    IDirectMusicLoader* loader = nullptr;
    IDirectMusicSegment* segment = nullptr;
    std::vector<uint8_t> track;   // the segment's file, alive while the segment is
    bool com = false;

    void DropSegment();
};
