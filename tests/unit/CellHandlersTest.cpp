// Cell handlers acting on the object at rest on them: arrows, mirrors,
// rotators, bounce, ice, death, traps, trap buttons, sorters, buttons,
// the explosive trigger and the invert switch.
#include "CellTestKit.h"

using kit::Ask;
using kit::Place;
using world::At;

namespace {

class Handlers : public ::testing::Test {
protected:
    const uint32_t mid = At(6, 4);
    void SetUp() override { kit::Level(kit::OpenRoom()); }
    // An object in the middle of the room that last moved in d.
    int32_t Mover(int32_t d, uint32_t c = 0)
    {
        int32_t n = Place(c ? c : mid, A_Boulder, MF_ACTIVE | MF_PUSHLR, 1, 144);
        mob[n].movedir = d;
        mob[n].animdelta = 1;
        return n;
    }
};

struct TurnCase {
    const char* name;
    Handler h;
    int32_t right, left, down, up, rest;   // the direction sent out, 0 for none
};

}  // namespace

TEST_F(Handlers, DirectionHandlersTurnAsTheirShape)
{
    const TurnCase cases[] = {
        {"H_Up", H_Up, -128, -128, -128, -128, -128},
        {"H_Down", H_Down, 128, 128, 128, 128, 128},
        {"H_Left", H_Left, -1, -1, -1, -1, -1},
        {"H_Right", H_Right, 1, 1, 1, 1, 1},
        {"H_BkSlsh", H_BkSlsh, 128, -128, 1, -1, 0},
        {"H_Slash", H_Slash, -128, 128, -1, 1, 0},
        {"H_Clockw", H_Clockw, -128, 128, 1, -1, 0},
        {"H_CntClk", H_CntClk, 128, -128, -1, 1, 0},
        {"H_Bounce", H_Bounce, -1, 1, -128, 128, 0},
    };
    for (const TurnCase& t : cases) {
        const int32_t in[5] = {1, -1, 128, -128, 0};
        const int32_t out[5] = {t.right, t.left, t.down, t.up, t.rest};
        for (int k = 0; k < 5; k++) {
            kit::Level(kit::OpenRoom());
            int32_t n = Mover(in[k]);
            bool took = Ask(t.h, n);
            SCOPED_TRACE(std::string(t.name) + " from " + std::to_string(in[k]));
            EXPECT_EQ(took, out[k] != 0);
            if (out[k] == 0) {
                EXPECT_EQ(mob[n].step, 0);
                EXPECT_EQ(mob[n].movedir, in[k]);
                continue;
            }
            EXPECT_EQ(mob[n].movedir, out[k]);
            EXPECT_EQ(mob[n].step, 1);
            EXPECT_EQ(mob[n].animdelta, 0);
            EXPECT_EQ(Mask[mid + out[k]], n);
        }
    }
}

TEST_F(Handlers, DirectionHandlersRefuseATakenCellAndOddDirections)
{
    int32_t n = Mover(1);
    Mask[mid - 128] = MK_WALL;
    EXPECT_FALSE(Ask(H_Up, n));
    EXPECT_EQ(mob[n].step, 0);
    EXPECT_EQ(mob[n].movedir, 1);
    Place(mid + 128, kit::Inert);
    EXPECT_FALSE(Ask(H_Clockw, n));   // right turns to down: taken
    // A double step is no direction a mirror knows.
    mob[n].movedir = 2;
    EXPECT_FALSE(Ask(H_Slash, n));
    EXPECT_EQ(mob[n].movedir, 2);
}

TEST_F(Handlers, IceSlidesOnOrBouncesBack)
{
    struct Case {
        bool aheadFree, behindFree;
        bool took;
        int32_t dir;
    } cases[] = {{true, true, true, 1}, {false, true, true, -1}, {false, false, false, 1}};
    for (const Case& k : cases) {
        kit::Level(kit::OpenRoom());
        int32_t n = Mover(1);
        if (!k.aheadFree) Mask[mid + 1] = MK_WALL;
        if (!k.behindFree) Mask[mid - 1] = MK_WALL;
        EXPECT_EQ(Ask(H_Ice, n), k.took);
        EXPECT_EQ(mob[n].movedir, k.dir);
        EXPECT_EQ(mob[n].step, k.took ? 1 : 0);
    }
    kit::Level(kit::OpenRoom());
    EXPECT_FALSE(Ask(H_Ice, Mover(0)));
}

TEST_F(Handlers, BarrierIceTurnsBackAndSlides)
{
    const uint8_t ice[2] = {45, 46};
    for (uint8_t g : ice) {
        kit::Level(kit::OpenRoom());
        int32_t n = Mover(-128);
        Grid[mid] = g;
        EXPECT_TRUE(Ask(H_BarrIce, n));
        EXPECT_EQ(Grid[mid], g - 2);
        EXPECT_EQ(Mask[mid - 128], n);
    }
}

TEST_F(Handlers, BoulderOnIceWithTheWayAheadBlockedComesBack)
{
    // An arrow sends the boulder right onto ice; the wall beyond sends it back.
    kit::Level({"######", "#>iw.#", "######", "#1####", "######"}, {{'>', 138}, {'i', 145}});
    int32_t n = Place(At(2, 2), A_Boulder, MF_ACTIVE, 1, 144);
    world::Run(1);
    EXPECT_EQ(mob[n].movedir, 1);
    world::Run(32);
    ASSERT_EQ(mob[n].cell, At(3, 2));
    world::Run(1);
    EXPECT_EQ(mob[n].movedir, -1);
    EXPECT_EQ(Mask[At(2, 2)], n);
}

TEST_F(Handlers, ObjectAtRestOnAnArrowIsSentMirrorsLeaveItAlone)
{
    kit::Level({"########", "#......#", "########", "#1######", "########"});
    Grid[At(2, 2)] = 11;   // arrow right
    Grid[At(5, 2)] = 12;   // mirror
    int32_t a = Place(At(2, 2), A_Boulder, MF_ACTIVE, 1, 144);
    int32_t b = Place(At(5, 2), A_Boulder, MF_ACTIVE, 1, 144);
    world::Run(1);
    EXPECT_EQ(mob[a].movedir, 1);
    EXPECT_EQ(mob[a].step, 1);
    EXPECT_EQ(mob[b].step, 0);
    EXPECT_EQ(mob[b].flags, 0x04);   // at rest on the floor: asleep
}

TEST_F(Handlers, FallingObjectIsTurnedByAMirror)
{
    kit::Level({"#######", "#..o..#", "#.....#", "#######", "#1#####", "#######"});
    Grid[At(4, 3)] = 13;   // slash: coming down it leaves left
    CMobile* o = world::ObjectAt(At(4, 2));
    ASSERT_NE(o, nullptr);
    world::Run(1);
    world::Run(32);
    ASSERT_EQ(o->cell, At(4, 3));
    world::Run(1);
    EXPECT_EQ(o->movedir, -1);
    EXPECT_EQ(Mask[At(3, 3)], o - mob);
}

TEST_F(Handlers, InvertStartsItsTimerOnce)
{
    int32_t n = Mover(1);
    room.inverttimer = 0;
    EXPECT_FALSE(Ask(H_Invert, n));
    EXPECT_EQ(room.inverttimer, 200u);
    room.inverttimer = 17;
    Ask(H_Invert, n);
    EXPECT_EQ(room.inverttimer, 17u);
}

TEST_F(Handlers, DeathCellDestroysWhatFallsIn)
{
    kit::SoundSpy spy;
    kit::Level({"#####", "#.o.#", "#.X.#", "#####", "#1###", "#####"}, {{'X', 149}});
    int32_t before = world::Count(A_Boulder);
    CMobile* o = world::ObjectAt(At(3, 2));
    ASSERT_NE(o, nullptr);
    int steps = kit::StepUntil([&] { return world::Count(A_Boulder) < before; }, 80);
    EXPECT_GT(steps, 32);
    EXPECT_EQ(Mask[At(3, 3)], 0);
    EXPECT_EQ(Mask[At(3, 2)], 0);
    EXPECT_TRUE(spy.Heard(19));
}

TEST_F(Handlers, DeathFreesTheCellWhateverItHeldAndWakes)
{
    int32_t n = Mover(128);
    int32_t above = Place(mid - 128, A_Boulder, 0x04, 1, 144);
    Mask[mid] = MK_BUSY;
    int32_t last = lastmob;
    EXPECT_TRUE(Ask(H_Death, n));
    EXPECT_EQ(lastmob, last - 1);
    EXPECT_EQ(room.sound, 19u);
    // The boulder above was woken and fell into the freed cell; its record took the hole.
    EXPECT_EQ(Mask[mid], n);
    EXPECT_EQ(mob[n].cell, mid - 128);
    EXPECT_EQ(mob[n].step, 1);
    (void)above;
}

TEST_F(Handlers, TrapCatchesAndHolds)
{
    int32_t n = Mover(128);
    mob[n].flags |= MF_HIT | MF_LOOK | MF_HALF;
    Grid[mid] = 61;
    EXPECT_TRUE(Ask(H_Trap, n));
    EXPECT_EQ(Grid[mid], 60);
    EXPECT_EQ(room.sound, 60u);
    EXPECT_EQ(mob[n].flags, MF_PUSHLR | MF_HALF);
    EXPECT_EQ(mob[n].animdelta, 0);
    room.sound = 0;
    EXPECT_TRUE(Ask(H_Trap, n));   // a closed trap keeps it
    EXPECT_EQ(room.sound, 0u);
    room.gamemode = 3;             // target cells of the push game
    Grid[mid] = 61;
    EXPECT_FALSE(Ask(H_Trap, n));
    EXPECT_EQ(Grid[mid], 61);
}

TEST_F(Handlers, BoulderFallingOnATrapStaysThere)
{
    kit::Level({"#####", "#.o.#", "#.T.#", "#...#", "#####", "#1###", "#####"});
    CMobile* o = world::ObjectAt(At(3, 2));
    world::Run(40);
    EXPECT_EQ(o->cell, At(3, 3));
    EXPECT_EQ(Grid[At(3, 3)], 60);
    world::Run(100);
    EXPECT_EQ(o->cell, At(3, 3));
    EXPECT_EQ(o->step, 0);
    EXPECT_FALSE(o->flags & MF_ACTIVE);
}

TEST_F(Handlers, TrapButtonReleasesTheNextTrapsObject)
{
    // Traps before and after the button in cell order: the search goes forwards first.
    const uint32_t button = At(3, 3), before = At(8, 2), after = At(2, 5);
    int32_t n = Mover(1, button);
    Grid[before] = 60;
    Grid[after] = 60;
    int32_t held = Place(after, A_Boulder, 0x04, 1, 144);
    room.sound = 0;
    EXPECT_FALSE(Ask(H_TrapBut, n));
    EXPECT_EQ(room.sound, 11u);
    EXPECT_EQ(mob[held].step, 1);   // it fell out at once
    EXPECT_EQ(mob[held].movedir, 128);
    EXPECT_EQ(Grid[after], 61);
    EXPECT_EQ(Grid[before], 60);
    EXPECT_EQ(curmob, 0);
}

TEST_F(Handlers, TrapButtonSearchWrapsAndNeedsAMove)
{
    const uint32_t button = At(6, 6), trap = At(2, 2);
    int32_t n = Mover(0, button);
    Grid[trap] = 60;
    int32_t held = Place(trap, A_Boulder, 0x04, 1, 144);
    EXPECT_FALSE(Ask(H_TrapBut, n));
    EXPECT_EQ(room.sound, 11u);
    EXPECT_EQ(mob[held].step, 0);   // at rest on the button: nothing released
    mob[n].movedir = 1;
    Ask(H_TrapBut, n);
    EXPECT_EQ(mob[held].step, 1);
    // No other trap at all: only the sound.
    kit::Level(kit::OpenRoom());
    n = Mover(1, button);
    EXPECT_FALSE(Ask(H_TrapBut, n));
    EXPECT_EQ(room.sound, 11u);
    // An object in the border row, which the search never visits, finds nothing and ends.
    Grid[trap] = 60;
    mob[n].cell = At(5, 128);
    EXPECT_FALSE(Ask(H_TrapBut, n));
}

namespace {
int runsSeen;
void Stuck(CMobile*) { runsSeen++; }
}  // namespace

TEST_F(Handlers, TrapButtonRunsAStuckObjectFourTimesAndFlowStoneKeepsTheTrapShut)
{
    const uint32_t button = At(3, 3), trap = At(5, 3);
    int32_t n = Mover(1, button);
    Grid[trap] = 60;
    int32_t held = Place(trap, Stuck);
    runsSeen = 0;
    Ask(H_TrapBut, n);
    EXPECT_EQ(runsSeen, 4);
    EXPECT_TRUE(mob[held].flags & MF_ACTIVE);
    EXPECT_EQ(Grid[trap], 61);
    // A flow stone released from a trap leaves no trap behind.
    Grid[trap] = 60;
    mob[held].actor = A_FlowStone;
    mob[held].param = 254;  // settled, so it stays flow stone while it counts
    Ask(H_TrapBut, n);
    EXPECT_EQ(Grid[trap], 0);
}

TEST_F(Handlers, SorterSendsSuccessiveObjectsDownUpAndStraight)
{
    const uint32_t s = At(6, 4);
    const int32_t expected[3] = {128, -128, 1};
    Grid[s] = 74;
    for (int i = 0; i < 3; i++) {
        int32_t n = Mover(1, s);
        EXPECT_TRUE(Ask(H_Sort, n));
        EXPECT_EQ(mob[n].movedir, expected[i]) << i;
        EXPECT_EQ(dir[s], expected[i]);
        // Out of the way of the next one.
        curmob = n;
        RemoveMobile(&mob[n]);
        curmob = 0;
    }
    EXPECT_EQ(Grid[s], 74);
    Grid[s] = 77;
    int32_t n = Mover(-128, s);
    EXPECT_TRUE(Ask(H_Sort, n));
    EXPECT_EQ(mob[n].movedir, -128);
    EXPECT_EQ(Grid[s], 77);
}

TEST_F(Handlers, SorterAtRestUsesTheLastDirectionAndRemembersFailures)
{
    const uint32_t s = At(6, 4);
    Grid[s] = 75;
    int32_t n = Mover(1, s);
    Mask[s - 128] = MK_WALL;   // turned up: blocked
    EXPECT_FALSE(Ask(H_Sort, n));
    EXPECT_EQ(dir[s], -128);
    EXPECT_EQ(Grid[s], 76);
    Mask[s - 128] = 0;
    mob[n].movedir = 0;
    EXPECT_TRUE(Ask(H_Sort, n));   // resting: the remembered direction
    EXPECT_EQ(mob[n].movedir, -128);
    // A remembered value that is no direction sends nothing.
    kit::Level(kit::OpenRoom());
    Grid[s] = 74;
    dir[s] = 7;
    EXPECT_FALSE(Ask(H_Sort, Mover(0, s)));
}

TEST_F(Handlers, SorterCellsStartInTheirThreeStates)
{
    kit::Level({"#####", "#sss#", "#####", "#1###", "#####"}, {{'s', 134}});
    for (uint32_t x = 2; x <= 4; x++) EXPECT_EQ(Grid[At(x, 2)], 74 + At(x, 2) % 3);
}

TEST_F(Handlers, ButtonStartsAPulseByItsTileParity)
{
    kit::SoundSpy spy;
    kit::Level(kit::OpenRoom());
    int32_t n = Mover(0);
    Grid[mid] = 90;
    Tile[mid] = 620;
    int32_t last = lastmob;
    EXPECT_FALSE(Ask(H_Button, n));
    EXPECT_EQ(lastmob, last);   // resting on it does nothing
    EXPECT_TRUE(spy.played.empty());
    mob[n].movedir = 128;
    EXPECT_FALSE(Ask(H_Button, n));
    ASSERT_EQ(lastmob, last + 1);
    const CMobile& e = mob[last];
    EXPECT_EQ(e.actor, A_Elect);
    EXPECT_EQ(e.param, 1);
    EXPECT_EQ(e.cell, mid);
    EXPECT_EQ(e.flags, MF_ACTIVE);
    EXPECT_EQ(e.anim, 251);
    EXPECT_EQ(Mask[mid], n);   // the pulse holds no cell
    Tile[mid] = 621;
    Ask(H_Button, n);
    EXPECT_EQ(mob[last + 1].param, 0);
    EXPECT_EQ(spy.played, (std::vector<unsigned>{20, 57}));
    // A full table makes no pulse, but the sound still plays.
    kit::FillTable();
    Ask(H_Button, n);
    EXPECT_EQ(lastmob, MOB_LIMIT);
    EXPECT_EQ(spy.played.size(), 3u);
}

TEST_F(Handlers, ExplosiveTriggerSetsOffEveryExplosive)
{
    int32_t n = Mover(1);
    int32_t a = Place(At(2, 2), A_Explosv, 0x0C, 0, 83);
    int32_t b = Place(At(9, 6), A_Explosv, 0x0C, 0, 83);
    int32_t other = Place(At(4, 2), A_Boulder, 0x04, 1, 144);
    Tile[mid] = 60;
    Tile[mid + 1] = 60;
    EXPECT_FALSE(Ask(H_TrigExp, n));
    for (int32_t x : {a, b}) {
        EXPECT_EQ(mob[x].flags, 0x0C | MF_LIGHTHIT);
        EXPECT_EQ(mob[x].eventcell, mob[x].cell);
        EXPECT_EQ(mob[x].anim, 83);
    }
    EXPECT_EQ(mob[other].flags, 0x04);
    EXPECT_EQ(Tile[mid], 61);
    EXPECT_EQ(Tile[mid + 1], 61);
    // During a freeze the explosives are also woken and shown burning.
    room.freezetimer = 100;
    mob[a].flags = 0x0C;
    Ask(H_TrigExp, n);
    EXPECT_EQ(mob[a].flags, 0x0C | MF_LIGHTHIT | MF_ACTIVE);
    EXPECT_EQ(mob[a].anim, 184);
}

TEST_F(Handlers, MarkerAndStubCellsDoNothing)
{
    const Handler stubs[] = {H_0, H_TrigUp, H_TrigDn, H_TrigLf, H_TrigRt, H_TrigSt, H_TrigIn,
                             H_TrigMe, H_Convsw, H_Attract, H_Clone, H_Glue, H_DoubleB,
                             H_Portal, H_GntDoor, H_Activator};
    int32_t n = Mover(1);
    uint64_t before = world::Hash();
    for (Handler h : stubs) EXPECT_FALSE(Ask(h, n));
    EXPECT_EQ(world::Hash(), before);
}
