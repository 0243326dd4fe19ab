/*
 * Prints the log file to standard output and supplies the default platform, which reports no
 * events, returns from Sleep at once and refuses to start audio.
 */
#include "Platform.h"
#include <cstdio>

void CPlatform::ShowLog(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        std::printf("\nFor more information, check:\n   %s\n\n", "Data/Error.txt");
        return;
    }
    int c;
    while ((c = std::fgetc(f)) != EOF) std::putchar(c);
    std::fclose(f);
    std::fflush(stdout);
}

namespace {

// No events, no sleep, no sound: the program runs headless.
class CQuietPlatform : public CPlatform {
public:
    bool PollEvent(PlatformEvent&) override { return false; }
    bool PeekEvent(PlatformEvent&) override { return false; }
    void Sleep(unsigned) override {}
    bool StartAudio(const char** reason) override {
        if (reason) *reason = "no sound device";
        return false;
    }
};

CQuietPlatform quiet;

}  // namespace

// The address is a constant, so the pointer is set before constructors of static objects run.
CPlatform* platform = &quiet;
