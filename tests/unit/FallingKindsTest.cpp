// Converter cells and the members' own rules: eggs, quartz, amethysts, keys;
// and the determinism of falls.
#include <cstdlib>
#include <cstring>
#include "FallTestKit.h"

using kit::Act;
using kit::FromProto;
using kit::Place;
using world::At;
using namespace fallkit;

namespace {

class Kinds : public FallTest {};

// An object that falls into a converter, with a free cell below the converter.
const std::vector<std::string> converterShaft = {
    "#####", "#.x.#", "#...#", "#.C.#", "#...#", "#...#", "#####", "#1###", "#####",
};
// The object starts two rows above the converter, and the exit is the cell directly below it. The
// open row under the exit leaves room to go on falling.
const uint32_t above = At(3, 2), conv = At(3, 4), out = At(3, 5);

// What goes in and what must come out: param, anim and flags are those of the object after the
// change, and a sound of 0 means that nothing may be heard.
struct ConvCase {
    uint16_t proto;
    uint8_t mode;
    Actor becomes;
    uint16_t param, anim, flags;
    unsigned sound;
};

}  // namespace

TEST_F(Kinds, ConvertersChangeWhatFallsThrough)
{
    // Mode 24 turns an emerald into an amethyst and mode 25 into a boulder, while boulders and
    // amethysts give the same result in both. Keys go round a ring, in opposite directions:
    // prototype 86 comes out with param 11 in mode 24 and 12 in mode 25.
    const ConvCase cases[] = {
        {EMERALD, 24, A_Amethyst, 2, 200, 0x4015, 36},
        {EMERALD, 25, A_Boulder, 1, 144, 0x4004, 12},
        {BOULDER, 24, A_Emerald, 1, 192, 0x4015, 34},
        {BOULDER, 25, A_Emerald, 1, 192, 0x4015, 34},
        {AMETHYST, 24, A_Boulder, 1, 144, 0x4004, 12},
        {AMETHYST, 25, A_Boulder, 1, 144, 0x4004, 12},
        {QUARTZ, 24, A_NoPush, 4, 232, 0x4004, 13},
        {NOPUSH, 25, A_Quartz, 4, 224, 0x4015, 35},
        {86, 24, A_Key, 11, 264, 0x401F, 31},
        {87, 24, A_Key, 12, 288, 0x401F, 31},
        {88, 24, A_Key, 10, 256, 0x401F, 31},
        {86, 25, A_Key, 12, 288, 0x401F, 31},
        {87, 25, A_Key, 10, 256, 0x401F, 31},
        {88, 25, A_Key, 11, 264, 0x401F, 31},
        {EGG, 25, A_Rotaleft, 0, 0, 0x4000, 0},
    };
    for (const ConvCase& k : cases) {
        srand(3);
        kit::SoundSpy spy;
        kit::Level(converterShaft, {{'x', k.proto}, {'C', 25}});
        // Prototype 25 lays the converter; its mode is the Grid value, written afterwards.
        Grid[conv] = k.mode;
        // The object is followed by its slot in mob. Waiting for Mask[out] to hold that same slot
        // proves that the converter changes the object in place instead of making a new one.
        int32_t n = kit::SlotAt(above);
        ASSERT_NE(n, 0);
        SCOPED_TRACE(std::to_string(k.proto) + " in mode " + std::to_string(k.mode));
        int steps = kit::StepUntil([&] { return Mask[out] == n; }, 200);
        ASSERT_GT(steps, 0);
        const CMobile& m = mob[n];
        EXPECT_EQ(m.actor, k.becomes);
        EXPECT_EQ(m.param, k.param);
        EXPECT_EQ(m.anim, k.anim);
        EXPECT_EQ(m.flags & ~MF_SPARKLE, k.flags);
        // The object has just started downward: Mask of the exit already names it, but cell stays
        // at the converter until the move is complete.
        EXPECT_EQ(m.cell, conv);
        EXPECT_EQ(m.step, 1);
        EXPECT_EQ(m.movedir, 128);
        EXPECT_EQ(Mask[conv], MK_CONVERTER);
        if (k.sound) {
            EXPECT_TRUE(spy.Heard(k.sound));
        } else {
            EXPECT_TRUE(spy.played.empty());
        }
    }
}

TEST_F(Kinds, ConverterWithABlockedExitSwallowsEverything)
{
    const uint16_t kinds[] = {EMERALD, AMETHYST, BOULDER, QUARTZ, NOPUSH, KEY, 92};
    for (uint16_t p : kinds) {
        kit::Level({"#####", "#.x.#", "#...#", "#.C.#", "#.w.#", "#####", "#1###", "#####"},
                   {{'x', p}, {'C', 25}});
        // A swallowed object has no slot left to look at, so the test watches the number of
        // objects of its kind fall.
        int before = world::Count(objproto[p].actor);
        EXPECT_GT(kit::StepUntil([&] { return world::Count(objproto[p].actor) < before; }, 200), 0)
            << p;
        EXPECT_EQ(Mask[conv], MK_CONVERTER) << p;
        EXPECT_EQ(Mask[above], 0) << p;
    }
}

TEST_F(Kinds, KeyOfTheLastColourIsAlwaysDestroyed)
{
    // The exit is free here, unlike in the test before, so it is the kind of key and not a blocked
    // way that destroys it.
    for (uint8_t mode : {24, 25}) {
        kit::Level(converterShaft, {{'x', 92}, {'C', 25}});
        Grid[conv] = mode;
        EXPECT_GT(kit::StepUntil([] { return world::Count(A_Key) == 0; }, 200), 0);
        EXPECT_EQ(Mask[out], 0);
    }
}

TEST_F(Kinds, ConverterWakesTheObjectAboveWhichMayFallIn)
{
    const uint32_t c = mid;
    Grid[c] = 24;
    int32_t n = Resting(EMERALD, 128);
    // The boulder sits one row up, asleep. A single Act must move the emerald out as an amethyst
    // and wake the boulder, which then claims the freed cell and starts falling in the same call.
    int32_t top = Place(c - 128, A_Boulder, 0x04, 1, 144);
    mob[top].movedir = 128;   // it has just fallen onto the converter
    Act(n);
    EXPECT_EQ(Mask[c], top);
    EXPECT_EQ(mob[top].step, 1);
    EXPECT_EQ(mob[n].actor, A_Amethyst);
    EXPECT_EQ(Mask[c + 128], n);
}

TEST_F(Kinds, EggRollsOffAMode24ConverterAndFallsIntoMode25)
{
    kit::Level({"#####", "#.e.#", "#...#", "#.C.#", "#...#", "#####", "#1###", "#####"},
               {{'C', 25}});
    const uint32_t c = At(3, 4);
    CMobile* egg = world::ObjectAt(At(3, 2));
    // The slot is found once by pointer difference and used again after the second kit::Level: the
    // same rows are built, so the egg is expected in the same slot.
    int32_t n = (int32_t)(egg - mob);
    EXPECT_GT(kit::StepUntil([&] { return mob[n].movedir == -1; }, 120), 0);
    EXPECT_EQ(mob[n].actor, A_Egg);
    EXPECT_EQ(Mask[c], MK_CONVERTER);

    kit::Level({"#####", "#.e.#", "#...#", "#.C.#", "#...#", "#####", "#1###", "#####"},
               {{'C', 25}});
    Grid[c] = 25;
    EXPECT_GT(kit::StepUntil([&] { return mob[n].actor == A_Rotaleft; }, 120), 0);
    EXPECT_EQ(Mask[c + 128], n);
}

TEST_F(Kinds, EggConverterDropsTheSoundRequestedBefore)
{
    Grid[mid] = 25;
    int32_t n = Resting(EGG, 128);
    // 34 is the sound of a landing emerald, already waiting in room.sound; the egg's change sets
    // it to 0, so that request is lost.
    room.sound = 34;
    Act(n);
    EXPECT_EQ(mob[n].actor, A_Rotaleft);
    EXPECT_EQ(room.sound, 0u);
}

TEST_F(Kinds, EggHatchesOnlyFromAHitAtRest)
{
    // Two conditions go together: MF_HIT must be present and step must be 0. A heavy or light hit
    // alone does nothing, and a plain hit at step 4, in mid-move, is dropped.
    struct Case {
        uint16_t event;
        int8_t step;
        bool hatches;
    } cases[] = {{MF_HIT, 0, true}, {MF_HIT | MF_HEAVYHIT, 0, true}, {MF_HEAVYHIT, 0, false},
                 {MF_LIGHTHIT, 0, false}, {MF_HIT, 4, false}};
    for (const Case& k : cases) {
        SetUp();
        int32_t n = Resting(EGG);
        // The wall keeps the egg from simply falling, so that the event decides what happens.
        Mask[mid + 128] = MK_WALL;
        mob[n].step = k.step;
        mob[n].flags |= k.event;
        mob[n].eventcell = mid;
        room.sound = 0;
        Act(n);
        EXPECT_EQ(mob[n].actor == A_EggHatch, k.hatches) << k.event;
        if (k.hatches) {
            EXPECT_EQ(room.sound, 27u);
            EXPECT_EQ(mob[n].anim, 176);
            EXPECT_EQ(mob[n].flags, MF_HIT);
            EXPECT_EQ(mob[n].cell, mid);
            EXPECT_EQ(mob[n].movedir, 0);
        } else {
            EXPECT_FALSE(mob[n].flags & MF_EVENTS) << k.event;
        }
    }
}

TEST_F(Kinds, BoulderLandingOnAnEggHatchesItAnEmeraldDoesNot)
{
    const struct {
        char ch;
        bool hatches;
    } cases[] = {{'o', true}, {'*', false}};
    for (const auto& k : cases) {
        kit::Level({"#####", "#.x.#", "#...#", "#.e.#", "#####", "#1###", "#####"},
                   {{'x', (uint16_t)world::ProtoOf(k.ch)}});
        CMobile* egg = world::ObjectAt(At(3, 4));
        int32_t n = (int32_t)(egg - mob);
        // The result is not checked, since under the emerald the egg stays whole and the wait runs
        // its full 80 steps; one cell of falling takes about 33.
        kit::StepUntil([&] { return mob[n].actor != A_Egg; }, 80);
        EXPECT_EQ(mob[n].actor == A_EggHatch, k.hatches) << k.ch;
    }
}

TEST_F(Kinds, QuartzShattersWithoutTwoGemLikeNeighbours)
{
    // At least two neighbours must count. The rows show gems, quartz, both kinds of player and an
    // explosion counting, a boulder and a key not: an emerald with a boulder makes one, so the
    // quartz shatters.
    struct Case {
        const char* name;
        Actor left, right;
        uint16_t leftFlags, rightFlags;
        bool shatters;
    } cases[] = {
        {"alone", nullptr, nullptr, 0, 0, true},
        {"two gems", A_Emerald, A_Emerald, 0x15, 0x15, false},
        {"gem and boulder", A_Emerald, A_Boulder, 0x15, 0x04, true},
        {"player and gem", A_Player, A_Emerald, 0x4000, 0x4015, false},
        {"key and player", A_Key, A_Player, 0x1F, 0x4000, true},
        {"explosion and amethyst", A_Explosion, A_Amethyst, 0x4000, 0x2005, false},
        {"quartz and protected player", A_Quartz, A_PlayerProt, 0x15, 0x4000, false},
    };
    for (const auto& k : cases) {
        kit::SoundSpy spy;
        SetUp();
        int32_t n = Resting(QUARTZ);
        // Holds the quartz up without counting as a neighbour: the "alone" row has this wall and
        // still shatters.
        Mask[mid + 128] = MK_WALL;
        if (k.left) Place(mid - 1, k.left, k.leftFlags);
        if (k.right) Place(mid + 1, k.right, k.rightFlags);
        uint16_t flags = mob[n].flags;
        Act(n);
        EXPECT_EQ(mob[n].actor == A_QuartzDie, k.shatters) << k.name;
        if (k.shatters) {
            EXPECT_EQ(mob[n].param, 126);
            EXPECT_EQ(mob[n].anim, 240);
            EXPECT_EQ(mob[n].flags, flags);
            EXPECT_EQ(spy.played, std::vector<unsigned>{21});
        } else {
            EXPECT_EQ(mob[n].flags & ~MF_SPARKLE, 0x15) << k.name;
        }
    }
}

TEST_F(Kinds, QuartzCountsTheCellsAboveAndBelowToo)
{
    int32_t n = Resting(QUARTZ);
    // The left and right cells stay empty, so one gem above and one quartz below have to make up
    // the two.
    Place(mid - 128, A_Emerald, 0x15, 1, 192);
    Place(mid + 128, A_Quartz, 0x15, 4, 224);
    Act(n);
    EXPECT_EQ(mob[n].actor, A_Quartz);
}

TEST_F(Kinds, QuartzShattersWhenThePlayerBesideItWalksAway)
{
    // The quartz has the player on its left and a gem on its right, exactly the two it needs.
    kit::Level({"######", "#.....#", "#1q*.#", "######"});
    CMobile* q = world::ObjectAt(At(3, 3));
    CMobile* player = world::ObjectAt(At(2, 3));
    int32_t qn = (int32_t)(q - mob), pn = (int32_t)(player - mob);
    world::Run(2);
    EXPECT_EQ(mob[qn].actor, A_Quartz);
    EXPECT_EQ(mob[qn].flags & ~MF_SPARKLE, 0x15);
    // The player steps up; when it arrives its old cell is released.
    curmob = pn;
    ASSERT_TRUE(StartMove(&mob[pn], -128));
    curmob = 0;
    // The quartz is asleep and must be woken by the release of the player's cell; then it counts
    // the gem alone and breaks. The limit of 40 leaves time for one cell of walking.
    EXPECT_GT(kit::StepUntil([&] { return mob[qn].actor == A_QuartzDie; }, 40), 0);
}

TEST_F(Kinds, AmethystRefusesBarriersDeathCellsTeleportersAndButtons)
{
    // These are Grid values. Mask of the cell is 0, which would let an object in, so it is the
    // Grid value that turns the amethyst away.
    const uint8_t refused[] = {43, 44, 56, 63, 86, 87, 88, 89, 90};
    for (uint8_t g : refused) {
        SetUp();
        int32_t n = Resting(AMETHYST);
        Grid[mid + 128] = g;
        Act(n);
        EXPECT_EQ(mob[n].step, 0) << (int)g;
        EXPECT_EQ(mob[n].flags, 0x05) << (int)g;
        EXPECT_EQ(Mask[mid + 128], 0);
    }
    // Falling onto one it lands with its sound at once.
    kit::SoundSpy spy;
    SetUp();
    int32_t n = Resting(AMETHYST, 128);
    Grid[mid + 128] = 56;
    Act(n);
    EXPECT_EQ(mob[n].movedir, 0);
    EXPECT_EQ(spy.played, std::vector<unsigned>{36});
    // Any other free cell it falls into.
    SetUp();
    n = Resting(AMETHYST);
    Grid[mid + 128] = 58;
    Act(n);
    EXPECT_EQ(mob[n].step, 1);
}

TEST_F(Kinds, AmethystMovesAtHalfSpeed)
{
    kit::Level({"#####", "#.a.#", "#...#", "#####", "#1###", "#####"});
    CMobile* a = world::ObjectAt(At(3, 2));
    world::Run(1);
    EXPECT_EQ(a->step, 1);
    EXPECT_TRUE(a->flags & MF_HALF);
    world::Run(32);
    EXPECT_EQ(a->cell, At(3, 2));   // a normal object would be there by now
    // 33 steps have gone by and more than 25 must still pass, so the cell takes over 58 steps,
    // against about 33 for a normal object.
    EXPECT_GT(kit::StepUntil([&] { return a->cell == At(3, 3) && a->step == 0; }, 40), 25);
    // It lands, then settles; at rest the half-speed bit is gone.
    EXPECT_GT(kit::StepUntil([&] { return (a->flags & ~MF_SPARKLE) == 0x05; }, 10), 0);
}

namespace {

// A busy level: gems, boulders, keys, quartz, eggs on slopes, rounded walls,
// a converter, ice, arrows and a sorter.
const std::vector<std::string> busy = {
    "##########################",
    "#o*o*ok*o*a*qqq*n*e*o*o*o#",
    "#*o*o*o.*.o.*o*.o*o.*o*oo#",
    "#..<..>..3..C..s..i..>...#",
    "#...3....<.....3....>....#",
    "#.o...*....w......3......#",
    "#...........3.......<....#",
    "#.....................####",
    "#.....................#1.#",
    "##########################",
};

}  // namespace

TEST_F(Kinds, FallsRepeatExactlyAndNeverDependOnChance)
{
    const std::initializer_list<world::Glyph> extra = {{'3', 3}, {'C', 25}, {'s', 134},
                                                       {'i', 145}};
    auto run = [&](unsigned seed, uint64_t* hash, std::vector<uint16_t>* masks) {
        // What could differ between runs is set before the level is built: rand by the seed, and
        // animcount, a global that would otherwise carry on from the last run and spoil the
        // comparison of hashes.
        srand(seed);
        animcount = 0;   // the sparkle's rhythm
        kit::Level(busy, extra);
        world::Run(900);
        *hash = world::Hash();
        masks->assign(Mask, Mask + CELLS);
    };
    uint64_t h1, h2, h3;
    std::vector<uint16_t> m1, m2, m3;
    run(7, &h1, &m1);
    run(7, &h2, &m2);
    EXPECT_EQ(h1, h2);
    EXPECT_EQ(m1, m2);
    // Another seed changes only looks (sparkles, sprite variants), never where things go.
    run(8, &h3, &m3);
    EXPECT_EQ(m1, m3);
    // Guards against an empty success: with few objects left, equal masks would prove little.
    int32_t objects = lastmob;
    EXPECT_GT(objects, 40);
}
