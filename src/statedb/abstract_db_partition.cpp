/*
 * Turns a dotted version text into numbers, strictly: one bad part rejects the whole text.
 */
#include "statedb/abstract_db_partition.h"

#include <charconv>

std::optional<GameVersionNumber> GameVersionNumber::Parse(std::string_view text) {
    GameVersionNumber version;
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.size() - start : dot - start);
        // Testing the count before the write below keeps a fifth part out of the array. The empty
        // test rejects "", "1..2" and "1.2.".
        if (count == version.parts.size() || part.empty()) return std::nullopt;
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end check refuses trailing characters such as "3b". Negatives must go because -1
        // marks a missing part.
        if (error != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        version.parts[count++] = value;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (count < 2) return std::nullopt;
    return version;
}

std::optional<GameVersionNumber> AbstractDBPartition::GameVersion() const {
    if (!gameVersion) return std::nullopt;
    return GameVersionNumber::Parse(*gameVersion);
}
