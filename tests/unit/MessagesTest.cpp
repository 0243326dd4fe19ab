#include <cstdlib>
#include <string>
#include "ViewFixture.h"

namespace {

class Messages : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        str = oldstr = nullptr;
        textflow = 0;
        numanim = 0;
    }
    void TearDown() override {
        str = oldstr = nullptr;
        textflow = 0;
        numanim = 0;
        ViewTest::TearDown();
    }
    // Runs the letters' stage n times.
    static void Steps(int n) {
        for (int i = 0; i < n; i++) MessageLetters();
    }
    // Twice the big font's advance.
    static int W(char c) { return 2 * (int)Screen.glyphs[(unsigned char)c]; }
};

TEST_F(Messages, LayoutCentresEachLine) {
    LayoutLetters("AB");
    ASSERT_EQ(numanim, 2u);
    const int width = W('A') + W('B');   // 58
    const int x = (800 - width) / 2;
    const int32_t a[8] = {x, 281, animate[0][2], animate[0][3], W('A') + 2, 40, 40, 80};
    const int32_t b[8] = {x + W('A'), 281, animate[1][2], animate[1][3], W('B') + 2, 40, 80, 80};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(animate[0][i], a[i]) << i;
        EXPECT_EQ(animate[1][i], b[i]) << i;
    }
}

TEST_F(Messages, LinesAndTheirBreaks) {
    const struct {
        const char* text;
        size_t letters;
        std::vector<std::pair<int, int>> at;   // x, y of each letter
    } cases[] = {
        // A line feed or an at sign: the tops of the lines are centred on 281.
        {"A\nBC", 3, {{(800 - W('A')) / 2, 262}, {(800 - W('B') - W('C')) / 2, 300},
                      {(800 - W('B') - W('C')) / 2 + W('B'), 300}}},
        {"A@B", 2, {{(800 - W('A')) / 2, 262}, {(800 - W('B')) / 2, 300}}},
        {"A@B@C", 3, {{(800 - W('A')) / 2, 243}, {(800 - W('B')) / 2, 281}, {(800 - W('C')) / 2, 319}}},
        // A space advances without a letter.
        {"A B", 2, {{(800 - W('A') - W(' ') - W('B')) / 2, 281},
                    {(800 - W('A') - W(' ') - W('B')) / 2 + W('A') + W(' '), 281}}},
        // Other control bytes end a line but do not move the first line up.
        {"A\x05" "B", 2, {{(800 - W('A')) / 2, 281}, {(800 - W('B')) / 2, 319}}},
        // Bytes past the font have no glyph and no width.
        {"A\xC8" "B", 2, {{(800 - W('A') - W('B')) / 2, 281}, {(800 - W('A') - W('B')) / 2 + W('A'), 281}}},
        {"", 0, {}},
        {"\n", 0, {}},
    };
    for (const auto& c : cases) {
        LayoutLetters(c.text);
        ASSERT_EQ(numanim, c.letters) << c.text;
        for (size_t i = 0; i < c.letters; i++) {
            EXPECT_EQ(animate[i][0], c.at[i].first) << c.text << " letter " << i;
            EXPECT_EQ(animate[i][1], c.at[i].second) << c.text << " letter " << i;
        }
    }
}

TEST_F(Messages, LettersTakeSuccessiveDirections) {
    LayoutLetters("ABCDEFGHIJKLMNOPQRST");
    ASSERT_EQ(numanim, 20u);
    int k = -1;
    for (int d = 0; d < 16; d++)
        if (LetterDx[d] == animate[0][2] && LetterDy[d] == animate[0][3]) k = d;
    ASSERT_GE(k, 0);
    for (int i = 0; i < 20; i++) {
        EXPECT_EQ(animate[i][2], LetterDx[(k + i) % 16]);
        EXPECT_EQ(animate[i][3], LetterDy[(k + i) % 16]);
    }
    // Every direction moves by at most three pixels a step, never standing still.
    for (int d = 0; d < 16; d++) {
        EXPECT_LE(std::abs(LetterDx[d]) + std::abs(LetterDy[d]), 4);
        EXPECT_NE(std::abs(LetterDx[d]) + std::abs(LetterDy[d]), 0);
    }
}

TEST_F(Messages, AtMostTwoHundredLetters) {
    std::string text;
    for (int line = 0; line < 6; line++) text += std::string(40, 'I') + "\n";
    LayoutLetters(text.c_str());
    EXPECT_EQ(numanim, 200u);
    // The letters of the last line that fit are still laid out in place.
    EXPECT_EQ(animate[199][1], 281 - 19 * 6 + 38 * 4);
}

TEST_F(Messages, FliesInStandsAndFliesOut) {
    const char* text = "AB";
    str = text;
    Steps(1);
    EXPECT_EQ(textflow, 1u);
    EXPECT_EQ(oldstr, text);
    EXPECT_EQ(str, nullptr);
    const int32_t x0 = (800 - W('A') - W('B')) / 2;
    // Moved back by 150 steps of its direction, to arrive in 150 steps.
    EXPECT_EQ(animate[0][0], x0 - 150 * animate[0][2]);
    EXPECT_EQ(animate[0][1], 281 - 150 * animate[0][3]);
    Steps(150);
    EXPECT_EQ(textflow, 151u);
    EXPECT_EQ(animate[0][0], x0);
    EXPECT_EQ(animate[0][1], 281);
    Steps(699);
    EXPECT_EQ(textflow, 850u);
    EXPECT_EQ(animate[0][0], x0);   // standing letters do not move
    Steps(151);
    EXPECT_EQ(textflow, 1001u);
    EXPECT_EQ(animate[0][0], x0 + 151 * animate[0][2]);
    EXPECT_EQ(numanim, 2u);
    Steps(1);
    EXPECT_EQ(textflow, 0u);
    EXPECT_EQ(numanim, 0u);
    EXPECT_EQ(oldstr, nullptr);
    Steps(1);
    EXPECT_EQ(textflow, 0u);
}

TEST_F(Messages, StandsAtOnce) {
    const char* text = "AB";
    str = text;
    textflow = 0x8000;
    Steps(1);
    EXPECT_EQ(textflow, 0x8200u);
    EXPECT_EQ(animate[0][0], (800 - W('A') - W('B')) / 2);   // not moved back
    Steps(1);
    EXPECT_EQ(textflow, 513u);   // the bit is dropped once it stands
    Steps(849 - 513);
    EXPECT_EQ(textflow, 849u);
    Steps(1);
    EXPECT_EQ(textflow, 850u);
}

TEST_F(Messages, HoldKeepsItStandingOutsideReplays) {
    str = "AB";
    textflow = 0x8000;
    Steps(1);
    room.gamestate = GS_HOLDMSG;
    Steps(2000);
    EXPECT_EQ(textflow, 0x8200u);
    room.runflags = RF_REPLAY;   // a replay runs on through the hold
    Steps(2);
    EXPECT_EQ(textflow, 514u);
    room.runflags = 0;
    room.gamestate = 0;
    Steps(1);
    EXPECT_EQ(textflow, 515u);
}

TEST_F(Messages, ANewRequestWhileStanding) {
    const char* first = "AB";
    const char* second = "CD";
    str = first;
    Steps(1 + 150 + 10);
    // The same text again is dropped.
    str = first;
    Steps(1);
    EXPECT_EQ(str, nullptr);
    EXPECT_EQ(textflow, 162u);
    // Another text makes the standing one leave, then flies in itself.
    str = second;
    Steps(1);
    EXPECT_EQ(textflow, 0x352u);
    EXPECT_EQ(str, second);
    Steps(151 + 1);
    EXPECT_EQ(textflow, 0u);
    Steps(1);
    EXPECT_EQ(oldstr, second);
    EXPECT_EQ(textflow, 1u);
}

TEST_F(Messages, AtOnceRequestWhileAnotherStands) {
    str = "AB";
    Steps(1 + 150 + 10);
    str = "CD";
    textflow |= 0x8000;
    Steps(1);
    EXPECT_EQ(textflow, 0x352u);   // the bit is gone with the standing phase
    Steps(151 + 1 + 1);
    EXPECT_EQ(textflow, 1u);       // so the new one flies in
}

TEST_F(Messages, GivingWay) {
    MessageLeaves();
    EXPECT_EQ(textflow, 0u);   // nothing shown, nothing to leave
    str = "AB";
    textflow = 0x8000;
    Steps(1);
    MessageLeaves();
    EXPECT_EQ(textflow, 0x352u);
    Steps(151 + 1);
    EXPECT_EQ(textflow, 0u);
    EXPECT_EQ(numanim, 0u);
}

TEST_F(Messages, TheDemoAsksForItsTextsInTurn) {
    const char* saved[4];
    const char* texts[4] = {"W", "X", "Y", "Z"};
    for (int i = 0; i < 4; i++) {
        saved[i] = StrTable[625 + i];
        StrTable[625 + i] = texts[i];
    }
    room.runflags = RF_DEMO;
    at_text = 3;
    textflow = 1001 | 0x8000;
    numanim = 3;
    Steps(1);
    EXPECT_EQ(str, texts[3]);
    EXPECT_EQ(at_text, 0u);
    EXPECT_EQ(textflow, 0x8000u);
    EXPECT_EQ(numanim, 0u);
    Steps(1);
    EXPECT_EQ(oldstr, texts[3]);
    EXPECT_EQ(textflow, 0x8200u);
    // Outside the demo an ended message asks for nothing.
    room.runflags = 0;
    textflow = 1001;
    str = nullptr;
    Steps(1);
    EXPECT_EQ(str, nullptr);
    EXPECT_EQ(at_text, 0u);
    for (int i = 0; i < 4; i++) StrTable[625 + i] = saved[i];
}

TEST_F(Messages, TheStepSkipsThemInTheFastDemo) {
    str = "AB";
    room.gamestate = 0;
    room.timeleft = 1001;   // away from the demo's change of level
    room.recptr = room.recbuf;
    room.runflags = RF_DEMO | RF_FASTRUN;
    gui.DrawGame(0);
    EXPECT_EQ(textflow, 0u);
    EXPECT_EQ(str, std::string("AB"));
    room.runflags = RF_FASTRUN;
    gui.DrawGame(0);
    EXPECT_EQ(textflow, 1u);
    // They go on while the game is paused.
    room.runflags = 0;
    room.gamestate = GS_PAUSED;
    gui.DrawGame(0);
    EXPECT_EQ(textflow, 2u);
}

TEST_F(Messages, DrawnFromTheLastLetterInsideTheirArea) {
    const struct {
        int32_t x, y;
        bool drawn;
    } at[] = {{0, 24, true}, {766, 562, true}, {-1, 100, false}, {767, 100, false}, {100, 23, false}, {100, 563, false}};
    numanim = 0;
    for (const auto& p : at) {
        int32_t* a = animate[numanim++];
        a[0] = p.x, a[1] = p.y, a[4] = 30, a[5] = 40, a[6] = 40 + (int32_t)numanim, a[7] = 80;
    }
    DrawLetters();
    ASSERT_EQ(rec.blits.size(), 2u);
    EXPECT_EQ(rec.blits[0].src, big.surface);
    ExpectBlit(rec.blits[0], 42, 80, 30, 40, 766, 562, true);
    ExpectBlit(rec.blits[1], 41, 80, 30, 40, 0, 24, true);
}

}  // namespace
