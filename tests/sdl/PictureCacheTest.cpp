/*
 * Loads JPEG pictures out of a small library file and checks which cache buffer each one lands in
 * and shows from, at 16 and at 32 bits per pixel. A picture number leads through MediaRef to an
 * offset in the library, and a load decodes into the next slot from 1 upward. A screen-sized
 * result is then copied to buffer 0 and shown from there, while smaller pictures and the grey
 * shown for unusable ones stay in their slot. The tests share the globals Screen, theApp and
 * MediaRef, so entries must be set before a load, and picid, nextslot and picture then tell what
 * the cache did.
 */
#include <cstring>
#include "ScreenFixture.h"
#include "Library.h"
#include "TempDir.h"

namespace {

std::string Fixture(const char* name) {
    return ReadWholeFile(std::string(FIXTURE_DIR) + "/jpeg/" + name);
}

// A library file in a temporary folder holding the fixture pictures, with
// MediaRef pointing at them; MediaRef and the library stream are put back after.
class PictureCache : public ScreenTest {
protected:
    TempDir dir;
    // Both copies use sizeof(savedRef), so MediaRef must have at least 218 entries.
    uint32_t savedRef[218];
    // Filler ahead of the pictures: the first one starts at offset 39, so none has offset 0, which
    // in MediaRef marks an absent picture.
    std::string body = std::string(39, 'L');
    uint32_t screenAt = 0, quadAt = 0, greyAt = 0, cmykAt = 0, damagedAt = 0, truncatedAt = 0;
    uint32_t hugeAt = 0;

    // Appends a fixture to the library image in memory and returns the offset where it starts. It
    // has to be called before body is written to disk, since the open file does not see later
    // additions.
    uint32_t Add(const char* name) {
        uint32_t at = (uint32_t)body.size();
        body += Fixture(name);
        return at;
    }
    void SetUp() override {
        ScreenTest::SetUp();
        std::memcpy(savedRef, MediaRef, sizeof(savedRef));
        screenAt = Add("screen.jpg");
        quadAt = Add("quad.jpg");
        greyAt = Add("grey.jpg");
        cmykAt = Add("cmyk.jpg");
        damagedAt = Add("damaged.jpg");
        hugeAt = Add("huge-noscan.jpg");
        truncatedAt = Add("truncated.jpg");  // last: its data runs to the end of the file
        WriteWholeFile(dir.file("lib.dat"), body);
        theApp.lib = std::fopen(dir.file("lib.dat").c_str(), "rb");
        ASSERT_NE(theApp.lib, nullptr);
        // Clears the entries of pictures 0 to 14, so each of them counts as absent until a test
        // calls Set. The two tests that use picture 15 write that entry themselves.
        std::memset(MediaRef + 4, 0, 15 * sizeof(uint32_t));
    }
    void TearDown() override {
        std::fclose(theApp.lib);
        theApp.lib = nullptr;
        std::memcpy(MediaRef, savedRef, sizeof(savedRef));
        // Some tests leave ST_TITLE or ST_MEMERR behind, and the state is global, so it is put
        // back for the next test.
        theApp.state = ST_STARTUP;
        ScreenTest::TearDown();
    }
    // Picture n has its library offset in MediaRef[4 + n].
    static void Set(uint32_t n, uint32_t at) { MediaRef[4 + n] = at; }
    // Reads from whichever buffer the last load or merge chose to show, not from the video surface
    // as Pixel does.
    static uint32_t At(int x, int y) { return PixelOf(Screen.picture, x, y); }
};

// The first load decodes into slot 1 and copies to buffer 0, so both carry number 0 and nextslot
// moves to 2. Picture 2 then takes slot 2 and overwrites buffer 0. Going back to picture 0 finds
// it still in slot 1, so nextslot stays at 3.
TEST_P(PictureCache, ScreenSizedPictureShowsFromBufferZero) {
    Set(0, screenAt);
    Set(2, screenAt);
    ASSERT_TRUE(Screen.LoadJpeg(0, false, 0, 0));
    EXPECT_EQ(Screen.picture, Screen.pictures[0]);
    EXPECT_EQ(Screen.picid[0], 0u);
    EXPECT_EQ(Screen.picid[1], 0u);
    EXPECT_EQ(Screen.nextslot, 2u);
    EXPECT_EQ(Screen.lefthalf, 0u);
    EXPECT_TRUE(Near(At(10, 10), 0xFFFFFF));
    EXPECT_TRUE(Near(At(400, 300), 0x204080));
    // Again: no decode, the slot stays.
    ASSERT_TRUE(Screen.LoadJpeg(0, false, 0, 0));
    EXPECT_EQ(Screen.nextslot, 2u);
    // Another screen-sized picture replaces buffer 0; the first comes back
    // from its slot by a copy, not a decode.
    ASSERT_TRUE(Screen.LoadJpeg(2, false, 0, 0));
    EXPECT_EQ(Screen.picid[0], 2u);
    EXPECT_EQ(Screen.nextslot, 3u);
    ASSERT_TRUE(Screen.LoadJpeg(0, false, 0, 0));
    EXPECT_EQ(Screen.picid[0], 0u);
    EXPECT_EQ(Screen.picture, Screen.pictures[0]);
    EXPECT_EQ(Screen.nextslot, 3u);
    EXPECT_TRUE(Near(At(10, 10), 0xFFFFFF));
}

// Picture 0 has taken slot 1, so the 32 x 32 picture decodes into slot 2 and is shown from there.
// The two zero arguments keep a picture at its own size. JPEG is lossy, so the four corner colours
// are compared with a tolerance.
TEST_P(PictureCache, SmallPictureShowsFromItsSlot) {
    Set(0, screenAt);
    Set(1, quadAt);
    ASSERT_TRUE(Screen.LoadJpeg(0, false, 0, 0));
    ASSERT_TRUE(Screen.LoadJpeg(1, false, 0, 0));
    EXPECT_EQ(Screen.picture, Screen.pictures[2]);
    EXPECT_EQ(Screen.picid[0], 0u);
    EXPECT_EQ(Screen.picture->width, 32u);
    EXPECT_EQ(Screen.picture->height, 32u);
    // Blue-green-red order and rows bottom up reach the surface the right way round.
    EXPECT_TRUE(Near(At(4, 4), 0xFF0000, 30));
    EXPECT_TRUE(Near(At(27, 4), 0x00FF00, 30));
    EXPECT_TRUE(Near(At(4, 27), 0x0000FF, 30));
    EXPECT_TRUE(Near(At(27, 27), 0xFFFFFF, 30));
    // Buffer 0 keeps the screen-sized picture.
    EXPECT_TRUE(Near(PixelOf(Screen.pictures[0], 400, 300), 0x204080));
}

TEST_P(PictureCache, SlotsRoundRobinSkippingZero) {
    // Raised by one so that number 15 is accepted; with the count the other tests run under it is
    // refused.
    Screen.piccount = 16;
    for (uint32_t n = 0; n < 16; n++) MediaRef[4 + n] = quadAt;
    for (uint32_t n = 0; n < 16; n++) ASSERT_TRUE(Screen.LoadJpeg(n, false, 0, 0)) << n;
    // Small pictures are not copied to buffer 0, so it still has no number after 16 loads.
    EXPECT_EQ(Screen.picid[0], PIC_NONE);
    // Pictures 0 to 14 fill slots 1 to 15. Picture 15 wraps round to slot 1, not 0, and pushes out
    // picture 0, which leaves nextslot at 2.
    EXPECT_EQ(Screen.picid[1], 15u);
    for (uint32_t s = 2; s < 16; s++) EXPECT_EQ(Screen.picid[s], s - 1) << s;
    EXPECT_EQ(Screen.nextslot, 2u);
}

// Valid numbers end one below the count, so 15 is refused by both calls. A refusal must leave the
// cache untouched: no slot taken, no number recorded and no picture shown.
TEST_P(PictureCache, NumberAtTheCountIsRefused) {
    Set(0, quadAt);
    EXPECT_FALSE(Screen.LoadJpeg(15, false, 0, 0));
    EXPECT_FALSE(Screen.MergeJpeg(15, 0, 0, 0, 0, 8, 8));
    EXPECT_EQ(Screen.nextslot, 0u);
    for (uint32_t id : Screen.picid) EXPECT_EQ(id, PIC_NONE);
    EXPECT_EQ(Screen.picture, nullptr);
}

TEST_P(PictureCache, AbsentOrNotColourShowsGrey) {
    Set(4, greyAt);
    Set(5, cmykAt);
    Set(6, 0x40000000u | quadAt);  // second library, which is not open
    // Picture 3 has no entry set, so its offset is 0 and it stands for the absent case.
    const uint32_t pics[] = {3, 4, 5, 6};
    for (uint32_t i = 0; i < 4; i++) {
        ASSERT_TRUE(Screen.LoadJpeg(pics[i], false, 0, 0)) << pics[i];
        EXPECT_EQ(Screen.picture, Screen.pictures[i + 1]);
        EXPECT_EQ(Screen.picid[i + 1], pics[i]);
        EXPECT_EQ(Screen.picture->width, Screen.width);
        EXPECT_EQ(At(0, 0), Screen.GetColor(0x5F5F5F));
        EXPECT_EQ(At(799, 599), Screen.GetColor(0x5F5F5F));
    }
    // The grey is as large as the screen but is shown from its own slot, without the copy to
    // buffer 0 that a decoded picture of that size gets.
    EXPECT_EQ(Screen.picid[0], PIC_NONE);
    EXPECT_EQ(theApp.state, (uint32_t)ST_STARTUP);
}

// Surface size of a cache buffer, which may be larger than its picture.
static void SurfaceSize(uint32_t s, uint32_t& w, uint32_t& h) {
    Screen.backend->Size(Screen.pictures[s]->surface, w, h);
}

TEST_P(PictureCache, PictureLargerThanTheScreenShowsGrey) {
    // 8192 x 8192 declared and no scan data; twice, in two slots.
    Set(0, hugeAt);
    Set(1, hugeAt);
    for (uint32_t n = 0; n < 2; n++) {
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(Screen.LoadJpeg(n, false, 0, 0)) << n;
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(Screen.picture, Screen.pictures[n + 1]);
        EXPECT_EQ(At(400, 300), Screen.GetColor(0x5F5F5F)) << n;
        // The surface must have the screen's size, not the 8192 x 8192 that the file declares.
        uint32_t w = 0, h = 0;
        SurfaceSize(n + 1, w, h);
        EXPECT_EQ(w, Screen.width) << n;
        EXPECT_EQ(h, Screen.height) << n;
    }
    EXPECT_EQ(theApp.state, (uint32_t)ST_STARTUP);
}

TEST_P(PictureCache, SlotGivesBackTheSurfaceItNoLongerNeeds) {
    // Slot 1 holds a screen-sized picture, then a 32 x 32 one.
    Screen.piccount = 16;
    // Pictures 0 to 14 give slots 1 to 15 a screen-sized surface each. Picture 15, the small one,
    // then wraps round to slot 1, whose surface has to shrink from 800 x 600 to 32 x 32.
    for (uint32_t n = 0; n < 16; n++) MediaRef[4 + n] = screenAt;
    MediaRef[4 + 15] = quadAt;
    for (uint32_t n = 0; n < 16; n++) ASSERT_TRUE(Screen.LoadJpeg(n, false, 0, 0)) << n;
    ASSERT_EQ(Screen.picid[1], 15u);
    EXPECT_EQ(Screen.picture, Screen.pictures[1]);
    uint32_t w = 0, h = 0;
    SurfaceSize(1, w, h);
    EXPECT_EQ(w, 32u);
    EXPECT_EQ(h, 32u);
    EXPECT_TRUE(Near(At(4, 4), 0xFF0000, 30));
}

// A picture the decoder gives up on shows as an absent one: grey, and no
// failure state (it is a damaged item, not a lack of memory).
TEST_P(PictureCache, DamagedPictureShowsGrey) {
    Set(0, damagedAt);
    EXPECT_TRUE(Screen.LoadJpeg(0, false, 0, 0));
    EXPECT_EQ(theApp.state, (uint32_t)ST_STARTUP);
    // The slot keeps the picture's number although decoding failed.
    EXPECT_EQ(Screen.picid[1], 0u);
    EXPECT_EQ(Screen.picture, Screen.pictures[1]);
    EXPECT_TRUE(Near(At(10, 10), 0x5F5F5F, 8));
}

TEST_P(PictureCache, TruncatedPictureIsShown) {
    Set(0, truncatedAt);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(Screen.LoadJpeg(0, false, 0, 0));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(theApp.state, (uint32_t)ST_STARTUP);
    // Buffer 0 tells this apart from a failed decode: the grey would have been shown from slot 1.
    EXPECT_EQ(Screen.picture, Screen.pictures[0]);
}

// The last two arguments of LoadJpeg give the size wanted. At 16 x 8 each corner must still have
// the colour of its quarter: red, green, blue and white, read from the top left.
TEST_P(PictureCache, ResampledPicture) {
    Set(1, quadAt);
    ASSERT_TRUE(Screen.LoadJpeg(1, false, 16, 8));
    ASSERT_EQ(Screen.picture, Screen.pictures[1]);
    EXPECT_EQ(Screen.picture->width, 16u);
    EXPECT_EQ(Screen.picture->height, 8u);
    EXPECT_TRUE(Near(At(0, 0), 0xFF0000, 30));
    EXPECT_TRUE(Near(At(15, 0), 0x00FF00, 30));
    EXPECT_TRUE(Near(At(0, 7), 0x0000FF, 30));
    EXPECT_TRUE(Near(At(15, 7), 0xFFFFFF, 30));
    // Resampled to the screen's size it shows from buffer 0.
    Set(2, quadAt);
    ASSERT_TRUE(Screen.LoadJpeg(2, false, 800, 600));
    EXPECT_EQ(Screen.picture, Screen.pictures[0]);
    EXPECT_TRUE(Near(At(799, 599), 0xFFFFFF, 30));
}

// Restore forgets every picture number and clears the animation word set here, but does not rewind
// nextslot. The second load of picture 0 therefore decodes into slot 2, although slot 1 held it
// before.
TEST_P(PictureCache, RestoreDecodesAgain) {
    Set(0, screenAt);
    ASSERT_TRUE(Screen.LoadJpeg(0, false, 0, 0));
    Anims[7].w[96] = 5;
    ASSERT_TRUE(Screen.Restore());
    EXPECT_EQ(Anims[7].w[96], 0u);
    for (uint32_t id : Screen.picid) EXPECT_EQ(id, PIC_NONE);
    ASSERT_TRUE(Screen.LoadJpeg(0, false, 0, 0));
    EXPECT_EQ(Screen.picid[2], 0u);
    EXPECT_EQ(Screen.nextslot, 3u);
}

TEST_P(PictureCache, MergeCopiesIntoBufferZero) {
    Set(1, quadAt);
    // Takes the 16 x 16 block at (16, 16) of the picture, its white quarter, to (100, 50) in
    // buffer 0. Columns 100 to 115 are written, so 99 and 116 stay black.
    ASSERT_TRUE(Screen.MergeJpeg(1, 100, 50, 16, 16, 16, 16));
    EXPECT_EQ(Screen.picture, Screen.pictures[0]);
    EXPECT_EQ(Screen.picid[0], 1u);
    // Each half of the 800 wide screen remembers the picture last merged into it. Columns 100 and
    // 200 lie in the left half, column 500 in the right.
    EXPECT_EQ(Screen.lefthalf, 1u);
    EXPECT_TRUE(Near(At(100, 50), 0xFFFFFF, 30));
    EXPECT_TRUE(Near(At(115, 65), 0xFFFFFF, 30));
    EXPECT_EQ(At(99, 50), 0u);
    EXPECT_EQ(At(116, 65), 0u);
    // The same picture in the same half again copies nothing.
    EXPECT_TRUE(Screen.MergeJpeg(1, 200, 50, 0, 0, 16, 16));
    // The source block is the red quarter this time, so a copy would have shown here.
    EXPECT_EQ(At(200, 50), 0u);
    // An absent picture merges black from a screen-sized slot.
    EXPECT_TRUE(Screen.MergeJpeg(3, 500, 0, 0, 0, 50, 50));
    EXPECT_EQ(Screen.righthalf, 3u);
    EXPECT_EQ(Screen.picid[2], 3u);
}

TEST_P(PictureCache, LoadingPictureCentredAtStartUp) {
    Set(0, quadAt);
    Clear();
    Screen.DrawProgPicture();
    // A 32 x 32 picture centred on 800 x 600 starts at (800 - 32) / 2 = 384 and (600 - 32) / 2 =
    // 284.
    EXPECT_TRUE(Near(Pixel(384 + 4, 284 + 4), 0xFF0000, 30));
    EXPECT_TRUE(Near(Pixel(384 + 27, 284 + 27), 0xFFFFFF, 30));
    EXPECT_EQ(Pixel(383, 284), 0u);
    // Not once start-up is over.
    theApp.state = ST_TITLE;
    Clear();
    Screen.DrawProgPicture();
    EXPECT_EQ(Lit(), 0);
}

TEST_P(PictureCache, SlotNeverUsedHoldsNoSurfaceFirstLoadMakesIt) {
    ASSERT_NE(Screen.pictures[0], nullptr);
    ASSERT_NE(Screen.pictures[0]->surface, nullptr);
    EXPECT_EQ(Screen.pictures[0]->width, Screen.width);
    for (uint32_t s = 1; s < PIC_BUFFERS; s++)
        EXPECT_TRUE(!Screen.pictures[s] || !Screen.pictures[s]->surface) << s;
    Set(1, quadAt);
    Set(0, screenAt);
    ASSERT_TRUE(Screen.LoadJpeg(1, false, 0, 0));
    ASSERT_NE(Screen.pictures[1], nullptr);
    ASSERT_NE(Screen.pictures[1]->surface, nullptr);
    EXPECT_EQ(Screen.picture, Screen.pictures[1]);
    EXPECT_TRUE(Near(At(4, 4), 0xFF0000, 30));
    EXPECT_TRUE(Near(At(27, 27), 0xFFFFFF, 30));
    // A load makes a surface for the slot it uses and for no other.
    for (uint32_t s = 2; s < PIC_BUFFERS; s++)
        EXPECT_TRUE(!Screen.pictures[s] || !Screen.pictures[s]->surface) << s;
    // A screen-sized picture into the next fresh slot reaches buffer 0.
    ASSERT_TRUE(Screen.LoadJpeg(0, false, 0, 0));
    EXPECT_EQ(Screen.picture, Screen.pictures[0]);
    EXPECT_TRUE(Near(At(400, 300), 0x204080));
    // A slot whose surface is gone (a failed re-creation) keeps its record:
    // the next fresh slot gets a sprite of its own.
    Screen.pictures[1]->Destroy();
    Set(3, quadAt);
    ASSERT_TRUE(Screen.LoadJpeg(3, false, 0, 0));
    // Slots 1 and 2 are already taken by pictures 1 and 0, so picture 3 goes to slot 3.
    EXPECT_EQ(Screen.picture, Screen.pictures[3]);
    for (uint32_t s = 0; s < 4; s++) {
        // Buffers 0 to 3 must be separate sprites, none of them the back buffer; with a shared
        // one, loading a picture would overwrite another.
        EXPECT_NE(Screen.pictures[s], Screen.backbuffer) << s;
        for (uint32_t t = s + 1; t < 4; t++) EXPECT_NE(Screen.pictures[s], Screen.pictures[t]) << s << t;
    }
}

// The real back end, except that new surfaces can be refused.
class RefusingBackend : public ScreenBackend {
public:
    // Keeps a plain pointer and does not own the real back end, which the test puts back into
    // Screen afterwards.
    explicit RefusingBackend(ScreenBackend* real) : real(real) {}
    ScreenBackend* real;
    bool refuse = false;
    GfxSurface* OpenVideo(uint32_t w, uint32_t h, bool fs) override { return real->OpenVideo(w, h, fs); }
    PixelFormat Format(GfxSurface* s) override { return real->Format(s); }
    void Size(GfxSurface* s, uint32_t& w, uint32_t& h) override { real->Size(s, w, h); }
    GfxSurface* NewSurface(uint32_t w, uint32_t h, bool vm) override {
        // A null surface is how the back end reports that none could be made.
        return refuse ? nullptr : real->NewSurface(w, h, vm);
    }
    void FreeSurface(GfxSurface* s) override { real->FreeSurface(s); }
    bool Lock(GfxSurface* s, PixelView& v) override { return real->Lock(s, v); }
    void Unlock(GfxSurface* s) override { real->Unlock(s); }
    void Fill(GfxSurface* s, const GfxRect* r, uint32_t p) override { real->Fill(s, r, p); }
    void SetColorKey(GfxSurface* s, bool on) override { real->SetColorKey(s, on); }
    void Blit(GfxSurface* src, const GfxRect& r, GfxSurface* dst, int16_t x, int16_t y) override {
        real->Blit(src, r, dst, x, y);
    }
    void Present(GfxSurface* v) override { real->Present(v); }
    void ShowCursor(bool show) override { real->ShowCursor(show); }
    const char* ErrorText() override { return "refused"; }
};

TEST_P(PictureCache, SlotThatCannotBeMadeFailsWithMemoryStateWhereUsed) {
    Set(1, quadAt);
    Set(2, quadAt);
    RefusingBackend refusing(Screen.backend);
    Screen.backend = &refusing;
    refusing.refuse = true;
    // The failed load must not use up the slot: picid[1] stays empty and nextslot stays 0, so the
    // next attempt tries slot 1 again.
    EXPECT_FALSE(Screen.LoadJpeg(1, false, 0, 0));
    EXPECT_EQ(theApp.state, (uint32_t)ST_MEMERR);
    EXPECT_EQ(Screen.picid[1], PIC_NONE);
    EXPECT_EQ(Screen.nextslot, 0u);
    EXPECT_EQ(Screen.picture, nullptr);
    theApp.state = ST_STARTUP;
    EXPECT_FALSE(Screen.MergeJpeg(2, 0, 0, 0, 0, 8, 8));
    EXPECT_EQ(theApp.state, (uint32_t)ST_MEMERR);
    EXPECT_EQ(Screen.picid[1], PIC_NONE);
    // Once surfaces can be had again the same slot is made and used.
    refusing.refuse = false;
    theApp.state = ST_STARTUP;
    EXPECT_TRUE(Screen.LoadJpeg(1, false, 0, 0));
    EXPECT_EQ(Screen.picture, Screen.pictures[1]);
    EXPECT_TRUE(Near(At(27, 27), 0xFFFFFF, 30));
    EXPECT_EQ(theApp.state, (uint32_t)ST_STARTUP);
    // refusing is a local object, so Screen must stop pointing at it before the test returns. An
    // ASSERT placed after the swap could return early and skip this line.
    Screen.backend = refusing.real;
}

INSTANTIATE_TEST_SUITE_P(Depths, PictureCache, ::testing::Values(16, 32), DepthName);

}  // namespace
