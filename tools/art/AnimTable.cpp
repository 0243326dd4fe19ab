// Every frame of the `anim` sheet that the game draws, and the drawer that
// paints it. Frame f lies at ((f & 15) x 32, (f >> 4) x 32). The 3 x 3 blast
// (frames 576 + 16 row + column, columns 0-11 of rows 36-41) is painted as
// whole 96 x 96 pictures by the sheet builder and is not listed here.
#include "AnimTable.h"

#include "Art.h"

// Animated floors occupy four rows: phase k of frame T lies at T + 16 k.
#define PHASES(first, count, fn) \
  {first, count, fn, 0}, {first + 16, count, fn, 1}, {first + 32, count, fn, 2}, {first + 48, count, fn, 3}

const FrameRange kAnimFrames[] = {
    // Row 0: floor, beams, hiding cell, earth, gem cell, soft wall, exits.
    {0, 1, tileFloor, 0},
    {2, 1, tileBeam, 2}, {3, 1, tileBeam, 3}, {4, 1, tileBeam, 4}, {5, 1, tileBeam, 5}, {6, 1, tileBeam, 6},
    {8, 1, tileHiding, 0}, {9, 1, tileEarth, 0}, {10, 1, tileGemCell, 0}, {11, 1, tileSoftWall, 0},
    {12, 1, tileExit, 0}, {13, 1, tileExit, 1}, {14, 1, tileExit, 2}, {15, 1, tileExit, 3},
    // Row 1: walls, glass, edge wall, flow stone, checkpoint.
    {16, 1, tileDome, 0},
    {17, 1, tileWall, 0}, {18, 1, tileWall, 1}, {19, 1, tileWall, 2}, {20, 1, tileWall, 3},
    {21, 1, tileWall, 4}, {22, 1, tileWall, 5},
    {23, 1, tileGlass, 0}, {24, 1, tileSteel, 0},
    {28, 1, tileFlow, 0}, {29, 1, tileFlow, 1}, {31, 1, tileCheckpoint, 0},
    // Row 2: doors (overlays), locks, one-way ports (overlays), link box.
    {32, 1, tileDoor, 0}, {33, 1, tileDoor, 1}, {34, 1, tileDoor, 2}, {35, 1, tileDoor, 3},
    {36, 1, tileLock, 0}, {37, 1, tileLock, 1}, {38, 1, tileLock, 2}, {39, 1, tileLock, 3},
    {40, 1, tilePort, 1}, {41, 1, tilePort, 2}, {42, 1, tilePort, 4}, {43, 1, tilePort, 8},
    {44, 1, tilePort, 3}, {45, 1, tilePort, 12}, {46, 1, tilePort, 15},
    {47, 1, objLinkBox, 0},
    // Row 3: creature arrows (also scroll arrows and map markers), barriers, trigger.
    {48, 4, tileCreatureArrow, 0},
    {58, 1, tileBarrier, 0}, {59, 1, tileBarrier, 1}, {60, 1, tileTrigger, 0}, {61, 1, tileTrigger, 1},
    // Row 4: message cell (overlay), empty shop, spikes, hiding walls, gates.
    {64, 1, tileMessage, 0}, {66, 1, tileShopGone, 0}, {68, 1, tileSpikes, 0},
    {70, 1, tileHidingWall, 0}, {71, 1, tileHidingWall, 1}, {72, 1, tileHidingWall, 2}, {73, 1, tileHidingWall, 3},
    {74, 1, tileGate, 0}, {75, 1, tileGate, 1}, {76, 1, tileGate, 2}, {77, 1, tileGate, 3},
    // Row 5: ice, invert switch, crates, explosive, items.
    {80, 1, tileIce, 0}, {81, 1, tileInvert, 0},
    {82, 1, objCrate, 0}, {83, 1, objCrate, 1}, {84, 1, objCrate, 2},
    {85, 1, itemCell, kItemFreeze}, {87, 1, itemCell, kItemDogFood},
    {88, 1, itemCell, kItemDeathWalk}, {89, 1, itemCell, kItemArrowGuard}, {90, 1, itemCell, kItemChangerWalk},
    {91, 1, itemCell, kItemNoTake}, {92, 1, itemCell, kItemBeamShield}, {93, 1, objCrate, 3},
    {94, 1, itemCell, kItemSpeed},
    // Row 6: battery crate, steel walls, dome, walls, conveyor blocks, hard exit, beam in glass.
    {96, 1, objCrate, 4},
    {98, 1, tileSteel, 1}, {99, 1, tileSteel, 2}, {100, 1, tileSteel, 3}, {101, 1, tileSteel, 4},
    {103, 1, tileDome, 1}, {104, 1, tileWall, 6}, {105, 1, tileWall, 7},
    {106, 2, objConveyor, 0}, {108, 1, tileHardExit, 0}, {109, 1, tileBeam, 109},
    {110, 1, tileWall, 8}, {111, 1, tileWall, 9},
    // Row 7: walls 112-127.
    {112, 1, tileWall, 10}, {113, 1, tileWall, 11}, {114, 1, tileWall, 12}, {115, 1, tileWall, 13},
    {116, 1, tileWall, 14}, {117, 1, tileWall, 15}, {118, 1, tileWall, 16}, {119, 1, tileWall, 17},
    {120, 1, tileWall, 18}, {121, 1, tileWall, 19}, {122, 1, tileWall, 20}, {123, 1, tileWall, 21},
    {124, 1, tileWall, 22}, {125, 1, tileWall, 23}, {126, 1, tileWall, 24}, {127, 1, tileWall, 25},
    // Row 8: unpowered teleporters, trap closed by a pulse, letters, ice blocks.
    {128, 2, tileTeleporter, 0}, {130, 2, tileTeleporter, 1}, {132, 2, tileTeleporter, 2},
    {134, 1, tileTrapClosed, 0}, {135, 4, tileLetter, 0}, {139, 3, objIceBlock, 0},
    {142, 2, tileTeleporter, 3},
    // Rows 9-12: rolling objects (8 frames each), egg hatch, single-cell blast.
    {144, 8, objRolling, 0}, {152, 8, objRolling, 1}, {160, 8, objRolling, 2}, {168, 8, objRolling, 3},
    {176, 8, fxEggHatch, 0}, {184, 8, fxExplosion, 0}, {192, 8, objRolling, 4}, {200, 8, objRolling, 5},
    // Row 13: sparkles of emeralds (208-215) and amethysts (216-223).
    {208, 8, objSparkle, 0}, {216, 8, objSparkle, 1},
    // Rows 14-16: quartz, no-push stone, quartz shatter, earth dust, dust, keys 10 and 11.
    {224, 8, objRolling, 6}, {232, 8, objRolling, 7},
    {240, 4, fxQuartzShatter, 0}, {244, 4, fxEarthDust, 0}, {248, 8, fxDust, 0},
    {256, 8, objRolling, 8}, {264, 8, objRolling, 9},
    // Row 17: a lock springing open. Row 18: keys 12 and 14.
    {276, 4, fxLockOpen, 0}, {288, 8, objRolling, 10}, {296, 8, objRolling, 11},
    // Row 20: balloon, resting dog.
    {320, 8, objBalloon, 0}, {332, 1, dogRest, 0},
    // Rows 21-27: creatures and player one; facing in bits 2-3, frame in bits 0-1.
    {336, 16, creatureFrame, 0}, {352, 16, playerFrame, 0}, {368, 16, creatureFrame, 1},
    {384, 16, creatureFrame, 2}, {400, 16, creatureFrame, 3}, {416, 16, creatureFrame, 4},
    {432, 16, creatureFrame, 5},
    // Rows 28-31: animated floors and overlays, four phases.
    PHASES(448, 4, animArrowFloor), PHASES(452, 2, animShop), PHASES(454, 1, animSpawnerCell),
    PHASES(455, 1, animChanger), PHASES(456, 1, animConverter), PHASES(458, 1, animDeathFloor),
    PHASES(459, 1, animTrap), PHASES(460, 1, animWave), PHASES(463, 1, animBonusExit),
    // Rows 32-35: powered teleporters, slopes, sorter, item stripper, laser emitters.
    PHASES(512, 6, animTeleporter), PHASES(518, 2, animSlope), PHASES(520, 1, animSorter),
    PHASES(521, 1, animStripper), PHASES(522, 4, objLaser), PHASES(526, 2, animTeleporter4),
    // Rows 36-41, columns 12-15: wires, buttons, junctions (off, on), spawner opening.
    {588, 2, tileWire, 0}, {590, 2, tileWire, 1}, {604, 2, tileWire, 2}, {606, 2, tileWire, 3},
    {620, 2, tileButton, 0}, {622, 2, tileButton, 1},
    {636, 2, tileJunction, 0}, {638, 2, tileJunction, 1}, {652, 2, tileJunction, 2}, {654, 2, tileJunction, 3},
    {668, 4, spawnerOpen, 0},
    // Rows 42-44: spawner creature, player two, tracker.
    {672, 16, creatureFrame, 6}, {688, 16, playerFrame, 1}, {704, 16, creatureFrame, 7},
};

const size_t kAnimFrameRanges = sizeof(kAnimFrames) / sizeof(kAnimFrames[0]);
