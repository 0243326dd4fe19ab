#include <cstdio>
#include <cstring>
#include <vector>
#include "Library.h"
#include "ScreenFixture.h"
#include "TempDir.h"

unsigned long SdlWindowId();
unsigned long SdlFrameWindowId();

namespace {

// A frame of the X window, read back as PPM.
struct Frame {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    uint32_t At(int x, int y) const {
        const uint8_t* p = &rgb[((size_t)y * w + x) * 3];
        return (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
    }
};

bool ReadPpm(const std::string& path, Frame& f) {
    std::string s = ReadWholeFile(path);
    int maxval = 0, used = 0;
    if (std::sscanf(s.c_str(), "P6 %d %d %d%n", &f.w, &f.h, &maxval, &used) != 3 || maxval != 255) return false;
    size_t n = (size_t)f.w * f.h * 3;
    if (s.size() < (size_t)used + 1 + n) return false;
    f.rgb.assign(s.begin() + used + 1, s.begin() + used + 1 + n);
    return true;
}

bool NearRgb(uint32_t a, uint32_t b, int tol) {
    for (int sh = 0; sh <= 16; sh += 8)
        if (std::abs((int)((a >> sh) & 0xFF) - (int)((b >> sh) & 0xFF)) > tol) return false;
    return true;
}

// The window shows a picture and a text box; a capture of the X window by
// another program confirms what reached the display.
using Screenshot = ScreenTest;

TEST_P(Screenshot, PictureAndTextReachTheWindow) {
    TempDir dir;
    uint32_t saved = MediaRef[4];
    WriteWholeFile(dir.file("lib.dat"), std::string(39, 'L') +
                                            ReadWholeFile(std::string(FIXTURE_DIR) + "/jpeg/screen.jpg"));
    theApp.lib = std::fopen(dir.file("lib.dat").c_str(), "rb");
    ASSERT_NE(theApp.lib, nullptr);
    MediaRef[4] = 39;
    // A font sheet that is white everywhere: every glyph draws as its box.
    CSprite sheet;
    std::vector<uint8_t> white(640 * 480 * 3, 0xFF);
    ASSERT_TRUE(sheet.Create(640, 480, white.data(), true));
    Screen.font = &sheet;

    ASSERT_TRUE(Screen.LoadJpeg(0, false, 0, 0));
    Screen.picture->Blit(0, 0, 0, 0, 800, 600);
    Screen.PutTextBox(300, 300, 700, 0, "AB");
    unsigned long window = SdlWindowId();
    ASSERT_NE(window, 0ul);
    // Other tests may open windows on the same display at the same time: raise
    // ours, present again and capture, a few times if another window got in the way.
    bool seen = false;
    for (int attempt = 0; attempt < 5 && !seen; attempt++) {
        char cmd[512];
        std::snprintf(cmd, sizeof cmd, "xdotool windowraise 0x%lx 2>/dev/null", SdlFrameWindowId());
        std::system(cmd);
        Screen.Flip();
        SDL_Delay(50 + 100 * attempt);
        std::snprintf(cmd, sizeof cmd, "import -window 0x%lx -depth 8 %s 2>/dev/null", window,
                      dir.file("shot.ppm").c_str());
        ASSERT_EQ(std::system(cmd), 0);
        Frame f;
        ASSERT_TRUE(ReadPpm(dir.file("shot.ppm"), f));
        ASSERT_EQ(f.w, 800);
        ASSERT_EQ(f.h, 600);
        seen = NearRgb(f.At(10, 10), 0xFFFFFF, 24)        // the picture's white square
               && NearRgb(f.At(400, 200), 0x204080, 24)   // its background colour
               && NearRgb(f.At(305, 310), 0xFFFFFF, 24)   // 'A': 15 x 20 at (300, 300)
               && NearRgb(f.At(328, 319), 0xFFFFFF, 24)   // 'B': 16 x 20 at (314, 300)
               && NearRgb(f.At(331, 310), 0x204080, 24)   // after the text
               && NearRgb(f.At(305, 321), 0x204080, 24);  // below it
    }
    EXPECT_TRUE(seen);

    Screen.font = nullptr;
    sheet.Destroy();
    std::fclose(theApp.lib);
    theApp.lib = nullptr;
    MediaRef[4] = saved;
}

INSTANTIATE_TEST_SUITE_P(Depths, Screenshot, ::testing::Values(16, 32), DepthName);

}  // namespace
