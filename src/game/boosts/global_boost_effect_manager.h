#pragma once
// A cache of the timed boosts of one effect (credits, ship speed, VIP ship): the summed factor of
// the active boosts and the shortest remaining time per group. Each read first recomputes the
// cache when it is stale; the boost manager marks it stale every frame, so it is recomputed at
// most once per frame, on the first read.

#include "engine/core/event.h"
#include "engine/system/date_time.h"
#include "game/boosts/global_boost_types_extension.h"

class GlobalBoostEffectManager {
public:
    explicit GlobalBoostEffectManager(GlobalBoostEffect effect) : effect(effect) {}
    GlobalBoostEffectManager(const GlobalBoostEffectManager&) = delete;
    GlobalBoostEffectManager& operator=(const GlobalBoostEffectManager&) = delete;

    GlobalBoostEffect Effect() const { return effect; }

    // The sum of the factors of the active boosts of this effect; 0 when none is active.
    float BoostFactor();
    // The same sum over the active item boosts only.
    float ItemBoostFactor();
    // The shortest remaining time among the active boosts of each group; zero when none.
    engine::TimeSpan ItemBoostDuration();
    engine::TimeSpan AdBoostDuration();
    engine::TimeSpan BonusDuration();
    // The smallest of the three durations that is greater than zero; zero when none is.
    engine::TimeSpan BoostDuration();
    // No item boost has time left, but an ad boost has.
    bool OnlyAdBoostActive();

    // Read from the partition, not the cache: whether a kind of this effect and group is granted
    // by an owned premium boost (whatever `time`) or has a stored entry active at `time`.
    bool IsAdBoostActive(engine::DateTime time) const;
    bool IsItemBoostActive(engine::DateTime time) const;
    bool IsBonusBoostActive(engine::DateTime time) const;

    void SetDirty() { dirty = true; }

    // Raised by a recomputation that moved the factor by more than 0.01; the cache is still
    // stale while it runs, so a handler that reads it recomputes once more and raises nothing.
    engine::Event<> BoostsUpdated;

private:
    void ensureCache();
    template <class InGroup>
    bool IsGroupActive(engine::DateTime time, InGroup inGroup) const;

    GlobalBoostEffect effect;
    bool dirty = true;
    float cachedFactor = 0;
    float cachedItemFactor = 0;
    engine::TimeSpan cachedItemBoostDuration;
    engine::TimeSpan cachedAdBoostDuration;
    engine::TimeSpan cachedBonusBoostDuration;
};
