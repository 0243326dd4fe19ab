#pragma once
#include "Synth.h"

#include <cstdint>

// One voice of an effect: an oscillator with pitch glide, vibrato and
// tremolo, a swept filter and an envelope, optionally struck several times.
// A layer of length 0 is unused.
struct Layer {
    Wave wave = Wave::Sine;
    float start = 0, length = 0;        // seconds
    float freq = 440, freqEnd = 0;      // Hz, exponential glide; crackle: clicks per second
    float attack = 0.002f, decay = 0;   // seconds; decay 0 holds the level
    float gain = 1, pan = 0;            // pan -1 left .. 1 right
    FilterMode filter = FilterMode::None;
    float cutoff = 2000, cutoffEnd = 0, q = 0.707f;
    float modRatio = 0, modIndex = 0;   // FM modulator
    float duty = 0.5f;                  // square waves
    float vibRate = 0, vibDepth = 0;    // vibrato depth in semitones
    float tremRate = 0, tremDepth = 0;  // tremolo depth 0..1
    uint8_t repeats = 1;                // strikes of this layer
    float spacing = 0;                  // seconds between strikes
    float repeatPitch = 1, repeatGain = 1;  // factor per strike
    float jitter = 0;                   // random spread of strike time and pitch, 0..1
    float spread = 0;                   // strikes alternate pan by this much
};

constexpr int kMaxLayers = 5;

// Recipe of one sound effect: its layers, its peak level and its noise seed.
struct SoundRecipe {
    const char* name;
    float level;  // peak level, fraction of full scale
    uint32_t seed;
    Layer layers[kMaxLayers];
};

constexpr int kSoundCount = 62;

// The recipes of sounds 0 to 61, in sound-number order.
extern const SoundRecipe kSoundRecipes[kSoundCount];

// Renders a recipe into a normalised stereo buffer at kSampleRate.
StereoBuffer RenderSound(const SoundRecipe& recipe);
