/*
 * Draws uniform numbers from one mutex-guarded Mersenne Twister, and keeps the process-wide source
 * in a slot. Integer and float draws advance the same engine, so a fixed seed repeats its values
 * only if the calls come in the same order.
 */
#include "engine/system/random.h"

#include "engine/system/service_slot.h"

namespace engine {

SeededRandom::SeededRandom(std::uint64_t seed) : engine_(seed) {}

int SeededRandom::NextInt(int minInclusive, int maxExclusive) {
    // An empty range leaves the engine untouched. The test also keeps maxExclusive - 1 below from
    // overflowing, since INT_MIN never gets past it.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> draw(minInclusive, maxExclusive - 1);
    std::lock_guard lock(mutex_);
    return draw(engine_);
}

float SeededRandom::NextFloat() {
    // 24 random bits fill a float's mantissa exactly, so every value is below 1 and equally likely.
    std::lock_guard lock(mutex_);
    // Keeps the top 24 of 64 bits; the largest draw is 16777215 / 16777216, just under 1.
    const auto bits = static_cast<std::uint32_t>(engine_() >> 40);
    return static_cast<float>(bits) * (1.0f / 16'777'216.0f);
}

namespace {
ServiceSlot<RandomSource>& RandomSlot() {
    static ServiceSlot<RandomSource> slot([] {
        std::random_device device;
        const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) | device();
        return std::make_shared<SeededRandom>(seed);
    });
    return slot;
}
}  // namespace

RandomSource& Random() { return RandomSlot().Get(); }
void SetRandom(std::shared_ptr<RandomSource> source) { RandomSlot().Set(std::move(source)); }

}  // namespace engine
