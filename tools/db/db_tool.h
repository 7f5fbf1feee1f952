#pragma once
// spacetowers-db: shows a data folder the game wrote, for support staff and tests, without ever
// changing it.
//
//   spacetowers-db show DIR [--prefix P]   the database after the game's start-up, as one JSON
//                                          object (prefix "v2" unless given; "" is the previous
//                                          backend's files)
//   spacetowers-db journal FILE            one JSON object per journal entry and line
//
// Exit status: 0 when everything was read, 1 when a journal ended at a damaged entry, 2 on
// unreadable input or bad arguments (with a one-line reason on standard error).

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

inline constexpr int ExitRead = 0;
inline constexpr int ExitDamagedJournal = 1;
inline constexpr int ExitUnreadable = 2;

// Runs the tool on the arguments that follow the program name.
int RunDbTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Runs the database start-up of the prefix on a copy of the folder's files and prints the result.
int ShowDatabase(const std::filesystem::path& folder, const std::string& prefix, std::ostream& out, std::ostream& err);

// Prints every entry of a journal file, read from a copy of it.
int ShowJournal(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
