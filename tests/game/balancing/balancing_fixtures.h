#pragma once
// Small hand-built balancing assets for the tests, and a check logger that keeps what it was told.

#include <string>
#include <vector>

#include "foundation/sanity_check_logger.h"
#include "game/balancing/floor_balancing.h"
#include "game/balancing/tower_balancing.h"

struct RecordingCheckLogger final : ISanityCheckLogger {
    struct Entry {
        std::string message;
        const void* context;
    };
    std::vector<Entry> entries;

    void Log(std::string_view message, const void* context) override { entries.push_back({std::string(message), context}); }
    std::vector<std::string> Messages() const;
};

// A floor with one entry per (cost, rate) pair: production time 4 s, ship count 1.
FloorBalancing MakeFloor(const std::vector<std::pair<double, double>>& costAndRate);
// A tower with the given id and floors (shared so that they can be referenced).
TowerBalancing MakeTower(std::string id, std::vector<FloorBalancing> floors);
