#pragma once
// The hand-over record of the scene "syncDown", which replaces the whole local database by the
// server's copy of one account and reboots. The caller stores it in the ContextConfigStore, then
// switches to the scene; the scene consumes it.

#include <cstdint>
#include <string>

struct SyncDownContextConfig {
    enum class SyncAction : std::int32_t { None = 0, Impersonate = 1, SyncCurrentUser = 2, ExchangeUser = 3 };

    SyncAction action = SyncAction::None;
    // The short public handle of the account, only for Impersonate.
    std::string handle;
    // The backend user and password, only for ExchangeUser.
    std::string userId;
    std::string password;
};
