/*
 * Fills a data folder by running the seed tool on a journey's records. The tutorial player adds
 * the stored consent on top, and only once the seeding has succeeded.
 */
#include "seeded_player.h"

#include "command_output.h"
#include "stored_consent.h"

#include <filesystem>

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string SeedTool() {
    // Two levels above the executable is the build folder: build/x/app/game leads to build/x.
    return (std::filesystem::path(ST_GAME_EXECUTABLE).parent_path().parent_path() / "tools" / "journeys" / "spacetowers-seed")
        .string();
}

}  // namespace

bool SeedJourneyPlayer(const std::string& dataDir, const std::string& seedFile) {
    int status = -1;
    Capture(Quoted(SeedTool()) + " " + Quoted(dataDir) + " " + Quoted((std::filesystem::path(ST_JOURNEYS_DIR) / seedFile).string()) +
                " >/dev/null 2>&1",
            status);
    return status == 0;
}

bool SeedPlayerPastTheTutorials(const std::string& dataDir) {
    if (!SeedJourneyPlayer(dataDir, "tutorials_done.jsonl")) return false;
    StoreAcceptedConsent(dataDir);
    return true;
}
