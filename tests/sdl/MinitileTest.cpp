#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include "Drovek.h"
#include "ScreenFixture.h"
#include "TempDir.h"

namespace {

const std::string real_library = std::string(BUILD_DIR) + "/Data/Drovek.dat";

// Pixels where two sprites of one size differ.
int Differing(CSprite* a, CSprite* b) {
    Screen.LockDual(a, b);
    int bad = 0;
    for (uint32_t y = 0; y < a->height; y++) {
        const uint8_t* ra = Screen.view.pixels + y * Screen.view.pitch;
        const uint8_t* rb = Screen.view2.pixels + y * Screen.view2.pitch;
        for (uint32_t x = 0; x < a->width * Screen.bytespp; x++) bad += ra[x] != rb[x];
    }
    Screen.Unlock();
    return bad;
}

using MinitileSheet = ScreenTest;

// Start-up makes minitile from anim's surface; it must hold what sheet 0
// unpacked a second time and halved gives.
TEST_P(MinitileSheet, CopiedFromAnimMatchesSheetZeroUnpackedAgain) {
    struct stat st;
    if (stat(real_library.c_str(), &st) != 0) GTEST_SKIP() << "no data library built";
    Screen.Destroy();
    TempDir dir;
    mkdir("Data", 0750);
    ASSERT_EQ(symlink(real_library.c_str(), "Data/Drovek.dat"), 0);
    theApp.state = ST_STARTUP;
    theApp.HandleInit();
    ASSERT_EQ(theApp.state, uint32_t(ST_TITLE));
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(minitile, nullptr);
    CSprite* unpacked = Screen.LoadSprite(0, nullptr, Spr_Minitile);
    ASSERT_NE(unpacked, nullptr);
    EXPECT_EQ(minitile->width, unpacked->width);
    EXPECT_EQ(minitile->height, unpacked->height);
    EXPECT_EQ(minitile->width, anim->width);
    EXPECT_EQ(Differing(minitile, unpacked), 0);
    // The halving did happen: the top-left quarter is not anim's.
    EXPECT_GT(Differing(minitile, anim), 0);

    theApp.HandleExit();
    std::fclose(theApp.lib);
    theApp.lib = nullptr;
    anim = editor = lfont = minitile = nullptr;
    Screen.font = nullptr;
    theApp.state = ST_STARTUP;
}

INSTANTIATE_TEST_SUITE_P(Depths, MinitileSheet, ::testing::Values(16, 32), DepthName);

}  // namespace
