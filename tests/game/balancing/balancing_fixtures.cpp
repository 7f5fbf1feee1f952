/*
 * Builds floors and towers in memory from plain numbers, so that tests need no asset files, and
 * reduces recorded check entries to their message texts.
 */
#include "game/balancing/balancing_fixtures.h"

#include <memory>

std::vector<std::string> RecordingCheckLogger::Messages() const {
    std::vector<std::string> messages;
    for (const Entry& entry : entries) messages.push_back(entry.message);
    return messages;
}

FloorBalancing MakeFloor(const std::vector<std::pair<double, double>>& costAndRate) {
    FloorBalancing floor;
    for (const auto& [cost, rate] : costAndRate) {
        FloorBalancingEntry entry;
        entry.Set(cost, rate, 4.0, 1);
        floor.balancing.Add(entry);
    }
    return floor;
}

TowerBalancing MakeTower(std::string id, std::vector<FloorBalancing> floors) {
    TowerBalancing tower;
    tower.id = std::move(id);
    for (std::size_t i = 0; i < floors.size(); ++i) {
        // Names count from 1, so index 0 becomes Floor_1; each floor is moved into shared
        // ownership.
        tower.floors.Add({"Floor_" + std::to_string(i + 1), std::make_shared<const FloorBalancing>(std::move(floors[i]))});
    }
    return tower;
}
