/*
 * Advances the level by one step for DrawGame(0) and draws the view for other values. RunStep
 * calls its stages in a fixed order, and a stage that returns true ends the step at once, so the
 * later stages, the pending sound among them, wait for a later step.
 */
#include "Mainloop.h"
#include "Game.h"
#include "Room.h"
#include "Drovek.h"
#include "Audio.h"
#include "Kernel.h"

uint32_t animcount;
uint32_t lasercount;
int32_t reccount;
uint32_t recprev;
uint32_t tabkey;
const char* str;
const char* oldstr;
uint32_t textflow;
uint32_t numanim;
int32_t animate[200][8];
uint32_t at_text;
uint32_t viewplr;

uint8_t* KeyTable()
{
    return theApp.keys ? theApp.keys : theApp.keydown;
}

void DrovekGUI::DrawGame(unsigned draw)
{
    if (draw == 0) RunStep();
    else DrawView();
}

void RunStep()
{
    if (room.gamestate != 0 && LevelEvents()) return;
    if (ControlKeys()) return;
    if ((++animcount & 31) == 0) Sparkle();
    MoveParticles();
    // Pauses are not recorded, so nothing that changes the world may run in
    // a paused step: the invert timer waits with the others.
    const bool paused = room.gamestate & GS_PAUSED;
    if (paused) {
        PausedKeys();
    } else {
        if (PauseKey()) return;
        InputWord();
        if (TimeLeft()) return;
        FreezeTimer();
        AttractorTimer();
        BeamTimer();
        ObjectPass();
        FireLasers();
        MoveCamera();
    }
    if ((room.runflags & (RF_DEMO | RF_FASTRUN)) != (RF_DEMO | RF_FASTRUN)) MessageLetters();
    if (!paused) InvertTimer();
    PendingSound();
}

void PendingSound()
{
    // Returning before the clear leaves a sound set in fast run waiting, so the latest one plays
    // once fast run is off.
    if (room.runflags & RF_FASTRUN) return;
    if (room.sound) Audio.Sound(room.sound);
    room.sound = 0;
}

void Sparkle()
{
    for (curmob = lastmob - 1; curmob > 0; curmob--) {
        CMobile& m = mob[curmob];
        if (m.flags & MF_SPARKLE) {
            m.anim++;
            if ((m.anim & 3) == 0) {
                m.flags &= ~MF_SPARKLE;
                m.anim -= 20;
            }
        } else if ((m.actor == A_Emerald || m.actor == A_Amethyst) && m.animdelta == 0
                   && random(40) == 0) {
            m.flags |= MF_SPARKLE;
            // An anim of 2 becomes 16; four calls later it reaches 20, the flag goes and taking
            // off 20 leaves 0.
            m.anim = (uint16_t)((m.anim & ~3) + 16);
        }
    }
    curmob = 0;
}
