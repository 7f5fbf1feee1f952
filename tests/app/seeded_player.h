#pragma once
// Seeds a data folder through the built `spacetowers-seed` tool, for journeys that start from a
// player other than a brand-new one.

#include <string>

// Applies the records of tests/journeys/`seedFile` onto the save in `dataDir` (new when absent);
// true when the tool accepted every line.
bool SeedJourneyPlayer(const std::string& dataDir, const std::string& seedFile);

// A player who gave consent and finished the tower's tutorials and nothing else, so no lesson
// blocks the buttons a journey taps.
bool SeedPlayerPastTheTutorials(const std::string& dataDir);
