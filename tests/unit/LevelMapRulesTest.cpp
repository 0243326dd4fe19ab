// The level map's rules on their own: opening, rank, movement, clicks, titles.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include "Config.h"
#include "MenuMap.h"

namespace {

struct OpenCase {
    uint32_t solved;
    std::set<uint32_t> opened;
    bool right, down;
};

TEST(LevelMapRules, SolvingOpensTheNeighbours)
{
    const OpenCase cases[] = {
        {0, {1, 18}, true, false},
        {20, {21, 19, 2, 38}, true, false},
        {21, {22, 20, 3}, true, false},
        {18, {19, 36}, true, false},
        {16, {15, 34}, false, true},
        {34, {33, 16, 52}, false, true},
        {142, {141, 124, 160}, false, true},
        {160, {159, 142}, false, true},
        {17, {}, false, false},
        {35, {}, false, true},
        {159, {160, 158, 141}, true, false},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE("solved " + std::to_string(c.solved));
        uint32_t states[MAX_LEVELS] = {};
        uint8_t keys[512] = {};
        MapOpenNeighbours(c.solved, states, keys);
        std::set<uint32_t> opened;
        for (uint32_t i = 0; i < MAX_LEVELS; i++)
            if (states[i]) {
                EXPECT_EQ(states[i], 1u);
                opened.insert(i);
            }
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(keys[KY_RIGHT] != 0, c.right);
        EXPECT_EQ(keys[KY_DOWN] != 0, c.down);
    }
}

TEST(LevelMapRules, OpeningLeavesSolvedLevelsAlone)
{
    uint32_t states[MAX_LEVELS] = {};
    states[1] = 3;
    states[18] = 2;
    uint8_t keys[512] = {};
    MapOpenNeighbours(0, states, keys);
    EXPECT_EQ(states[1], 3u);
    EXPECT_EQ(states[18], 2u);
}

TEST(LevelMapRules, UpLinksFollowTheOpeningPattern)
{
    // A link from above is drawn exactly where solving the level above opens this one.
    for (uint32_t r = 1; r < MAP_ROWS; r++)
        for (uint32_t c = 0; c < MAP_COLUMNS; c++) {
            uint32_t states[MAX_LEVELS] = {};
            uint8_t keys[512] = {};
            MapOpenNeighbours((r - 1) * 18 + c, states, keys);
            bool opens = states[r * 18 + c] == 1;
            EXPECT_EQ(MapLinkUp(r, c), opens && c <= r + 10) << r << "," << c;
        }
    EXPECT_FALSE(MapLinkUp(0, 0));
}

TEST(LevelMapRules, HiddenLevelsAndRank)
{
    const struct { uint32_t n, hidden; } hidden[] = {
        {18, 6}, {19, 11}, {36, 11}, {54, 15}, {72, 18}, {90, 20}, {108, 21}, {162, 21},
    };
    for (auto h : hidden) EXPECT_EQ(MapHiddenLevels(h.n), h.hidden) << h.n;
    const struct { uint32_t solved, perfect, n, rank; } ranks[] = {
        {30, 14, 108, 2}, {0, 0, 108, 0}, {87, 87, 108, 10}, {93, 93, 108, 10},
        {6, 6, 6, 0},     // no divisor: such a set is not served
        {7, 7, 7, 10},    // divisor 1: held at the top rank
        {20, 0, 36, 4},
    };
    for (auto r : ranks) EXPECT_EQ(MapRank(r.solved, r.perfect, r.n), r.rank) << r.solved << "+" << r.perfect;
}

TEST(LevelMapRules, SelectionKeptInsideTheSet)
{
    const struct { uint32_t level, n, kept; } cases[] = {
        {0, 0, 0}, {5, 3, 2}, {17, 10, 9}, {120, 108, 102}, {107, 108, 107}, {40, 20, 4}, {161, 162, 161},
    };
    for (auto c : cases) EXPECT_EQ(MapKeepInSet(c.level, c.n), c.kept) << c.level << " in " << c.n;
}

TEST(LevelMapRules, MovementKeys)
{
    enum { L = 1, R = 2, U = 4, D = 8 };
    const struct { uint32_t level; int keys; uint32_t columns, n, to; } cases[] = {
        {11, R, 17, 108, 11},     // row 0 shows columns 0 to 11
        {10, R, 17, 108, 11},
        {0, L, 17, 108, 0},
        {1, L, 17, 108, 0},
        {17, U, 18, 108, 11},     // a bonus cell not shown is left
        {18, U, 17, 108, 0},
        {30, U, 17, 108, 11},     // row 0 has no column 12: back to 11
        {125, D, 17, 162, 143},
        {126, D, 17, 162, 126},   // Down never reaches row 8
        {106, R, 17, 108, 106},   // column 16 is the last without the bonus flag
        {106, R, 18, 108, 106},   // row 5 shows no bonus cell while it is locked
        {100, D, 17, 108, 100},   // no row below inside the set: pulled back up
        {99, R, 17, 100, 82},     // past the last level: pulled back a row
        {20, L | U, 17, 108, 1},
        {20, R | D, 17, 108, 39},
        {143, R, 18, 162, 143},
    };
    // The move itself, then the next call's pull-back into the set.
    for (auto c : cases) {
        uint32_t moved = MapMove(c.level, c.keys & L, c.keys & R, c.keys & U, c.keys & D, c.columns);
        EXPECT_EQ(MapKeepInSet(moved, c.n), c.to) << c.level << " keys " << c.keys;
    }
    EXPECT_EQ(MapMove(100, false, false, false, true, 17), 118u);
    EXPECT_EQ(MapMove(99, false, true, false, false, 17), 100u);
}

class LevelMapBonus : public ::testing::Test {
protected:
    void TearDown() override { cfg = CConfig(); }
};

TEST_F(LevelMapBonus, OpenBonusCellsStayReachable)
{
    cfg.bonus = 1;
    cfg.state[107] = 1;
    cfg.state[17] = 1;
    EXPECT_EQ(MapMove(106, false, true, false, false, 18), 107u);
    EXPECT_EQ(MapMove(35, false, false, true, false, 18), 17u);
    EXPECT_EQ(MapMove(11, false, true, false, false, 18), 11u);
    EXPECT_EQ(MapHit(770, 400, 18), 107);
    EXPECT_EQ(MapHit(770, 400, 17), -1);
    EXPECT_EQ(MapHit(160 + 42 * 17, 180, 18), 17);
    EXPECT_EQ(MapHit(160 + 42 * 16, 180, 18), -1);
}

TEST(LevelMapRules, MouseHits)
{
    // Cell (r, c) is drawn at 35 + 41c + 20(6 - r), 175 + 40r; the hit pitch is 42.
    const struct { uint32_t x, y, columns, n; int32_t level; } cases[] = {
        {160, 180, 17, 108, 0},
        {160 + 42 * 11, 180, 17, 108, 11},
        {160 + 42 * 12, 180, 17, 108, -1},   // right of level 11 in row 0
        {160, 120, 17, 108, -1},
        {160, 150, 17, 108, -1},             // above row 0
        {140, 220, 17, 108, 18},
        {20, 180, 17, 108, -1},              // left of row 0
        {800, 400, 17, 108, -1},             // past the columns drawn
        {770, 400, 17, 108, -1},             // the bonus cell of row 5 is not shown
        {10, 500, 17, 108, 144},             // row 8 lies beyond a set of 108: hit,
        {10, 500, 17, 162, 144},             // then pulled back into the set
    };
    for (auto c : cases) {
        EXPECT_EQ(MapHit(c.x, c.y, c.columns), c.level) << c.x << "," << c.y;
        if (c.level >= 0 && uint32_t(c.level) >= c.n) EXPECT_EQ(MapKeepInSet(uint32_t(c.level), c.n), 90u);
    }
}

TEST(LevelMapRules, CursorGlide)
{
    EXPECT_EQ(MapGlide(35, 35), 35);
    EXPECT_EQ(MapGlide(0, 100), 12);    // 11, then 1 more
    EXPECT_EQ(MapGlide(100, 0), 88);
    EXPECT_EQ(MapGlide(10, 11), 11);    // never past the target
    EXPECT_EQ(MapGlide(10, 12), 12);
    EXPECT_EQ(MapGlide(-5, 35), 1);
    int32_t at = 35;
    for (int i = 0; i < 40 && at != 600; i++) at = MapGlide(at, 600);
    EXPECT_EQ(at, 600);
}

TEST(LevelMapRules, CellPositionsSlantLeftDownwards)
{
    EXPECT_EQ(MapCellX(0), 155);
    EXPECT_EQ(MapCellY(0), 175);
    EXPECT_EQ(MapCellX(18 * 6 + 2), 35 + 82);
    EXPECT_EQ(MapCellX(18 * 8), -5);
    EXPECT_EQ(MapCellY(18 * 8), 495);
}

class LevelMapTitles : public ::testing::Test {
protected:
    uint32_t saved = 0;
    void SetUp() override
    {
        saved = num_levels;
        for (const char*& line : LevNames) line = nullptr;
    }
    void TearDown() override
    {
        num_levels = saved;
        for (const char*& line : LevNames) line = nullptr;
    }
};

TEST_F(LevelMapTitles, ShownPlainAndHardTitles)
{
    LevNames[0] = "0001Hard_one@Harder_still";
    LevNames[9] = "0002No hard title";
    LevNames[18] = "00";
    LevNames[27] = "0004a@b@c";
    LevNames[36] = nullptr;
    char out[511];
    const struct { uint32_t n; bool hard; const char* shown; const char* plain; } cases[] = {
        {0, false, "Hard one", "Hard_one"},
        {0, true, "Harder still", "Hard_one"},
        {1, true, "No hard title", "No hard title"},
        {2, false, "", ""},
        {3, false, "a@b", "a"},
        {3, true, "c", "a"},
        {4, false, "", ""},
        {500, false, "", ""},
    };
    for (auto c : cases) {
        MapShownTitle(c.n, c.hard, out, sizeof out);
        EXPECT_STREQ(out, c.shown) << c.n;
        MapPlainTitle(c.n, out, sizeof out);
        EXPECT_STREQ(out, c.plain) << c.n;
    }
}

TEST(LevelMapCode, TypingTheCodeWord)
{
    char word[511] = {};
    uint8_t keys[512] = {};
    keys['A'] = 1;
    MapTypeCode(word, keys);
    MapTypeCode(word, keys);
    EXPECT_STREQ(word, "A");    // the same letter twice gives one
    keys['A'] = 0;
    keys['Z'] = 1;
    MapTypeCode(word, keys);
    EXPECT_STREQ(word, "A");    // Z is not a code letter
    keys['Z'] = 0;
    for (int i = 0; i < 30; i++) {
        keys['B' + i % 2] = 1;
        MapTypeCode(word, keys);
        keys['B' + i % 2] = 0;
    }
    EXPECT_EQ(strlen(word), CODE_LETTERS);
    EXPECT_EQ(std::string(word).substr(0, 4), "ABCB");
}

}  // namespace
