#pragma once
#include <cstdint>

// Cells: y * 128 + x on 129 rows of 128 columns; row 0, column 0 and row 128 are border.
constexpr int GRID_W = 128;
constexpr int GRID_H = 129;
constexpr int CELLS = GRID_W * GRID_H;   // 16512
constexpr int PROTO_COUNT = 302;
constexpr int MOB_COUNT = 2025;
constexpr int MOB_LIMIT = 1999;          // objects live in slots 1 to 1998
constexpr int GRIDTILE_COUNT = 113;

// Static kinds stored in Mask instead of an object index.
enum StaticKind : uint16_t {
    MK_BUSY = 1999, MK_POINTED = 2001, MK_ROUNDLEFT = 2002, MK_ROUNDRIGHT = 2003,
    MK_SLOPELEFT = 2004, MK_SLOPERIGHT = 2005, MK_SOFT = 2006, MK_CONVERTER = 2007,
    MK_EXITSHUT = 2010, MK_HIDEWALL = 2011, MK_WALL = 2012, MK_GLASS = 2013,
    MK_PORT = 2014, MK_EXITOPEN = 2015, MK_TAKE = 2016, MK_SWITCH = 2018,
    MK_DOOR = 2019, MK_HIDE = 2020, MK_GATE = 2021, MK_ROCK = 2022, MK_HIDING = 2024,
};

// Object flag bits.
enum MobFlag : uint16_t {
    MF_COLLECT = 0x0001, MF_ROWPUSH = 0x0002, MF_PUSHLR = 0x0004, MF_PUSHUD = 0x0008,
    MF_LIGHTHIT = 0x0020, MF_HIT = 0x0040, MF_HEAVYHIT = 0x0080, MF_KILLED = 0x0100,
    MF_LOOK = 0x0200, MF_SILENT = 0x0400, MF_SPARKLE = 0x0800, MF_SKIP = 0x1000,
    MF_HALF = 0x2000, MF_ACTIVE = 0x4000, MF_NEVER = 0x8000,
    MF_EVENTS = 0x07E0, MF_CLEAREVENTS = 0xF81F,
};

class CMobile;
// A behaviour: what an object of one kind does when it is run.
typedef void (*Actor)(CMobile*);

// One object of the running level.
class CMobile {
public:
    int8_t step;        // move phase or delay
    int8_t animdelta;   // added to anim while moving
    uint16_t param;     // kind-specific value
    uint16_t flags;     // MobFlag bits
    uint32_t cell;
    uint32_t eventcell; // where the last event applies
    uint16_t anim;      // frame of the anim sheet
    int32_t movedir;    // direction of the move (or a counter for some kinds)
    Actor actor;

    // Called on every object created during play; has no effect.
    void GetAnim() {}
};

// One entry of the object-prototype table.
struct CObjProto {
    Actor actor;          // null for scenery
    uint16_t edicon;      // editor marker icon
    int16_t sprite;       // Tile of scenery, first anim of objects
    uint16_t gridparam;   // Grid of scenery, first param of objects
    int32_t maskdir;      // Mask of scenery, first movedir of objects
    uint16_t extraflags;  // extra prototype of scenery, first flags of objects
    uint32_t name;        // StrTable index of the editor's name
};

// The four grids of the level.
extern uint16_t Edt[CELLS];
extern uint8_t Grid[CELLS];
extern int16_t Tile[CELLS];
extern uint16_t Mask[CELLS];

// The object table, the running object and one past the last live object.
extern CMobile mob[MOB_COUNT];
extern int32_t curmob;
extern int32_t lastmob;

// Constant prototype table, indexed by Edt values.
extern const CObjProto objproto[PROTO_COUNT];
// Floor sprite of each Grid value 0 to 112, derived from objproto.
extern uint16_t gridtile[GRIDTILE_COUNT];
// Last direction a sorter sent an object out of each cell.
extern int32_t dir[16384];

// Fills gridtile from objproto (once at start-up).
void MakeGridTile();
// The floor sprite of a Grid value; 0 past the table.
uint16_t GridTile(unsigned g);

// Empties the object table: A_0 everywhere, slot 0 and the static slots active.
void ResetMobiles();
// Claims the cell at cell + d for the running object; false when it is taken.
bool StartMove(CMobile* m, int32_t d);
// Runs a sleeping object's behaviour at once; the caller restores curmob.
void WakeMobile(uint32_t n);
// Frees cell c if the running object holds it and wakes its neighbours.
void ReleaseCell(uint32_t c);
// The running object removes itself; the last record moves into its slot.
void RemoveMobile(CMobile* m);
// Appends an object; returns its slot, or 0 when the table is full.
int32_t SpawnMobile(int8_t step, int8_t animdelta, uint16_t param, uint16_t flags,
                    uint32_t cell, uint16_t anim, int32_t movedir, Actor actor);
// Builds cell c from Edt[c]; returns the object created there, or 0.
int32_t BuildCell(uint32_t c);
// Final Grid and Tile of sorter and marker cells after all cells are built.
void FinishCell(uint32_t c);

// rand() modulo n, 0 when n is below 2; for looks only.
unsigned random(unsigned n);

// Behaviours (the empty one first).
void A_0(CMobile*);
void A_Player(CMobile*);
void A_PlayerProt(CMobile*);
void A_DynaBomb(CMobile*);
void A_LitBomb(CMobile*);
void A_Safe(CMobile*);
void A_IceBlock(CMobile*);
void A_LinkBox(CMobile*);
void A_FlowStone(CMobile*);
void A_Boulder(CMobile*);
void A_Emerald(CMobile*);
void A_Amethyst(CMobile*);
void A_Quartz(CMobile*);
void A_QuartzDie(CMobile*);
void A_Key(CMobile*);
void A_NoPush(CMobile*);
void A_Egg(CMobile*);
void A_EggHatch(CMobile*);
void A_Bomb(CMobile*);
void A_Heavy(CMobile*);
void A_ConvBlock(CMobile*);
void A_Balloon(CMobile*);
void A_Laser(CMobile*);
void A_Ruby(CMobile*);
void A_Mover(CMobile*);
void A_Explosion(CMobile*);
void A_ExplodeNow(CMobile*);
void A_ExplodeSml(CMobile*);
void A_ExplodeAmeth(CMobile*);
void A_Explosv(CMobile*);
void A_Opener(CMobile*);
void A_Anim(CMobile*);
void A_TailEater(CMobile*);
void A_CurChuchu(CMobile*);
void A_HoldLeft(CMobile*);
void A_Spring(CMobile*);
void A_Rotaright(CMobile*);
void A_Rotaleft(CMobile*);
void A_Quirk(CMobile*);
void A_Tracker(CMobile*);
void A_Dog(CMobile*);
void A_Neather(CMobile*);
void A_Elect(CMobile*);
void A_BarrSw(CMobile*);
