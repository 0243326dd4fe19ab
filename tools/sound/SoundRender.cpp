/*
 * Expands a recipe into one stereo mix: every layer with a positive length yields its strikes,
 * each planned first and then rendered sample by sample into a shared buffer. Strikes add to what
 * is already there, so they may overlap freely. Normalise has to come last because it scales by
 * the peak of the finished mix.
 */
#include "SoundRecipe.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTailSeconds = 0.02;

// Start time, pitch factor and pan of one strike of a layer.
struct Strike {
    double start, pitch, gain, pan;
};

// The random spread of strike k depends only on the sound and k, so layers
// with the same jitter strike together.
Strike PlanStrike(const Layer& l, int k, uint32_t seed) {
    Strike s{l.start + k * l.spacing, std::pow(l.repeatPitch, k), std::pow(l.repeatGain, k), l.pan};
    // Strike 0 keeps its exact start and pitch. With jitter 0.5 and spacing 0.1 a later strike
    // moves by up to 0.025 s and its pitch by up to 5 percent.
    if (k > 0 && l.jitter > 0) {
        Rng rng(seed * 131u + k);
        s.start += l.jitter * l.spacing * 0.5 * rng.bipolar();
        s.pitch *= 1.0 + 0.1 * l.jitter * rng.bipolar();
    }
    if (l.repeats > 1 && l.spread != 0) s.pan += (k % 2 ? l.spread : -l.spread);
    s.start = std::max(0.0, s.start);
    return s;
}

void RenderStrike(const Layer& l, const Strike& s, uint32_t seed, StereoBuffer& out) {
    Oscillator osc(l.wave, seed, l.modRatio, l.modIndex, l.duty);
    Filter filter(l.filter, l.q);
    const size_t first = static_cast<size_t>(s.start * kSampleRate);
    const size_t count = static_cast<size_t>(l.length * kSampleRate);
    // Must come before the loop, since add indexes the buffer without growing it.
    out.reserve(first + count);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kSampleRate;
        const double p = t / l.length;
        double f = Glide(l.freq, l.freqEnd, p) * s.pitch;
        if (l.vibDepth != 0) f *= std::pow(2.0, l.vibDepth * std::sin(2 * kPi * l.vibRate * t) / 12.0);
        double v = osc.step(f);
        v = filter.step(v, Glide(l.cutoff, l.cutoffEnd, p));
        if (l.tremDepth != 0) v *= 1.0 - l.tremDepth * (0.5 + 0.5 * std::sin(2 * kPi * l.tremRate * t));
        v *= EnvelopeAt(t, l.length, l.attack, l.decay) * l.gain * s.gain;
        out.add(first + i, v, s.pan);
    }
}

}  // namespace

StereoBuffer RenderSound(const SoundRecipe& recipe) {
    StereoBuffer out;
    double end = 0;
    for (int n = 0; n < kMaxLayers; ++n) {
        const Layer& l = recipe.layers[n];
        if (l.length <= 0) continue;
        for (int k = 0; k < l.repeats; ++k) {
            const Strike s = PlanStrike(l, k, recipe.seed);
            RenderStrike(l, s, recipe.seed * 31u + n * 7u + k, out);
            end = std::max(end, s.start + l.length);
        }
    }
    // The tail adds 441 frames at 22050 Hz, so the 110-frame fade in Normalise falls after the
    // last note.
    out.reserve(static_cast<size_t>((end + kTailSeconds) * kSampleRate));
    Normalise(out, recipe.level);
    return out;
}
