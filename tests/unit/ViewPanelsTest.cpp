/*
 * Draws the parts around the play field into a recorder and compares the recorded blits with
 * positions worked out by hand: side panel, shop, flying icons, bottom line, replay panel and
 * first-level hints. A test sets globals such as room, gui, Screen and cfg, calls a drawing
 * function, then picks blits by source surface through From or by row through AtRow. Records pile
 * up until cleared, so a case that counts blits needs an empty list first. The icon tests also
 * check the state left in room, because a flight goes on over several calls.
 */
#include "ViewFixture.h"

namespace {

using ViewPanels = ViewTest;

// Sets a string of the table for one test and puts the old one back.
class StringScope {
public:
    // The old pointer is read before the body overwrites the entry. The table receives just the
    // pointer, so the text has to outlive this object, as a string literal does.
    StringScope(unsigned i, const char* text) : index(i), old(StrTable[i]) { StrTable[i] = text; }
    // This also runs when a failed ASSERT leaves the test early, so the replaced text does not
    // reach the next test.
    ~StringScope() { StrTable[index] = old; }
private:
    unsigned index;
    const char* old;
};

// The first prototype whose sprite is an ordinary positive frame.
uint32_t PlainProto() {
    for (uint32_t p = 2; p < PROTO_COUNT; p++)
        if (objproto[p].sprite > 1) return p;
    // Without a match the caller still gets an index, though its sprite is then not an ordinary
    // frame.
    return 2;
}

// The blits that land on row y of the screen.
std::vector<BlitRecord> AtRow(const std::vector<BlitRecord>& b, int y) {
    std::vector<BlitRecord> out;
    // The recorded order is kept. A character of text is one blit, so the size of a text row is
    // its length.
    for (const BlitRecord& r : b)
        if (r.dy == y) out.push_back(r);
    return out;
}

TEST_F(ViewPanels, SidePanelOnEitherSide) {
    const uint32_t proto = PlainProto();
    const uint32_t f = (uint16_t)objproto[proto].sprite;
    // With one prototype in all settings, every small picture has the same source frame, whichever
    // setting it is read from.
    for (uint16_t& s : room.settings) s = (uint16_t)proto;
    const struct {
        uint32_t flags, groups, slide;
        int x0;
        size_t minis;
        bool slider;
    } cases[] = {
        {RF_PANEL, 0, 1, 736, 0, false},
        {RF_PANEL | RF_PANELLEFT, 2, 1, 0, 18, true},
        {RF_PANEL, 1, 71, 736, 9, true},
        {RF_PANEL, 1, 72, 736, 9, false},
        {RF_PANEL, 0xFFFFFFFF, 3, 736, 13 * 9, true},   // only the groups the settings hold
    };
    for (const auto& c : cases) {
        rec.blits.clear();
        room.runflags = c.flags;
        room.panelgroups = c.groups;
        room.slide = c.slide;
        DrawSidePanel();
        SCOPED_TRACE(c.groups);
        // The tiled column: three rows of 150-pixel tiles, the last cut, one column of 64.
        std::vector<BlitRecord> texture = From(face);
        ASSERT_GE(texture.size(), 4u);
        // The rows start at 24, 174, 324 and 474. The last is cut to 126 so that it ends at 600,
        // and a panel at 736 ends at 800.
        ExpectBlit(texture[0], 164, 309, 64, 150, c.x0, 24, false);
        ExpectBlit(texture[3], 164, 309, 64, 126, c.x0, 474, false);
        EXPECT_TRUE(Has(tiles, 288, 800, 32, 32, c.x0 + 16, 39, true));
        // The slider moves 7 pixels for each unit of slide: 71 puts it at 86 + 497 = 583, while 72
        // would give 590 and must draw none. Comparing with c.slider checks its absence as well.
        EXPECT_EQ(Has(face, 170, 310, 53, 53, c.x0 + 5, 86 + 7 * (int)c.slide, true), c.slider);
        std::vector<BlitRecord> minis = From(mini);
        ASSERT_EQ(minis.size(), c.minis);
        for (size_t n = 0; n < minis.size(); n++) {
            // A group is a 3 by 3 block, and groups are 63 rows apart. For n = 13, k is 1 and q is
            // 4, so the picture lies at x0 + 24 and 96 + 63 + 16 = 175. The later groups of the 13
            // start below row 600, and their blits are expected all the same.
            const int k = (int)(n / 9), q = (int)(n % 9);
            ExpectBlit(minis[n], (int)(f % 16) * 16, (int)(f / 16) * 16, 16, 16, c.x0 + 8 + 16 * (q % 3),
                       96 + 63 * k + 16 * (q / 3), false);
        }
    }
}

TEST_F(ViewPanels, ShopSlots) {
    const uint32_t proto = PlainProto();
    const uint32_t f = (uint16_t)objproto[proto].sprite;
    StringScope s217(217, "Buy");
    const uint32_t cell = 5 * 128 + 5;
    // The shop is found through the cell player one stands on: Grid must hold 110 there, and Tile
    // picks the shop.
    room.plr[0].cell = cell;
    Grid[cell] = 110;
    Tile[cell] = 453;   // shop 1
    for (int j = 0; j < 3; j++) {
        // Shop 1 reads its three slots from 23 on for the items, 33 on for the stock and 43 on for
        // the prices, here 5, 6 and 7.
        room.settings[23 + j] = (uint16_t)proto;
        room.settings[33 + j] = 2;
        room.settings[43 + j] = (uint16_t)(5 + j);
    }
    room.settings[24] = 1;     // slot 1: no item
    room.settings[35] = 3;     // slot 2: the lowest stock bit marks it
    room.collected = 17;
    DrawShop();
    std::vector<BlitRecord> fill = From(face);
    ASSERT_FALSE(fill.empty());
    ExpectBlit(fill[0], 164, 309, 150, 150, 300, 250, false);
    std::vector<BlitRecord> sprites = From(tiles);
    // Slot 1 is skipped but leaves its gap: the slots are 40 rows apart, so slot 2 stays at 270 +
    // 2 * 40 = 350 and does not move up.
    ASSERT_EQ(sprites.size(), 2u);
    ExpectBlit(sprites[0], (int)(f % 16) * 32, (int)(f / 16) * 32, 32, 32, 345, 270, false);
    ExpectBlit(sprites[1], (int)(f % 16) * 32, (int)(f / 16) * 32, 32, 32, 345, 350, false);
    // Stock 2 has its lowest bit clear and gets no mark; stock 3 has it set.
    EXPECT_FALSE(Has(face, 320, 32, 32, 32, 400, 270, true));
    EXPECT_TRUE(Has(face, 320, 32, 32, 32, 400, 350, true));
    // Prices, in the big font: 5 and 7.
    EXPECT_EQ(AtRow(From(face), 270).size(), 1u);
    // Digit d starts at column 20 * d of the font, so 140 is a 7, the price of slot 2.
    EXPECT_TRUE(Has(face, 140, 20, 12, 20, 450, 350, true));
    // The texts under the slots, in the small font, once for each slot shown.
    EXPECT_EQ(AtRow(From(face), 395).size(), 2u * 3);
    // The line has 18 characters for each of two slots, 36 blits in all; the spaces count as blits
    // too.
    EXPECT_EQ(AtRow(From(face), 415).size(), 2u * std::strlen("Gems available: 17"));

    // Off the counter, nothing.
    rec.blits.clear();
    Grid[cell] = 0;
    DrawShop();
    EXPECT_TRUE(rec.blits.empty());
}

TEST_F(ViewPanels, ShopIgnoresKindsPastTheTable) {
    const uint32_t cell = 5 * 128 + 5;
    room.plr[0].cell = cell;
    Grid[cell] = 110;
    Tile[cell] = 452;
    // This number is used as an item kind, so it must be checked before it can index the prototype
    // table.
    room.settings[20] = 40000;
    room.settings[30] = 1;
    room.plr[0].cell = 99999;   // a cell past the grids draws no shop
    DrawShop();
    EXPECT_TRUE(rec.blits.empty());
    room.plr[0].cell = cell;
    DrawShop();
    // Just the item pictures have to be absent here, since the player is back on the counter and
    // the shop itself may be drawn.
    EXPECT_TRUE(From(tiles).empty());
}

TEST_F(ViewPanels, IconsArriveByKind) {
    const struct {
        int32_t code;
        uint32_t items[2], needed;
    } cases[] = {
        {3, {0x8, 0}, 5},
        {3 | 0x80, {0, 0x8}, 5},
        {25, {0x0FF83C0Fu, 0}, 5},
        {0, {0, 0}, 5},
        {27, {0, 0}, 5},
        {31, {0, 0}, 6},
        {32 + 3, {0, 0}, 2},
        {32 + 9, {0, 0}, 0},   // not below 0
    };
    for (const auto& c : cases) {
        // The case of code 25 starts with all bits set, so the expected value shows which ones it
        // clears. The others start from 0 to show the bit that is set.
        room.plr[0].shownitems = c.code == 25 ? 0xFFFFFFFFu : 0;
        room.plr[1].shownitems = 0;
        room.shownneeded = 5;
        // Codes below 31 act on the items, with 0x80 choosing player two: 3 sets bit 3, which is
        // 0x8. Code 31 adds one to the needed count, and 32 + n takes n off: 5 - 3 = 2, while 5 -
        // 9 stops at 0.
        IconArrives(c.code);
        EXPECT_EQ(room.plr[0].shownitems, c.items[0]) << c.code;
        EXPECT_EQ(room.plr[1].shownitems, c.items[1]) << c.code;
        EXPECT_EQ(room.shownneeded, c.needed) << c.code;
    }
}

TEST_F(ViewPanels, IconsFlyToTheirTargets) {
    room.needed = 7;
    room.plr[0].items = 0x40;
    room.iconcount = 3;
    // The view begins at cell (1, 1), so column 6 and row 4 give x = 5 * 32 and y = 24 + 3 * 32.
    const int32_t start = 4 * 128 + 6;   // view cell (5, 3): screen (160, 120)
    // Before the first frame an entry holds cell, player, target x, target y, progress, arrival
    // code and the sprite's place on the sheet. The first frame turns the first four into the
    // start position and the distance to go.
    const int32_t icons[3][8] = {
        {start, 0, 500, 0, 0, 6, 64, 32},
        {start, 1, 250, 10, 0, 4 | 0x80, 96, 32},
        {start, 0, 400, 0, 100, 31, 480, 32},   // arrives this frame
    };
    std::memcpy(room.icons, icons, sizeof icons);
    room.shownneeded = 2;
    DrawIcons();
    ASSERT_EQ(room.iconcount, 2u);
    // The third icon is at progress 100 already, so it is removed without a blit and its code 31
    // raises the count from 2 to 3.
    EXPECT_EQ(room.shownneeded, 3u);
    EXPECT_EQ(room.icons[0][0], 160);
    EXPECT_EQ(room.icons[0][1], 120);
    EXPECT_EQ(room.icons[0][2], 500 - 160);
    EXPECT_EQ(room.icons[0][3], -120);
    // A frame adds 4 to the progress, in hundredths of the way.
    EXPECT_EQ(room.icons[0][4], 4);
    ASSERT_EQ(rec.blits.size(), 2u);
    // The division drops the fraction: 340 * 4 / 100 is 13, so x is 173, and 120 * 4 / 100 is 4,
    // so y is 116.
    ExpectBlit(rec.blits[0], 64, 32, 32, 32, 160 + 340 * 4 / 100, 120 - 120 * 4 / 100, true);
    ExpectBlit(rec.blits[1], 96, 32, 32, 32, 160 + 90 * 4 / 100, 120 - 110 * 4 / 100, true);

    // Later frames move on from the same start; the rest arrive in turn and
    // the last one leaves the shown copies equal to the current values.
    for (int frame = 0; frame < 24; frame++) DrawIcons();
    // 25 frames of 4 make 100. The icon is still in the table then, and the following frame
    // removes it.
    EXPECT_EQ(room.icons[0][4], 100);
    EXPECT_EQ(room.icons[0][0], 160);
    EXPECT_EQ(room.iconcount, 2u);
    DrawIcons();
    EXPECT_EQ(room.iconcount, 0u);
    // The arrival codes alone would leave other values; the empty table is what makes the shown
    // copies follow items and needed.
    EXPECT_EQ(room.plr[0].shownitems, 0x40u);
    EXPECT_EQ(room.plr[1].shownitems, 0u);
    EXPECT_EQ(room.shownneeded, 7u);
}

TEST_F(ViewPanels, AnIconFromAboveTheViewStartsOnce) {
    // Its cell lies three rows above the view: its position is negative after
    // the first frame, and later frames fly on from there.
    gui.viewy = 6;
    room.iconcount = 1;
    const int32_t icon[8] = {3 * 128 + 5, 1, 500, 0, 0, 6, 64, 32};
    std::memcpy(room.icons[0], icon, sizeof icon);
    DrawIcons();
    const int32_t x = room.icons[0][0], y = room.icons[0][1];
    // Column 5 less view column 1 gives 4 cells, and row 3 less view row 6 gives -3, so y is 24 -
    // 96 = -72. A start test that went by the sign of y would convert the entry again on the next
    // frame.
    EXPECT_EQ(x, 32 * 4);
    EXPECT_EQ(y, 24 - 32 * 3);
    EXPECT_EQ(room.icons[0][2], 500 - x);
    EXPECT_EQ(room.icons[0][3], -y);
    for (int frame = 0; frame < 5; frame++) DrawIcons();
    EXPECT_EQ(room.icons[0][0], x);
    EXPECT_EQ(room.icons[0][1], y);
    EXPECT_EQ(room.icons[0][2], 500 - x);
    // Six frames in all, 6 * 4.
    EXPECT_EQ(room.icons[0][4], 24);
}

TEST_F(ViewPanels, IconTargetsOfTwoPlayerLevels) {
    room.runflags = RF_TWOPLAYERS;
    const struct {
        int32_t player, target, to;
    } cases[] = {{0, 500, 625}, {1, 500, 165}, {0, 250, 665}, {1, 250, 95}, {1, 400, 400}};
    for (const auto& c : cases) {
        room.iconcount = 1;
        const int32_t icon[8] = {1 * 128 + 1, c.player, c.target, 0, 0, 5, 0, 0};
        std::memcpy(room.icons[0], icon, sizeof icon);
        DrawIcons();
        // Entry 2 holds the distance and entry 0 the start, so their sum is the target wherever
        // the flight began.
        EXPECT_EQ(room.icons[0][2] + room.icons[0][0], c.to) << c.player << " " << c.target;
    }
}

TEST_F(ViewPanels, IconsOutsideTheirAreaAreNotDrawn) {
    const struct {
        int32_t x, y;
        bool drawn;
    } cases[] = {{1, 1, true}, {767, 567, true}, {0, 100, false}, {768, 100, false}, {100, 0, false}, {100, 568, false}};
    for (const auto& c : cases) {
        rec.blits.clear();
        room.iconcount = 1;
        // Already started, one frame from its target (x, y).
        const int32_t icon[8] = {c.x, 2, 0, c.y - 2, 96, 5, 0, 0};
        std::memcpy(room.icons[0], icon, sizeof icon);
        DrawIcons();
        EXPECT_EQ(rec.blits.size(), c.drawn ? 1u : 0u) << c.x << "," << c.y;
    }
    // A count past the ten entries is cut back.
    room.iconcount = 500;
    std::memset(room.icons, 0, sizeof room.icons);
    DrawIcons();
    EXPECT_LE(room.iconcount, 10u);
}

TEST_F(ViewPanels, BottomLine) {
    StringScope s39(39, "AB");
    StringScope s13(13, "C");
    const struct {
        uint32_t flags, state, tick;
        const char* text;
        int arrows;
    } cases[] = {
        {RF_RESTART, GS_ENDED, 0x10, "AB", 0},
        {RF_RESTART | RF_EDITOR, GS_ENDED, 0x10, nullptr, 0},
        {RF_RESTART, GS_ENDED | GS_PAUSED, 0x10, "AB", 0},
        {0, GS_PAUSED, 0, "C", 0},
        {0, GS_PAUSED, 0x10, "C", 4},
        {RF_REPLAY, GS_PAUSED, 0x40, nullptr, 4},
        {RF_REPLAY, GS_PAUSED, 0x8F, nullptr, 0},
        {0, 0, 0x10, nullptr, 0},
    };
    // A restart at the end of a game shows the first text even while paused, without arrows, and
    // the editor suppresses it. A replay drops the pause text but keeps the arrows. These blink
    // with the tick: 0x10 and 0x40 show them, 0 and 0x8F do not.
    for (const auto& c : cases) {
        rec.blits.clear();
        room.runflags = c.flags;
        room.gamestate = c.state;
        room.width = 3;
        room.height = 2;
        Screen.tick = c.tick;
        DrawBottomLine();
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << c.state << " " << c.tick);
        std::vector<BlitRecord> text = AtRow(From(face), 550);
        if (!c.text) {
            EXPECT_TRUE(text.empty());
        } else if (std::strcmp(c.text, "AB") == 0) {
            // Centred between 50 and 750: 'A' 14 and 'B' 15 wide.
            ASSERT_EQ(text.size(), 2u);
            // The text is 29 wide; half of that, cut to 14, taken from the middle at 400 gives
            // 386.
            EXPECT_EQ(text[0].dx, 386);
        } else {
            EXPECT_EQ(text.size(), 1u);
        }
        EXPECT_EQ(From(tiles).size(), (size_t)c.arrows);
    }
    // The arrows show only the directions the level scrolls in.
    rec.blits.clear();
    room.runflags = 0;
    room.gamestate = GS_PAUSED;
    Screen.tick = 0x20;
    room.width = 0;
    room.height = 2;
    DrawBottomLine();
    std::vector<BlitRecord> arrows = From(tiles);
    // A width of 0 leaves the pair at the top and bottom edges, and a height of 0 further down
    // leaves the pair at the sides. The last arrow of a pair ends at 600 or 800.
    ASSERT_EQ(arrows.size(), 2u);
    ExpectBlit(arrows[0], 0, 96, 32, 32, 384, 20, true);
    ExpectBlit(arrows[1], 32, 96, 32, 32, 384, 568, true);
    rec.blits.clear();
    room.width = 1;
    room.height = 0;
    DrawBottomLine();
    arrows = From(tiles);
    ASSERT_EQ(arrows.size(), 2u);
    ExpectBlit(arrows[0], 64, 96, 32, 32, 0, 284, true);
    ExpectBlit(arrows[1], 96, 96, 32, 32, 768, 284, true);
    rec.blits.clear();
    room.width = room.height = 0;
    DrawBottomLine();
    EXPECT_TRUE(From(tiles).empty());
}

TEST_F(ViewPanels, ReplayPanelLamps) {
    const struct {
        uint16_t key;
        int x, y;
    } lamps[] = {
        {273, 439, 532}, {274, 439, 548}, {276, 431, 540}, {275, 447, 540}, {13, 415, 535},
        {'W', 357, 532}, {'X', 357, 548}, {'S', 357, 548}, {'A', 349, 540}, {'D', 365, 540},
        {306, 381, 535}, {8, 415, 545}, {304, 381, 545},
    };
    room.runflags = RF_REPLAY;
    for (const auto& l : lamps) {
        rec.blits.clear();
        // A key left down from the case before would light a second lamp and break the count of
        // three.
        std::memset(theApp.keydown, 0, sizeof theApp.keydown);
        theApp.keydown[l.key] = 1;
        DrawReplayPanel();
        ASSERT_EQ(rec.blits.size(), 3u) << l.key;
        ExpectBlit(rec.blits[0], 423, 179, 155, 80, 323, 520, true);
        ExpectBlit(rec.blits[1], 572, 264, 5, 5, l.x, l.y, false);
        // The third blit is the speed lamp, at 413 for normal speed.
        ExpectBlit(rec.blits[2], 572, 264, 5, 5, 413, 587, false);
    }
    std::memset(theApp.keydown, 0, sizeof theApp.keydown);
    const struct {
        uint32_t state;
        bool f5;
        int x;
    } speeds[] = {{GS_PAUSED, true, 383}, {0, true, 443}, {0, false, 413}};
    for (const auto& s : speeds) {
        rec.blits.clear();
        room.gamestate = s.state;
        theApp.keydown[286] = s.f5;
        DrawReplayPanel();
        ASSERT_EQ(rec.blits.size(), 2u);
        EXPECT_EQ(rec.blits[1].dx, s.x);
    }
    // The mouse pointer, cut at the screen's edges.
    rec.blits.clear();
    Screen.mousex = 795;
    Screen.mousey = 590;
    Screen.tick = 16;
    DrawReplayPanel();
    // The pointer is drawn last, on top of the panel. Its size is what fits: 800 - 795 = 5 columns
    // and 600 - 590 = 10 rows.
    ExpectBlit(rec.blits.back(), 544, 160, 5, 10, 795, 590, true);
    // Not in the attract demo, nor outside replays.
    for (uint32_t flags : {uint32_t(RF_REPLAY | RF_DEMO), uint32_t(0)}) {
        rec.blits.clear();
        room.runflags = flags;
        DrawReplayPanel();
        EXPECT_TRUE(rec.blits.empty());
    }
}

TEST_F(ViewPanels, HintsOnTheFirstLevel) {
    StringScope s40(40, "A");
    StringScope s41(41, "B");
    StringScope s43(43, "C");
    const struct {
        uint32_t flags, level, slot;
        // Each hidden case changes a single value from the shown one, so it proves that this value
        // alone is enough to hide the hints.
        bool shown;
    } cases[] = {{0, 0, 0, true}, {RF_EDITOR, 0, 0, false}, {0, 1, 0, false}, {0, 0, 2, false}};
    const uint32_t slot = cfg.slot;
    for (const auto& c : cases) {
        rec.blits.clear();
        room.runflags = c.flags;
        room.levelnum = c.level;
        cfg.slot = c.slot;
        DrawHints();
        if (!c.shown) {
            EXPECT_TRUE(rec.blits.empty());
            continue;
        }
        // One-letter texts give one blit each, so the three blits are the starts of the three
        // hints.
        ASSERT_EQ(rec.blits.size(), 3u);
        EXPECT_EQ(rec.blits[0].dx, 10);
        EXPECT_EQ(rec.blits[1].dx, 180);
        EXPECT_EQ(rec.blits[2].dx, 680);
        for (const BlitRecord& b : rec.blits) EXPECT_EQ(b.dy, 30);
    }
    cfg.slot = slot;
}

}  // namespace
