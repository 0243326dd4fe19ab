#include "GameBlast.h"

// Corners first, then the straight neighbours; each piece shows its own ninth.
const BlastPiece blastpieces[8] = {
    {-129, BLAST_PIECE + 0, 0},          // up-left
    {-127, BLAST_PIECE + 2, 0},          // up-right
    {129, BLAST_PIECE + 34, 0},          // down-right
    {127, BLAST_PIECE + 32, 0},          // down-left
    {128, BLAST_PIECE + 33, 128},        // down
    {1, BLAST_PIECE + 18, 1},            // right
    {-1, BLAST_PIECE + 16, -1},          // left
    {-128, BLAST_PIECE + 1, -128},       // up
};

const int32_t smallblast[4] = {-1, 1, -128, 128};

const int32_t chainspread[4] = {-128, 128, -1, 1};
