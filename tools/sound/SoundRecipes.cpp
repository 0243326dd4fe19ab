/*
 * Holds the constant synthesis settings from which the sound effects are rendered; it is data
 * only, with no functions. An entry gives a name, a peak level, a noise seed and up to five
 * layers, and RenderSound turns one entry into a stereo buffer. The layers of an entry share one
 * time axis, so their start offsets decide whether a click, a body and a tail overlap or follow
 * each other. Gain balances the layers against one another, while level sets the peak of the
 * finished effect. The header's extern declaration gives the const array external linkage, which
 * it would otherwise lack.
 */
#include "SoundRecipe.h"

// One recipe per sound number. Field order in each layer follows Layer:
// wave, start, length, freq, freqEnd, attack, decay, gain, pan, filter,
// cutoff, cutoffEnd, q, modRatio, modIndex, duty, vibRate, vibDepth,
// tremRate, tremDepth, repeats, spacing, repeatPitch, repeatGain, jitter, spread.

namespace {
using W = Wave;
using F = FilterMode;
}  // namespace

// An entry's position is its sound number, so inserting, removing or swapping entries renumbers
// sounds; seeds run as 1000 plus the index. Too few entries would still compile, leaving recipes
// with a null name and level 0 at the end. Designators must keep Layer's declaration order.
// Omitted fields take Layer's defaults, so omitted layers have length 0 and stay unused. Repeated
// strikes can interleave with other layers: in entry 32 the first layer strikes at 0 s with 1319
// Hz and at 0.12 s with 1319 x 1.498 = 1976 Hz, around the 1661 Hz layer at 0.06 s.
const SoundRecipe kSoundRecipes[kSoundCount] = {
    // 0: gate creature swallowed by a tunnel or an exit: a falling gulp.
    {"gulp", 0.70f, 1000, {
        {.wave = W::Sine, .length = 0.28f, .freq = 420, .freqEnd = 90, .attack = 0.005f, .decay = 0.12f, .vibRate = 9, .vibDepth = 0.5f},
        {.wave = W::Noise, .length = 0.22f, .attack = 0.005f, .decay = 0.08f, .gain = 0.5f, .filter = F::Band, .cutoff = 1200, .cutoffEnd = 300, .q = 2},
    }},
    // 1: option changed, rank rises: a bright two-note blip.
    {"blip up", 0.60f, 1001, {
        {.wave = W::Square, .length = 0.06f, .freq = 880, .decay = 0.04f, .gain = 0.5f, .filter = F::Low, .cutoff = 4000, .duty = 0.25f, .repeats = 2, .spacing = 0.07f, .repeatPitch = 1.5f},
        {.wave = W::Sine, .length = 0.06f, .freq = 1760, .decay = 0.03f, .gain = 0.3f, .repeats = 2, .spacing = 0.07f, .repeatPitch = 1.5f},
    }},
    // 2: refusal or error: a low falling double buzz.
    {"refusal", 0.65f, 1002, {
        {.wave = W::Square, .length = 0.11f, .freq = 180, .decay = 0.15f, .gain = 0.7f, .filter = F::Low, .cutoff = 1200, .repeats = 2, .spacing = 0.14f, .repeatPitch = 0.84f},
        {.wave = W::Saw, .length = 0.11f, .freq = 90, .decay = 0.15f, .gain = 0.4f, .filter = F::Low, .cutoff = 900, .repeats = 2, .spacing = 0.14f, .repeatPitch = 0.84f},
    }},
    // 3: balloon bursts: a sharp pop with a little body.
    {"pop", 0.85f, 1003, {
        {.wave = W::Noise, .length = 0.09f, .attack = 0.001f, .decay = 0.02f, .filter = F::High, .cutoff = 1500},
        {.wave = W::Sine, .length = 0.08f, .freq = 180, .freqEnd = 60, .attack = 0.001f, .decay = 0.03f, .gain = 0.6f},
    }},
    // 4: barrier of family 0 switches its gates: clunk and a low whirr.
    {"barrier low", 0.70f, 1004, {
        {.wave = W::Noise, .length = 0.08f, .decay = 0.025f, .gain = 0.8f, .filter = F::Low, .cutoff = 900},
        {.wave = W::Fm, .length = 0.18f, .freq = 220, .decay = 0.06f, .gain = 0.5f, .modRatio = 1.41f, .modIndex = 3},
        {.wave = W::Square, .start = 0.03f, .length = 0.25f, .freq = 110, .freqEnd = 165, .attack = 0.02f, .decay = 0.1f, .gain = 0.3f, .filter = F::Low, .cutoff = 600, .tremRate = 30, .tremDepth = 0.6f},
    }},
    // 5: barrier of family 1: the same machine a fifth higher.
    {"barrier high", 0.70f, 1005, {
        {.wave = W::Noise, .length = 0.08f, .decay = 0.025f, .gain = 0.8f, .filter = F::Low, .cutoff = 1400},
        {.wave = W::Fm, .length = 0.18f, .freq = 330, .decay = 0.06f, .gain = 0.5f, .modRatio = 1.41f, .modIndex = 3},
        {.wave = W::Square, .start = 0.03f, .length = 0.25f, .freq = 165, .freqEnd = 247, .attack = 0.02f, .decay = 0.1f, .gain = 0.3f, .filter = F::Low, .cutoff = 900, .tremRate = 30, .tremDepth = 0.6f},
    }},
    // 6: back to the title menu: a soft falling fifth.
    {"back", 0.55f, 1006, {
        {.wave = W::Triangle, .length = 0.1f, .freq = 660, .decay = 0.05f, .repeats = 2, .spacing = 0.08f, .repeatPitch = 0.667f},
        {.wave = W::Sine, .length = 0.1f, .freq = 330, .decay = 0.05f, .gain = 0.4f, .repeats = 2, .spacing = 0.08f, .repeatPitch = 0.667f},
    }},
    // 7: attractor runs out: a wavering power-down.
    {"power down", 0.65f, 1007, {
        {.wave = W::Saw, .length = 0.7f, .freq = 500, .freqEnd = 80, .attack = 0.01f, .decay = 0.4f, .filter = F::Low, .cutoff = 1500, .cutoffEnd = 300, .q = 2, .vibRate = 7, .vibDepth = 0.4f},
        {.wave = W::Sine, .length = 0.7f, .freq = 250, .freqEnd = 40, .attack = 0.01f, .decay = 0.35f, .gain = 0.5f},
    }},
    // 8: (sound test only) footsteps.
    {"steps", 0.60f, 1008, {
        {.wave = W::Noise, .length = 0.06f, .attack = 0.001f, .decay = 0.02f, .pan = -0.2f, .filter = F::Low, .cutoff = 700, .repeats = 2, .spacing = 0.22f, .repeatGain = 0.8f, .jitter = 0.2f, .spread = 0.2f},
        {.wave = W::Sine, .length = 0.05f, .freq = 90, .attack = 0.001f, .decay = 0.02f, .gain = 0.5f, .repeats = 2, .spacing = 0.22f, .repeatGain = 0.8f, .jitter = 0.2f},
    }},
    // 9: (sound test only) laser buzz.
    {"laser buzz", 0.55f, 1009, {
        {.wave = W::Saw, .length = 0.4f, .freq = 220, .attack = 0.01f, .filter = F::Band, .cutoff = 1800, .q = 3, .vibRate = 35, .vibDepth = 0.3f, .tremRate = 50, .tremDepth = 0.5f},
        {.wave = W::Square, .length = 0.4f, .freq = 443, .attack = 0.01f, .gain = 0.3f, .filter = F::Low, .cutoff = 3000, .duty = 0.3f},
    }},
    // 10: (sound test only) sparkle.
    {"sparkle", 0.50f, 1010, {
        {.wave = W::Fm, .length = 0.12f, .freq = 2637, .decay = 0.04f, .modRatio = 3.5f, .modIndex = 1.5f, .repeats = 5, .spacing = 0.045f, .repeatPitch = 1.122f, .repeatGain = 0.85f, .spread = 0.4f},
    }},
    // 11: trap button: a click, then a thud.
    {"trap button", 0.70f, 1011, {
        {.wave = W::Noise, .length = 0.015f, .attack = 0.0005f, .decay = 0.004f, .gain = 0.7f, .filter = F::High, .cutoff = 3000},
        {.wave = W::Sine, .length = 0.03f, .freq = 1200, .attack = 0.0005f, .decay = 0.008f, .gain = 0.5f},
        {.wave = W::Sine, .start = 0.02f, .length = 0.12f, .freq = 140, .freqEnd = 70, .decay = 0.04f, .gain = 0.7f},
        {.wave = W::Noise, .start = 0.02f, .length = 0.08f, .decay = 0.03f, .gain = 0.4f, .filter = F::Low, .cutoff = 500},
    }},
    // 12: boulder lands: a heavy thud with a little gravel.
    {"boulder", 0.90f, 1012, {
        {.wave = W::Sine, .length = 0.35f, .freq = 75, .freqEnd = 38, .decay = 0.12f},
        {.wave = W::Noise, .length = 0.3f, .attack = 0.001f, .decay = 0.07f, .gain = 0.9f, .filter = F::Low, .cutoff = 600, .cutoffEnd = 150},
        {.wave = W::Noise, .length = 0.05f, .attack = 0.001f, .decay = 0.015f, .gain = 0.35f, .filter = F::Band, .cutoff = 1800, .q = 1},
        {.wave = W::Crackle, .start = 0.01f, .length = 0.2f, .freq = 300, .decay = 0.08f, .gain = 0.3f, .filter = F::Low, .cutoff = 1200},
    }},
    // 13: no-push stone lands: a drier stone knock.
    {"stone", 0.85f, 1013, {
        {.wave = W::Sine, .length = 0.25f, .freq = 110, .freqEnd = 55, .decay = 0.08f},
        {.wave = W::Noise, .length = 0.2f, .attack = 0.001f, .decay = 0.05f, .gain = 0.8f, .filter = F::Low, .cutoff = 900, .cutoffEnd = 250},
        {.wave = W::Fm, .length = 0.12f, .freq = 520, .attack = 0.001f, .decay = 0.03f, .gain = 0.35f, .modRatio = 1.73f, .modIndex = 2},
    }},
    // 14: (sound test only) rumble.
    {"rumble", 0.55f, 1014, {
        {.wave = W::Noise, .length = 1.0f, .attack = 0.15f, .decay = 0.5f, .filter = F::Low, .cutoff = 180, .q = 1.5f, .tremRate = 9, .tremDepth = 0.4f},
        {.wave = W::Sine, .length = 1.0f, .freq = 45, .attack = 0.1f, .decay = 0.5f, .gain = 0.5f},
    }},
    // 15: crate destroyed on a death cell: wood cracking apart.
    {"crate breaks", 0.80f, 1015, {
        {.wave = W::Noise, .length = 0.05f, .attack = 0.001f, .decay = 0.015f, .filter = F::Band, .cutoff = 1400, .q = 2, .repeats = 4, .spacing = 0.045f, .repeatGain = 0.8f, .jitter = 0.3f, .spread = 0.3f},
        {.wave = W::Fm, .length = 0.1f, .freq = 300, .attack = 0.001f, .decay = 0.03f, .gain = 0.5f, .modRatio = 2.3f, .modIndex = 1.5f, .repeats = 2, .spacing = 0.08f, .repeatPitch = 0.9f},
        {.wave = W::Noise, .start = 0.03f, .length = 0.35f, .decay = 0.12f, .gain = 0.4f, .filter = F::Low, .cutoff = 800},
    }},
    // 16: (sound test only) squeak.
    {"squeak", 0.50f, 1016, {
        {.wave = W::Sine, .length = 0.12f, .freq = 1400, .freqEnd = 2100, .attack = 0.01f, .decay = 0.08f, .vibRate = 20, .vibDepth = 1},
        {.wave = W::Triangle, .length = 0.12f, .freq = 2800, .freqEnd = 4200, .attack = 0.01f, .decay = 0.08f, .gain = 0.2f},
    }},
    // 17: push or pull: stone scraping over the floor.
    {"push", 0.55f, 1017, {
        {.wave = W::Noise, .length = 0.22f, .attack = 0.03f, .filter = F::Band, .cutoff = 700, .cutoffEnd = 500, .q = 1.5f, .tremRate = 25, .tremDepth = 0.3f},
        {.wave = W::Crackle, .length = 0.22f, .freq = 400, .attack = 0.02f, .gain = 0.35f, .filter = F::Band, .cutoff = 1500},
        {.wave = W::Sine, .length = 0.2f, .freq = 70, .attack = 0.02f, .gain = 0.25f},
    }},
    // 18: row push: a longer, heavier scrape.
    {"row push", 0.60f, 1018, {
        {.wave = W::Noise, .length = 0.38f, .attack = 0.05f, .filter = F::Band, .cutoff = 500, .cutoffEnd = 350, .q = 1.2f, .tremRate = 18, .tremDepth = 0.35f},
        {.wave = W::Crackle, .length = 0.38f, .freq = 600, .attack = 0.03f, .gain = 0.4f, .filter = F::Band, .cutoff = 1100},
        {.wave = W::Sine, .length = 0.36f, .freq = 55, .attack = 0.03f, .gain = 0.35f},
    }},
    // 19: death cell destroys an object: a sizzling zap.
    {"sizzle", 0.75f, 1019, {
        {.wave = W::Noise, .length = 0.4f, .attack = 0.005f, .decay = 0.18f, .gain = 0.7f, .filter = F::High, .cutoff = 2500, .tremRate = 60, .tremDepth = 0.5f},
        {.wave = W::Saw, .length = 0.3f, .freq = 900, .freqEnd = 120, .decay = 0.12f, .gain = 0.6f, .filter = F::Low, .cutoff = 3000, .cutoffEnd = 500},
        {.wave = W::Crackle, .length = 0.4f, .freq = 900, .decay = 0.2f, .gain = 0.4f},
    }},
    // 20: electric button, explosive block gone on ice: an electric snap.
    {"zap", 0.70f, 1020, {
        {.wave = W::Square, .length = 0.07f, .freq = 1600, .freqEnd = 400, .decay = 0.025f, .gain = 0.5f, .duty = 0.2f},
        {.wave = W::Noise, .length = 0.05f, .attack = 0.0005f, .decay = 0.012f, .gain = 0.7f, .filter = F::High, .cutoff = 4000},
        {.wave = W::Saw, .length = 0.1f, .freq = 120, .decay = 0.04f, .gain = 0.4f, .tremRate = 100, .tremDepth = 1},
    }},
    // 21: quartz shatters: glassy pings over a spray of grit.
    {"shatter", 0.75f, 1021, {
        {.wave = W::Fm, .length = 0.25f, .freq = 2200, .attack = 0.001f, .decay = 0.08f, .modRatio = 2.76f, .modIndex = 2, .repeats = 6, .spacing = 0.025f, .repeatPitch = 1.09f, .repeatGain = 0.8f, .jitter = 0.5f, .spread = 0.5f},
        {.wave = W::Noise, .length = 0.3f, .attack = 0.001f, .decay = 0.08f, .gain = 0.6f, .filter = F::High, .cutoff = 3500},
        {.wave = W::Crackle, .length = 0.25f, .freq = 1500, .decay = 0.1f, .gain = 0.5f, .filter = F::High, .cutoff = 2500},
    }},
    // 22: lock opened: key turns, bolt clacks.
    {"unlock", 0.70f, 1022, {
        {.wave = W::Fm, .length = 0.06f, .freq = 1800, .attack = 0.001f, .decay = 0.02f, .modRatio = 1.41f, .modIndex = 3, .repeats = 2, .spacing = 0.09f, .repeatPitch = 0.75f},
        {.wave = W::Noise, .length = 0.03f, .attack = 0.0005f, .decay = 0.008f, .gain = 0.6f, .filter = F::Band, .cutoff = 3000, .q = 3, .repeats = 2, .spacing = 0.09f},
        {.wave = W::Sine, .start = 0.09f, .length = 0.12f, .freq = 300, .decay = 0.04f, .gain = 0.4f},
    }},
    // 23: door passed: a swish, a creak and the door shutting.
    {"door", 0.65f, 1023, {
        {.wave = W::Noise, .length = 0.3f, .attack = 0.1f, .decay = 0.12f, .gain = 0.6f, .filter = F::Band, .cutoff = 600, .cutoffEnd = 1800, .q = 1.5f},
        {.wave = W::Saw, .length = 0.25f, .freq = 180, .freqEnd = 140, .attack = 0.03f, .decay = 0.15f, .gain = 0.35f, .filter = F::Low, .cutoff = 900, .q = 4, .vibRate = 12, .vibDepth = 0.6f},
        {.wave = W::Sine, .start = 0.25f, .length = 0.1f, .freq = 90, .decay = 0.03f, .gain = 0.5f},
        {.wave = W::Noise, .start = 0.25f, .length = 0.06f, .decay = 0.02f, .gain = 0.4f, .filter = F::Low, .cutoff = 700},
    }},
    // 24: one-way port or crate jump: a quick whoop upwards.
    {"whoop", 0.60f, 1024, {
        {.wave = W::Sine, .length = 0.18f, .freq = 300, .freqEnd = 900, .attack = 0.01f, .decay = 0.12f},
        {.wave = W::Triangle, .length = 0.18f, .freq = 600, .freqEnd = 1800, .attack = 0.01f, .decay = 0.1f, .gain = 0.3f},
    }},
    // 25: hard option toggled: a lower two-note tick.
    {"toggle", 0.55f, 1025, {
        {.wave = W::Square, .length = 0.07f, .freq = 330, .decay = 0.03f, .filter = F::Low, .cutoff = 2500, .duty = 0.3f, .repeats = 2, .spacing = 0.08f, .repeatPitch = 1.335f},
    }},
    // 26: (sound test only) bubbles.
    {"bubbles", 0.55f, 1026, {
        {.wave = W::Sine, .length = 0.06f, .freq = 300, .freqEnd = 900, .decay = 0.03f, .repeats = 4, .spacing = 0.08f, .repeatPitch = 1.15f, .jitter = 0.4f, .spread = 0.3f},
    }},
    // 27: egg starts hatching: small cracks in the shell.
    {"egg cracks", 0.75f, 1027, {
        {.wave = W::Noise, .length = 0.02f, .attack = 0.0005f, .decay = 0.005f, .filter = F::Band, .cutoff = 2500, .q = 3, .repeats = 4, .spacing = 0.07f, .repeatGain = 0.9f, .jitter = 0.5f, .spread = 0.2f},
        {.wave = W::Fm, .length = 0.03f, .freq = 1100, .attack = 0.0005f, .decay = 0.008f, .gain = 0.5f, .modRatio = 1.5f, .modIndex = 1, .repeats = 4, .spacing = 0.07f, .jitter = 0.5f},
    }},
    // 28: rolling object pushed sideways: it rolls with a rumble.
    {"roll", 0.65f, 1028, {
        {.wave = W::Noise, .length = 0.35f, .attack = 0.03f, .decay = 0.25f, .filter = F::Low, .cutoff = 400, .q = 1.2f, .tremRate = 14, .tremDepth = 0.6f},
        {.wave = W::Sine, .length = 0.35f, .freq = 80, .attack = 0.02f, .decay = 0.2f, .gain = 0.5f, .tremRate = 14, .tremDepth = 0.5f},
        {.wave = W::Crackle, .length = 0.3f, .freq = 200, .attack = 0.02f, .decay = 0.2f, .gain = 0.3f, .filter = F::Low, .cutoff = 900},
    }},
    // 29: balloon pushed: a rubbery squeak.
    {"rubber", 0.50f, 1029, {
        {.wave = W::Sine, .length = 0.14f, .freq = 700, .freqEnd = 950, .attack = 0.01f, .decay = 0.1f, .vibRate = 18, .vibDepth = 0.8f},
        {.wave = W::Triangle, .length = 0.14f, .freq = 1400, .freqEnd = 1900, .attack = 0.01f, .decay = 0.1f, .gain = 0.25f, .vibRate = 18, .vibDepth = 0.8f},
    }},
    // 30: egg lands: a soft wooden tok.
    {"egg lands", 0.60f, 1030, {
        {.wave = W::Sine, .length = 0.07f, .freq = 420, .freqEnd = 300, .attack = 0.001f, .decay = 0.02f},
        {.wave = W::Noise, .length = 0.03f, .attack = 0.0005f, .decay = 0.008f, .gain = 0.4f, .filter = F::Band, .cutoff = 1200, .q = 2},
        {.wave = W::Fm, .length = 0.05f, .freq = 800, .attack = 0.001f, .decay = 0.015f, .gain = 0.3f, .modRatio = 2, .modIndex = 0.8f},
    }},
    // 31: key lands or changes colour: a metallic jingle.
    {"key", 0.65f, 1031, {
        {.wave = W::Fm, .length = 0.3f, .freq = 2400, .attack = 0.001f, .decay = 0.09f, .modRatio = 3.01f, .modIndex = 2.5f, .repeats = 3, .spacing = 0.05f, .repeatPitch = 1.06f, .repeatGain = 0.75f, .jitter = 0.3f, .spread = 0.3f},
        {.wave = W::Fm, .start = 0.01f, .length = 0.2f, .freq = 1700, .attack = 0.001f, .decay = 0.06f, .gain = 0.5f, .modRatio = 2.41f, .modIndex = 2},
        {.wave = W::Noise, .length = 0.02f, .attack = 0.0005f, .decay = 0.005f, .gain = 0.4f, .filter = F::High, .cutoff = 5000},
    }},
    // 32: gem taken: a bright rising chime, root, third and fifth.
    {"gem", 0.65f, 1032, {
        {.wave = W::Fm, .length = 0.4f, .freq = 1319, .attack = 0.001f, .decay = 0.15f, .pan = -0.2f, .modRatio = 3.5f, .modIndex = 1.2f, .repeats = 2, .spacing = 0.12f, .repeatPitch = 1.498f, .spread = 0.2f},
        {.wave = W::Fm, .start = 0.06f, .length = 0.4f, .freq = 1661, .attack = 0.001f, .decay = 0.15f, .gain = 0.9f, .modRatio = 3.5f, .modIndex = 1.2f},
        {.wave = W::Sine, .length = 0.5f, .freq = 659, .attack = 0.002f, .decay = 0.2f, .gain = 0.3f},
    }},
    // 33: freeze ends or freeze taken: an icy falling shimmer.
    {"ice shimmer", 0.55f, 1033, {
        {.wave = W::Fm, .length = 0.5f, .freq = 3000, .freqEnd = 2000, .attack = 0.02f, .decay = 0.2f, .modRatio = 4.2f, .modIndex = 1, .tremRate = 16, .tremDepth = 0.5f, .repeats = 4, .spacing = 0.07f, .repeatPitch = 0.89f, .repeatGain = 0.9f, .spread = 0.4f},
        {.wave = W::Noise, .length = 0.5f, .attack = 0.05f, .decay = 0.2f, .gain = 0.25f, .filter = F::High, .cutoff = 6000},
    }},
    // 34: emerald lands: a glassy clink.
    {"emerald", 0.60f, 1034, {
        {.wave = W::Fm, .length = 0.25f, .freq = 2093, .attack = 0.001f, .decay = 0.07f, .modRatio = 2, .modIndex = 1.8f},
        {.wave = W::Sine, .length = 0.1f, .freq = 4186, .attack = 0.001f, .decay = 0.03f, .gain = 0.3f},
        {.wave = W::Noise, .length = 0.015f, .attack = 0.0005f, .decay = 0.004f, .gain = 0.4f, .filter = F::High, .cutoff = 4000},
    }},
    // 35: quartz lands: a higher, inharmonic crystal clink.
    {"quartz", 0.60f, 1035, {
        {.wave = W::Fm, .length = 0.3f, .freq = 2637, .attack = 0.001f, .decay = 0.09f, .modRatio = 2.76f, .modIndex = 2.2f},
        {.wave = W::Fm, .start = 0.005f, .length = 0.2f, .freq = 3951, .attack = 0.001f, .decay = 0.05f, .gain = 0.4f, .modRatio = 1.5f, .modIndex = 1},
        {.wave = W::Noise, .length = 0.015f, .attack = 0.0005f, .decay = 0.004f, .gain = 0.4f, .filter = F::High, .cutoff = 4000},
    }},
    // 36: amethyst lands: a deeper gem clink.
    {"amethyst", 0.60f, 1036, {
        {.wave = W::Fm, .length = 0.3f, .freq = 1568, .attack = 0.001f, .decay = 0.09f, .modRatio = 2, .modIndex = 2},
        {.wave = W::Sine, .length = 0.15f, .freq = 784, .attack = 0.001f, .decay = 0.05f, .gain = 0.4f},
        {.wave = W::Noise, .length = 0.015f, .attack = 0.0005f, .decay = 0.004f, .gain = 0.4f, .filter = F::High, .cutoff = 3500},
    }},
    // 37: shop, not enough gems: a falling "uh-uh".
    {"cannot pay", 0.60f, 1037, {
        {.wave = W::Square, .length = 0.14f, .freq = 392, .attack = 0.005f, .decay = 0.15f, .gain = 0.7f, .filter = F::Low, .cutoff = 1500, .repeats = 2, .spacing = 0.15f, .repeatPitch = 0.75f},
        {.wave = W::Saw, .length = 0.14f, .freq = 196, .attack = 0.005f, .decay = 0.15f, .gain = 0.35f, .filter = F::Low, .cutoff = 1000, .repeats = 2, .spacing = 0.15f, .repeatPitch = 0.75f},
    }},
    // 38: player leaves through an exit: a happy arpeggio.
    {"exit", 0.60f, 1038, {
        {.wave = W::Triangle, .length = 0.2f, .freq = 523, .decay = 0.1f},
        {.wave = W::Triangle, .start = 0.08f, .length = 0.2f, .freq = 659, .decay = 0.1f},
        {.wave = W::Triangle, .start = 0.16f, .length = 0.2f, .freq = 784, .decay = 0.1f},
        {.wave = W::Triangle, .start = 0.24f, .length = 0.6f, .freq = 1047, .decay = 0.25f},
        {.wave = W::Fm, .start = 0.24f, .length = 0.6f, .freq = 2093, .attack = 0.01f, .decay = 0.25f, .gain = 0.3f, .modRatio = 3.5f, .modIndex = 1, .tremRate = 12, .tremDepth = 0.4f},
    }},
    // 39: exits open: a rising run of chimes and a chord.
    {"exits open", 0.60f, 1039, {
        {.wave = W::Fm, .length = 0.35f, .freq = 659, .decay = 0.12f, .gain = 0.7f, .modRatio = 3.5f, .modIndex = 1.4f, .repeats = 6, .spacing = 0.05f, .repeatPitch = 1.122f, .repeatGain = 0.95f, .spread = 0.3f},
        {.wave = W::Fm, .start = 0.3f, .length = 0.7f, .freq = 1319, .attack = 0.005f, .decay = 0.3f, .modRatio = 3.5f, .modIndex = 1.2f},
        {.wave = W::Fm, .start = 0.3f, .length = 0.7f, .freq = 1976, .attack = 0.005f, .decay = 0.3f, .gain = 0.7f, .modRatio = 3.5f, .modIndex = 1},
        {.wave = W::Sine, .start = 0.3f, .length = 0.7f, .freq = 659, .attack = 0.005f, .decay = 0.3f, .gain = 0.4f},
    }},
    // 40: 3 x 3 blast: a big explosion.
    {"big blast", 0.92f, 1040, {
        {.wave = W::Noise, .length = 1.2f, .attack = 0.003f, .decay = 0.35f, .filter = F::Low, .cutoff = 2000, .cutoffEnd = 200, .q = 0.8f},
        {.wave = W::Sine, .length = 0.6f, .freq = 60, .freqEnd = 30, .attack = 0.002f, .decay = 0.2f, .gain = 0.9f},
        {.wave = W::Crackle, .length = 1.0f, .freq = 800, .decay = 0.3f, .gain = 0.5f, .filter = F::Low, .cutoff = 3000, .cutoffEnd = 600},
        {.wave = W::Noise, .start = 0.05f, .length = 1.1f, .attack = 0.05f, .decay = 0.4f, .gain = 0.5f, .filter = F::Band, .cutoff = 300, .q = 1, .tremRate = 7, .tremDepth = 0.3f},
    }},
    // 41: small plus-shaped blast.
    {"small blast", 0.85f, 1041, {
        {.wave = W::Noise, .length = 0.6f, .attack = 0.002f, .decay = 0.15f, .filter = F::Low, .cutoff = 3000, .cutoffEnd = 400},
        {.wave = W::Sine, .length = 0.3f, .freq = 90, .freqEnd = 45, .decay = 0.1f, .gain = 0.7f},
        {.wave = W::Crackle, .length = 0.45f, .freq = 700, .decay = 0.12f, .gain = 0.4f, .filter = F::Low, .cutoff = 4000},
    }},
    // 42: (sound test only) distant boom.
    {"distant boom", 0.50f, 1042, {
        {.wave = W::Noise, .length = 1.0f, .attack = 0.02f, .decay = 0.35f, .filter = F::Low, .cutoff = 300, .cutoffEnd = 120},
        {.wave = W::Sine, .length = 0.8f, .freq = 50, .freqEnd = 35, .attack = 0.01f, .decay = 0.3f, .gain = 0.8f},
    }},
    // 43: chain link dissolves, wall blasted by a pulse: crumbling.
    {"crumble", 0.75f, 1043, {
        {.wave = W::Crackle, .length = 0.5f, .freq = 500, .decay = 0.2f, .gain = 0.9f, .filter = F::Band, .cutoff = 1800, .cutoffEnd = 700, .q = 1},
        {.wave = W::Noise, .length = 0.45f, .attack = 0.01f, .decay = 0.15f, .gain = 0.6f, .filter = F::Band, .cutoff = 900, .cutoffEnd = 400},
        {.wave = W::Sine, .length = 0.15f, .freq = 120, .freqEnd = 70, .decay = 0.05f, .gain = 0.4f},
    }},
    // 44: sticky crate dragged: a squelchy scrape.
    {"sticky drag", 0.60f, 1044, {
        {.wave = W::Noise, .length = 0.3f, .attack = 0.03f, .filter = F::Band, .cutoff = 600, .cutoffEnd = 1500, .q = 4, .tremRate = 10, .tremDepth = 0.5f},
        {.wave = W::Sine, .length = 0.3f, .freq = 200, .freqEnd = 150, .attack = 0.03f, .gain = 0.3f, .vibRate = 9, .vibDepth = 1.5f},
    }},
    // 45: flow stone spreads: gloopy bubbles.
    {"flow", 0.55f, 1045, {
        {.wave = W::Sine, .length = 0.07f, .freq = 180, .freqEnd = 420, .decay = 0.03f, .repeats = 4, .spacing = 0.09f, .repeatPitch = 1.1f, .repeatGain = 0.85f, .jitter = 0.6f, .spread = 0.3f},
        {.wave = W::Noise, .length = 0.35f, .attack = 0.05f, .decay = 0.15f, .gain = 0.3f, .filter = F::Low, .cutoff = 400},
    }},
    // 46: shop, item already held: two level blips.
    {"already held", 0.50f, 1046, {
        {.wave = W::Square, .length = 0.05f, .freq = 660, .decay = 0.02f, .filter = F::Low, .cutoff = 3000, .repeats = 2, .spacing = 0.09f},
    }},
    // 47: (sound test only) whistle.
    {"whistle", 0.50f, 1047, {
        {.wave = W::Sine, .length = 0.4f, .freq = 1200, .freqEnd = 1800, .attack = 0.05f, .decay = 0.25f, .vibRate = 6, .vibDepth = 0.4f},
        {.wave = W::Noise, .length = 0.4f, .attack = 0.05f, .decay = 0.25f, .gain = 0.2f, .filter = F::Band, .cutoff = 1500, .cutoffEnd = 2200, .q = 8},
    }},
    // 48: soft wall broken, something crushed, a creature digs: a crunch.
    {"crunch", 0.80f, 1048, {
        {.wave = W::Noise, .length = 0.25f, .attack = 0.001f, .decay = 0.07f, .filter = F::Band, .cutoff = 1000, .cutoffEnd = 400, .q = 0.8f},
        {.wave = W::Crackle, .length = 0.25f, .freq = 1200, .decay = 0.08f, .gain = 0.7f, .filter = F::Band, .cutoff = 2000},
        {.wave = W::Sine, .length = 0.12f, .freq = 130, .freqEnd = 60, .decay = 0.04f, .gain = 0.5f},
    }},
    // 49: (sound test only) thunk.
    {"thunk", 0.70f, 1049, {
        {.wave = W::Sine, .length = 0.12f, .freq = 160, .freqEnd = 80, .decay = 0.04f},
        {.wave = W::Noise, .length = 0.06f, .decay = 0.02f, .gain = 0.6f, .filter = F::Low, .cutoff = 700},
    }},
    // 50: shop sold out, collector creature eats: a double chomp.
    {"chomp", 0.85f, 1050, {
        {.wave = W::Noise, .length = 0.06f, .attack = 0.001f, .decay = 0.02f, .filter = F::Low, .cutoff = 1200, .q = 2, .repeats = 2, .spacing = 0.11f},
        {.wave = W::Sine, .length = 0.06f, .freq = 220, .freqEnd = 120, .decay = 0.02f, .gain = 0.7f, .repeats = 2, .spacing = 0.11f},
    }},
    // 51: level starts: a short rising jingle.
    {"start", 0.60f, 1051, {
        {.wave = W::Square, .length = 0.1f, .freq = 392, .decay = 0.06f, .gain = 0.6f, .filter = F::Low, .cutoff = 3500, .duty = 0.25f},
        {.wave = W::Square, .start = 0.1f, .length = 0.1f, .freq = 523, .decay = 0.06f, .gain = 0.6f, .filter = F::Low, .cutoff = 3500, .duty = 0.25f},
        {.wave = W::Square, .start = 0.2f, .length = 0.45f, .freq = 784, .decay = 0.2f, .gain = 0.6f, .filter = F::Low, .cutoff = 3500, .duty = 0.25f},
        {.wave = W::Triangle, .start = 0.2f, .length = 0.45f, .freq = 392, .decay = 0.2f, .gain = 0.5f},
    }},
    // 52: items stripped, quit, code word accepted: a falling swoosh.
    {"swoosh down", 0.60f, 1052, {
        {.wave = W::Fm, .length = 0.45f, .freq = 1760, .freqEnd = 440, .attack = 0.005f, .decay = 0.2f, .modRatio = 2, .modIndex = 1.5f},
        {.wave = W::Noise, .length = 0.4f, .attack = 0.02f, .decay = 0.15f, .gain = 0.4f, .filter = F::Band, .cutoff = 4000, .cutoffEnd = 800, .q = 2},
    }},
    // 53: checkpoint taken: a ding-dong bell.
    {"checkpoint", 0.60f, 1053, {
        {.wave = W::Fm, .length = 0.6f, .freq = 988, .attack = 0.001f, .decay = 0.2f, .modRatio = 3.5f, .modIndex = 1.8f},
        {.wave = W::Fm, .start = 0.18f, .length = 0.7f, .freq = 784, .attack = 0.001f, .decay = 0.25f, .modRatio = 3.5f, .modIndex = 1.8f},
        {.wave = W::Sine, .length = 0.8f, .freq = 494, .attack = 0.002f, .decay = 0.3f, .gain = 0.3f},
    }},
    // 54: item taken: a quick rising pick-up.
    {"pick up", 0.55f, 1054, {
        {.wave = W::Square, .length = 0.09f, .freq = 600, .freqEnd = 1400, .decay = 0.05f, .filter = F::Low, .cutoff = 5000, .duty = 0.25f},
        {.wave = W::Sine, .start = 0.03f, .length = 0.08f, .freq = 1200, .freqEnd = 2400, .decay = 0.04f, .gain = 0.5f},
    }},
    // 55: teleport: a warbling sweep upwards.
    {"teleport", 0.60f, 1055, {
        {.wave = W::Fm, .length = 0.5f, .freq = 300, .freqEnd = 2400, .attack = 0.03f, .decay = 0.25f, .modRatio = 1.5f, .modIndex = 3, .vibRate = 16, .vibDepth = 1.5f},
        {.wave = W::Noise, .length = 0.45f, .attack = 0.05f, .decay = 0.2f, .gain = 0.4f, .filter = F::Band, .cutoff = 500, .cutoffEnd = 5000, .q = 2},
        {.wave = W::Sine, .length = 0.5f, .freq = 150, .freqEnd = 1200, .attack = 0.03f, .decay = 0.25f, .gain = 0.3f, .tremRate = 24, .tremDepth = 0.6f},
    }},
    // 56: shop purchase: ka-ching.
    {"purchase", 0.60f, 1056, {
        {.wave = W::Noise, .length = 0.04f, .attack = 0.0005f, .decay = 0.01f, .gain = 0.6f, .filter = F::High, .cutoff = 3000},
        {.wave = W::Fm, .start = 0.06f, .length = 0.5f, .freq = 2637, .attack = 0.001f, .decay = 0.18f, .modRatio = 2.4f, .modIndex = 3},
        {.wave = W::Fm, .start = 0.06f, .length = 0.4f, .freq = 3520, .attack = 0.001f, .decay = 0.12f, .gain = 0.5f, .modRatio = 3, .modIndex = 2},
        {.wave = W::Sine, .start = 0.06f, .length = 0.4f, .freq = 1319, .attack = 0.001f, .decay = 0.15f, .gain = 0.3f},
    }},
    // 57: countdown, electric button on, map selection moved: a short tick.
    {"tick", 0.50f, 1057, {
        {.wave = W::Sine, .length = 0.03f, .freq = 1500, .attack = 0.0005f, .decay = 0.008f},
        {.wave = W::Noise, .length = 0.01f, .attack = 0.0005f, .decay = 0.003f, .gain = 0.4f, .filter = F::High, .cutoff = 3000},
    }},
    // 58: time warning: a two-tone alarm.
    {"alarm", 0.50f, 1058, {
        {.wave = W::Square, .length = 0.12f, .freq = 880, .attack = 0.004f, .gain = 0.7f, .filter = F::Low, .cutoff = 3000, .repeats = 2, .spacing = 0.15f, .repeatPitch = 0.8f},
        {.wave = W::Saw, .length = 0.12f, .freq = 440, .attack = 0.004f, .gain = 0.3f, .filter = F::Low, .cutoff = 2000, .repeats = 2, .spacing = 0.15f, .repeatPitch = 0.8f},
    }},
    // 59: carried bomb dropped: a thunk and a hissing fuse.
    {"bomb drop", 0.70f, 1059, {
        {.wave = W::Sine, .length = 0.12f, .freq = 150, .freqEnd = 80, .decay = 0.04f},
        {.wave = W::Noise, .length = 0.07f, .decay = 0.02f, .gain = 0.6f, .filter = F::Low, .cutoff = 800},
        {.wave = W::Noise, .start = 0.05f, .length = 0.35f, .attack = 0.02f, .decay = 0.15f, .gain = 0.3f, .filter = F::High, .cutoff = 5000, .tremRate = 40, .tremDepth = 0.5f},
        {.wave = W::Crackle, .start = 0.05f, .length = 0.35f, .freq = 400, .decay = 0.15f, .gain = 0.25f, .filter = F::High, .cutoff = 3000},
    }},
    // 60: trap closes: a metallic snap.
    {"trap", 0.75f, 1060, {
        {.wave = W::Fm, .length = 0.25f, .freq = 600, .attack = 0.001f, .decay = 0.06f, .modRatio = 1.41f, .modIndex = 4},
        {.wave = W::Noise, .length = 0.05f, .attack = 0.0005f, .decay = 0.01f, .gain = 0.7f, .filter = F::Band, .cutoff = 2500, .q = 1},
        {.wave = W::Sine, .length = 0.1f, .freq = 120, .decay = 0.03f, .gain = 0.5f},
    }},
    // 61: dog eats dog food: munch, munch, munch.
    {"munch", 0.65f, 1061, {
        {.wave = W::Noise, .length = 0.07f, .attack = 0.002f, .decay = 0.025f, .filter = F::Low, .cutoff = 1500, .q = 1.5f, .repeats = 3, .spacing = 0.12f, .repeatGain = 0.9f, .jitter = 0.3f},
        {.wave = W::Crackle, .length = 0.06f, .freq = 800, .decay = 0.02f, .gain = 0.5f, .filter = F::Band, .cutoff = 2000, .repeats = 3, .spacing = 0.12f, .jitter = 0.3f},
        {.wave = W::Sine, .length = 0.05f, .freq = 200, .freqEnd = 130, .decay = 0.02f, .gain = 0.4f, .repeats = 3, .spacing = 0.12f, .jitter = 0.3f},
    }},
};
