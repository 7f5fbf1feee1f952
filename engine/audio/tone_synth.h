#pragma once
// Small generated sounds, so that the UI can be heard before there are any sound files: a sine
// tone that may glide in pitch, with a short attack and an exponential fade.

#include <cstdint>
#include <vector>

namespace engine {

struct ToneShape {
    float startHz = 880;
    float endHz = 880;     // the pitch glides linearly from start to end
    float seconds = 0.1f;
    float amplitude = 0.5f;  // peak, 0..1 of full scale
    float attackSeconds = 0.003f;
    float decayPerSecond = 30;  // the envelope falls by e every 1/decayPerSecond seconds
};

inline constexpr int SynthSampleRate = 44100;

// Mono 16-bit samples at SynthSampleRate.
std::vector<std::int16_t> SynthesizeTone(const ToneShape& shape);

// The default sound of a button press: a short bright tick.
ToneShape ClickTone();
// A softer, longer rising tone for screens opening and rewards.
ToneShape ChimeTone();

}  // namespace engine
