// The Linux program's start-up: the sound device starts on its own, the
// window never runs full screen.
#include "Audio.h"
#include "Kernel.h"
#include "SafeFile.h"
#include "Graphics.h"
#include "Platform.h"
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

const char VerName[] = "Mirelode for Linux, version 1.0";

namespace {

// Without a sound device the game runs silent.
void StartAudio() {
    const char* why = nullptr;
    if (platform->StartAudio(&why)) return;
    Audio.soundok = 0;
    Audio.musicok = 0;
    theApp.DebugMessage((std::string("No sound: ") + (why ? why : "")).c_str(), true);
}

}  // namespace

bool CVelmarApp::InitInstance() {
    time_t now = std::time(nullptr);
    tm local;
    if (localtime_r(&now, &local)) {
        day = static_cast<uint32_t>(local.tm_mday);
        month = static_cast<uint32_t>(local.tm_mon + 1);
    } else {
        day = month = 0;
    }
    StartDefaults(now);
    mkdir("Data/", 0750);
    if (ChangeDirectory("Data/", false)) ChangeDirectory("..", false);
    unlink("Data/Error.txt");
    // Files that a killed run was still writing must not stay for this one.
    RemoveStaleTemporaries("Data");
    StartAudio();
    DebugMessage("Startup");
    SettingDefaults();
    if (CfgOpen(false)) ReadSettings();
    Screen.fullscreen = 0;
    DebugMessage("Initializing");
    HandleInit();
    return true;
}
