#pragma once
// spacetowers-seed DIR FILE: applies the records of FILE, one a line as `spacetowers-db journal`
// prints them ({"class": name, "json": {...}}), in order through the real database manager onto
// the save in DIR (a new one when DIR holds none). Each record's header is stamped as the game
// stamps a new record; fields a line leaves out keep the record's defaults. Empty lines and lines
// starting with "#" are skipped.
//
// Exit status: 0 when every record was applied, 2 when DIR or FILE cannot be used or a line is
// no record or is refused (the message names the line; the records before it stay applied).

#include <filesystem>
#include <ostream>

inline constexpr int SeedApplied = 0;
inline constexpr int SeedFailed = 2;

int SeedDatabase(const std::filesystem::path& folder, const std::filesystem::path& records, std::ostream& err);
