#pragma once
// Shared by the level-flow stages of the game step: the key codes the step
// reads, and the operations its event, timer and input files share.
#include <cstdint>

// Entries of the key-down table the game step reads or writes.
enum GameKey : uint16_t {
    KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_RETURN = 13, KEY_PAUSE = 19, KEY_ESC = 27,
    KEY_SPACE = 32, KEY_1 = 49, KEY_2 = 50, KEY_3 = 51, KEY_A = 65, KEY_D = 68,
    KEY_P = 80, KEY_S = 83, KEY_W = 87, KEY_X = 88, KEY_UP = 273, KEY_DOWN = 274,
    KEY_RIGHT = 275, KEY_LEFT = 276, KEY_F1 = 282, KEY_F2 = 283, KEY_F5 = 286,
    KEY_F6 = 287, KEY_F9 = 290, KEY_F10 = 291, KEY_LSHIFT = 304, KEY_LCTRL = 306,
    KEY_STOP = 511,
};

// Bits of the input word beyond those of the stored format's tables: player
// one's second action and a move of the view focus (Tab).
constexpr uint32_t WORD_SECOND = 0x4000;
constexpr uint32_t WORD_FOCUS = 0x8000;
// recprev bit that forces the next recording step to write its entry.
constexpr uint32_t WORD_REWRITE = 0x10000;

// True when key k is down.
bool KeyDown(uint16_t k);
// The status bar's copies take the current item bits and items needed.
void ShowCopies();
// A showing message starts to leave.
void LeaveMessage();
// Sets the killed event on every player object (the time-out also makes
// them vulnerable again).
void KillPlayers(bool timeout);
// True in two-player levels, for the record and the view.
bool TwoPlayerLevel();

// Focus moves asked for by Tab that the recording step has not yet taken.
extern uint32_t tabqueue;
// Fast run ends within the step; the tick's fast steps stop with it.
void EndFastRun();
// Resets the input statics for a level start.
void StartRecord();
// Writes the run still being counted, so the record covers every step.
void FlushRecord();
// Hands a resumed run back to the player at the last checkpoint.
void TakeOver();
// Moves the view focus to the next object of each player (Tab).
void MoveFocus();
// Tab: cycles the view in two-player levels and queues a focus move.
void TabKey();

// An end phase of the level (won, scored, ended); true when it ended the step.
bool EndPhase(uint32_t phase);

// Fires every laser emitter once.
void FireEmitters();
// Gives the beam tiles their floor back.
void ResetBeams();
// Origin of the view over player one's view cell.
void ResetView();
// Scrolls the paused view by the arrow keys.
void ScrollPaused();

// The hard time limit applies in this run.
extern bool hardtime;
// Ends the attract demo and goes back to the screens.
void EndDemo();
// The demo's part of the time stage; true when it ended the step.
bool DemoTime();
