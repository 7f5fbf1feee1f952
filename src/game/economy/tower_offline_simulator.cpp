#include "game/economy/tower_offline_simulator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/balancing/tower_balancing.h"
#include "game/boosts/time_list.h"
#include "game/economy/ship_helper.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/number_format_util.h"

Logger TowerOfflineSimulator::log("TowerOfflineSimulator");

namespace {

// The shortest text that reads back as the same number.
template <class Number>
std::string NumberText(Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string TwoDecimals(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

std::string ShortTime(engine::TimeSpan span) { return NumberFormatUtil::TimespanToShortFormatedString(span); }

float UsableProgress(float progress) {
    if (std::isnan(progress)) return 0;
    return std::clamp(progress, 0.0f, 1.0f);
}

}  // namespace

void TowerOfflineSimulator::SetTimeSetting(const TimeList& list) {
    settings.clear();
    engine::TimeSpan end{};
    for (const TimeList::TimeListEntry& entry : list.Entries()) {
        end = end + entry.Timespan();
        settings.push_back({end, static_cast<double>(entry.Value)});
    }
}

TowerOfflineSimulator::ShipProductionResult TowerOfflineSimulator::CycleProgress(const ShipProductionData& ship, double seconds) {
    ShipProductionResult result;
    result.progress = UsableProgress(ship.progress);
    // A cycle of no length would complete without end; such a ship stands still.
    if (!(ship.duration > 0)) return result;
    double s = seconds;
    if (s > 0 && result.progress > 0) {
        const double rest = ship.duration * static_cast<double>(1.0f - result.progress);
        if (rest > s) {
            result.progress = result.progress + static_cast<float>(s / ship.duration);
            return result;
        }
        s -= rest;
        result.completions = 1;
        result.progress = 0;
    }
    if (s > 0 && ship.autoUnload) {
        const double cycles = std::floor(s / ship.duration);
        result.completions += static_cast<std::int32_t>(cycles);
        s -= cycles * ship.duration;
        result.progress = static_cast<float>(s / ship.duration);
    }
    result.creditsEarned = ship.creditsPerRound * result.completions;
    return result;
}

void TowerOfflineSimulator::Simulate(engine::DateTime now, TowersTowerSuspendState& suspendState) {
    offlineCredits = 0;
    progress.clear();
    logText.clear();
    offlineTime = now - suspendState.LeaveTime();
    logText += "Calcualting OfflineProgress for Tower: " + towerBalancing.id + "  Time: " + ShortTime(offlineTime) + "\n";

    FloorProgress state;
    for (std::int32_t floorId = 1; floorId <= towerBalancing.FloorCount(); ++floorId) {
        state[floorId] = suspendState.GetFloor(floorId).GetProgress();
    }
    double remaining = offlineTime.TotalSeconds();
    for (const SettingEntry& setting : settings) remaining = Process(state, remaining, setting.timespan, setting.factor);

    progress = std::move(state);
    logText += "Final crdits: " + NumberText(offlineCredits);
    log.Debug(logText);
}

double TowerOfflineSimulator::Process(FloorProgress& state, double seconds, engine::TimeSpan cap, double factor) {
    const double simulated = std::min(seconds, cap.TotalSeconds());
    logText += "Processing OfflineProgress with timecap: " + ShortTime(cap) + " with Factor: " + NumberText(factor) + "\n";
    logText += "Time capped to: " + ShortTime(engine::TimeSpan::FromSeconds(simulated)) + "\n";

    Towers& towers = TransactionDBManager::Instance().Towers();
    TowersTower& tower = towers.GetTower(towerBalancing.id);
    double sum = 0;
    FloorProgress next;
    for (std::int32_t floorId = 1; floorId <= towerBalancing.FloorCount(); ++floorId) {
        if (!tower.GetFloor(floorId).IsClaimed()) continue;
        const auto incoming = state.find(floorId);
        const std::vector<float> noProgress;
        const std::vector<float>& start = incoming == state.end() ? noProgress : incoming->second;
        std::vector<float> ships;
        logText += "# Calculating Floor " + std::to_string(floorId) + "\n";

        const FloorBalancing* floor = towerBalancing.GetFloor(floorId);
        const std::int32_t shipCount = floor ? floor->MaxShipCount() : 0;
        for (std::int32_t shipIdx = 0; shipIdx < shipCount; ++shipIdx) {
            if (!tower.GetFloor(floorId).HasBoughtShip(shipIdx)) continue;
            ShipProductionData ship;
            ship.duration = ShipHelper::GetShipDuration(towerBalancing, towers, floorId, shipIdx);
            ship.autoUnload = tower.GetFloor(floorId).HasAssignedCrewMember(shipIdx);
            ship.creditsPerRound = ShipHelper::GetOfflineShipIncome(towerBalancing, towers, floorId, shipIdx);
            ship.progress = static_cast<std::size_t>(shipIdx) < start.size() ? start[static_cast<std::size_t>(shipIdx)] : 0.0f;
            const ShipProductionResult result = CycleProgress(ship, simulated);
            ships.push_back(result.progress);
            sum += result.creditsEarned;
            logText += "  - Ship " + std::to_string(shipIdx) + "\n";
            logText += "    - Duration: " + TwoDecimals(ship.duration) +
                       "  Income: " + NumberFormatUtil::DoubleToFormatedString(ship.creditsPerRound, false) + "\n";
            logText += "    - Start Progress: " + NumberText(ship.progress) + "  Completions: " + std::to_string(result.completions) +
                       "  Reward: " + NumberFormatUtil::DoubleToFormatedString(result.creditsEarned, false) +
                       "  new Progress: " + NumberText(result.progress) + "\n";
        }
        next[floorId] = std::move(ships);
    }
    logText += "Result:  credits: " + NumberText(sum) + "  factor: " + NumberText(factor) +
               "  final credits: " + NumberText(sum * factor) + "\n";
    offlineCredits += sum * factor;
    state = std::move(next);
    return seconds - simulated;
}

TowersTowerSuspendState TowerOfflineSimulator::State() const {
    TowersTowerSuspendState state;
    for (const auto& [floorId, values] : progress) state.GetFloor(floorId).SetProgress(values);
    return state;
}
