#pragma once
// Partitions a player was given by `spacetowers-backend seed`, served as given (not checked) in
// place of the player's image until the player's first accepted upload, which removes them.
//
// "<userId>.seed.json" in the state folder, readable by its owner only:
//   {"version": N, "partitions": {"<partition id>": "<partition JSON text>"}}
// where N, the version the server reports for the player, is the highest "v" of the texts.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct SeededPartitions {
    std::uint64_t version = 0;
    std::map<std::string, std::string, std::less<>> partitions;

    // The player's seed; none when there is none or it cannot be read.
    static std::optional<SeededPartitions> Read(const std::filesystem::path& folder, std::string_view userId);
    // Stores the texts, the version taken from them; false when the file could not be written.
    static bool Write(const std::filesystem::path& folder, std::string_view userId,
                      const std::map<std::string, std::string, std::less<>>& partitions);
    // False only when a seed exists and cannot be removed.
    static bool Remove(const std::filesystem::path& folder, std::string_view userId);

    // The version a partition text names in its "v" ({"h", "l"}); 0 when it names none.
    static std::uint64_t VersionOf(std::string_view partitionJson);
};
