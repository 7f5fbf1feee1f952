// A first start without consent stops at the consent screen: nothing is recorded until the
// player answers.

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Puts both paths in single quotes, so spaces in them survive the shell; neither may contain a
// single quote itself. `extra` goes in as it is, so a caller quotes what it passes. The result is
// the raw value of std::system, where 0 means the game exited with 0.
int RunGame(const std::string& dataDir, const std::string& extra) {
    const std::string command = std::string("'") + ST_GAME_EXECUTABLE + "' --headless --frames 300 --data-dir '" + dataDir +
                                "' " + extra + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

// The error_code overload does not throw, so a missing file counts as 0, the same as an empty one.
std::uintmax_t SizeOrZero(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

TEST(ConsentRun, AFreshInstallWaitsAtTheConsentScreenAndRecordsNothing) {
    ScratchFolder scratch;
    const std::filesystem::path data = scratch.File("data");
    const std::string picture = scratch.File("consent.png");
    ASSERT_EQ(RunGame(data, "--screenshot '" + picture + "'"), 0);

    EXPECT_FALSE(std::filesystem::exists(data / "dsgvo_A.dat"));
    EXPECT_FALSE(std::filesystem::exists(data / "dsgvo_B.dat"));
    // Passes both when the journal was never created and when it exists without a byte in it.
    EXPECT_EQ(SizeOrZero(data / "v2_transactions.dat"), 0u) << "no journal record before consent";
    EXPECT_GT(SizeOrZero(picture), 0u);
}

}  // namespace
