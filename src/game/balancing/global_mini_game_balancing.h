#pragma once
// The symbol-match mini-game's round length and scoring.

#include <cstdint>

#include "engine/assets/asset_reader.h"
#include "engine/system/date_time.h"
#include "foundation/zv_time_span.h"
#include "script/condition_list.h"

struct GlobalMiniGameBalancing {
    mutable ConditionList unlockCondition;  // decodes its conditions on first evaluation
    ZVTimeSpan symbolMatchDuration;         // one round
    float streakDuration = 0;               // seconds
    std::int32_t scorePerMatch = 0;
    std::int32_t scoreForStreak = 0;
    std::int32_t scoreForTime = 0;
    std::int32_t scoreForMicrochip = 0;
    float microchipVideoRewardFactor = 0;
    float minimumMatchTime = 0;             // seconds

    bool IsUnlocked() const { return unlockCondition.Evaluate(); }
    engine::TimeSpan SymbolMatchDuration() const { return symbolMatchDuration.Timespan(); }
    float StreakDuration() const { return streakDuration; }
    std::int32_t ScorePerMatch() const { return scorePerMatch; }
    std::int32_t ScoreForStreak() const { return scoreForStreak; }
    std::int32_t ScoreForTime() const { return scoreForTime; }
    std::int32_t ScoreForMicrochip() const { return scoreForMicrochip; }
    float MicrochipVideoRewardFactor() const { return microchipVideoRewardFactor; }
    float MinimumMatchTime() const { return minimumMatchTime; }

    // The matches that fit into one round at the fastest allowed pace; 0 when no minimum match
    // time is set (a round would otherwise hold endlessly many).
    std::int32_t maxMatchesPerGame() const;
    // The best score of a round and its best bonus. A tiny minimum match time allows more matches
    // than these can count in an int; they then hold at the int's limit.
    std::int32_t MaxScore() const;
    std::int32_t MaxBonusScore() const;

    void Read(engine::AssetReader& reader);
};
