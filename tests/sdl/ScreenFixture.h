#pragma once
#include <gtest/gtest.h>
#include <SDL.h>
#include <cstdlib>
#include <string>
#include "Graphics.h"
#include "Kernel.h"
#include "SdlScreen.h"

// The real screen opened on SDL at the depth of the test parameter (16 or 32
// bits per pixel), closed again after each test (SDL's video stays initialised).
class ScreenTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // Video stays up between tests: reopening the X display each time is slow and flaky.
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        }
        sdlScreen.depth = GetParam();
        InstallSdlScreen();
        Screen.hires = 0;
        Screen.fullscreen = 0;
        theApp.state = ST_STARTUP;
        ASSERT_TRUE(Screen.Init(1, 4, 4, 15));
        ASSERT_EQ(Screen.bytespp, (uint32_t)GetParam() / 8);
    }
    void TearDown() override {
        Screen.Destroy();
    }

    // One pixel value of a sprite's surface.
    static uint32_t PixelOf(CSprite* s, int x, int y) {
        Screen.Lock(s);
        const PixelView& v = Screen.view;
        const uint8_t* row = v.pixels + y * v.pitch;
        uint32_t p = Screen.bytespp == 2 ? reinterpret_cast<const uint16_t*>(row)[x]
                                         : reinterpret_cast<const uint32_t*>(row)[x];
        Screen.Unlock();
        return p;
    }
    static uint32_t Pixel(int x, int y) { return PixelOf(&Screen.videosprite, x, y); }
    // The video surface cleared to black.
    static void Clear() { Screen.PutRect(0, 0, Screen.width, Screen.height, 0); }
    // Marks of every pixel of a region that is not black: '#' set, '.' black.
    static std::string Marks(int x0, int y0, int w, int h) {
        std::string s;
        Screen.Lock(&Screen.videosprite);
        for (int y = y0; y < y0 + h; y++) {
            for (int x = x0; x < x0 + w; x++) {
                const uint8_t* row = Screen.view.pixels + y * Screen.view.pitch;
                uint32_t p = Screen.bytespp == 2 ? reinterpret_cast<const uint16_t*>(row)[x]
                                                 : reinterpret_cast<const uint32_t*>(row)[x];
                s += p ? '#' : '.';
            }
            s += '\n';
        }
        Screen.Unlock();
        return s;
    }
    // Number of non-black pixels of the whole screen.
    static int Lit() {
        std::string m = Marks(0, 0, (int)Screen.width, (int)Screen.height);
        int n = 0;
        for (char c : m) n += c == '#';
        return n;
    }
};

// Red, green and blue of a pixel value of the screen's format.
inline void Channels(uint32_t p, int& r, int& g, int& b) {
    const PixelFormat& f = Screen.format;
    r = (int)(((p >> f.rshift) << f.rloss) & 0xFF);
    g = (int)(((p >> f.gshift) << f.gloss) & 0xFF);
    b = (int)(((p >> f.bshift) << f.bloss) & 0xFF);
}

// True when a pixel is within tol of 0xRRGGBB on every channel.
inline bool Near(uint32_t p, uint32_t rgb, int tol = 12) {
    int r, g, b;
    Channels(p, r, g, b);
    return std::abs(r - (int)(rgb >> 16)) <= tol && std::abs(g - (int)((rgb >> 8) & 0xFF)) <= tol &&
           std::abs(b - (int)(rgb & 0xFF)) <= tol;
}

inline std::string DepthName(const ::testing::TestParamInfo<int>& i) {
    return "bpp" + std::to_string(i.param);
}
