#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Building blocks of the effect synthesiser: everything works on doubles at
// the output rate and is fully deterministic (own noise source, no libc rand).

constexpr int kSampleRate = 22050;

// Waveforms an oscillator can produce.
enum class Wave : uint8_t { Sine, Triangle, Square, Saw, Noise, Fm, Crackle };

// Filter responses of the state-variable filter.
enum class FilterMode : uint8_t { None, Low, High, Band };

// Small xorshift generator; the same seed gives the same stream everywhere.
class Rng {
public:
    explicit Rng(uint32_t seed);
    // Next raw 32-bit value.
    uint32_t next();
    // Uniform value in [-1, 1).
    double bipolar();
    // Uniform value in [0, 1).
    double unit();
    // Uniform integer in [0, n); 0 when n is 0.
    uint32_t below(uint32_t n);
private:
    uint32_t state;
};

// Phase-accumulating oscillator for every waveform; noise and crackle draw
// from their own generator so layers stay independent.
class Oscillator {
public:
    Oscillator(Wave wave, uint32_t seed, double modRatio, double modIndex, double duty);
    // Next sample at frequency f (Hz); crackle reads f as clicks per second.
    double step(double f);
private:
    Wave wave;
    Rng rng;
    double phase = 0, modPhase = 0;
    double modRatio, modIndex, duty;
    double held = 0;
};

// Trapezoidal state-variable filter; cutoff may change every sample.
class Filter {
public:
    Filter(FilterMode mode, double q);
    // Filters one sample with the given cutoff in Hz.
    double step(double x, double cutoff);
private:
    FilterMode mode;
    double k;
    double ic1 = 0, ic2 = 0;
};

// Gain at time t of a note of length len: linear attack, then exponential
// decay with time constant decay (0 holds), and a short fade at the end.
double EnvelopeAt(double t, double len, double attack, double decay);

// Exponential glide from a to b at progress p in [0, 1]; b <= 0 means no glide.
double Glide(double a, double b, double p);

// Stereo mix buffer the layers add into.
struct StereoBuffer {
    std::vector<double> left, right;
    // Grows the buffer to hold at least n frames.
    void reserve(size_t n);
    // Adds v at frame i with an equal-power pan in [-1, 1].
    void add(size_t i, double v, double pan);
};

// Removes DC, scales so the larger channel peak equals level (0..1) and
// fades the last few milliseconds to silence.
void Normalise(StereoBuffer& buf, double level);

// Interleaved 16-bit samples, rounded and clamped.
std::vector<int16_t> ToPcm16(const StereoBuffer& buf);
