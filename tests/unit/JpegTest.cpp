/*
 * Decodes picture files through one decoder per test and checks pixels, sizes, results and
 * messages. Decode opens a file, passes offset and size limits on to JpegDecode and closes the
 * file again. With JPEG_OK the test owns the pixels and hands them to JpegFree; the refused and
 * failed decodes are expected to leave a null pointer. JPEG_UNUSABLE means a picture of the wrong
 * kind or size or without scan data, JPEG_FAILED data that cannot be decoded. Several tests decode
 * a good picture afterwards, because an error must not spoil the decoder.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include "Jpeg.h"
#include "TempDir.h"

namespace {

std::string Fixture(const char* name) {
    return std::string(FIXTURE_DIR) + "/jpeg/" + name;
}

class JpegTest : public ::testing::Test {
protected:
    JpegDecoder* d = nullptr;
    // A fatal failure here keeps the test body from running, so Decode does not meet a null
    // decoder.
    void SetUp() override { d = JpegCreate(); ASSERT_NE(d, nullptr); }
    void TearDown() override { JpegDestroy(d); }

    JpegResult Decode(const std::string& path, long offset, uint8_t** px, uint32_t* w, uint32_t* h,
                      uint32_t maxW = JPEG_MAX_SIDE, uint32_t maxH = JPEG_MAX_SIDE) {
        FILE* f = std::fopen(path.c_str(), "rb");
        EXPECT_NE(f, nullptr) << path;
        // A file that does not open has already been recorded as a test failure; the return only
        // avoids passing on a null file.
        if (!f) return JPEG_FAILED;
        JpegResult r = JpegDecode(d, f, offset, px, w, h, maxW, maxH);
        std::fclose(f);
        return r;
    }
};

// Blue, green, red of pixel (x, y counted from the top) of bottom-up data.
void Bgr(const uint8_t* px, uint32_t w, uint32_t h, uint32_t x, uint32_t y, int out[3]) {
    // Rows lie bottom first without padding, 3 bytes to a pixel. In a 32 x 32 picture the pixel
    // (4, 4) is in stored row 27, at byte (27 * 32 + 4) * 3 = 2604.
    const uint8_t* p = px + ((size_t)(h - 1 - y) * w + x) * 3;
    for (int i = 0; i < 3; i++) out[i] = p[i];
}

TEST_F(JpegTest, BlueGreenRedBottomUp) {
    uint8_t* px = nullptr;
    uint32_t w = 0, h = 0;
    ASSERT_EQ(Decode(Fixture("quad.jpg"), 0, &px, &w, &h), JPEG_OK);
    EXPECT_EQ(w, 32u);
    EXPECT_EQ(h, 32u);
    // The first stored row is the picture's bottom row: blue then white.
    EXPECT_GT(px[0], 230);
    EXPECT_LT(px[1], 25);
    EXPECT_LT(px[2], 25);
    // One point well inside each quarter, given as x and y from the top, then blue, green and red:
    // red, green, blue and white. JPEG is lossy, so each value may be off by 25.
    struct Probe {
        uint32_t x, y;
        int b, g, r;
    } probes[] = {{4, 4, 0, 0, 255}, {27, 4, 0, 255, 0}, {4, 27, 255, 0, 0}, {27, 27, 255, 255, 255}};
    for (const Probe& p : probes) {
        int c[3];
        Bgr(px, w, h, p.x, p.y, c);
        EXPECT_NEAR(c[0], p.b, 25) << p.x << "," << p.y;
        EXPECT_NEAR(c[1], p.g, 25) << p.x << "," << p.y;
        EXPECT_NEAR(c[2], p.r, 25) << p.x << "," << p.y;
    }
    JpegFree(px);
}

TEST_F(JpegTest, DecodesAtAnOffset) {
    TempDir dir;
    // 100 bytes of filler in front make the decode fail unless it really starts at the offset.
    std::string lib = std::string(100, 'x') + ReadWholeFile(Fixture("quad.jpg"));
    WriteWholeFile(dir.file("lib"), lib);
    uint8_t* px = nullptr;
    uint32_t w = 0, h = 0;
    ASSERT_EQ(Decode(dir.file("lib"), 100, &px, &w, &h), JPEG_OK);
    EXPECT_EQ(w, 32u);
    JpegFree(px);
    // The decoder is reused: a second picture decodes as well.
    ASSERT_EQ(Decode(Fixture("screen.jpg"), 0, &px, &w, &h), JPEG_OK);
    EXPECT_EQ(w, 800u);
    EXPECT_EQ(h, 600u);
    JpegFree(px);
}

TEST_F(JpegTest, GreyAndCmykAreUnusable) {
    for (const char* name : {"grey.jpg", "cmyk.jpg"}) {
        // The outputs start with values other than null and 0, so the checks prove that the call
        // resets them when it refuses a picture. The pointer is never followed.
        uint8_t* px = reinterpret_cast<uint8_t*>(1);
        uint32_t w = 1, h = 1;
        EXPECT_EQ(Decode(Fixture(name), 0, &px, &w, &h), JPEG_UNUSABLE) << name;
        EXPECT_EQ(px, nullptr);
        EXPECT_EQ(w, 0u);
    }
}

TEST_F(JpegTest, DamagedDataFailsWithMessage) {
    uint8_t* px = nullptr;
    uint32_t w = 0, h = 0;
    EXPECT_EQ(Decode(Fixture("damaged.jpg"), 0, &px, &w, &h), JPEG_FAILED);
    EXPECT_EQ(px, nullptr);
    // A backward search from position 0 can only match at the very start, so this tests the
    // beginning of the message.
    EXPECT_EQ(std::string(JpegMessage(d)).rfind("Image error 000\n(", 0), 0u);
    // Not a JPEG at all, and past the end of the file.
    EXPECT_EQ(Decode(Fixture("README.md"), 0, &px, &w, &h), JPEG_FAILED);
    // The file opens normally, but there is nothing to read at this offset.
    EXPECT_EQ(Decode(Fixture("quad.jpg"), 100000, &px, &w, &h), JPEG_FAILED);
    // The decoder still works afterwards.
    ASSERT_EQ(Decode(Fixture("quad.jpg"), 0, &px, &w, &h), JPEG_OK);
    JpegFree(px);
}

TEST_F(JpegTest, TruncatedDataDecodesWithWarning) {
    uint8_t* px = nullptr;
    uint32_t w = 0, h = 0;
    ::testing::internal::CaptureStderr();
    JpegResult r = Decode(Fixture("truncated.jpg"), 0, &px, &w, &h);
    std::string err = ::testing::internal::GetCapturedStderr();
    // libjpeg treats missing data at the end as a warning, so the picture comes out at its full
    // size and the message goes to stderr.
    ASSERT_EQ(r, JPEG_OK);
    EXPECT_EQ(w, 800u);
    EXPECT_EQ(err.rfind("Image error 000\n(", 0), 0u);
    // Only the first warning of a picture is printed.
    EXPECT_EQ(err.find("Image error", 1), std::string::npos);
    JpegFree(px);
}

TEST_F(JpegTest, OversizedHeaderIsUnusable) {
    // A baseline header claiming 60000 x 60000: refused before any allocation.
    std::string jpg = ReadWholeFile(Fixture("quad.jpg"));
    // FF C0 starts the baseline frame header. Two length bytes and one precision byte follow, then
    // height and width with the high byte first, so they sit at 5 and 7 from the marker. 0xEA60 is
    // 60000.
    size_t sof = jpg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    jpg[sof + 5] = (char)0xEA;
    jpg[sof + 6] = (char)0x60;
    jpg[sof + 7] = (char)0xEA;
    jpg[sof + 8] = (char)0x60;
    TempDir dir;
    WriteWholeFile(dir.file("big.jpg"), jpg);
    uint8_t* px = nullptr;
    uint32_t w = 0, h = 0;
    EXPECT_EQ(Decode(dir.file("big.jpg"), 0, &px, &w, &h), JPEG_UNUSABLE);
    EXPECT_EQ(px, nullptr);
}

TEST_F(JpegTest, PictureLargerThanTheLimitIsUnusable) {
    uint8_t* px = nullptr;
    uint32_t w = 0, h = 0;
    // The picture is 800 x 600. One pixel less in either direction refuses it, while limits of
    // exactly its size accept it.
    EXPECT_EQ(Decode(Fixture("screen.jpg"), 0, &px, &w, &h, 799, 600), JPEG_UNUSABLE);
    EXPECT_EQ(Decode(Fixture("screen.jpg"), 0, &px, &w, &h, 800, 599), JPEG_UNUSABLE);
    EXPECT_EQ(px, nullptr);
    ASSERT_EQ(Decode(Fixture("screen.jpg"), 0, &px, &w, &h, 800, 600), JPEG_OK);
    JpegFree(px);
}

TEST_F(JpegTest, PictureWithoutScanDataIsUnusable) {
    // Headers and a scan header but no coded data: libjpeg would only warn
    // and make up a grey picture (8192 x 8192 for the first).
    for (const char* name : {"huge-noscan.jpg", "noscan.jpg"}) {
        uint8_t* px = nullptr;
        uint32_t w = 0, h = 0;
        ::testing::internal::CaptureStderr();
        // The captured text is dropped, as it only keeps warnings out of the test output. Each
        // capture must be closed before the next round opens another.
        EXPECT_EQ(Decode(Fixture(name), 0, &px, &w, &h), JPEG_UNUSABLE) << name;
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(px, nullptr);
        EXPECT_EQ(w, 0u);
    }
    // The decoder still works afterwards.
    uint8_t* px = nullptr;
    uint32_t w = 0, h = 0;
    ASSERT_EQ(Decode(Fixture("quad.jpg"), 0, &px, &w, &h), JPEG_OK);
    JpegFree(px);
}

}  // namespace
