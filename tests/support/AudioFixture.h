#pragma once
// A fake sound library and a small data library for the audio tests.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "Audio.h"
#include "Compress.h"
#include "Drovek.h"
#include "Kernel.h"
#include "TempDir.h"

#include "Library.h"

// Records every call; results and the playing state are set by the test.
class FakeAudio : public CAudioBackend {
public:
    struct Played {
        unsigned n;
        const unsigned char* data;
        std::string bytes;
    };
    bool openResult = true, loadResult = true, playResult = true;
    bool playing = false;
    int opens = 0, closes = 0, soundHalts = 0, musicHalts = 0, plays = 0;
    int rate = 0, channels = 0, chunk = 0, volume = -1;
    std::vector<Played> sounds;
    std::vector<std::string> loadPaths, loaded;  // path and file content at each load

    bool Open(int r, int c, int k) override {
        opens++;
        rate = r, channels = c, chunk = k;
        return openResult;
    }
    void Close() override { closes++; }
    bool PlaySound(unsigned n, const unsigned char* data, unsigned length) override {
        sounds.push_back({n, data, std::string(reinterpret_cast<const char*>(data), length)});
        return true;
    }
    void HaltSounds() override { soundHalts++; }
    bool LoadMusic(const char* path) override {
        loadPaths.push_back(path);
        loaded.push_back(ReadWholeFile(path));
        return loadResult;
    }
    bool PlayMusic() override {
        plays++;
        playing = playResult;
        return playResult;
    }
    void HaltMusic() override {
        musicHalts++;
        playing = false;
    }
    bool MusicPlaying() override { return playing; }
    void SetMusicVolume(int v) override { volume = v; }
    const char* Error() override { return "fake mixer failure"; }
};

// Content of track t and sound n in the test library.
// Both carry the head their kind must have (a MIDI header, a RIFF WAVE chunk).
inline std::string TrackBytes(unsigned t) { return "MThd track " + std::to_string(t) + std::string(8, '.'); }
inline std::string SoundBytes(unsigned n) {
    std::string body = "WAVE sound " + std::to_string(n) + std::string(40, 'x');
    const uint32_t size = uint32_t(body.size());
    std::string head = "RIFF";
    for (int i = 0; i < 4; i++) head += char((size >> (8 * i)) & 0xFF);
    return head + body;
}

// A fresh folder as base directory, a library holding tracks 1 to 13 and
// sounds 0 to 61 (track 0 absent), string 644 and an audio object on a fake.
class AudioTest : public ::testing::Test {
protected:
    TempDir dir;
    FakeAudio fake;
    CAudio audio;
    std::string libPath;
    uint32_t savedRef[218];
    const char* savedName = nullptr;
    char savedBase[256];
    FILE* savedLib = nullptr;
    FILE* savedLib2 = nullptr;
    uint32_t savedState = 0, savedSteps = 0;
    std::string name644 = "\\drovek.mid";

    // Content of the library's items; tests of a real mixer give real files.
    virtual std::string Track(unsigned t) { return TrackBytes(t); }
    virtual std::string Effect(unsigned n) { return SoundBytes(n); }

    void SetUp() override {
        memcpy(savedRef, MediaRef, sizeof savedRef);
        savedName = StrTable[644];
        memcpy(savedBase, theApp.basedir, sizeof savedBase);
        savedLib = theApp.lib;
        savedLib2 = theApp.lib2;
        savedState = theApp.state;
        savedSteps = theApp.progsteps;
        theApp.state = ST_TITLE;
        theApp.progsteps = 1000;
        snprintf(theApp.basedir, sizeof theApp.basedir, "%s", dir.path().c_str());
        StrTable[644] = name644.c_str();
        std::string lib = "header";
        for (uint32_t i = 0; i < 217; i++) MediaRef[i] = 0;
        for (unsigned t = 1; t < 14; t++) MediaRef[19 + t] = Append(lib, Track(t));
        for (unsigned n = 0; n < 62; n++) MediaRef[33 + n] = Append(lib, Effect(n));
        libPath = dir.file("lib.dat");
        WriteWholeFile(libPath, lib);
        theApp.lib = fopen(libPath.c_str(), "rb");
        ASSERT_NE(theApp.lib, nullptr);
        theApp.lib2 = nullptr;
        audio.SetBackend(&fake);
        audio.musicon = audio.soundon = 1;
    }

    void TearDown() override {
        if (theApp.lib) fclose(theApp.lib);
        if (theApp.lib2 && theApp.lib2 != savedLib2) fclose(theApp.lib2);
        theApp.lib = savedLib;
        theApp.lib2 = savedLib2;
        theApp.state = savedState;
        theApp.progsteps = savedSteps;
        memcpy(theApp.basedir, savedBase, sizeof savedBase);
        StrTable[644] = savedName;
        memcpy(MediaRef, savedRef, sizeof savedRef);
    }

    // Appends bytes as a packed block; returns its offset.
    static uint32_t Append(std::string& lib, const std::string& bytes) {
        pack.InitBuffer();
        pack.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
        pack.WriteBuffer("block.tmp");
        std::string file = ReadWholeFile("block.tmp");
        uint32_t at = static_cast<uint32_t>(lib.size());
        lib += file.substr(36);
        return at;
    }

    // Starts as the game does: 62 sounds, 14 tracks.
    void Start() { audio.Init(33, 19, 62, 14); }

    // Track whose file the last load read, or -1 when nothing was loaded.
    int LastStaged() const {
        if (fake.loaded.empty()) return -1;
        for (unsigned t = 0; t < 14; t++)
            if (fake.loaded.back() == TrackBytes(t)) return static_cast<int>(t);
        return -2;
    }

    // Runs n passes of the main loop's audio step.
    void Passes(int n) {
        for (int i = 0; i < n; i++) audio.Update();
    }

    std::string Log() const { return ReadWholeFile(dir.file("Data/Error.txt")); }
};
