// The gravity step: falling, landing hits, settling, rolling and frames.
#include "FallTestKit.h"

using kit::Act;
using kit::FromProto;
using kit::Place;
using world::At;
using namespace fallkit;

namespace {

class Falling : public FallTest {
protected:
    // The cells beside the middle and below them.
    void Sides(bool left, bool belowLeft, bool right, bool belowRight)
    {
        // 127 is one row down and one cell left, 128 - 1, and 129 one row down and one right. A
        // Mask of 0 is free, MK_WALL is taken.
        Mask[mid - 1] = left ? 0 : MK_WALL;
        Mask[mid + 127] = belowLeft ? 0 : MK_WALL;
        Mask[mid + 1] = right ? 0 : MK_WALL;
        Mask[mid + 129] = belowRight ? 0 : MK_WALL;
    }
};

}  // namespace

TEST_F(Falling, ObjectFallsIntoAFreeCell)
{
    int32_t n = Resting(BOULDER);
    // Set to the plain resting value so that the exact check below shows what the start of a fall
    // adds: MF_ACTIVE.
    mob[n].flags = 0x04;
    Act(n);
    EXPECT_EQ(mob[n].step, 1);
    EXPECT_EQ(mob[n].movedir, 128);
    // The target is claimed in Mask when the fall starts, not on arrival, so the cell no longer
    // reads as free to other objects.
    EXPECT_EQ(Mask[mid + 128], n);
    EXPECT_EQ(mob[n].flags, 0x04 | MF_ACTIVE);
}

TEST_F(Falling, EventsRemoveOrAreClearedWhileMoving)
{
    const uint16_t kinds[] = {EMERALD, AMETHYST, BOULDER, QUARTZ, NOPUSH, EGG, KEY};
    for (uint16_t p : kinds) {
        for (uint16_t ev : {MF_KILLED, MF_SILENT}) {
            SetUp();
            int32_t n = Resting(p);
            mob[n].flags |= ev;
            int32_t last = lastmob;
            Act(n);
            // Removal gives the slot back, so lastmob drops by one, and the cell is freed.
            EXPECT_EQ(lastmob, last - 1) << p;
            EXPECT_EQ(Mask[mid], 0) << p;
        }
        SetUp();
        int32_t n = Resting(p, 128);
        // A step of 5 puts the object in mid-move. Act then just drops the events; step and
        // direction have to stay, as the move goes on.
        mob[n].step = 5;
        mob[n].flags |= MF_HIT | MF_LOOK;
        uint16_t before = mob[n].flags;
        Act(n);
        EXPECT_EQ(mob[n].flags, before & MF_CLEAREVENTS) << p;
        EXPECT_EQ(mob[n].step, 5) << p;
        EXPECT_EQ(mob[n].movedir, 128) << p;
    }
}

TEST_F(Falling, LandingHitsWhatItLandsOn)
{
    // pending is a sound left in room.sound, atOnce one the spy hears during Act. hit is the flags
    // given to the object below; 0xC0 is 0x80 and 0x40 together. The amethyst is the exception
    // twice: it plays at once and hits nothing.
    struct Case {
        uint16_t proto;
        unsigned pending;
        unsigned atOnce;
        uint16_t hit;
    } cases[] = {
        {EMERALD, 34, 0, 0x80}, {AMETHYST, 0, 36, 0}, {BOULDER, 12, 0, 0x40},
        {QUARTZ, 35, 0, 0x80},  {NOPUSH, 13, 0, 0xC0},  {EGG, 30, 0, 0x80},
    };
    for (const Case& k : cases) {
        kit::SoundSpy spy;
        SetUp();
        int32_t n = Resting(k.proto, 128);
        mob[n].animdelta = 1;
        int32_t below = Place(mid + 128, kit::Inert);
        room.sound = 0;
        Act(n);
        SCOPED_TRACE(k.proto);
        EXPECT_EQ(room.sound, k.pending);
        EXPECT_EQ(spy.played, k.atOnce ? std::vector<unsigned>{k.atOnce} : std::vector<unsigned>{});
        EXPECT_EQ(mob[below].flags, k.hit);
        if (k.hit) {
            EXPECT_EQ(mob[below].eventcell, mid + 128);
        }
        EXPECT_EQ(mob[n].movedir, 0);
        EXPECT_EQ(mob[n].animdelta, 0);
        EXPECT_EQ(mob[n].step, 0);
        EXPECT_TRUE(mob[n].flags & MF_ACTIVE);   // it settles at its next decision
    }
}

TEST_F(Falling, LandingOnAPlayerHitsByKind)
{
    struct Case {
        uint16_t proto;
        uint16_t hit;
    } cases[] = {{EMERALD, MF_HEAVYHIT}, {KEY, MF_LIGHTHIT}, {AMETHYST, 0}, {BOULDER, MF_HIT}};
    for (const Case& k : cases) {
        SetUp();
        int32_t n = Resting(k.proto, 128);
        int32_t p = Place(mid + 128, A_Player, MF_ACTIVE, 0, 364);
        // With the sides walled nothing can roll off the player, which matters for the key, as it
        // decides in the call that lands.
        Sides(false, false, false, false);
        Act(n);
        // MF_LOOK is masked out because a key that comes to rest in the same call also marks what
        // lies below it.
        EXPECT_EQ(mob[p].flags & MF_EVENTS & ~MF_LOOK, k.hit) << k.proto;
    }
}

TEST_F(Falling, KeySettlesInTheCallThatLands)
{
    // With room to roll off a rounded cell it rolls at once.
    int32_t n = Resting(KEY, 128);
    // MK_BUSY counts as a rounded cell, and the sides of the open room are free.
    Mask[mid + 128] = MK_BUSY;
    Act(n);
    EXPECT_EQ(room.sound, 31u);
    EXPECT_EQ(mob[n].movedir, -1);
    EXPECT_EQ(mob[n].step, 1);
    // On an object with no room to roll it rests and marks it.
    SetUp();
    n = Resting(KEY, 128);
    int32_t below = Place(mid + 128, kit::Inert);
    Sides(false, false, false, false);
    Act(n);
    EXPECT_EQ(mob[n].flags, 0x1F);
    // Two marks from one call: the light hit from landing, MF_LOOK from coming to rest.
    EXPECT_EQ(mob[below].flags, MF_LIGHTHIT | MF_LOOK);
}

TEST_F(Falling, KeyLandingOnARoundedCellRollsInTheSameStep)
{
    kit::Level({"#####", "#.k.#", "#...#", "#.3.#", "#####", "#1###", "#####"}, {{'3', 3}});
    CMobile* k = world::ObjectAt(At(3, 2));
    ASSERT_NE(k, nullptr);
    EXPECT_GT(kit::StepUntil([&] { return k->cell == At(3, 3) && k->step == 0; }, 40), 0);
    // On arrival step is 0 and the roll is not yet chosen; the next step both lands the key and
    // starts the roll.
    world::Run(1);
    EXPECT_EQ(k->movedir, -1);
    EXPECT_EQ(k->step, 1);
}

struct RollCase {
    uint16_t below;
    bool left, belowLeft, right, belowRight;
    int32_t roll;   // -1 left, 1 right, 0 rest
};

TEST_F(Falling, RollsOffRoundedCellsLeftFirst)
{
    // Cells rounded on both sides try left first, and a side needs its own cell and the one below
    // it free. In the third row left is free but below-left is a wall, so the object goes right.
    // One-sided cells do not try the other way, and the slopes ignore the cell below the side:
    // MK_SLOPELEFT rolls left over a wall.
    const RollCase cases[] = {
        {MK_BUSY, true, true, true, true, -1},
        {MK_BUSY, false, true, true, true, 1},
        {MK_BUSY, true, false, true, true, 1},
        {MK_BUSY, true, false, true, false, 0},
        {MK_POINTED, true, true, true, true, -1},
        {MK_ROUNDLEFT, true, true, true, true, -1},
        {MK_ROUNDLEFT, false, true, true, true, 0},
        {MK_ROUNDRIGHT, true, true, true, true, 1},
        {MK_ROUNDRIGHT, true, true, true, false, 0},
        {MK_SLOPELEFT, true, false, true, true, -1},
        {MK_SLOPELEFT, false, true, true, true, 0},
        {MK_SLOPERIGHT, true, true, true, false, 1},
        {MK_SLOPERIGHT, true, true, false, true, 0},
        {MK_SOFT, true, true, true, true, 0},
        {MK_CONVERTER, true, true, true, true, 0},
        {MK_WALL, true, true, true, true, 0},
        {MK_GATE, true, true, true, true, 0},
    };
    for (const RollCase& k : cases) {
        SetUp();
        int32_t n = Resting(BOULDER);
        Mask[mid + 128] = k.below;
        Sides(k.left, k.belowLeft, k.right, k.belowRight);
        Act(n);
        SCOPED_TRACE(std::to_string(k.below) + (k.left ? " L" : "") + (k.belowLeft ? " BL" : "")
                     + (k.right ? " R" : "") + (k.belowRight ? " BR" : ""));
        EXPECT_EQ(mob[n].movedir, k.roll);
        if (k.roll) {
            EXPECT_EQ(mob[n].step, 1);
            EXPECT_EQ(mob[n].animdelta, k.roll);
            EXPECT_EQ(Mask[mid + k.roll], n);
            EXPECT_TRUE(mob[n].flags & MF_ACTIVE);
        } else {
            EXPECT_EQ(mob[n].step, 0);
            EXPECT_EQ(mob[n].flags, 0x04);
        }
    }
}

TEST_F(Falling, RollsOffObjectsUnlessTheyAreCratesOrAwake)
{
    // marked says whether the object below is told to look again. That happens when the upper one
    // rests for want of room to roll; a crate or an awake object is not marked.
    struct Case {
        const char* name;
        Actor kind;
        uint16_t flags, param;
        bool sides;
        int32_t roll;
        bool marked;
    } cases[] = {
        {"sleeping gem", A_Emerald, 0x15, 1, true, -1, false},
        {"sleeping gem, no room", A_Emerald, 0x15, 1, false, 0, true},
        {"crate", A_Safe, 0x0E, 3, true, 0, false},
        {"awake object", A_Boulder, 0x4004, 1, true, 0, false},
        {"conveyor left", A_ConvBlock, 0x04, 0, true, -1, false},
        {"conveyor right", A_ConvBlock, 0x04, 1, true, 1, false},
        {"conveyor, side taken", A_ConvBlock, 0x04, 0, false, 0, true},
    };
    for (const auto& k : cases) {
        SetUp();
        int32_t n = Resting(EMERALD);
        int32_t below = Place(mid + 128, k.kind, k.flags, k.param, 100);
        Sides(k.sides, false, k.sides, false);
        // A sleeping gem is like a rounded cell and needs the cells below the sides free too. The
        // conveyor rows leave them walled, to show that a block carries regardless.
        if (k.sides && k.kind == A_Emerald) Sides(true, true, true, true);
        Act(n);
        EXPECT_EQ(mob[n].movedir, k.roll) << k.name;
        EXPECT_EQ((mob[below].flags & MF_LOOK) != 0, k.marked) << k.name;
        if (!k.roll) {
            EXPECT_EQ(mob[n].flags & ~MF_SPARKLE, 0x15) << k.name;
        }
    }
}

TEST_F(Falling, ObjectToldToLookAgainDoesNotMarkBelow)
{
    int32_t n = Resting(BOULDER);
    int32_t below = Place(mid + 128, A_Emerald, 0x15, 1, 192);
    int32_t above = Place(mid - 128, A_Boulder, 0x04, 1, 144);
    Sides(false, false, false, false);
    // MF_LOOK says that this object has already been told to decide again. If it marked the one
    // below in return, the two could go on waking each other and not settle.
    mob[n].flags |= MF_LOOK;
    Act(n);
    EXPECT_EQ(mob[below].flags, 0x15);
    EXPECT_EQ(mob[above].flags, 0x04 | MF_LOOK);   // the one above is always told
    EXPECT_EQ(mob[n].flags, 0x04);
}

TEST_F(Falling, StackOfRestingObjectsSettlesAfterOneExchange)
{
    // A boulder with no room to roll on a gem asleep on the wall.
    kit::Level({"#####", "#www#", "#wow#", "#w*w#", "#####", "#1###", "#####"});
    CMobile* boulder = world::ObjectAt(At(3, 3));
    CMobile* gem = world::ObjectAt(At(3, 4));
    gem->flags = 0x15;
    world::Run(1);
    EXPECT_EQ(gem->flags & ~MF_SPARKLE, 0x15 | MF_LOOK);
    EXPECT_EQ(boulder->flags, 0x04);
    // The gem settles and tells the boulder, which settles without telling it again.
    world::Run(2);
    EXPECT_EQ(gem->flags & ~MF_SPARKLE, 0x15);
    EXPECT_EQ(boulder->flags, 0x04);
    uint64_t settled = world::Hash();
    uint32_t time = room.timeleft;
    world::Run(20);
    // timeleft counts down while the level runs and is part of the hash, so it is put back before
    // comparing; the rest must be unchanged after 20 steps.
    room.timeleft = time;   // only the clock goes on
    EXPECT_EQ(world::Hash(), settled);
}

TEST_F(Falling, ObjectOnASlopeMovesAsSoonAsTheSideIsFree)
{
    kit::Level({"######", "#.o..#", "#w<..#", "######", "#1####", "######"});
    CMobile* o = world::ObjectAt(At(3, 2));
    world::Run(1);
    EXPECT_EQ(o->movedir, -1);   // the cell below-left is a wall: it goes all the same
    world::Run(33);
    EXPECT_EQ(o->cell, At(2, 2));
    EXPECT_EQ(o->step, 0);
}

TEST_F(Falling, ObjectOnAConveyorBlockIsCarriedWhateverLiesBelowTheSide)
{
    kit::Level({"######", "#..*.#", "#www<#", "######", "#1####", "######"}, {{'<', 84}});
    // The block sits at the right end; put the gem on it.
    CMobile* gem = world::ObjectAt(At(4, 2));
    ASSERT_NE(gem, nullptr);
    // Moving an object by hand takes three changes that must agree: its old Mask entry, its new
    // one and its own cell.
    Mask[At(4, 2)] = 0;
    Mask[At(5, 2)] = (uint16_t)(gem - mob);
    gem->cell = At(5, 2);
    world::Run(1);
    EXPECT_EQ(gem->movedir, -1);
    EXPECT_EQ(gem->animdelta, -1);
}

TEST_F(Falling, RollRightTurnsTheSpriteHalfATurnAndBack)
{
    // The boulder rolls right off the rounded cell into column 4 and then falls one row.
    kit::Level({"#####", "#wo.#", "#w3.#", "#####", "#1###", "#####"}, {{'3', 3}});
    CMobile* o = world::ObjectAt(At(3, 2));
    o->anim = 144;
    world::Run(1);
    EXPECT_EQ(o->movedir, 1);
    EXPECT_EQ(o->anim, 144);
    // A move of one cell shows four frames, here 144 to 147, and the fall the next four, 148 to
    // 151: eight frames make a full turn.
    world::Run(32);
    EXPECT_EQ(o->anim, 147);
    world::Run(1);   // resting frame, then the fall
    EXPECT_EQ(o->anim, 148);
    EXPECT_EQ(o->movedir, 128);
    world::Run(32);
    EXPECT_EQ(o->anim, 151);
    world::Run(1);   // back to the base frame; lands on the floor
    EXPECT_EQ(o->anim, 144);
    EXPECT_EQ(o->movedir, 0);
    world::Run(1);
    EXPECT_EQ(o->anim, 144);
    EXPECT_EQ(o->flags, 0x04);
}

TEST_F(Falling, RollLeftRunsTheSameFramesBackwards)
{
    // The mirror image of the test before. Going back from 144 wraps inside the group of eight to
    // 151; the roll ends at 148 and the fall runs from 147 to 144.
    kit::Level({"#####", "#.ow#", "#.3w#", "#####", "#1###", "#####"}, {{'3', 3}});
    CMobile* o = world::ObjectAt(At(3, 2));
    o->anim = 144;
    world::Run(1);
    EXPECT_EQ(o->movedir, -1);
    EXPECT_EQ(o->anim, 151);
    world::Run(32);
    EXPECT_EQ(o->anim, 148);
    world::Run(1);
    EXPECT_EQ(o->anim, 147);
    EXPECT_EQ(o->movedir, 128);
    world::Run(32);
    EXPECT_EQ(o->anim, 144);
    world::Run(1);
    EXPECT_EQ(o->anim, 144);
}

TEST_F(Falling, EmeraldOnARoundedCellRollsLeftWhenBothSidesAreFree)
{
    kit::Level({"#####", "#.*.#", "#.3.#", "#####", "#1###", "#####"}, {{'3', 3}});
    CMobile* o = world::ObjectAt(At(3, 2));
    world::Run(1);
    EXPECT_EQ(o->movedir, -1);
}

TEST_F(Falling, SoftWallBreaksUnderBouldersOnly)
{
    struct Case {
        uint16_t proto;
        bool breaks;
    } cases[] = {{BOULDER, true}, {NOPUSH, true}, {EMERALD, false}, {KEY, false}};
    for (const Case& k : cases) {
        SetUp();
        int32_t n = Resting(k.proto, 128);
        Mask[mid + 128] = MK_SOFT;
        Tile[mid + 128] = 0x1B;
        // Walled sides keep the key from rolling away, so an unbroken wall leaves the object at
        // step 0.
        Sides(false, false, false, false);
        int32_t last = lastmob;
        room.sound = 0;
        Act(n);
        SCOPED_TRACE(k.proto);
        if (!k.breaks) {
            EXPECT_EQ(mob[n].step, 0);
            EXPECT_EQ(Mask[mid + 128], MK_SOFT);
            EXPECT_EQ(lastmob, last);
            continue;
        }
        EXPECT_EQ(room.sound, 48u);
        EXPECT_EQ(mob[n].step, 1);
        EXPECT_EQ(mob[n].movedir, 128);
        EXPECT_EQ(Mask[mid + 128], n);
        EXPECT_EQ(Tile[mid + 128], 0x10);
        ASSERT_EQ(lastmob, last + 1);
        // New objects are added at the end, so the crumbling is in the slot that was lastmob
        // before the call.
        const CMobile& dust = mob[last];
        EXPECT_EQ(dust.actor, A_Anim);
        EXPECT_EQ(dust.cell, mid + 128);
        EXPECT_EQ(dust.param, 8);
        EXPECT_EQ(dust.anim, 184);
        EXPECT_EQ(dust.flags, MF_ACTIVE);
    }
    // A full table makes no crumbling, the boulder breaks in all the same.
    SetUp();
    int32_t n = Resting(BOULDER, 128);
    Mask[mid + 128] = MK_SOFT;
    // No slot is left for the crumbling, and the fall must not depend on getting one.
    kit::FillTable();
    Act(n);
    EXPECT_EQ(Mask[mid + 128], n);
}

TEST_F(Falling, BoulderFallsThroughASoftWallAndTheFloorStaysFree)
{
    kit::Level({"#####", "#.o.#", "#...#", "#.s.#", "#...#", "#####", "#1###", "#####"},
               {{'s', 9}});
    CMobile* o = world::ObjectAt(At(3, 2));
    int32_t slot = (int32_t)(o - mob);
    // Three cells, from row 2 to row 5, at about 33 steps each make 99, well inside 200.
    EXPECT_GT(kit::StepUntil([&] { return mob[slot].cell == At(3, 5) && mob[slot].step == 0; }, 200),
              0);
    // Both are 0 once the boulder has passed: a broken wall does not come back when its cell is
    // released.
    EXPECT_EQ(Mask[At(3, 4)], 0);
    EXPECT_EQ(Tile[At(3, 4)], 0);
}

TEST_F(Falling, FallAfterALeftRollTurnsBack)
{
    int32_t n = Resting(BOULDER, -1);
    mob[n].animdelta = -1;
    // 148 is where a roll to the left ends; one more frame back gives 147, the first of the fall.
    mob[n].anim = 148;
    Act(n);
    EXPECT_EQ(mob[n].movedir, 128);
    EXPECT_EQ(mob[n].anim, 147);
    EXPECT_EQ(mob[n].animdelta, -1);   // it keeps turning as it falls
}

TEST_F(Falling, GemsStopTurningWhenTheySettleBouldersDoNot)
{
    struct Case {
        uint16_t proto;
        int8_t after;
    } cases[] = {{EMERALD, 0}, {AMETHYST, 0}, {QUARTZ, 0}, {BOULDER, 1}, {NOPUSH, 1}, {KEY, 1},
                 {EGG, 1}};
    for (const Case& k : cases) {
        SetUp();
        int32_t n = Resting(k.proto, 1);
        mob[n].animdelta = 1;
        Mask[mid + 128] = MK_WALL;
        Place(mid - 1, A_Emerald, 0x15, 1, 192);   // keeps a quartz whole
        Place(mid + 1, A_Emerald, 0x15, 1, 192);
        Act(n);
        EXPECT_EQ(mob[n].animdelta, k.after) << k.proto;
        EXPECT_EQ(mob[n].movedir, 0) << k.proto;
    }
}

TEST_F(Falling, SparkleEndsAtTheNextDecision)
{
    for (uint16_t p : {EMERALD, AMETHYST}) {
        SetUp();
        int32_t n = Resting(p);
        Mask[mid + 128] = MK_WALL;
        mob[n].flags |= MF_SPARKLE;
        uint16_t base = mob[n].anim;
        // A frame 18 past the base stands for a sparkle in progress, and the decision must bring
        // the exact base back. For a base of 192 the frame is 210, and clearing its two low bits
        // would give just 208.
        mob[n].anim = (uint16_t)(base + 18);
        Act(n);
        EXPECT_EQ(mob[n].anim, base) << p;
        EXPECT_FALSE(mob[n].flags & MF_SPARKLE);
    }
    // A boulder knows no sparkle: its frame only loses its two low bits.
    SetUp();
    int32_t n = Resting(BOULDER);
    Mask[mid + 128] = MK_WALL;
    mob[n].flags |= MF_SPARKLE;
    // 162 without its two low bits is 160; had the sparkle been undone, 162 - 18 would give 144.
    mob[n].anim = 162;
    Act(n);
    EXPECT_EQ(mob[n].anim, 160);
}
