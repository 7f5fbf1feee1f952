#pragma once
// The remote configuration the server hands out: "config.json" in the state folder, which an
// operator may edit while the server runs (it is read on every request). Written with the default
// below when missing.
//
//   {"id": "default", "version": "1",
//    "abTests": [{"group": "gameplay_v22_ref", "tickets": 1}],
//    "values": [{"id": "key", "value": 1 | 2.5 | "text" | true}],
//    "overrides": [{"group": "name", "values": [...]}]}
//
// The client receives it as the configuration record's binary form, in Base64.

#include <filesystem>
#include <optional>
#include <string>

#include "backend/server_config_datagrams.h"

// Writes the default file unless one exists; false when it cannot be written.
bool EnsureConfigFile(const std::filesystem::path& folder);

// The configuration as the reply carries it; nullopt, with `error` saying why, for a missing or
// malformed file.
std::optional<ServerConfigJson> ReadConfigFile(const std::filesystem::path& folder, std::string& error);
