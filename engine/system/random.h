#pragma once
// Uniform random numbers for the game's draws (crew perks, A/B groups, boards, effects). An engine
// service (see service_slot.h) whose default is seeded from the operating system; tests install
// a SeededRandom with a fixed seed, or a source of their own that answers chosen values.
// Not for secrets: those come from secure_random.h.

#include <cstdint>
#include <memory>
#include <mutex>
#include <random>

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;

    // An integer drawn uniformly from [minInclusive, maxExclusive); minInclusive when the range
    // is empty.
    virtual int NextInt(int minInclusive, int maxExclusive) = 0;
    // A float drawn uniformly from [0, 1).
    virtual float NextFloat() = 0;

    // A float drawn uniformly between the two bounds, min included.
    float NextFloatBetween(float min, float max) { return min + (max - min) * NextFloat(); }
};

// A Mersenne Twister: the same seed gives the same sequence on every run. Safe to use from any
// thread.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);

    int NextInt(int minInclusive, int maxExclusive) override;
    float NextFloat() override;

private:
    std::mutex mutex_;
    std::mt19937_64 engine_;
};

// The process-wide source; a SeededRandom with a seed from the operating system until one is set.
RandomSource& Random();
// Replaces the process-wide source. Null restores a freshly seeded default.
void SetRandom(std::shared_ptr<RandomSource> source);

}  // namespace engine
