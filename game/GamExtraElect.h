#pragma once
// Electric pulses: the wire cells and the pieces other kinds use to send pulses.
#include "Game.h"

// Wire cells by the way they carry pulses, the logic nodes and the button.
enum WireGrid : uint8_t {
    WIRE_LEFT = 78, WIRE_UP = 79, WIRE_DOWN = 80, WIRE_RIGHT = 81,
    NODE_AND = 82, NODE_OR = 83, NODE_XOR = 84, NODE_NOT = 85,
    NODE_TPORT = 86, NODE_TPORTLAST = 89, NODE_BUTTON = 90,
};

// True when cell c is a wire cell of any kind.
bool IsWire(int64_t c);
// True when cell c is a wire of kind g whose live bit is set.
bool LiveWire(int64_t c, uint8_t g);
// Appends a travelling pulse carrying v at cell c moving md (a double step);
// its slot, or 0 when the table is full.
int32_t SpawnPulse(uint32_t c, uint16_t v, int32_t md);
// Sends a pulse carrying v away from every live wire that points into cell c,
// each from the cell on the far side of c; with now each runs at once.
void PulsesAround(uint32_t c, uint16_t v, bool now);

// Steps of the pulse behaviour, in the files of their cases.
// The pulse ends: it leaves the table.
void EndPulse(CMobile* m);
// Runs handler h with the pulse; the pulse's record afterwards, null when gone.
CMobile* PulseRuns(CMobile* m, bool (*h)(CMobile*));
// A junction or teleporter works out its inputs.
void PulseAtNode(CMobile* m);
// A relay node shows v and sends it on through its outputs.
void PulseRelay(CMobile* m, uint16_t v);
// The pulse acts on the occupant of its cell.
void PulseOnOccupant(CMobile* m);
