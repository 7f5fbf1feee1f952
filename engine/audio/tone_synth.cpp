/*
 * Builds a tone sample by sample: a running phase gives the sine, and attack, decay and tail
 * factors multiply into its envelope.
 */
#include "engine/audio/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

std::vector<std::int16_t> SynthesizeTone(const ToneShape& shape) {
    // A negative length yields an empty vector; the chime's 0.35 s gives 15435 samples.
    const int count = std::max(0, static_cast<int>(std::lround(shape.seconds * SynthSampleRate)));
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    const float amplitude = std::clamp(shape.amplitude, 0.0f, 1.0f) * 32767.0f;
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SynthSampleRate;
        // A single sample would otherwise divide by zero.
        const float progress = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        const float frequency = shape.startHz + (shape.endHz - shape.startHz) * progress;
        // Summing the phase keeps the wave continuous while the pitch glides; at 2200 Hz each
        // sample adds about 0.313 radians.
        phase += 2 * std::numbers::pi * frequency / SynthSampleRate;
        // An attack of 0.001 s reaches full level after about 44 samples; zero skips the ramp and
        // the division.
        const float attack = shape.attackSeconds > 0 ? std::min(1.0f, t / shape.attackSeconds) : 1.0f;
        // The last millisecond ramps to zero so the sound never ends on a click of its own.
        const float tail = std::min(1.0f, static_cast<float>(count - 1 - i) / (SynthSampleRate / 1000.0f));
        const float envelope = attack * std::exp(-shape.decayPerSecond * t) * tail;
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(amplitude * envelope * std::sin(phase)));
    }
    return samples;
}

ToneShape ClickTone() { return {2200, 1400, 0.045f, 0.45f, 0.001f, 90}; }

ToneShape ChimeTone() { return {660, 990, 0.35f, 0.35f, 0.01f, 8}; }

}  // namespace engine
