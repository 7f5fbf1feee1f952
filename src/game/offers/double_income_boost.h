#pragma once
// The double-income boost a rewarded video pays for: the global `Boost_x2_Ad` entry of LIVE,
// which each watched video starts or extends by the tower's D, never beyond the cap M of
// remaining time. The offer screen reads it through here and applies its records through here,
// and acts only on what was accepted.

#include <optional>

#include "engine/system/date_time.h"
#include "statedb/partitions/towers_boosts.h"

class DoubleIncomeBoost {
public:
    // The stored entry, or null. An entry that is not active at `now` is removed first (and null
    // answered) so that a later video starts a new boost instead of extending a stale one.
    static const TowersBoostsEntry* Current(engine::DateTime now);

    // The remaining time of an entry at `now`; zero without one.
    static engine::TimeSpan Remaining(const TowersBoostsEntry* boost, engine::DateTime now);

    // The time one more video adds with `remaining` left: D, or what is left to the cap when D no
    // longer fits. Negative when the remaining time already exceeds the cap (a lowered cap), which
    // shortens the boost to it.
    static engine::TimeSpan Extension(engine::TimeSpan remaining, engine::TimeSpan perVideo, engine::TimeSpan cap);

    // How full the bar of remaining time is, 0 to 1. A cap of zero or less has nothing to divide
    // by: the bar is full while a boost runs and empty without one.
    static float Fill(engine::TimeSpan remaining, engine::TimeSpan cap, bool running);

    // Records one watched video at `now`: a new boost of `perVideo` when none is active, else the
    // extension above. Answers the time added once the database accepted every record, nullopt
    // (with a log line) when it refused one.
    static std::optional<engine::TimeSpan> AddWatchedVideo(engine::DateTime now, engine::TimeSpan perVideo,
                                                           engine::TimeSpan cap);
};
