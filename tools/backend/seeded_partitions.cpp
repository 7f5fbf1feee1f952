/*
 * Keeps a player's given partitions in one JSON file per user id. Write stores the texts unchanged
 * along with the highest version found in them, so Read can report that version without parsing
 * the texts again.
 */
#include "seeded_partitions.h"

#include <nlohmann/json.hpp>

#include "state_files.h"

namespace {

using Json = nlohmann::ordered_json;

std::filesystem::path SeedFile(const std::filesystem::path& folder, std::string_view userId) {
    return folder / (std::string(userId) + ".seed.json");
}

}  // namespace

// Joins two 32-bit halves into one number: {"h": 1, "l": 5} gives 4294967296 + 5 = 4294967301.
// Text that does not parse gives 0.
std::uint64_t SeededPartitions::VersionOf(std::string_view partitionJson) {
    const Json parsed = Json::parse(partitionJson, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("v") || !parsed["v"].is_object()) return 0;
    const Json& v = parsed["v"];
    // The cast keeps the low 32 bits, so a half written as a signed number works too: -1 becomes
    // 4294967295.
    const auto word = [&v](const char* name) -> std::uint32_t {
        return v.contains(name) && v[name].is_number_integer() ? static_cast<std::uint32_t>(v[name].get<std::int64_t>()) : 0;
    };
    return (static_cast<std::uint64_t>(word("h")) << 32) | word("l");
}

std::optional<SeededPartitions> SeededPartitions::Read(const std::filesystem::path& folder, std::string_view userId) {
    const auto text = state_files::ReadAll(SeedFile(folder, userId));
    if (!text) return std::nullopt;
    const Json parsed = Json::parse(*text, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("partitions") || !parsed["partitions"].is_object()) return std::nullopt;
    SeededPartitions seed;
    seed.version = parsed.value("version", std::uint64_t{0});
    for (const auto& [id, partition] : parsed["partitions"].items()) {
        // An entry that is not a string is passed over and the rest still served.
        if (partition.is_string()) seed.partitions[id] = partition.get<std::string>();
    }
    return seed;
}

bool SeededPartitions::Write(const std::filesystem::path& folder, std::string_view userId,
                             const std::map<std::string, std::string, std::less<>>& partitions) {
    std::uint64_t version = 0;
    Json texts = Json::object();
    for (const auto& [id, partition] : partitions) {
        // Texts with versions 3 and 7 give 7; with no texts the version stays 0.
        version = std::max(version, VersionOf(partition));
        texts[id] = partition;
    }
    const Json file = {{"version", version}, {"partitions", texts}};
    return state_files::WriteAtomically(SeedFile(folder, userId), file.dump(2) + "\n", /*privateFile=*/true);
}

bool SeededPartitions::Remove(const std::filesystem::path& folder, std::string_view userId) {
    std::error_code code;
    std::filesystem::remove(SeedFile(folder, userId), code);
    // Removing a file that does not exist sets no error, so a player without a seed gives true.
    return !code;
}
