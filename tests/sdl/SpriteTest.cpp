#include <cstring>
#include <vector>
#include "Compress.h"
#include "Library.h"
#include "ScreenFixture.h"
#include "TempDir.h"

namespace {

// Blue, green, red rows, bottom row first.
std::string Bgr(std::initializer_list<uint32_t> rgbRowsBottomUp) {
    std::string s;
    for (uint32_t c : rgbRowsBottomUp) {
        s += (char)(c & 0xFF);
        s += (char)((c >> 8) & 0xFF);
        s += (char)(c >> 16);
    }
    return s;
}

std::string U32(uint32_t v) {
    std::string s(4, 0);
    for (int i = 0; i < 4; i++) s[i] = (char)(v >> (8 * i));
    return s;
}

// A packed block of bytes, as the library holds it.
std::string PackedBlock(const TempDir& dir, const std::string& bytes) {
    pack.InitBuffer();
    pack.Write(bytes.data(), (unsigned)bytes.size());
    EXPECT_EQ(pack.WriteBuffer(dir.file("block").c_str()), 0u);
    return ReadWholeFile(dir.file("block")).substr(36);
}

// 4 x 2 sheet: top row red, green, blue, white; bottom row grey values.
const uint32_t kTop[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
const uint32_t kBottom[4] = {0x101010, 0x202020, 0x404040, 0x808080};

class Sprites : public ScreenTest {
protected:
    TempDir dir;
    uint32_t savedRef[218];
    std::string lib = std::string(39, 'L');

    uint32_t AddSheet(uint32_t w, uint32_t h, const std::string& pixels) {
        uint32_t at = (uint32_t)lib.size();
        lib += U32(w) + U32(h) + PackedBlock(dir, pixels);
        return at;
    }
    void Open() {
        WriteWholeFile(dir.file("lib.dat"), lib);
        theApp.lib = std::fopen(dir.file("lib.dat").c_str(), "rb");
        ASSERT_NE(theApp.lib, nullptr);
    }
    void SetUp() override {
        ScreenTest::SetUp();
        std::memcpy(savedRef, MediaRef, sizeof(savedRef));
        // Only what a case adds: the built library's own items stay out.
        std::memset(MediaRef, 0, 217 * sizeof(uint32_t));
    }
    void TearDown() override {
        if (theApp.lib) std::fclose(theApp.lib);
        theApp.lib = nullptr;
        std::memcpy(MediaRef, savedRef, sizeof(savedRef));
        theApp.state = ST_STARTUP;
        ScreenTest::TearDown();
    }
    static std::string Sheet4x2() {
        return Bgr({kBottom[0], kBottom[1], kBottom[2], kBottom[3], kTop[0], kTop[1], kTop[2], kTop[3]});
    }
};

int preCalls, postCalls;
bool preSawPixels, preSawSurface, postSawSurface, postSawPixels;
void Pre(CSprite* s) {
    preCalls++;
    preSawPixels = s->pixels != nullptr;
    preSawSurface = s->surface != nullptr;
}
void Post(CSprite* s) {
    postCalls++;
    postSawPixels = s->pixels != nullptr;
    postSawSurface = s->surface != nullptr;
}

TEST_P(Sprites, SheetLoadsBottomRowFirst) {
    MediaRef[1 + 1] = AddSheet(4, 2, Sheet4x2());
    Open();
    preCalls = postCalls = 0;
    CSprite* s = Screen.LoadSprite(1, Pre, Post);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 4u);
    EXPECT_EQ(s->height, 2u);
    EXPECT_EQ(s->pixels, nullptr);
    EXPECT_EQ(s->mediaid, 1u);
    for (int x = 0; x < 4; x++) {
        EXPECT_EQ(PixelOf(s, x, 0), Screen.GetColor(kTop[x])) << x;
        EXPECT_EQ(PixelOf(s, x, 1), Screen.GetColor(kBottom[x])) << x;
    }
    EXPECT_EQ(preCalls, 1);
    EXPECT_TRUE(preSawPixels);
    EXPECT_FALSE(preSawSurface);
    EXPECT_EQ(postCalls, 1);
    EXPECT_TRUE(postSawPixels);
    EXPECT_TRUE(postSawSurface);
    // The sheet sits in the screen's list after the back buffer and buffer 0
    // (the cache slots are made at their first use); no picture buffer is it.
    CSprite* r = &Screen.videosprite;
    int n = 0;
    while (r != s && r->next) r = r->next, n++;
    EXPECT_EQ(r, s);
    EXPECT_EQ(n, 1 + 1 + 1);
    for (CSprite* p : Screen.pictures) EXPECT_NE(p, s);
}

// An absent sheet is the placeholder and no error; a damaged one (a block
// that does not hold its pixels, an absurd size, a checksum that does not
// match) is the placeholder too, so no drawer meets a missing sheet, and
// the library counts as damaged.
TEST_P(Sprites, MissingOrDamagedSheetsLoadThePlaceholder) {
    std::string bad = U32(4) + U32(2) + PackedBlock(dir, Sheet4x2());
    bad[12] ^= 0x55;  // checksum no longer matches
    MediaRef[1 + 1] = AddSheet(4, 3, Sheet4x2());          // block too short
    MediaRef[1 + 2] = AddSheet(100000, 2, Sheet4x2());     // absurd width
    MediaRef[1 + 3] = AddSheet(2, 2, Sheet4x2());          // block too long
    MediaRef[1 + 4] = (uint32_t)lib.size();
    lib += bad;
    Open();
    for (uint32_t id : {0u, 1u, 2u, 3u, 4u}) {
        theApp.state = ST_STARTUP;
        preCalls = 0;
        CSprite* s = Screen.LoadSprite(id, Pre, nullptr);
        ASSERT_NE(s, nullptr) << id;
        EXPECT_EQ(s->width, 100u);
        EXPECT_EQ(s->height, 100u);
        EXPECT_EQ(PixelOf(s, 99, 99), Screen.GetColor(0xFF00FF));
        EXPECT_EQ(preCalls, 1);
        EXPECT_EQ(theApp.state, id == 0 ? (uint32_t)ST_STARTUP : (uint32_t)ST_FILEERR) << id;
    }
}

TEST_P(Sprites, NoMediaKeepsSizeAndPixels) {
    CSprite s;
    s.mediaid = MEDIA_NONE;
    s.width = 2;
    s.height = 1;
    std::string px = Bgr({0x00FF00, 0xFF0000});
    s.pixels = new uint8_t[6];
    std::memcpy(s.pixels, px.data(), 6);
    ASSERT_TRUE(s.Load(nullptr));
    EXPECT_EQ(s.pixels, nullptr);
    EXPECT_EQ(PixelOf(&s, 0, 0), Screen.GetColor(0x00FF00));
    EXPECT_EQ(PixelOf(&s, 1, 0), Screen.GetColor(0xFF0000));
    s.Destroy();
}

TEST_P(Sprites, RecreateAtAnotherSizeMakesASurfaceOfThatSize) {
    // Smaller: the surface is given back for one of the new size, so a
    // picture cache slot never keeps more than its picture needs.
    CSprite* buf = Screen.PictureBuffer(3);
    ASSERT_NE(buf, nullptr);
    ASSERT_TRUE(buf->Create(800, 600, nullptr, true));
    std::vector<uint8_t> px(300 * 200 * 3, 0xFF);
    ASSERT_TRUE(buf->Create(300, 200, px.data(), true));
    uint32_t sw = 0, sh = 0;
    Screen.backend->Size(buf->surface, sw, sh);
    EXPECT_EQ(sw, 300u);
    EXPECT_EQ(sh, 200u);
    EXPECT_EQ(buf->width, 300u);
    EXPECT_EQ(PixelOf(buf, 299, 199), Screen.GetColor(0xFFFFFF));
    EXPECT_EQ(PixelOf(buf, 0, 0), Screen.GetColor(0xFFFFFF));
    // Larger than the surface: a new one, never a write past the old.
    CSprite small;
    ASSERT_TRUE(small.Create(8, 8, nullptr, true));
    std::vector<uint8_t> big(16 * 16 * 3, 0xFF);
    ASSERT_TRUE(small.Create(16, 16, big.data(), true));
    uint32_t w = 0, h = 0;
    Screen.backend->Size(small.surface, w, h);
    EXPECT_EQ(w, 16u);
    EXPECT_EQ(h, 16u);
    EXPECT_EQ(PixelOf(&small, 15, 15), Screen.GetColor(0xFFFFFF));
    small.Destroy();
}

TEST_P(Sprites, BlackIsTransparentOnlyForBlitTr) {
    CSprite s;
    std::string px = Bgr({0x000000, 0xFF0000});
    ASSERT_TRUE(s.Create(2, 1, reinterpret_cast<const uint8_t*>(px.data()), true));
    Screen.PutRect(0, 0, 800, 600, 0xFFFFFF);
    s.BlitTr(10, 10, 0, 0, 2, 1);
    EXPECT_EQ(Pixel(10, 10), Screen.GetColor(0xFFFFFF));
    EXPECT_EQ(Pixel(11, 10), Screen.GetColor(0xFF0000));
    s.Blit(10, 11, 0, 0, 2, 1);
    EXPECT_EQ(Pixel(10, 11), 0u);
    ASSERT_NE(Screen.PictureBuffer(5), nullptr);
    s.BlitTo(0, 0, 1, 0, 1, 1, Screen.pictures[5]);
    EXPECT_EQ(PixelOf(Screen.pictures[5], 0, 0), Screen.GetColor(0xFF0000));
    // Off the screen and partly outside the source: clipped, not written.
    s.BlitTr(-1, 599, 0, 0, 4, 4);
    s.Destroy();
}

TEST_P(Sprites, TiledFillIsExact) {
    CSprite tile;
    // 2 x 2 tile: top row red, green; bottom row blue, white.
    std::string px = Bgr({0x0000FF, 0xFFFFFF, 0xFF0000, 0x00FF00});
    ASSERT_TRUE(tile.Create(2, 2, reinterpret_cast<const uint8_t*>(px.data()), true));
    Clear();
    tile.BlitTiled(10, 10, 0, 0, 5, 3, 2, 2);
    const uint32_t want[3][5] = {
        {0xFF0000, 0x00FF00, 0xFF0000, 0x00FF00, 0xFF0000},
        {0x0000FF, 0xFFFFFF, 0x0000FF, 0xFFFFFF, 0x0000FF},
        {0xFF0000, 0x00FF00, 0xFF0000, 0x00FF00, 0xFF0000},
    };
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++) EXPECT_EQ(Pixel(10 + x, 10 + y), Screen.GetColor(want[y][x])) << x << "," << y;
    EXPECT_EQ(Lit(), 15);
    tile.Destroy();
}

INSTANTIATE_TEST_SUITE_P(Depths, Sprites, ::testing::Values(16, 32), DepthName);

}  // namespace
