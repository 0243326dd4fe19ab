#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// End fade of a note: a tenth of its length within these bounds, so even a
// note cut off while loud ends without a click.
constexpr double kFadeMin = 0.004, kFadeMax = 0.03;

double Wrap(double x) { return x - std::floor(x); }

}  // namespace

// Neighbouring seeds would start xorshift on similar streams, so the seed is
// mixed first (the finaliser of a well-known 32-bit hash).
Rng::Rng(uint32_t seed) {
    uint32_t h = seed + 0x9E3779B9u;
    h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
    h = (h ^ (h >> 13)) * 0xC2B2AE35u;
    h ^= h >> 16;
    state = h ? h : 0x9E3779B9u;
}

uint32_t Rng::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

double Rng::unit() { return (next() >> 8) * (1.0 / 16777216.0); }

double Rng::bipolar() { return unit() * 2.0 - 1.0; }

uint32_t Rng::below(uint32_t n) { return n ? next() % n : 0; }

Oscillator::Oscillator(Wave w, uint32_t seed, double ratio, double index, double d)
    : wave(w), rng(seed), modRatio(ratio), modIndex(index), duty(d > 0 && d < 1 ? d : 0.5) {}

double Oscillator::step(double f) {
    const double inc = f / kSampleRate;
    double out = 0;
    switch (wave) {
    case Wave::Sine: out = std::sin(2 * kPi * phase); break;
    case Wave::Triangle: out = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
    case Wave::Square: out = phase < duty ? 1.0 : -1.0; break;
    case Wave::Saw: out = 2.0 * phase - 1.0; break;
    case Wave::Noise: out = rng.bipolar(); break;
    case Wave::Fm: {
        const double mod = std::sin(2 * kPi * modPhase) * modIndex;
        out = std::sin(2 * kPi * phase + mod);
        modPhase = Wrap(modPhase + inc * modRatio);
        break;
    }
    case Wave::Crackle:
        // Sparse clicks of random height, each ringing down quickly.
        held *= 0.82;
        if (rng.unit() < inc) held = rng.bipolar();
        out = held;
        break;
    }
    phase = Wrap(phase + inc);
    return out;
}

Filter::Filter(FilterMode m, double q) : mode(m), k(1.0 / (q > 0.05 ? q : 0.05)) {}

double Filter::step(double x, double cutoff) {
    if (mode == FilterMode::None) return x;
    const double fc = std::clamp(cutoff, 20.0, kSampleRate * 0.45);
    const double g = std::tan(kPi * fc / kSampleRate);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (mode) {
    case FilterMode::Low: return v2;
    case FilterMode::Band: return v1;
    case FilterMode::High: return x - k * v1 - v2;
    default: return x;
    }
}

double EnvelopeAt(double t, double len, double attack, double decay) {
    if (t < 0 || t >= len) return 0;
    double g = 1.0;
    if (attack > 0 && t < attack) g = t / attack;
    else if (decay > 0) g = std::exp(-(t - attack) / decay);
    const double fade = std::min(std::clamp(len * 0.1, kFadeMin, kFadeMax), len * 0.5);
    if (len - t < fade) g *= (len - t) / fade;
    return g;
}

double Glide(double a, double b, double p) {
    if (b <= 0 || a <= 0) return a;
    return a * std::pow(b / a, p);
}

void StereoBuffer::reserve(size_t n) {
    if (left.size() < n) {
        left.resize(n, 0.0);
        right.resize(n, 0.0);
    }
}

void StereoBuffer::add(size_t i, double v, double pan) {
    const double p = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.25 * kPi;
    left[i] += v * std::cos(p);
    right[i] += v * std::sin(p);
}

void Normalise(StereoBuffer& buf, double level) {
    // A one-pole high-pass at about 15 Hz takes out offsets from noise and
    // asymmetric waves, so the peak measure means what it says.
    const double r = 1.0 - 2 * kPi * 15.0 / kSampleRate;
    for (auto* ch : {&buf.left, &buf.right}) {
        double px = 0, py = 0;
        for (double& s : *ch) {
            const double y = s - px + r * py;
            px = s;
            py = y;
            s = y;
        }
    }
    double peak = 0;
    for (size_t i = 0; i < buf.left.size(); ++i)
        peak = std::max({peak, std::fabs(buf.left[i]), std::fabs(buf.right[i])});
    if (peak <= 0) return;
    const double g = level / peak;
    // The filter's own decay leaves a little after the last note; fade it
    // so the sample ends at zero.
    const size_t n = buf.left.size();
    const size_t fade = std::min<size_t>(n, kSampleRate / 200);
    for (size_t i = 0; i < n; ++i) {
        const double f = i + fade >= n ? double(n - i - 1) / fade : 1.0;
        buf.left[i] *= g * f;
        buf.right[i] *= g * f;
    }
}

std::vector<int16_t> ToPcm16(const StereoBuffer& buf) {
    std::vector<int16_t> pcm;
    pcm.reserve(buf.left.size() * 2);
    for (size_t i = 0; i < buf.left.size(); ++i) {
        for (double s : {buf.left[i], buf.right[i]}) {
            const double v = std::clamp(std::round(s * 32767.0), -32767.0, 32767.0);
            pcm.push_back(static_cast<int16_t>(v));
        }
    }
    return pcm;
}
