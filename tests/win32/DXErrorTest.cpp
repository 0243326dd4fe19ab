// The DirectDraw result texts logged with every failed call.
#include <gtest/gtest.h>
#include <cstring>
#include "DXError.h"

// A DirectDraw failure is 0x88760000 plus a small number, for example 450 gives 0x887601C2. The
// rows also try two ways to miss, a foreign value and the right base with the unlisted number 7,
// and a general COM code outside that base.
TEST(DXError, RowsByCode) {
    const struct {
        uint32_t code;
        const char* text;
    } rows[] = {
        {0, "No error."},
        {0x12345678, "Unrecognized error value."},
        {0x88760000u + 7, "Unrecognized error value."},
        {0x88760000u + 450,
         "Access to this surface is being refused because the surface memory is gone. The DirectDrawSurface "
         "object representing this surface should have Restore called on it."},
        {0x88760000u + 588, "This surface can not be restored because it is an implicitly created surface."},
        {0x88760000u + 380, "DirectDraw does not have enough video memory to perform the operation."},
        {0x80004001u, "Action not supported."},
    };
    for (const auto& r : rows) EXPECT_STREQ(DXErrorText(r.code), r.text) << std::hex << r.code;
}

TEST(DXError, UnsupportedModeGivesTheLongAdvice) {
    const char* t = DXErrorText(0x88760000u + 120);
    // 49 is the length of the quoted opening, line break included, so only the start of the text
    // is compared here; the next check looks for its closing advice.
    EXPECT_EQ(std::strncmp(t, "Mode not supported.\nApparently some other program", 49), 0) << t;
    EXPECT_NE(std::strstr(t, "reboot and try again.\n"), nullptr);
}

TEST(DXError, EveryListedDirectDrawResultHasItsOwnText) {
    const unsigned listed[] = {5, 10, 20, 40, 55, 90, 95, 100, 110, 120, 130, 145, 150, 160, 170, 180, 205, 210,
                               212, 215, 220, 225, 230, 240, 250, 255, 260, 280, 290, 310, 316, 317, 320, 330, 335,
                               340, 350, 360, 380, 382, 384, 387, 400, 410, 420, 430, 440, 450, 460, 470, 480, 490,
                               510, 520, 537, 540};
    // What is compared is the fallback text: a listed code must not fall through to it.
    for (unsigned n : listed) EXPECT_STRNE(DXErrorText(0x88760000u + n), "Unrecognized error value.") << n;
    // From 560 to 589 the codes run without a gap, and 590 is the first one past the end.
    for (unsigned n = 560; n <= 589; n++) EXPECT_STRNE(DXErrorText(0x88760000u + n), "Unrecognized error value.") << n;
    EXPECT_STREQ(DXErrorText(0x88760000u + 590), "Unrecognized error value.");
}
