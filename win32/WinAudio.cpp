// Windows sound and music. Every interface pointer is tested before use:
// without a device the back end stays quiet instead of failing.
#include "WinAudio.h"
#include "WinApi.h"
#include <dsound.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "Kernel.h"
#include "ScreenWnd.h"
#include "StringTable.h"
#include "WaveData.h"
#include "WinMusic.h"
#include "WinTables.h"
#include "Audio.h"

namespace {

// MCI command texts of the string table.
constexpr unsigned STR_MCI_OPEN = 651, STR_MCI_TYPE = 652, STR_MCI_PLAY = 653, STR_MCI_STATUS = 654,
                   STR_MCI_CLOSE = 655;
constexpr unsigned MAX_SOUNDS = 99;
// A music file larger than this is no track of ours.
constexpr long MAX_TRACK = 1 << 22;

// One sound effect in its own static DirectSound buffer.
struct miDSound {
    IDirectSoundBuffer* buffer = nullptr;
    std::vector<uint8_t> samples;   // kept to refill a lost buffer
    bool tried = false;             // made once; a failure stays silent
};

class CWinAudio : public CAudioBackend {
public:
    bool Open(int rate, int channels, int chunk) override;
    void Close() override;
    bool PlaySound(unsigned n, const unsigned char* data, unsigned length) override;
    void HaltSounds() override;
    bool LoadMusic(const char* path) override;
    bool PlayMusic() override;
    void HaltMusic() override;
    bool MusicPlaying() override;
    void SetMusicVolume(int volume) override;
    const char* Error() override { return error.c_str(); }

private:
    IDirectSound* ds = nullptr;
    IDirectSoundBuffer* primary = nullptr;
    miDSound sounds[MAX_SOUNDS];
    bool staged = false;            // the sequencer has the music file open
    std::string musicfile;          // the music file last staged, deleted at the end
    CWinMusic music;                // DirectMusic, when it starts; else the sequencer
    std::string error = "No sound device";

    bool StartDirectSound(int rate, int channels);
    void StopDirectSound();
    bool Make(miDSound& s, const unsigned char* data, unsigned length);
    bool Fill(miDSound& s);
    // Sends an MCI command text; true when the sequencer took it.
    bool Mci(const std::string& command, char* reply = nullptr, unsigned size = 0);
};

bool CWinAudio::StartDirectSound(int rate, int channels) {
    if (FAILED(DirectSoundCreate(nullptr, &ds, nullptr)) || !ds) {
        ds = nullptr;
        return false;
    }
    if (FAILED(ds->SetCooperativeLevel(ScreenWnd.m_hWnd, DSSCL_PRIORITY))) return false;
    DSBUFFERDESC d = {};
    d.dwSize = sizeof d;
    d.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
    if (FAILED(ds->CreateSoundBuffer(&d, &primary, nullptr)) || !primary) {
        theApp.DebugMessage("Volume controls unavailable.", true, false);
        d.dwFlags = DSBCAPS_PRIMARYBUFFER;
        primary = nullptr;
        if (FAILED(ds->CreateSoundBuffer(&d, &primary, nullptr)) || !primary) {
            primary = nullptr;
            return false;
        }
    }
    WAVEFORMATEX f = {};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = static_cast<WORD>(channels);
    f.nSamplesPerSec = static_cast<DWORD>(rate);
    f.wBitsPerSample = 16;
    f.nBlockAlign = static_cast<WORD>(channels * 2);
    f.nAvgBytesPerSec = f.nSamplesPerSec * f.nBlockAlign;
    return SUCCEEDED(primary->SetFormat(&f));
}

void CWinAudio::StopDirectSound() {
    for (miDSound& s : sounds) {
        if (s.buffer) {
            s.buffer->Stop();
            s.buffer->Release();
        }
        s = miDSound{};
    }
    if (primary) primary->Release();
    primary = nullptr;
    if (ds) ds->Release();
    ds = nullptr;
}

bool CWinAudio::Open(int rate, int channels, int) {
    theApp.DebugMessage(music.Start(ScreenWnd.m_hWnd) ? "Music through DirectMusic" : "Music through the sequencer");
    if (!StartDirectSound(rate, channels)) {
        // sndPlaySound plays instead (and stays silent without a device).
        StopDirectSound();
        sndPlaySoundA(nullptr, SND_ASYNC | SND_NODEFAULT);
        theApp.DebugMessage("Sounds through the multimedia library");
    } else {
        theApp.DebugMessage("Sounds through DirectSound");
    }
    return true;
}

void CWinAudio::Close() {
    HaltSounds();
    HaltMusic();
    StopDirectSound();
    music.Stop();
    if (!musicfile.empty()) DeleteFileA(musicfile.c_str());
    musicfile.clear();
}

bool CWinAudio::Fill(miDSound& s) {
    void *p1 = nullptr, *p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    const DWORD size = static_cast<DWORD>(s.samples.size());
    if (FAILED(s.buffer->Lock(0, size, &p1, &n1, &p2, &n2, 0)) || !p1) return false;
    std::memcpy(p1, s.samples.data(), n1 < size ? n1 : size);
    if (p2 && n1 < size) std::memcpy(p2, s.samples.data() + n1, n2 < size - n1 ? n2 : size - n1);
    return SUCCEEDED(s.buffer->Unlock(p1, n1, p2, n2));
}

bool CWinAudio::Make(miDSound& s, const unsigned char* data, unsigned length) {
    s.tried = true;
    WaveData w;
    if (!ParseWave(data, length, w) || w.sampleSize == 0) return false;
    // The format as the file has it, extra bytes included, in a WAVEFORMATEX.
    std::vector<uint8_t> format(w.formatSize < sizeof(WAVEFORMATEX) ? sizeof(WAVEFORMATEX) : w.formatSize, 0);
    std::memcpy(format.data(), w.format, w.formatSize);
    auto* wf = reinterpret_cast<WAVEFORMATEX*>(format.data());
    if (wf->wFormatTag == WAVE_FORMAT_PCM) wf->cbSize = 0;
    DSBUFFERDESC d = {};
    d.dwSize = sizeof d;
    d.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
    d.dwBufferBytes = w.sampleSize;
    d.lpwfxFormat = wf;
    if (FAILED(ds->CreateSoundBuffer(&d, &s.buffer, nullptr)) || !s.buffer) {
        d.dwFlags = DSBCAPS_STATIC;
        s.buffer = nullptr;
        if (FAILED(ds->CreateSoundBuffer(&d, &s.buffer, nullptr)) || !s.buffer) {
            s.buffer = nullptr;
            return false;
        }
    }
    s.samples.assign(w.samples, w.samples + w.sampleSize);
    if (Fill(s)) return true;
    s.buffer->Release();
    s.buffer = nullptr;
    return false;
}

bool CWinAudio::PlaySound(unsigned n, const unsigned char* data, unsigned length) {
    if (!ds) {
        // A new sound cuts off the one playing; the caller keeps the data.
        return data && sndPlaySoundA(reinterpret_cast<LPCSTR>(data), SND_ASYNC | SND_NODEFAULT | SND_MEMORY | SND_NOWAIT);
    }
    if (n >= MAX_SOUNDS) return false;
    miDSound& s = sounds[n];
    if (!s.tried) Make(s, data, length);
    if (!s.buffer) return false;
    DWORD status = 0;
    if (SUCCEEDED(s.buffer->GetStatus(&status)) && (status & DSBSTATUS_PLAYING)) {
        // Played again while playing: it starts over.
        return SUCCEEDED(s.buffer->SetCurrentPosition(0));
    }
    if (status & DSBSTATUS_BUFFERLOST) {
        for (int tries = 0; tries < 50 && s.buffer->Restore() == DSERR_BUFFERLOST; tries++) Sleep(10);
        if (!Fill(s)) return false;
    }
    s.buffer->SetPan(0);
    return SUCCEEDED(s.buffer->Play(0, 0, 0));
}

void CWinAudio::HaltSounds() {
    if (!ds) {
        sndPlaySoundA(nullptr, 0);
        return;
    }
    for (miDSound& s : sounds)
        if (s.buffer) s.buffer->Stop();
}

bool CWinAudio::Mci(const std::string& command, char* reply, unsigned size) {
    if (reply && size) reply[0] = 0;
    MCIERROR e = mciSendStringA(command.c_str(), reply, size, nullptr);
    if (e == 0) return true;
    char text[256] = {};
    if (!mciGetErrorStringA(e, text, sizeof text)) std::strcpy(text, "MCI error");
    error = text;
    return false;
}

// The whole of a file, when it is of a track's size.
bool ReadWhole(const std::string& path, std::vector<uint8_t>& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(f) : -1;
    ok = ok && size > 0 && size <= MAX_TRACK && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(static_cast<size_t>(size));
        ok = std::fread(out.data(), 1, out.size(), f) == out.size();
    }
    std::fclose(f);
    return ok;
}

bool CWinAudio::LoadMusic(const char* path) {
    HaltMusic();
    if (!path || !*path) return false;
    std::string file = path;
    for (char& c : file)
        if (c == '/') c = '\\';
    musicfile = file;
    if (music.Started()) {
        std::vector<uint8_t> track;
        staged = ReadWhole(file, track) && music.Load(track.data(), track.size());
        if (!staged) error = "DirectMusic could not load the track";
        return staged;
    }
    // The first five characters of the open text, the file, then the type and alias.
    std::string open = std::string(Str(STR_MCI_OPEN)).substr(0, 5) + file + Str(STR_MCI_TYPE);
    staged = Mci(open);
    return staged;
}

bool CWinAudio::PlayMusic() {
    if (!staged) return false;
    return music.Started() ? music.Play() : Mci(Str(STR_MCI_PLAY));
}

void CWinAudio::HaltMusic() {
    if (!staged) return;
    if (music.Started()) music.Halt();
    else Mci(Str(STR_MCI_CLOSE));
    staged = false;
}

bool CWinAudio::MusicPlaying() {
    if (!staged) return false;
    if (music.Started()) return music.Playing();
    char reply[64];
    return Mci(Str(STR_MCI_STATUS), reply, sizeof reply) && reply[0] == 'p';
}

void CWinAudio::SetMusicVolume(int volume) {
    // The mixer's volume back to its level.
    unsigned level = 0;
    while (level + 1 < VOLUME_LEVELS && MixerVolume(level) < volume) level++;
    music.Volume(MusicVolumes[level < 10 ? level : 9]);
}

}  // namespace

CAudioBackend* WinAudioBackend() {
    static CWinAudio audio;
    return &audio;
}
