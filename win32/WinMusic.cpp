/*
 * Plays one MIDI track at a time through DirectMusic. Start creates the performance and the
 * loader, Load turns a copy of the file into a segment, and Play hands that segment to the
 * performance. A null pointer marks whatever is not there, and the methods test for it before use.
 * Stop also clears up after a Start that failed halfway.
 */
#include "WinMusic.h"
#include "WinApi.h"
#include <dmusici.h>

namespace {

template <class T>
void Release(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

}  // namespace

bool CWinMusic::Start(void* window) {
    // Only a successful CoInitialize may be matched by CoUninitialize, so the result is kept for
    // Stop.
    com = SUCCEEDED(CoInitialize(nullptr));
    void* p = nullptr;
    // The methods called are those of the first interfaces, which the
    // second versions keep in place.
    if (SUCCEEDED(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC, IID_IDirectMusicPerformance2, &p)))
        performance = static_cast<IDirectMusicPerformance*>(p);
    // Each step runs only if the ones before it succeeded.
    bool ok = performance && SUCCEEDED(performance->Init(nullptr, nullptr, static_cast<HWND>(window)));
    ok = ok && SUCCEEDED(performance->AddPort(nullptr));
    p = nullptr;
    if (ok && SUCCEEDED(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader, &p)))
        loader = static_cast<IDirectMusicLoader*>(p);
    ok = ok && loader;
    if (!ok) {
        Stop();
        return false;
    }
    BOOL download = TRUE;
    performance->SetGlobalParam(GUID_PerfAutoDownload, &download, sizeof download);
    Volume(200);
    return true;
}

void CWinMusic::DropSegment() {
    // Unloading needs the performance, so this must come before the performance is released.
    if (segment && performance) segment->SetParam(GUID_Unload, 0xFFFFFFFF, 0, 0, performance);
    Release(segment);
    track.clear();
}

void CWinMusic::Stop() {
    Halt();
    DropSegment();
    if (performance) performance->CloseDown();
    Release(performance);
    Release(loader);
    // COM ends last, after every interface has been released.
    if (com) CoUninitialize();
    com = false;
}

bool CWinMusic::Load(const uint8_t* data, size_t length) {
    if (!loader || !performance || !data || length == 0) return false;
    Halt();
    DropSegment();
    // The descriptor points into this copy, so the old segment had to go before the bytes are
    // replaced.
    track.assign(data, data + length);
    DMUS_OBJECTDESC d = {};
    d.dwSize = sizeof d;
    d.dwValidData = DMUS_OBJ_CLASS | DMUS_OBJ_MEMORY | DMUS_OBJ_LOADED;
    d.guidClass = CLSID_DirectMusicSegment;
    d.llMemLength = static_cast<LONGLONG>(track.size());
    d.pbMemData = track.data();
    void* p = nullptr;
    if (FAILED(loader->GetObject(&d, IID_IDirectMusicSegment2, &p)) || !p) {
        track.clear();
        return false;
    }
    segment = static_cast<IDirectMusicSegment*>(p);
    // The segment is marked as a MIDI file before the download, since the mark affects which
    // instruments are fetched.
    segment->SetParam(GUID_StandardMIDIFile, 0xFFFFFFFF, 0, 0, performance);
    segment->SetParam(GUID_Download, 0xFFFFFFFF, 0, 0, performance);
    segment->SetRepeats(0);
    return true;
}

bool CWinMusic::Play() {
    return performance && segment && SUCCEEDED(performance->PlaySegment(segment, 0, 0, nullptr));
}

void CWinMusic::Halt() {
    if (performance) performance->Stop(nullptr, nullptr, 0, 0);
}

bool CWinMusic::Playing() {
    // IsPlaying answers S_FALSE when the segment is not playing, which SUCCEEDED would take for a
    // yes.
    return performance && segment && performance->IsPlaying(segment, nullptr) == S_OK;
}

void CWinMusic::Volume(long hundredths) {
    if (performance) performance->SetGlobalParam(GUID_PerfMasterVolume, &hundredths, sizeof hundredths);
}
