// The Windows program's start-up: the screen's window asks whether to run
// full screen; the settings file's full-screen value is never read.
#include "WinApi.h"
#include <ctime>
#include "Graphics.h"
#include "Kernel.h"
#include "ScreenWnd.h"

const char VerName[] = "Mirelode for Windows, version 1.0";

bool CVelmarApp::InitInstance() {
    time_t now = std::time(nullptr);
    tm local;
    if (localtime_s(&local, &now) == 0) {
        day = static_cast<uint32_t>(local.tm_mday);
        month = static_cast<uint32_t>(local.tm_mon + 1);
    } else {
        day = month = 0;
    }
    StartDefaults(now);
    CreateDirectoryA("Data\\", nullptr);
    if (ChangeDirectory("Data\\", false)) ChangeDirectory("..", false);
    ::DeleteFileA("Data\\Error.txt");
    DebugMessage("Startup");
    SettingDefaults();
    if (CfgOpen(false)) ReadSettings();
    Screen.fullscreen = 0;
    m_pMainWnd = &ScreenWnd;
    if (!ScreenWnd.Create(IDD_SCREEN)) DebugMessage("Creating window", true);
    DebugMessage("Initializing");
    HandleInit();
    return true;
}
