// The Linux program: SDL around the application object's start-up and loop.
#include <cstdio>
#include <string>
#include "Kernel.h"
#include "Platform.h"
#include "SdlApp.h"
#include "SdlScreen.h"

int main(int argc, char** argv) {
    std::string arg;
    if (argc > 1) {
        arg = argv[1];
        m_lpCmdLine = arg.c_str();
    }
    const char* why = nullptr;
    if (!SdlStart(&why)) {
        std::printf("SDL Error: %s\n", why ? why : "");
        return 1;
    }
    CSdlPlatform sdl;
    CPlatform* quiet = platform;
    platform = &sdl;
    InstallSdlScreen();
    theApp.InitInstance();
    theApp.Run();
    platform = quiet;
    SdlStop();
    m_lpCmdLine = nullptr;
    // The process tells a normal exit from a failure.
    return theApp.ExitCode();
}
