#pragma once
// The player characters: movement, pushing, dragging, items, shops, exits
// and death. All of it runs inside A_Player at rest; the helpers below are
// its steps and the pieces that other behaviours and handlers share.
#include <cstdint>
#include "Game.h"
#include "Room.h"

// Bits of a player object's param.
enum PlayerBit : uint16_t {
    PB_NUMBER = 0x0001,       // player two
    PB_FOCUS = 0x0002,        // the object the view follows for its number
    PB_SECOND = 0x0010,       // second-action key held
    PB_SECONDUSED = 0x0020,   // second action used for this press
    PB_ACTION = 0x0040,       // action key held
    PB_ACTIONUSED = 0x0080,   // action used for this press
    PB_INVULNERABLE = 0x0200,
    PB_DOUBLE = 0x2000,       // the move covers two cells
    PB_ARROWED = 0x4000,      // an arrow cell moved the player in its last turn
    PB_SPEEDMOVE = 0x8000,    // the move under way is a speed move
};

// Item bits of a player record.
enum ItemBit : uint32_t {
    IB_DEATHWALK = 0x10, IB_NOARROW = 0x20, IB_NOICE = 0x80, IB_PULL = 0x100,
    IB_MASTER = 0x4000, IB_ALLKEYS = 0x7C00, IB_CHANGEWALK = 0x8000,
    IB_NOTAKE = 0x20000, IB_SPEED = 0x40000, IB_INORDER = 0x800000,
    IB_LETTERSET = 0xF80000,  // the four letters and the in-order bit
    IB_FINISHED = 0x4000000,
    IB_KEEP = 0x0FF83C0F,     // what stripping the items leaves
    IB_STRIPPED = 0xF007C3F0,
};

// Key-down entries that steer one player number.
struct PlayerKeys {
    uint16_t up, down, down2, left, right;
    uint16_t action, action2;   // action2 only outside two-player runs
    uint16_t second, second2;
};
// Controls of player one and player two (0 where a key has no second choice).
extern const PlayerKeys playerkeys[2];
// Direction bit of a one-way port by (movedir >> 6) & 7.
extern const uint8_t DirPort[8];

// True for A_Player and A_PlayerProt.
bool IsPlayer(const CMobile& m);
// The slot of an object in mob.
int32_t SlotOf(const CMobile* m);
// The player record of a player object's number.
PlayerRec& RecordOf(const CMobile* m);
// The live object at Mask value n, or null for free cells and static kinds.
CMobile* ObjectIn(uint32_t n);
// Cell distance: rows apart plus columns apart.
uint32_t CellDistance(uint32_t a, uint32_t b);

// True for the directions up and down.
bool IsVertical(int32_t d);
// Rolls when moved sideways: objects without row-push and up-down flags, and collectibles.
bool RollsSideways(const CMobile& o);
// Turns a rolling object's sprite for a move d and sets its animdelta.
void RollSprite(CMobile& o, int32_t d);
// Ends a running sparkle, putting the base frame back.
void EndSparkle(CMobile& o);

// Sets Mask[c] to 0 and wakes its six neighbours as ReleaseCell does.
void FreeCell(uint32_t c);
// Wakes the six neighbours of c in ReleaseCell's order.
void WakeAround(uint32_t c);
// A dust animation at c, while the table has room.
void Dust(uint32_t c);
// The freeze's puff at c, while the table has room.
void Puff(uint32_t c);
// A battery crate that claims c, while the table has room.
void BatteryCrate(uint32_t c);
// A particle burst of sprite frame at cell c.
void Burst(uint32_t c, unsigned frame);
// Adds a floating icon while fewer than 10 are shown.
void AddIcon(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t progress, int32_t code,
             int32_t sx, int32_t sy);
// The first player object of number n in mob order other than skip; null when none.
CMobile* FirstPlayer(uint32_t n, const CMobile* skip);
// Passes the view focus of m to the first other object of its number.
void PassFocus(CMobile* m);
// Message number n of the game state word.
void SetMessage(uint32_t n);
// Stores a score clamped to 0..9999.
void SetScore(int64_t s);

// Steps of the decision order of A_Player.
// The player dies: becomes an explosion at its eventcell.
void PlayerDie(CMobile* m);
// Effects of arriving on a cell after a move; true ends the call.
bool PlayerArrive(CMobile* m);
// Keys '1' to '3': shops, calling dogs, pressing wall buttons.
void NumberKeys(CMobile* m);
// Reads the keys: facing, key bits; returns the wanted direction.
int32_t ReadKeys(CMobile* m);
// Tries the move to cell + movedir; an action move acts without walking.
void TryMove(CMobile* m, bool action);
// Drops a carried object into the player's cell.
void DropCarried(CMobile* m);

// Pushing, pulling and dragging.
// Object rules for the object o in the target cell t.
void PushObject(CMobile* m, int32_t o, uint32_t t, bool action);
// Pulls the object behind the player into its cell (action move into a free cell).
void PullObject(CMobile* m, uint32_t t);
// Pushes every link box of the level with the object in t (a link box).
void PushLinks(CMobile* m, uint32_t t, bool action);
// Drags the chain of sticky crates behind a player that starts a move; true when it did.
bool HandleSticky(CMobile* player);
// The player follows into t after a push or a take: dragging, claim, step 1.
void FollowInto(CMobile* m, uint32_t t);

// Items and exits.
// What a takeable cell t gives (counters, bits, sounds); Tile and Grid are cleared.
void CollectCell(CMobile* m, uint32_t t);
// Takes the takeable cell t, then steps into it or, for an action move, pauses.
void TakeCell(CMobile* m, uint32_t t, bool action);
// Takes the collectible object o in t; false when the player does not take it.
bool TakeObject(CMobile* m, int32_t o, uint32_t t, bool action);
// Gems and items worth v units; burst at cell c unless c is 0; extra joins the score.
void GemRule(uint32_t v, uint32_t c, int64_t extra = 0);
// The item quota reached: shops close.
void QuotaCheck();
// Letter g (19 to 22) just taken; fromShop tells where it came from; c is its cell.
void LetterRules(CMobile* m, uint32_t g, bool fromShop, uint32_t c);
// Strips the items of m's player; true when any stripped bit was set.
bool StripItems(CMobile* m);
// The player leaves through the open exit t.
void LeaveLevel(CMobile* m, uint32_t t);
