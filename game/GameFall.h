#pragma once
// The gravity step shared by gems, boulders, quartz, eggs and keys, and its
// pieces for the other falling kinds.
#include "Game.h"

// Rules in which the falling kinds differ.
enum FallRule : uint16_t {
    FR_SPARKLE = 0x001,      // ends a sparkle at each decision
    FR_SETTLECLEAR = 0x002,  // stops turning (animdelta 0) when it settles
    FR_BREAKSOFT = 0x004,    // breaks into soft walls it lands on
    FR_SOUNDNOW = 0x008,     // landing plays its sound at once and hits nothing
    FR_HALFSPEED = 0x010,    // every move at half speed
    FR_PICKY = 0x020,        // never falls onto barriers, death cells, teleporters, buttons
    FR_SHATTER = 0x040,      // shatters when it settles without gem neighbours
    FR_HATCH = 0x080,        // a hit at rest hatches it
    FR_ONLY25 = 0x100,       // enters converters of mode 25 only, rolls off the others
    FR_LANDSETTLE = 0x200,   // settles in the call that lands
};

// One falling kind's values.
struct FallKind {
    Actor actor;
    uint16_t restflags;   // flags when a decision ends at rest
    uint16_t landsound;
    uint16_t landhit;     // event bits given to what it lands on
    uint16_t rules;       // FallRule bits
};

enum FallKindIndex { FALL_EMERALD, FALL_AMETHYST, FALL_BOULDER, FALL_QUARTZ, FALL_NOPUSH,
                     FALL_EGG, FALL_KEY, FALL_KINDS };
// The falling kinds' values, by FallKindIndex.
extern const FallKind fallkinds[FALL_KINDS];

// One decision of a falling object of kind k.
void GravityStep(CMobile* m, const FallKind& k);

// The sprite turned to a resting frame after a move.
void RestingFrame(CMobile* m);
// Asks the handler of the object's cell (none for Grid 0); true when it took
// the turn or the record is gone, else m follows the record and curmob with it.
bool AskHandler(CMobile*& m);
// Claims the free cell below and starts falling.
void StartFall(CMobile* m);
// Breaks into the soft wall below and falls on into it (crumbling, pending sound 48).
void BreakSoftWall(CMobile* m);
// Settles on b (the occupant below) and rolls off it or rests; entry is the
// flags the decision began with.
void SettleAndRoll(CMobile* m, uint16_t b, uint16_t entry, uint16_t restflags);

// Changes an object leaving converter cell mode (24 or 25) into its
// converted kind; false when the converter destroys it instead.
typedef bool (*ConvertFn)(CMobile* m, uint8_t mode);
// An object resting in a converter cell: gives the cell back, wakes the
// object above, then leaves downwards converted or is destroyed.
void Converter(CMobile* m, ConvertFn change);
// The conversions of the gravity-step kinds.
bool FallChange(CMobile* m, uint8_t mode);

// One conversion: kind 'from' leaving a converter of 'mode' (0: either mode).
constexpr uint16_t KEEP = 0xFFFF;
struct FallConversion {
    Actor from;
    uint8_t mode;
    Actor to;
    uint16_t param;   // KEEP leaves it
    uint16_t anim;
    uint16_t flags;   // KEEP leaves them
    uint16_t sound;   // pending sound; 0 drops one requested earlier
};
constexpr int FALL_CONVERSIONS = 7;
extern const FallConversion fallconversions[FALL_CONVERSIONS];
