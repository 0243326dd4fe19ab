// The Windows program: our small shell around the application object's
// start-up and loop, with the DirectDraw screen and the Windows audio.
#include "WinApi.h"
#include <string>
#include "Audio.h"
#include "Kernel.h"
#include "ScreenWnd.h"
#include "WinAudio.h"
#include "WinPlatform.h"
#include "DDScreen.h"
#include "shell/AfxLite.h"

namespace {

// The first argument of the command line, without its quotes.
std::string FirstArgument(const char* line) {
    std::string s = line ? line : "";
    size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) return "";
    if (s[i] == '"') {
        size_t end = s.find('"', i + 1);
        return s.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
    }
    size_t end = s.find(' ', i);
    return s.substr(i, end == std::string::npos ? std::string::npos : end - i);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int) {
    std::string arg = FirstArgument(cmdLine);
    if (!arg.empty()) m_lpCmdLine = arg.c_str();
    CWinPlatform win;
    platform = &win;
    InstallDDScreen();
    Audio.SetBackend(WinAudioBackend());
    AfxRunApp(theApp);
    ScreenWnd.DestroyWindow();
    m_lpCmdLine = nullptr;
    // The process tells a normal exit from a failure.
    return theApp.ExitCode();
}
