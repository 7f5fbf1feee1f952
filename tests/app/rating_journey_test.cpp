// The rating journey played by the built game: one answered prompt, recorded once, and the
// feedback mail handed to the device's URL opener with its blanks written "%20".

#include "command_output.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Blank lines are skipped and a last line without a newline still counts: "{}\n\n[]" gives two
// values. A line that is not JSON throws, which fails the test.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

TEST(RatingJourney, ThreeStarsAndFeedbackRecordOneRatedAnswerAndOpenTheMail) {
    ScratchFolder scratch;
    int status = -1;
    Capture("cd " + Quoted(scratch.Path().string()) + " && " + Quoted(ST_GAME_EXECUTABLE) + " --headless --data-dir " +
                Quoted(scratch.File("D")) + " --input " + Quoted(std::string(ST_JOURNEYS_DIR) + "/rating_prompt.script") +
                " >/dev/null 2>&1",
            status);
    ASSERT_EQ(status, 0);

    const std::string journal =
        Capture(Quoted(ST_DB_TOOL) + " journal " + Quoted(scratch.File("D") + "/v2_transactions.dat") + " 2>/dev/null", status);
    ASSERT_EQ(status, 0);
    std::vector<nlohmann::json> ratings;
    for (const nlohmann::json& line : JsonLines(journal)) {
        // The default lets lines without a class pass by instead of throwing.
        if (line.value("class", "") == "RatingTransaction") ratings.push_back(line);
    }
    ASSERT_EQ(ratings.size(), 1u) << "the second absence asks nothing";
    EXPECT_EQ(ratings[0]["json"]["ra"], true);

    // The device folder sits beside the data folder under the same name plus "-device", so "D"
    // gives "D-device".
    std::ifstream callsFile(scratch.File("D-device") + "/calls.jsonl");
    const std::string calls((std::istreambuf_iterator<char>(callsFile)), std::istreambuf_iterator<char>());
    std::vector<std::string> urls;
    for (const nlohmann::json& call : JsonLines(calls)) {
        // Each line is read through a const reference, where operator[] adds nothing, so every
        // call line must have "sdk" and "call".
        if (call["sdk"] == "system" && call["call"] == "OpenUrl") urls.push_back(call["args"]["url"]);
    }
    ASSERT_EQ(urls.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(urls[0].rfind("mailto:", 0), 0u) << urls[0];
    EXPECT_NE(urls[0].find("?subject=SpaceTowers"), std::string::npos) << urls[0];
    // In a mailto address a "+" is a literal plus sign, so blanks written that way would reach the
    // mail's text as pluses.
    EXPECT_EQ(urls[0].find('+'), std::string::npos) << urls[0];
}

}  // namespace
