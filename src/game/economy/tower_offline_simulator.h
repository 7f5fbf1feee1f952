#pragma once
// What a tower earned while the player was away. Every bought ship of every claimed floor is
// replayed over a factor timeline (offline phases, timed credits boosts, the VIP ship): a crewed
// ship keeps completing cycles, an uncrewed one only finishes the cycle it was in. The credits of
// each segment are summed over the ships and weighted by the segment's factor.
//
//   TowerOfflineSimulator simulator(balancing);
//   simulator.SetTimeSetting(timeline);
//   simulator.Simulate(now, tower.SuspendState());
//   pay(simulator.OfflineCredits()); view.SetProgress(simulator.State());
//
// Each segment may consume up to its end offset of the time still to simulate, not only its own
// length, so segments ending at 1 h, 3 h and 8 h simulate 1 h, 3 h and 6 h of a 10-hour absence.
// The backend recomputes the same credits this way; keep it so.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/system/date_time.h"
#include "foundation/logger.h"
#include "statedb/partitions/towers_suspend_state.h"

struct TowerBalancing;
class TimeList;

class TowerOfflineSimulator {
public:
    struct SettingEntry {
        engine::TimeSpan timespan;  // where this segment ends, counted from the leave time
        double factor = 0;
    };

    struct ShipProductionData {
        float progress = 0;  // the fraction of the current cycle already done
        double creditsPerRound = 0;
        double duration = 0;  // seconds per cycle
        bool autoUnload = false;  // crewed: starts the next cycle by itself
    };

    struct ShipProductionResult {
        float progress = 0;
        std::int32_t completions = 0;
        double creditsEarned = 0;
    };

    explicit TowerOfflineSimulator(const TowerBalancing& balancing) : towerBalancing(balancing) {}

    // Replaces the settings by the list's segments, each with its end offset.
    void SetTimeSetting(const TimeList& list);
    const std::vector<SettingEntry>& Settings() const { return settings; }

    // Simulates from the suspend state's leave time up to `now` over the LIVE Towers partition;
    // starts from zero each time. Registers empty floor records in `suspendState` where it has
    // none. Writes nothing to the database.
    void Simulate(engine::DateTime now, TowersTowerSuspendState& suspendState);

    double OfflineCredits() const { return offlineCredits; }
    engine::TimeSpan OfflineTime() const { return offlineTime; }
    // A new suspend state with one floor record per simulated floor carrying its ships' progress;
    // its other fields keep their defaults.
    TowersTowerSuspendState State() const;
    const std::map<std::int32_t, std::vector<float>>& Progress() const { return progress; }
    // The report of the last simulation; written only while the report's debug line is logged.
    const std::string& LogText() const { return logText; }

    // One ship over `seconds`. A ship whose cycle has no length completes nothing and keeps its
    // progress; a progress outside 0 ... 1 (or no number) counts as the nearest of 0 and 1.
    static ShipProductionResult CycleProgress(const ShipProductionData& ship, double seconds);

private:
    using FloorProgress = std::map<std::int32_t, std::vector<float>>;

    // A bought ship of a claimed floor, with the numbers that stay the same over every segment.
    struct SimulatedShip {
        std::int32_t index = 0;
        ShipProductionData data;
    };
    struct SimulatedFloor {
        std::int32_t floorId = 0;
        std::vector<SimulatedShip> ships;
        std::vector<float> progress;  // as the previous segment left it; at first as stored
        std::vector<float> next;
    };

    // The claimed floors in ascending id with their bought ships, read once from the LIVE
    // partition; each takes its starting progress out of `start`.
    std::vector<SimulatedFloor> ReadClaimedFloors(FloorProgress& start) const;
    // Simulates min(seconds, cap) over the floors, adds the weighted credits and answers the time
    // left to simulate. Writes the segment's report when `reporting`.
    double Process(std::vector<SimulatedFloor>& floors, double seconds, engine::TimeSpan cap, double factor, bool reporting);

    static Logger log;

    std::string logText;
    const TowerBalancing& towerBalancing;
    std::vector<SettingEntry> settings;
    engine::TimeSpan offlineTime;
    FloorProgress progress;
    double offlineCredits = 0;
};
