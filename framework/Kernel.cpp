#include "Audio.h"
#include "Kernel.h"
#include "SafeFile.h"
#include "Graphics.h"
#include "Platform.h"
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

CVelmarApp theApp;

const char AppName[] = "Mirelode - game data, release 0001.";
const char AppID[] = "Drovek";
const char VerName[] = "Mirelode for Linux, version 1.0";

const char* m_lpCmdLine = nullptr;

namespace {

// A setting into a 5-character buffer; false leaves the default.
bool Setting(const char* key, char (&value)[5]) { return theApp.CfgRead(key, value, sizeof value); }

// Flags are true unless the value starts with '0' (so an empty value is true).
void FlagSetting(const char* key, uint32_t& flag) {
    char v[5];
    if (Setting(key, v)) flag = v[0] != '0';
}

// Numbers are bounded to 0..9: the volume table and the loop's pause need it.
void NumberSetting(const char* key, uint32_t& number) {
    char v[5];
    if (!Setting(key, v)) return;
    unsigned n = MkNum(v);
    number = n > 9 ? 9 : n;
}

void ReadSettings() {
    uint32_t sound = Audio.soundon, music = Audio.musicon, hires = 1;
    FlagSetting("Sound", sound);
    FlagSetting("Music", music);
    NumberSetting("Volume", Audio.volume);
    FlagSetting("HiRes", hires);
    FlagSetting("Detail", theApp.detail);
    NumberSetting("Speed", theApp.speed);
    FlagSetting("Verbose", theApp.verbose);
    Audio.soundon = static_cast<uint8_t>(sound);
    Audio.musicon = static_cast<uint8_t>(music);
    Screen.hires = hires != 0;
}

// The sound device starts on its own: without one the game runs silent.
void StartAudio() {
    const char* why = nullptr;
    if (platform->StartAudio(&why)) return;
    Audio.soundok = 0;
    Audio.musicok = 0;
    theApp.DebugMessage((std::string("No sound: ") + (why ? why : "")).c_str(), true);
}

}  // namespace

const char* CVelmarApp::CommandLine() { return m_lpCmdLine; }

bool CVelmarApp::InitInstance() {
    time_t now = std::time(nullptr);
    tm local;
    if (localtime_r(&now, &local)) {
        day = static_cast<uint32_t>(local.tm_mday);
        month = static_cast<uint32_t>(local.tm_mon + 1);
    } else {
        day = month = 0;
    }
    keys = keydown;
    detail = 1;
    coremode = 0;
    state = ST_STARTUP;
    speed = 5;
    lib = lib2 = nullptr;
    basedir[0] = 0;
    std::srand(static_cast<unsigned>(now));
    mkdir("Data/", 0750);
    if (ChangeDirectory("Data/", false)) ChangeDirectory("..", false);
    unlink("Data/Error.txt");
    // Files that a killed run was still writing must not stay for this one.
    RemoveStaleTemporaries("Data");
    StartAudio();
    DebugMessage("Startup");
    Screen.hires = 1;
    Audio.soundon = Audio.musicon = 1;
    Audio.volume = 5;
    detail = 1;
    speed = 5;
    Screen.fullscreen = 0;
    if (CfgOpen(false)) ReadSettings();
    Screen.fullscreen = 0;
    DebugMessage("Initializing");
    HandleInit();
    return true;
}

void CVelmarApp::Suspend(bool suspend) {
    if (suspend) {
        if (state == ST_TITLE) state = ST_TITLEWAIT;
        else if (state == ST_RUNNING) state = ST_PLAYWAIT;
        else return;
        Audio.Suspend();
        HandleCoreMenu(true);
        return;
    }
    if (state == ST_PLAYWAIT) state = ST_RUNNING;
    else if (state == ST_TITLEWAIT) state = ST_TITLE;
    else return;
    if (!Screen.Restore()) state = ST_SCRNERR;
    HandleRestore();
    HandleCoreMenu(false);
}
