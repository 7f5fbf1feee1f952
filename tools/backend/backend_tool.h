#pragma once
// spacetowers-backend: a local backend for the game, for development and tests.
//
//   spacetowers-backend serve [--state-dir DIR] [--port N] [--tls-cert F --tls-key F]
//                             [--faults FILE] [--token-lifetime S]
//       serves on 127.0.0.1 (port 0, the default, takes a free one) at "/live"; prints its address
//       ("ws://127.0.0.1:PORT", for the client's backend setting) as the first line of standard
//       output and the previous backend's ("http://127.0.0.1:PORT2", for the client's previous
//       backend setting) as the second, then serves until SIGTERM or SIGINT.
//   spacetowers-backend show [--state-dir DIR]
//       prints the stored players as one JSON object, changing nothing.
//   spacetowers-backend seed --state-dir DIR FILE
//       puts prepared players, their partitions and games-account bindings into the state folder
//       while no server uses it (seed_command.h).
//   spacetowers-backend control URL JSON
//       tells the server at URL (as serve printed it) to add fault rules, {"rules": [...]}, to
//       push a datagram to every open connection, {"push": {...}}, or to post an admin message
//       to a player, {"adminMessage": {...}} (BackendService::PostAdminMessage), from the
//       server's operator sender or a named player; prints the server's answer.
//   spacetowers-backend make-previous-player --state-dir DIR DATA
//       makes a player of the previous backend: see previous_player.h.
//
// The state folder defaults to "backend-state" in the working folder. Exit status: 0 done, 1 the
// state or the port could not be used (control: the server
// refused or did not answer), 2 bad arguments.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

int RunBackendTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Prints {"users": [{"userId", "handle", "transactionId", "statistics", "towers", "inventory", "messages"}]},
// a message with its payload's length only.
int ShowBackendState(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

// While it lives, the game code that keeps the player images sees the state folder as its data
// folder and keeps secrets in memory.
class StateFolderEnvironment {
public:
    explicit StateFolderEnvironment(const std::filesystem::path& folder);
    ~StateFolderEnvironment();
    StateFolderEnvironment(const StateFolderEnvironment&) = delete;
    StateFolderEnvironment& operator=(const StateFolderEnvironment&) = delete;
};
