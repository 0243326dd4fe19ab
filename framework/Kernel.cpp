#include <cstdlib>
#include "Audio.h"
#include "Kernel.h"
#include "Graphics.h"

CVelmarApp theApp;

const char AppName[] = "Mirelode - game data, release 0001.";
const char AppID[] = "Drovek";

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

}  // namespace

void CVelmarApp::ReadSettings() {
    uint32_t sound = Audio.soundon, music = Audio.musicon, hires = 1;
    FlagSetting("Sound", sound);
    FlagSetting("Music", music);
    NumberSetting("Volume", Audio.volume);
    FlagSetting("HiRes", hires);
    FlagSetting("Detail", detail);
    NumberSetting("Speed", speed);
    FlagSetting("Verbose", verbose);
    Audio.soundon = static_cast<uint8_t>(sound);
    Audio.musicon = static_cast<uint8_t>(music);
    Screen.hires = hires != 0;
}

void CVelmarApp::StartDefaults(time_t now) {
    keys = keydown;
    detail = 1;
    coremode = 0;
    state = ST_STARTUP;
    speed = 5;
    lib = lib2 = nullptr;
    basedir[0] = 0;
    std::srand(static_cast<unsigned>(now));
}

void CVelmarApp::SettingDefaults() {
    Screen.hires = 1;
    Audio.soundon = Audio.musicon = 1;
    Audio.volume = 5;
    detail = 1;
    speed = 5;
    Screen.fullscreen = 0;
}

const char* CVelmarApp::CommandLine() { return m_lpCmdLine; }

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
