// mksound: synthesises the game's sound effects and composes its music.
// Usage: mksound <output folder>; writes sounds/sndNN.wav and music/trkNN.mid.
#include "Compose.h"
#include "SoundRecipe.h"
#include "Wave.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string Numbered(const std::string& dir, const char* stem, int n, const char* ext) {
    char name[32];
    // Two digits with a leading zero, so number 7 of stem snd becomes snd07.wav.
    std::snprintf(name, sizeof name, "%s%02d.%s", stem, n, ext);
    return dir + "/" + name;
}

bool Write(const std::string& path, const Bytes& data) {
    if (WriteFileBytes(path, data)) return true;
    std::fprintf(stderr, "mksound: cannot write %s\n", path.c_str());
    return false;
}

bool WriteSounds(const std::string& dir) {
    for (int n = 0; n < kSoundCount; ++n) {
        const StereoBuffer buf = RenderSound(kSoundRecipes[n]);
        // Stops at the first failed write; files already written stay in the folder.
        if (!Write(Numbered(dir, "snd", n, "wav"), MakeWaveFile(ToPcm16(buf), kSampleRate))) return false;
    }
    return true;
}

bool WriteMusic(const std::string& dir) {
    // Number 0 is taken by silence, so style i is saved, and reported in errors, as track i + 1.
    if (!Write(Numbered(dir, "trk", 0, "mid"), SilentTrack())) return false;
    for (int i = 0; i < kLevelTracks; ++i) {
        // ComposeTrack does not check its input, so a bad style has to be stopped here, before a
        // Piece is built from it.
        const std::string problem = CheckStyle(kTrackStyles[i]);
        if (!problem.empty()) {
            std::fprintf(stderr, "mksound: MusicStyles.cpp, track %d: %s\n", i + 1, problem.c_str());
            return false;
        }
        if (!Write(Numbered(dir, "trk", i + 1, "mid"), ComposeTrack(kTrackStyles[i]))) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mksound <output folder>\n");
        return 2;
    }
    const std::string out = argv[1];
    std::error_code ec;
    for (const char* sub : {"/sounds", "/music"}) {
        // Creates missing parents too and accepts folders that exist, so the output folder itself
        // needs no separate step. Failure arrives in ec instead of an exception.
        std::filesystem::create_directories(out + sub, ec);
        if (ec) {
            std::fprintf(stderr, "mksound: cannot create %s%s\n", out.c_str(), sub);
            return 1;
        }
    }
    // The music is not started if a sound fails. Exit code 1 means failed work, 2 a wrong command
    // line.
    if (!WriteSounds(out + "/sounds") || !WriteMusic(out + "/music")) return 1;
    return 0;
}
