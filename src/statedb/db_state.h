#pragma once
// The start-up and recovery states of a database manager, stored and logged as these numbers and
// names.

#include <cstdint>
#include <string_view>

enum class State : std::int32_t {
    Unknown = 0,
    Initializing = 1,
    Loading_DB = 2,
    Verifying_Transactions = 3,
    Migrate_Old_DB = 4,  // never entered
    Recover_Live_DB = 5,
    Ready = 6,
    Server_Recovery = 7,
};

constexpr std::string_view StateName(State state) {
    switch (state) {
        case State::Unknown: return "Unknown";
        case State::Initializing: return "Initializing";
        case State::Loading_DB: return "Loading_DB";
        case State::Verifying_Transactions: return "Verifying_Transactions";
        case State::Migrate_Old_DB: return "Migrate_Old_DB";
        case State::Recover_Live_DB: return "Recover_Live_DB";
        case State::Ready: return "Ready";
        case State::Server_Recovery: return "Server_Recovery";
    }
    return "Unknown";
}
