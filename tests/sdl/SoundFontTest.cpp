// The General MIDI soundfont of the music: set on the mixer, holding every
// program and the drum kit the tracks use, and music rendered through SDL's
// disk audio driver: heard, each note sounding at its written time.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include "SdlAudio.h"
#include "TempDir.h"

namespace {

const char* const kSmallFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kRate = 22050;

std::string TrackPath(int n) {
    char name[64];
    std::snprintf(name, sizeof name, "/gen/music/trk%02d.mid", n);
    return std::string(BUILD_DIR) + name;
}

// Puts an environment variable back as it was.
class KeepEnv {
public:
    explicit KeepEnv(const char* name) : name(name) {
        const char* v = getenv(name);
        had = v != nullptr;
        if (v) value = v;
    }
    ~KeepEnv() {
        if (had) setenv(name, value.c_str(), 1);
        else unsetenv(name);
    }

private:
    const char* name;
    bool had;
    std::string value;
};

unsigned BE(const std::string& b, size_t at, int n) {
    unsigned v = 0;
    for (int i = 0; i < n; i++) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

struct MidiScan {
    bool ok = false;
    std::set<int> programs;   // on the melodic channels
    std::set<int> drumKeys;   // on channel 10
    std::vector<double> onsets;  // seconds of every note-on, in file order of tracks
};

// The program changes, drum notes and note-on times of a Standard MIDI File.
MidiScan ScanMidi(const std::string& b) {
    MidiScan scan;
    if (b.size() < 14 || b.compare(0, 4, "MThd") != 0) return scan;
    const unsigned tracks = BE(b, 10, 2), ppq = BE(b, 12, 2);
    std::vector<std::pair<unsigned, unsigned>> tempos;  // tick, microseconds a quarter
    std::vector<unsigned> onTicks;
    size_t at = 14;
    for (unsigned t = 0; t < tracks; t++) {
        if (at + 8 > b.size() || b.compare(at, 4, "MTrk") != 0) return scan;
        size_t p = at + 8, end = p + BE(b, at + 4, 4);
        if (end > b.size()) return scan;
        unsigned tick = 0, status = 0;
        while (p < end) {
            unsigned delta = 0, c;
            do {
                c = static_cast<unsigned char>(b[p++]);
                delta = delta << 7 | (c & 0x7F);
            } while ((c & 0x80) && p < end);
            tick += delta;
            unsigned s = static_cast<unsigned char>(b[p]);
            if (s & 0x80) status = s, p++;
            if (status == 0xFF || status == 0xF0 || status == 0xF7) {
                unsigned type = status == 0xFF ? static_cast<unsigned char>(b[p++]) : 0;
                unsigned len = 0;
                do {
                    c = static_cast<unsigned char>(b[p++]);
                    len = len << 7 | (c & 0x7F);
                } while (c & 0x80);
                if (type == 0x51) tempos.push_back({tick, BE(b, p, 3)});
                p += len;
                status = 0;
                continue;
            }
            const unsigned kind = status & 0xF0, channel = status & 0x0F;
            const unsigned d1 = static_cast<unsigned char>(b[p]);
            const int size = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
            const unsigned d2 = size == 2 ? static_cast<unsigned char>(b[p + 1]) : 0;
            p += size;
            if (kind == 0xC0 && channel != 9) scan.programs.insert(int(d1));
            if (kind == 0x90 && d2 > 0) {
                onTicks.push_back(tick);
                if (channel == 9) scan.drumKeys.insert(int(d1));
            }
        }
        at = end;
    }
    for (unsigned tick : onTicks) {
        double sec = 0, usPerQuarter = 500000;
        unsigned from = 0;
        for (const auto& [t, us] : tempos) {
            if (t >= tick) break;
            sec += double(t - from) * usPerQuarter / 1e6 / ppq;
            from = t;
            usPerQuarter = us;
        }
        scan.onsets.push_back(sec + double(tick - from) * usPerQuarter / 1e6 / ppq);
    }
    scan.ok = true;
    return scan;
}

// The (bank, program) of every preset of a SoundFont 2 file.
std::set<std::pair<int, int>> Presets(const std::string& sf) {
    std::set<std::pair<int, int>> out;
    size_t at = sf.find("phdr");
    if (at == std::string::npos || at + 8 > sf.size()) return out;
    unsigned size = static_cast<unsigned char>(sf[at + 4]) | static_cast<unsigned char>(sf[at + 5]) << 8 |
                    static_cast<unsigned char>(sf[at + 6]) << 16 | unsigned(static_cast<unsigned char>(sf[at + 7])) << 24;
    auto u16 = [&](size_t p) { return static_cast<unsigned char>(sf[p]) | static_cast<unsigned char>(sf[p + 1]) << 8; };
    for (size_t r = at + 8; r + 38 <= at + 8 + size - 38 && r + 38 <= sf.size(); r += 38)  // the last record ends the list
        out.insert({u16(r + 22), u16(r + 20)});
    return out;
}

void Put16(std::string& s, unsigned v) { s += char(v & 0xFF), s += char((v >> 8) & 0xFF); }
void Put32(std::string& s, unsigned v) { Put16(s, v & 0xFFFF), Put16(s, v >> 16); }

// A 2 ms click, played with the music so that the start of playback shows
// in the rendering as its first sample that is not silent.
std::string ClickWave() {
    std::string pcm;
    for (int i = 0; i < kRate / 500; i++) Put16(pcm, 6000);
    std::string w = "RIFF";
    Put32(w, 36 + unsigned(pcm.size()));
    w += "WAVEfmt ";
    Put32(w, 16);
    Put16(w, 1), Put16(w, 1), Put32(w, kRate), Put32(w, kRate * 2), Put16(w, 2), Put16(w, 16);
    w += "data";
    Put32(w, unsigned(pcm.size()));
    return w + pcm;
}

void PutVar(std::string& s, unsigned v) {
    char buf[5];
    int n = 0;
    buf[n++] = char(v & 0x7F);
    while (v >>= 7) buf[n++] = char(0x80 | (v & 0x7F));
    while (n) s += buf[--n];
}

// One note for every program and drum key given, 2 s apart from 0.5 s on,
// a quarter second each, at 120 beats a minute.
std::string NotesMidi(const std::set<int>& programs, const std::set<int>& drums, std::vector<double>* times) {
    std::string ev;
    PutVar(ev, 0), ev += std::string("\xFF\x51\x03\x07\xA1\x20", 6);
    PutVar(ev, 0), ev += std::string("\xB0\x07\x7F", 3);
    PutVar(ev, 0), ev += std::string("\xB9\x07\x7F", 3);
    const unsigned ppq = 480;
    unsigned last = 0;
    auto at = [&](unsigned tick) {
        PutVar(ev, tick - last);
        last = tick;
    };
    unsigned tick = ppq;  // 0.5 s
    auto note = [&](unsigned channel, int key) {
        at(tick), ev += char(0x90 | channel), ev += char(key), ev += char(100);
        at(tick + ppq / 2), ev += char(0x80 | channel), ev += char(key), ev += char(0);
        times->push_back(tick / 960.0);
        tick += 4 * ppq;
    };
    for (int p : programs) {
        at(tick), ev += char(0xC0), ev += char(p);
        note(0, 60);
    }
    for (int k : drums) note(9, k);
    at(tick), ev += std::string("\xFF\x2F\x00", 3);
    std::string m = "MThd";
    m += std::string("\x00\x00\x00\x06\x00\x00\x00\x01", 8);
    m += char(ppq >> 8), m += char(ppq & 0xFF);
    m += "MTrk";
    m += char(ev.size() >> 24), m += char(ev.size() >> 16), m += char(ev.size() >> 8), m += char(ev.size());
    return m + ev;
}

// Plays the music file through SDL's disk audio driver for at least the
// given seconds from the start of playback, at full music volume; the frames from that start on
// (the first sample that is not silent), as mono peaks.
std::vector<int> RenderOnDisk(const std::string& music, double seconds);

// The audio subsystem comes back as the tests that follow expect it.
std::vector<int> Render(const std::string& music, double seconds) {
    const bool had = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    std::vector<int> mono = RenderOnDisk(music, seconds);
    if (had) SDL_InitSubSystem(SDL_INIT_AUDIO);
    return mono;
}

std::vector<int> RenderOnDisk(const std::string& music, double seconds) {
    std::vector<int> mono;
    KeepEnv driver("SDL_AUDIODRIVER"), file("SDL_DISKAUDIOFILE"), delay("SDL_DISKAUDIODELAY");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const std::string raw = "render.raw";  // in the test's own folder
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);  // ms a chunk: far faster than real time
    CAudioBackend* mixer = SdlAudioBackend();
    const std::string click = ClickWave();
    bool open = mixer->Open(kRate, 2, 2048);
    const int volume = Mix_VolumeMusic(-1);  // as an earlier test left it
    mixer->SetMusicVolume(MIX_MAX_VOLUME);
    if (open && mixer->LoadMusic(music.c_str())) {
        SDL_LockAudio();  // both start in the same mixing pass
        mixer->PlayMusic();
        mixer->PlaySound(0, reinterpret_cast<const unsigned char*>(click.data()), unsigned(click.size()));
        SDL_UnlockAudio();
        struct stat st {};
        const off_t start = stat(raw.c_str(), &st) == 0 ? st.st_size : 0;
        const off_t need = start + off_t((seconds + 0.5) * kRate * 4);
        for (int waited = 0; waited < 60000; waited += 5) {
            if (stat(raw.c_str(), &st) == 0 && st.st_size >= need) break;
            SDL_Delay(5);
        }
    }
    mixer->Close();
    mixer->SetMusicVolume(volume);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const std::string bytes = ReadWholeFile(raw);
    const Sint16* s = reinterpret_cast<const Sint16*>(bytes.data());
    const size_t frames = bytes.size() / 4;
    size_t first = 0;
    while (first < frames && s[2 * first] == 0 && s[2 * first + 1] == 0) first++;
    for (size_t f = first; f < frames; f++) mono.push_back(std::max(std::abs(s[2 * f]), std::abs(s[2 * f + 1])));
    unlink(raw.c_str());
    return mono;
}

int Peak(const std::vector<int>& v, double from, double to) {
    int peak = 0;
    for (long f = std::max(0L, long(from * kRate)); f < long(to * kRate) && f < long(v.size()); f++)
        peak = std::max(peak, v[size_t(f)]);
    return peak;
}

class RenderedMusic : public ::testing::Test {
protected:
    TempDir dir;
};

}  // namespace

TEST(SoundFont, SmallFontIsSetOnTheMixerUnlessOneIsNamed) {
    KeepEnv keep("SDL_SOUNDFONTS");
    unsetenv("SDL_SOUNDFONTS");
    ASSERT_EQ(access(kSmallFont, R_OK), 0) << "timgm6mb-soundfont is not installed";
    EXPECT_STREQ(ChooseSoundFont(), kSmallFont);
    EXPECT_STREQ(Mix_GetSoundFonts(), kSmallFont);
    setenv("SDL_SOUNDFONTS", "/elsewhere/mine.sf2", 1);
    EXPECT_STREQ(ChooseSoundFont(), "/elsewhere/mine.sf2");
    EXPECT_STREQ(Mix_GetSoundFonts(), "/elsewhere/mine.sf2");
    unsetenv("SDL_SOUNDFONTS");
    EXPECT_STREQ(ChooseSoundFont(), kSmallFont);
}

TEST(SoundFont, HoldsEveryProgramAndTheDrumKitTheTracksUse) {
    const std::set<std::pair<int, int>> presets = Presets(ReadWholeFile(kSmallFont));
    ASSERT_FALSE(presets.empty());
    std::set<int> programs;
    bool drums = false;
    for (int n = 1; n <= 13; n++) {
        MidiScan scan = ScanMidi(ReadWholeFile(TrackPath(n)));
        ASSERT_TRUE(scan.ok) << "track " << n;
        programs.insert(scan.programs.begin(), scan.programs.end());
        drums = drums || !scan.drumKeys.empty();
    }
    EXPECT_GT(programs.size(), 10u);
    for (int p : programs) EXPECT_EQ(presets.count({0, p}), 1u) << "General MIDI program " << p;
    EXPECT_TRUE(drums);
    EXPECT_EQ(presets.count({128, 0}), 1u) << "the standard drum kit";
}

TEST_F(RenderedMusic, EveryProgramAndDrumOfTheTracksSoundsAtItsWrittenTime) {
    std::set<int> programs, drums;
    for (int n = 1; n <= 13; n++) {
        MidiScan scan = ScanMidi(ReadWholeFile(TrackPath(n)));
        programs.insert(scan.programs.begin(), scan.programs.end());
        drums.insert(scan.drumKeys.begin(), scan.drumKeys.end());
    }
    std::vector<double> times;
    WriteWholeFile("notes.mid", NotesMidi(programs, drums, &times));
    const std::vector<int> pcm = Render("notes.mid", times.back() + 1.0);
    ASSERT_GE(pcm.size(), size_t((times.back() + 1.0) * kRate));
    for (size_t i = 0; i < times.size(); i++) {
        const double t = times[i];
        const int before = Peak(pcm, t - 0.3, t - 0.02), after = Peak(pcm, t, t + 0.5);
        const std::string what = i < programs.size() ? "program " + std::to_string(*std::next(programs.begin(), long(i)))
                                                     : "drum key " + std::to_string(*std::next(drums.begin(), long(i - programs.size())));
        EXPECT_GT(after, 300) << what << " is not heard at " << t << " s";
        EXPECT_GT(after, 3 * before + 50) << what << " does not start at " << t << " s";
    }
}

TEST_F(RenderedMusic, TitleTrackIsHeardFromItsFirstNoteOn) {
    const MidiScan scan = ScanMidi(ReadWholeFile(TrackPath(1)));
    ASSERT_TRUE(scan.ok);
    ASSERT_FALSE(scan.onsets.empty());
    double first = scan.onsets[0];
    for (double t : scan.onsets) first = std::min(first, t);
    const double span = 6.0;
    const std::vector<int> pcm = Render(TrackPath(1), first + span);
    ASSERT_GE(pcm.size(), size_t((first + span) * kRate));
    // Silent until the first note (past the click that marks the start).
    if (first > 0.05) {
        EXPECT_LT(Peak(pcm, 0.01, first - 0.02), 50);
    }
    EXPECT_GT(Peak(pcm, first, first + 0.3), 300);
    // And heard in every half second after it, none of them clipped.
    for (double t = first; t + 0.5 <= first + span; t += 0.5) {
        const int peak = Peak(pcm, t, t + 0.5);
        EXPECT_GT(peak, 300) << "silent at " << t << " s";
        EXPECT_LT(peak, 32767) << "clipped at " << t << " s";
    }
}
