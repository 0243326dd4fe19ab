#pragma once
#include <cstdint>
#include "Game.h"

// Statics of the game step, kept between steps and levels.
extern uint32_t animcount;    // steps since the program started
extern uint32_t lasercount;   // steps since the lasers last fired
extern int32_t reccount;      // steps of the current input word
extern uint32_t recprev;      // the current input word
extern uint32_t tabkey;       // Tab was down in the previous step
// The big-font message: waiting text, text on screen, phase, letters, demo text.
extern const char* str;
extern const char* oldstr;
extern uint32_t textflow;
extern uint32_t numanim;
extern int32_t animate[200][8];
extern uint32_t at_text;
// Whom the camera follows in two-player levels: 0 player one, 1 both, 2 player two.
extern uint32_t viewplr;

// The key-down table the game reads and writes.
uint8_t* KeyTable();
// True when the run being recorded outgrew the recording buffer (its record is cut).
bool RecordCut();

// One game step of the running level.
void RunStep();
// Runs the objects' behaviours and moves, from the last object down.
void ObjectPass();
// The sparkle of gems, every 32nd step.
void Sparkle();
// Plays the step's pending sound unless fast run is on.
void PendingSound();
// Behaviours that still run while the freeze timer runs.
bool RunsFrozen(const CMobile& m);

// Stages of the step that the level's flow supplies; true ends the step.
bool LevelEvents();
bool ControlKeys();
void PausedKeys();
bool PauseKey();
void InputWord();
bool TimeLeft();
void FreezeTimer();
void AttractorTimer();
void BeamTimer();
void FireLasers();
void MoveCamera();
void InvertTimer();
// Starts the attract demo at a shuffled level with a record; false when none starts.
bool StartDemo();
// Pixel particles: positions in quarter pixels, colour in the screen's
// format, speeds in quarter pixels per step.
struct Particle {
    uint32_t x, y;
    uint32_t color;
    int32_t dx, dy;
};
constexpr uint32_t PIXEL_COUNT = 65535;
extern Particle Pixel[PIXEL_COUNT];
extern uint32_t pixelcount;

// Breaks frame of the anim sheet into particles at object m's place on
// screen; black pixels are left out unless all is set.
void Pixelize(CMobile* m, unsigned int frame, bool all);
// Particles move (stage 4 of the step).
void MoveParticles();
// The big-font message letters.
void MessageLetters();
// A showing message starts to leave (nothing when none is shown).
void MessageLeaves();
// Draws one frame of the game view.
void DrawView();
