#pragma once
// The messages the game's telemetry kept while no backend telemetry is installed.

#include "game/backend_services.h"

#include <stdexcept>
#include <vector>

inline const std::vector<InMemoryTelemetry::Message>& TelemetrySent() {
    const auto* memory = dynamic_cast<const InMemoryTelemetry*>(&IGameTelemetry::Instance());
    if (memory == nullptr) throw std::logic_error("a backend telemetry is installed; nothing is kept in memory");
    return memory->Sent();
}
