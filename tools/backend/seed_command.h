#pragma once
// spacetowers-backend seed --state-dir DIR FILE: puts prepared players into a backend's state
// folder while no server uses it, for tests that need a player the server already knows.
//
//   {"users": [{"userId": "<36 characters>", "password": "...", "handle": "...",   handle optional
//               "supportStaff": false, "lastLogin": 1798560000,                   both optional
//               "partitions": {"tower": "<JSON text>", "inventory": "...", "statistics": "..."}}],
//    "bindings": {"<games-account ID token>": "<userId>"}}
//
// A user replaces a stored one of the same id, or is added. Its partitions are served as given
// until its first accepted upload; its version is the highest "v" among them. A binding names a
// seeded or stored user. Nothing is written when the file is refused.

#include <filesystem>
#include <ostream>

int SeedBackendState(const std::filesystem::path& folder, const std::filesystem::path& file, std::ostream& out,
                     std::ostream& err);
