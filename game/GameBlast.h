#pragma once
#include "Game.h"

// First frames of the explosion cell: below BLAST_PIECE one cell plays
// alone; from there on it is one ninth of the 3 x 3 blast picture.
constexpr uint16_t BLAST_PIECE = 576;    // + 16 x row + column
constexpr uint16_t BLAST_CENTRE = 593;
constexpr uint16_t BLAST_SECOND = 624;   // second block of three sprite rows
constexpr uint16_t BLAST_SMALL = 184;
constexpr uint16_t BLAST_CHAIN = 248;
constexpr uint16_t BLAST_HATCH = 176;

// Pending sounds of the blasts.
constexpr uint32_t SND_BLAST = 40;
constexpr uint32_t SND_SMALLBLAST = 41;
constexpr uint32_t SND_CHAIN = 43;
constexpr uint32_t SND_MELT = 20;

// Prototypes that blasts leave behind by rule.
constexpr uint16_t PROTO_HIDE = 40;      // on a Grid 71 centre
constexpr uint16_t PROTO_AMETHYST = 74;
constexpr uint16_t PROTO_CHANGER = 161;

// One of the eight outer pieces of the 3 x 3 blast, in the order they are made.
struct BlastPiece {
    int32_t offset;   // from the centre
    uint16_t anim;    // its first frame
    int32_t away;     // direction away from the centre; 0 for corners
};
extern const BlastPiece blastpieces[8];
// Neighbours of the small blast, in the order they are made.
extern const int32_t smallblast[4];
// Neighbours a dissolving chain spreads to, in order.
extern const int32_t chainspread[4];

// True when c is a cell of the grids.
inline bool InCells(int64_t c) { return c >= 0 && c < CELLS; }
// Marker values of Grid that an explosion leaves in place.
inline bool IsMarker(unsigned g) { return g >= 91 && g <= 109; }
// The prototype p, or the empty floor when p is past the table.
const CObjProto& ProtoAt(unsigned p);
// A sprite number made positive the way the floor preview needs it.
uint16_t PositiveSprite(int16_t s);
// The object record named by cell c's Mask, or null when it names none.
CMobile* Occupant(uint32_t c);
// Marks cell c busy (1999) where it holds object self.
void MarkBusy(int64_t c, int32_t self);
// Slot index of an object record.
inline int32_t SlotOf(const CMobile* m) { return (int32_t)(m - mob); }

// Makes an explosion cell at c with first frame anim, leaving proto behind;
// the slot, or 0 when the table is full.
int32_t SpawnBlast(uint32_t c, uint16_t anim, uint16_t proto);
// The explosion (or hatching egg) in its cell becomes prototype proto's object
// and runs once at once; clearFloor empties the cell's Tile first.
void TakeOnProto(CMobile* m, uint16_t proto, bool clearFloor);
// Whether exits rebuilt by a blast follow the hard option's rules.
bool HardRun();
