// The DirectDraw screen's pixel packing and full-screen dissolve.
#include <gtest/gtest.h>
#include <set>
#include <vector>
#include "DDPixel.h"

TEST(Pack565, PacksTheTopBitsOfEachColour) {
    const struct {
        uint32_t rgb;
        uint16_t packed;
    } cases[] = {
        {0xFFFFFF, 0xFFFF}, {0x123456, 0x11AA}, {0x000000, 0x0000},
        {0xFF0000, 0xF800}, {0x00FF00, 0x07E0}, {0x0000FF, 0x001F}, {0x070307, 0x0000},
    };
    for (const auto& c : cases) EXPECT_EQ(Pack565(c.rgb), c.packed) << std::hex << c.rgb;
}

TEST(Dissolve, SixteenCellsCoverEveryPairOfATileOnce) {
    std::set<std::pair<int, int>> seen;
    for (int p = 0; p < DISSOLVE_CELLS; p++) {
        int x, y;
        DissolveCell(p, x, y);
        ASSERT_TRUE(x >= 0 && x < 4 && y >= 0 && y < 4);
        EXPECT_TRUE(seen.insert({x, y}).second) << "cell " << x << "," << y << " twice";
    }
    EXPECT_EQ(seen.size(), 16u);
    int x, y;
    DissolveCell(0, x, y);
    EXPECT_EQ(x * 10 + y, 0);
    DissolveCell(1, x, y);
    EXPECT_EQ(x * 10 + y, 12);
    DissolveCell(15, x, y);
    EXPECT_EQ(x * 10 + y, 10);
}

// Every pixel arrives in the pass of its cell and the next one (re-copied),
// and after all 17 passes the front equals the back.
TEST(Dissolve, SeventeenPassesCopyEveryPixelInItsCellsPass) {
    const int w = 800, h = 600, pitch = 808;  // the front has a wider pitch
    std::vector<uint16_t> back(w * h), front(pitch * h, 0), copies(pitch * h, 0);
    for (int i = 0; i < w * h; i++) back[i] = static_cast<uint16_t>(1 + i % 65535);
    std::vector<int> firstPass(pitch * h, -1);
    for (int p = 0; p < DISSOLVE_PASSES; p++) {
        std::vector<uint16_t> before = front;
        std::fill(front.begin(), front.end(), 0);
        DissolvePass(p, front.data(), pitch, back.data(), w, w, h);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const int i = y * pitch + x;
                if (front[i] == 0) {
                    front[i] = before[i];
                    continue;
                }
                ASSERT_EQ(front[i], back[y * w + x]);
                copies[i]++;
                if (firstPass[i] < 0) firstPass[i] = p;
            }
    }
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const int i = y * pitch + x;
            ASSERT_EQ(front[i], back[y * w + x]) << x << "," << y;
            ASSERT_EQ(copies[i], 2) << x << "," << y;  // its pass, and again in the next
            int cx, cy;
            DissolveCell(firstPass[i], cx, cy);
            ASSERT_EQ(cx, (x % 8) / 2);
            ASSERT_EQ(cy, y % 4);
        }
    // The pitch's spare columns are never written.
    for (int y = 0; y < h; y++)
        for (int x = w; x < pitch; x++) ASSERT_EQ(front[y * pitch + x], 0);
}
