// Teleporters: exits in cell order, copies, blocked exits, players.
#include <cstdlib>
#include "CellTestKit.h"

using kit::Ask;
using kit::Place;
using world::At;

namespace {

// Sends an object through H_TPort and checks which exits it uses. The teleporters share a code in
// Grid; tile 512 marks the sender and 513 a receiver, which also holds MK_BUSY in Mask. The first
// usable exit takes the object's own record and a later one gets a copy in a new record at the end
// of the table. If no exit is usable, the object stays in the sending cell, flagged with
// MF_SILENT. Tests change exits before the handler runs, then compare records with Mask. SetUp
// restores the three teleporters, so it is called again between cases.
class Teleport : public ::testing::Test {
protected:
    // Cells are numbered row by row, so the exit in row 2 comes before the sender in row 3. It
    // still takes the object first, which shows that the order is that of the whole room and does
    // not start at the sender.
    const uint32_t send = At(3, 3), first = At(8, 2), second = At(10, 5);
    void SetUp() override
    {
        kit::Level(kit::OpenRoom());
        Cell(send, 86, 512, 0);
        Cell(first, 86, 513, MK_BUSY);
        Cell(second, 86, 513, MK_BUSY);
    }
    static void Cell(uint32_t c, uint8_t g, int16_t tile, uint16_t mask)
    {
        Grid[c] = g;
        Tile[c] = tile;
        Mask[c] = mask;
    }
    int32_t Arriving(Actor a, uint16_t flags = MF_ACTIVE | 0x0E, int32_t d = 128)
    {
        // The param 3 and anim 84 are there to be recognised again in the copy.
        int32_t n = Place(send, a, flags, 3, 84);
        mob[n].movedir = d;
        return n;
    }
};

}  // namespace

TEST_F(Teleport, FirstExitTakesTheObjectLaterExitsACopy)
{
    int32_t n = Arriving(A_Safe);
    mob[n].eventcell = 77;
    int32_t last = lastmob;
    EXPECT_TRUE(Ask(H_TPort, n));
    EXPECT_EQ(mob[n].cell, first);
    EXPECT_EQ(mob[n].step, 1);
    EXPECT_EQ(mob[n].movedir, 128);
    // The object leaves the exit in the same turn. Its cell is the exit, but what it claims in
    // Mask is the cell in front, because the exit itself has to stay MK_BUSY to go on receiving.
    EXPECT_EQ(Mask[first + 128], n);
    EXPECT_EQ(Mask[first], MK_BUSY);
    EXPECT_EQ(Mask[send], 0);
    ASSERT_EQ(lastmob, last + 1);
    const CMobile& c = mob[last];
    EXPECT_EQ(c.actor, A_Safe);
    EXPECT_EQ(c.cell, second);
    EXPECT_EQ(c.step, 1);
    EXPECT_EQ(c.movedir, 128);
    EXPECT_EQ(c.param, 3);
    EXPECT_EQ(c.flags, MF_ACTIVE | 0x0E);
    EXPECT_EQ(c.anim, 84);
    EXPECT_EQ(Mask[second + 128], last);
    EXPECT_EQ(world::CheckInvariants(), "");
}

TEST_F(Teleport, ExitsMustBeOfTheCodeAndActiveAndFreeInFront)
{
    struct Case {
        const char* name;
        void (*spoil)(uint32_t first);
    } cases[] = {
        {"other code", [](uint32_t c) { Grid[c] = 87; }},
        {"inactive", [](uint32_t c) { Tile[c] = 0x1FF; }},
        {"not a receiver", [](uint32_t c) { Mask[c] = 0; }},
        {"blocked in front", [](uint32_t c) { Mask[c + 128] = MK_WALL; }},
    };
    for (const auto& k : cases) {
        SetUp();
        k.spoil(first);
        int32_t n = Arriving(A_Safe);
        EXPECT_TRUE(Ask(H_TPort, n)) << k.name;
        EXPECT_EQ(mob[n].cell, second) << k.name;
        // With the first exit spoiled, the second takes the object itself, so there is no copy and
        // just one safe.
        EXPECT_EQ(world::Count(A_Safe), 1) << k.name;
    }
}

TEST_F(Teleport, InactiveTeleporterIsIce)
{
    Tile[send] = 0x1FF;
    int32_t n = Arriving(A_Safe, MF_ACTIVE, 1);
    Mask[send + 1] = MK_WALL;
    EXPECT_TRUE(Ask(H_TPort, n));
    EXPECT_EQ(mob[n].cell, send);
    // The wall ahead turns the object round, as on ice: it came in with 1 and leaves with -1. The
    // two working exits are not used.
    EXPECT_EQ(mob[n].movedir, -1);
}

TEST_F(Teleport, NoUsableExitRemovesTheObjectSilently)
{
    Mask[first + 128] = MK_WALL;
    Mask[second + 128] = MK_WALL;
    const Actor kinds[2] = {A_Safe, A_Player};
    for (Actor a : kinds) {
        int32_t n = Arriving(a);
        EXPECT_TRUE(Ask(H_TPort, n));
        EXPECT_TRUE(mob[n].flags & MF_SILENT);
        EXPECT_EQ(mob[n].eventcell, send);
        EXPECT_EQ(mob[n].step, 0);
        // The handler only flags the object, which still holds the sending cell. Clearing Mask
        // makes room for the next kind.
        Mask[send] = 0;
    }
    // A boulder told so removes itself in the next pass.
    SetUp();
    Mask[first + 128] = MK_WALL;
    Mask[second + 128] = MK_WALL;
    Arriving(A_Boulder, MF_ACTIVE | MF_PUSHLR);
    world::Run(1);
    // The first step sends the boulder and only marks it. It removes itself on its next turn, so
    // it is still counted here.
    EXPECT_EQ(world::Count(A_Boulder), 1);
    world::Run(1);
    EXPECT_EQ(world::Count(A_Boulder), 0);
    EXPECT_EQ(Mask[send], 0);
}

TEST_F(Teleport, PlayerWithTheIceItemSlidesInstead)
{
    Mask[first + 128] = MK_WALL;
    Mask[second + 128] = MK_WALL;
    int32_t n = Arriving(A_PlayerProt, MF_ACTIVE, 128);
    // The param ties this object to room.plr[1], whose items are set on the next line.
    mob[n].param = 1;
    room.plr[1].items = 0x8000;
    EXPECT_TRUE(Ask(H_TPort, n));
    EXPECT_FALSE(mob[n].flags & MF_SILENT);
    EXPECT_EQ(mob[n].step, 1);
    EXPECT_EQ(Mask[send + 128], n);
}

TEST_F(Teleport, SoundsForPlayersAlwaysForObjectsUnlessQuiet)
{
    kit::SoundSpy spy;
    SetUp();
    room.quiet = 1;
    Ask(H_TPort, Arriving(A_Safe));
    EXPECT_TRUE(spy.played.empty());
    SetUp();
    room.quiet = 1;
    room.players = 1;
    Ask(H_TPort, Arriving(A_Player));
    EXPECT_EQ(spy.played, std::vector<unsigned>{55});
    SetUp();
    room.quiet = 0;
    Ask(H_TPort, Arriving(A_Safe));
    // The list is not cleared between the parts: one 55 is from the player and one from this safe.
    // Two exits are used each time, yet a send is heard once.
    EXPECT_EQ(spy.played, (std::vector<unsigned>{55, 55}));
}

TEST_F(Teleport, PlayerCopiesLoseTheFocusAndCount)
{
    room.players = 1;
    int32_t n = Arriving(A_Player, MF_ACTIVE);
    mob[n].param = 0x0003;
    int32_t last = lastmob;
    Ask(H_TPort, n);
    EXPECT_EQ(mob[n].param, 0x0003);
    // The copy loses bit 2, so 3 becomes 1, and only the original keeps the focus. The copy is a
    // further player, which raises the count from 1 to 2.
    EXPECT_EQ(mob[last].param, 0x0001);
    EXPECT_EQ(mob[last].actor, A_Player);
    EXPECT_EQ(room.players, 2u);
}

TEST_F(Teleport, PlayerComesOutIntoHidingAndTakeableCells)
{
    room.players = 1;
    Mask[first + 128] = MK_HIDE;
    Mask[second + 128] = MK_TAKE;
    Tile[second + 128] = 9;
    Grid[second + 128] = 0;
    int32_t n = Arriving(A_Player, MF_ACTIVE);
    EXPECT_TRUE(Ask(H_TPort, n));
    EXPECT_EQ(mob[n].cell, first);
    // A hiding place does not store the player's index but changes to MK_HIDING. The takeable cell
    // is emptied and claimed by the copy in the usual way.
    EXPECT_EQ(Mask[first + 128], MK_HIDING);
    EXPECT_EQ(Mask[second + 128], lastmob - 1);
    EXPECT_EQ(Tile[second + 128], 0);
    // Other objects cannot use such exits.
    SetUp();
    Mask[first + 128] = MK_HIDE;
    Mask[second + 128] = MK_TAKE;
    n = Arriving(A_Safe);
    Ask(H_TPort, n);
    EXPECT_TRUE(mob[n].flags & MF_SILENT);
    EXPECT_EQ(Mask[second + 128], MK_TAKE);
}

TEST_F(Teleport, RollingObjectStopsTurning)
{
    int32_t n = Arriving(A_Boulder, MF_ACTIVE | MF_PUSHLR);
    mob[n].anim = 151;
    mob[n].animdelta = 1;
    Ask(H_TPort, n);
    EXPECT_EQ(mob[n].anim, 144);
    EXPECT_EQ(mob[n].animdelta, 0);
    EXPECT_EQ(mob[lastmob - 1].animdelta, 0);
}

TEST_F(Teleport, CopiesShowTheSpriteVariantOfNewObjects)
{
    // The fixed seed makes the picks repeatable, so that finding both pictures in 30 sends does
    // not depend on luck.
    srand(5);
    int plain = 0, variant = 0;
    for (int i = 0; i < 30; i++) {
        SetUp();
        int32_t n = Arriving(A_Boulder, MF_ACTIVE | MF_PUSHLR);
        mob[n].anim = 144;
        Ask(H_TPort, n);
        uint16_t a = mob[lastmob - 1].anim;
        plain += a == 144;
        variant += a == 148;
    }
    EXPECT_EQ(plain + variant, 30);
    EXPECT_GT(plain, 0);
    EXPECT_GT(variant, 0);
    // Without the sideways-push flag there is no variant.
    SetUp();
    int32_t n = Arriving(A_Boulder, MF_ACTIVE);
    mob[n].anim = 144;
    Ask(H_TPort, n);
    EXPECT_EQ(mob[lastmob - 1].anim, 144);
}

TEST_F(Teleport, FullTableMakesNoCopyAndClaimsNothing)
{
    int32_t n = Arriving(A_Safe);
    kit::FillTable();
    EXPECT_TRUE(Ask(H_TPort, n));
    EXPECT_EQ(mob[n].cell, first);
    // The cell in front of the second exit must stay free, because no record exists that could
    // hold it or ever release it.
    EXPECT_EQ(Mask[second + 128], 0);
}

TEST_F(Teleport, FallingBoulderComesOutBelowTheExitAndTheNextOneFollows)
{
    // Taking away the second exit rules out copies, so the count of boulders must still be 2 at
    // the end.
    Mask[second] = 0;
    Grid[second] = 0;
    int32_t a = Place(send - 128, A_Boulder, MF_ACTIVE, 1, 144);
    int32_t b = Place(send - 256, A_Boulder, MF_ACTIVE, 1, 144);
    // a falls into the sending cell and is sent; b falls in after it. Both
    // end on the floor under the exit.
    auto asleep = [&] { return !(mob[a].flags & MF_ACTIVE) && !(mob[b].flags & MF_ACTIVE); };
    EXPECT_GT(kit::StepUntil(asleep, 600), 0);
    EXPECT_EQ(mob[a].cell, At(8, 9));
    // Only the row is checked for b. The first boulder already lies in column 8, so b has to come
    // to rest in another column of the floor.
    EXPECT_EQ(mob[b].cell / 128, 9u);
    EXPECT_EQ(Mask[send], 0);
    EXPECT_EQ(world::Count(A_Boulder), 2);
}
