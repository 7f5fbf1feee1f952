/*
 * Replays an absence segment by segment. SetTimeSetting turns a factor list into segments,
 * Simulate reads the claimed floors once and sends them through Process for each segment, and
 * CycleProgress advances a single ship. The time left and each ship's progress carry over between
 * segments, while cycle lengths and credits stay as read at the start. SetTimeSetting has to run
 * before Simulate: without settings nothing is earned and the progress read from the suspend state
 * comes back unchanged.
 */
#include "game/economy/tower_offline_simulator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/balancing/tower_balancing.h"
#include "game/boosts/time_list.h"
#include "game/economy/tower_ship_reader.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/number_format_util.h"

Logger TowerOfflineSimulator::log("TowerOfflineSimulator");

namespace {

// The shortest text that reads back as the same number.
template <class Number>
std::string NumberText(Number value) {
    // The shortest form of a float or double fits easily in 64 characters, so the error code is
    // not read. to_chars writes no terminator, which is why the length comes from `result.ptr`.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string TwoDecimals(double value) {
    // snprintf cuts a very long number at 63 characters instead of writing past the buffer.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

std::string ShortTime(engine::TimeSpan span) { return NumberFormatUtil::TimespanToShortFormatedString(span); }

// NaN needs its own test because clamp would return it unchanged and it would spread into the
// credits and the new progress.
float UsableProgress(float progress) {
    if (std::isnan(progress)) return 0;
    return std::clamp(progress, 0.0f, 1.0f);
}

}  // namespace

void TowerOfflineSimulator::SetTimeSetting(const TimeList& list) {
    settings.clear();
    engine::TimeSpan end{};
    for (const TimeList::TimeListEntry& entry : list.Entries()) {
        // The end is a running sum: entries lasting 1 h, 2 h and 5 h are stored as ends at 1 h, 3
        // h and 8 h.
        end = end + entry.Timespan();
        settings.push_back({end, static_cast<double>(entry.Value)});
    }
}

// First finishes the cycle under way, then flies whole cycles if the ship is crewed. With 100
// seconds per cycle, progress 0.25, 10 credits and 250 seconds, the first 75 seconds complete one
// cycle; the remaining 175 hold one more and leave progress 0.75, so 20 credits. Without crew the
// same ship stops after the first completion with 10 credits and progress 0.
TowerOfflineSimulator::ShipProductionResult TowerOfflineSimulator::CycleProgress(const ShipProductionData& ship, double seconds) {
    ShipProductionResult result;
    result.progress = UsableProgress(ship.progress);
    // A cycle of no length would complete without end; such a ship stands still.
    if (!(ship.duration > 0)) return result;
    double s = seconds;
    // Zero progress means no cycle is under way: an uncrewed ship at 0 earns nothing, and a crewed
    // one starts in the second block.
    if (s > 0 && result.progress > 0) {
        // A progress of 1 leaves a rest of 0, so that cycle completes as soon as there is time to
        // simulate. When the rest equals the time exactly, the cycle also counts as completed,
        // since the test below is strict.
        const double rest = ship.duration * static_cast<double>(1.0f - result.progress);
        if (rest > s) {
            // The fraction is added in double and rounded once; rounding it first could complete a
            // cycle near its end that the backend's recomputation does not.
            result.progress = static_cast<float>(static_cast<double>(result.progress) + s / ship.duration);
            return result;
        }
        s -= rest;
        result.completions = 1;
        result.progress = 0;
    }
    if (s > 0 && ship.autoUnload) {
        const double cycles = std::floor(s / ship.duration);
        result.completions += static_cast<std::int32_t>(cycles);
        // What remains is the part of a cycle left unfinished, which becomes the new progress.
        s -= cycles * ship.duration;
        result.progress = static_cast<float>(s / ship.duration);
    }
    // The segment's factor is not applied here; Process multiplies it into the sum over the ships.
    result.creditsEarned = ship.creditsPerRound * result.completions;
    return result;
}

void TowerOfflineSimulator::Simulate(engine::DateTime now, TowersTowerSuspendState& suspendState) {
    offlineCredits = 0;
    progress.clear();
    logText.clear();
    offlineTime = now - suspendState.LeaveTime();
    // The report is long and costly to format; it is built only when someone will read it.
    const bool reporting = log.IsEnabled(LogSeverity::Debug);
    if (reporting) {
        logText += "Calcualting OfflineProgress for Tower: " + towerBalancing.id + "  Time: " + ShortTime(offlineTime) + "\n";
    }

    FloorProgress state;
    for (std::int32_t floorId = 1; floorId <= towerBalancing.FloorCount(); ++floorId) {
        // Only floors up to FloorCount are carried over; progress stored under other ids does not
        // reach the result.
        state[floorId] = suspendState.GetFloor(floorId).GetProgress();
    }
    if (!settings.empty()) {
        // This moves the progress arrays of claimed floors out of `state`, so the map must not be
        // read again until it is cleared and refilled below.
        std::vector<SimulatedFloor> floors = ReadClaimedFloors(state);
        // When `now` lies before the leave time this is negative; CycleProgress completes nothing
        // for it and leaves usable progress as it was.
        double remaining = offlineTime.TotalSeconds();
        // Time left after the last segment earns nothing. With ends at 1 h, 3 h and 8 h, at most
        // 12 h are simulated, so a 15-hour absence leaves 3 h unpaid.
        for (const SettingEntry& setting : settings) {
            remaining = Process(floors, remaining, setting.timespan, setting.factor, reporting);
        }
        // Unclaimed floors drop out of the state once a segment was simulated.
        state.clear();
        for (SimulatedFloor& floor : floors) state[floor.floorId] = std::move(floor.progress);
    }

    progress = std::move(state);
    if (reporting) {
        logText += "Final crdits: " + NumberText(offlineCredits);
        log.Debug(logText);
    }
}

std::vector<TowerOfflineSimulator::SimulatedFloor> TowerOfflineSimulator::ReadClaimedFloors(FloorProgress& start) const {
    TowerShipReader reader(towerBalancing, TransactionDBManager::Instance().Towers());
    std::vector<SimulatedFloor> floors;
    for (std::int32_t floorId = 1; floorId <= towerBalancing.FloorCount(); ++floorId) {
        const TowersTowerFloor& record = reader.Tower().GetFloor(floorId);
        if (!record.IsClaimed()) continue;
        // The reference holds only until the next emplace_back on `floors`, so it must not be kept
        // beyond this pass of the loop.
        SimulatedFloor& floor = floors.emplace_back();
        floor.floorId = floorId;
        if (const auto stored = start.find(floorId); stored != start.end()) floor.progress = std::move(stored->second);
        const FloorBalancing* balancing = towerBalancing.GetFloor(floorId);
        // A claimed floor without balancing stays in the list with no ships, and Process then
        // leaves it an empty progress array.
        if (!balancing) continue;
        const TowerShipReader::Floor ships = reader.ReadFloor(floorId, *balancing);
        for (std::int32_t shipIdx = 0; shipIdx < balancing->MaxShipCount(); ++shipIdx) {
            if (!record.HasBoughtShip(shipIdx)) continue;
            const ShipCrewPerks crew = reader.ReadCrew(ships, shipIdx);
            const TowerShipReader::Cycle cycle = reader.OfflineCycle(ships, crew);
            SimulatedShip& ship = floor.ships.emplace_back();
            ship.index = shipIdx;
            ship.data.duration = cycle.duration;
            // Uncrewed ships are kept in the list because they may still finish a cycle already
            // begun.
            ship.data.autoUnload = crew.assigned;
            ship.data.creditsPerRound = cycle.credits;
        }
    }
    return floors;
}

double TowerOfflineSimulator::Process(std::vector<SimulatedFloor>& floors, double seconds, engine::TimeSpan cap, double factor,
                                      bool reporting) {
    const double simulated = std::min(seconds, cap.TotalSeconds());
    if (reporting) {
        logText += "Processing OfflineProgress with timecap: " + ShortTime(cap) + " with Factor: " + NumberText(factor) + "\n";
        logText += "Time capped to: " + ShortTime(engine::TimeSpan::FromSeconds(simulated)) + "\n";
    }

    double sum = 0;
    for (SimulatedFloor& floor : floors) {
        if (reporting) logText += "# Calculating Floor " + std::to_string(floor.floorId) + "\n";
        // A ship reads the incoming array at its dock index although the array holds the bought
        // ships only; the two line up while the bought ships are the lowest docks.
        const std::vector<float>& start = floor.progress;
        floor.next.clear();
        for (SimulatedShip& ship : floor.ships) {
            const std::size_t index = static_cast<std::size_t>(ship.index);
            // A ship with no stored value starts at 0, so without crew it earns nothing.
            ship.data.progress = index < start.size() ? start[index] : 0.0f;
            const ShipProductionResult result = CycleProgress(ship.data, simulated);
            floor.next.push_back(result.progress);
            sum += result.creditsEarned;
            if (reporting) {
                logText += "  - Ship " + std::to_string(ship.index) + "\n";
                logText += "    - Duration: " + TwoDecimals(ship.data.duration) +
                           "  Income: " + NumberFormatUtil::DoubleToFormatedString(ship.data.creditsPerRound, false) + "\n";
                logText += "    - Start Progress: " + NumberText(ship.data.progress) +
                           "  Completions: " + std::to_string(result.completions) +
                           "  Reward: " + NumberFormatUtil::DoubleToFormatedString(result.creditsEarned, false) +
                           "  new Progress: " + NumberText(result.progress) + "\n";
            }
        }
        // `start` refers to `progress`, so the new values gather in `next` and replace it only
        // after the floor's last ship has read its own. The old buffer goes to `next`, where the
        // following segment clears and reuses it.
        floor.progress.swap(floor.next);
    }
    if (reporting) {
        logText += "Result:  credits: " + NumberText(sum) + "  factor: " + NumberText(factor) +
                   "  final credits: " + NumberText(sum * factor) + "\n";
    }
    // The factor scales credits only, not time or progress: ships earning 200 at factor 1.5 add
    // 300.
    offlineCredits += sum * factor;
    return seconds - simulated;
}

// The floors written are those Simulate left in `progress`: the claimed ones after a run with
// settings, every floor up to FloorCount after a run without.
TowersTowerSuspendState TowerOfflineSimulator::State() const {
    TowersTowerSuspendState state;
    for (const auto& [floorId, values] : progress) state.GetFloor(floorId).SetProgress(values);
    return state;
}
