#pragma once
// Plays a journey of tests/journeys over a seeded player with the built game, and reads what it
// left with the state tool: the journal's lines and `show`'s JSON.

#include "command_output.h"
#include "stored_consent.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

inline std::filesystem::path BuildDir() { return std::filesystem::path(ST_GAME_EXECUTABLE).parent_path().parent_path(); }
inline std::string DbTool() { return (BuildDir() / "tools" / "db" / "spacetowers-db").string(); }
inline std::string SeedTool() { return (BuildDir() / "tools" / "journeys" / "spacetowers-seed").string(); }
inline std::string Journey(const std::string& name) { return (std::filesystem::path(ST_JOURNEYS_DIR) / name).string(); }
inline std::string Quoted(const std::string& text) { return "'" + text + "'"; }

struct JournalLine {
    std::string className;
    std::string json;
};

inline std::vector<JournalLine> Journal(const std::string& dataDir) {
    int status = -1;
    const std::string text = Capture(Quoted(DbTool()) + " journal " + Quoted(dataDir + "/v2_transactions.dat") + " 2>/dev/null", status);
    EXPECT_EQ(status, 0);
    std::vector<JournalLine> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        const std::size_t at = line.find("\"class\": \"");
        if (at == std::string::npos) continue;
        const std::size_t from = at + 10;
        lines.push_back({line.substr(from, line.find('"', from) - from), line});
    }
    return lines;
}

// A number field of a journal line's record; -1 when it has none.
inline double Field(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\":");
    return at == std::string::npos ? -1 : std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

// A text field of a journal line's record; empty when it has none.
inline std::string TextField(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\":\"");
    if (at == std::string::npos) return {};
    const std::size_t from = at + key.size() + 4;
    return json.substr(from, json.find('"', from) - from);
}

// Seeds the player of `records` into the scratch folder's "D", stores the consent given before,
// puts `device` (a file of tests/journeys, or none) into its device folder and plays the journey;
// the game's exit status. Pictures land in the scratch folder.
inline int PlaySeededJourney(const ScratchFolder& scratch, const std::string& records, const std::string& journey,
                             const std::string& device = {}) {
    const std::string data = scratch.File("D");
    int status = -1;
    Capture(Quoted(SeedTool()) + " " + Quoted(data) + " " + Quoted(Journey(records)) + " >/dev/null 2>&1", status);
    EXPECT_EQ(status, 0) << "seeding";
    StoreAcceptedConsent(data);
    if (!device.empty()) {
        std::filesystem::create_directories(data + "-device");
        std::filesystem::copy_file(Journey(device), data + "-device/device.json");
    }
    Capture("cd " + Quoted(scratch.Path().string()) + " && " + Quoted(ST_GAME_EXECUTABLE) + " --headless --data-dir " + Quoted(data) +
                " --random-seed 7 --input " + Quoted(Journey(journey)) + " 2>&1",
            status);
    return status;
}
