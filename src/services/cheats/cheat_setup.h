#pragma once
// The cheat actions for testing (wiping the save, warping time between sessions, switching
// towers, listing the scheduled notifications) and their registration in the cheat menu, which
// only a build with cheats makes. Each action answers its result text. Main thread only.

#include <filesystem>
#include <string>

class CheatSetup {
public:
    static int sessionIdx;
    static int dayIdx;

    // Registers the cheats in the menu tree when this build has them; otherwise adds nothing.
    static void Setup();

    // Deletes everything in the app's data folder, then ends the process at once: a normal quit
    // would first record the session's end and so write the save back.
    static std::string resetSavegame();
    // The next session, 3 hours on; every fourth a new day, 12 hours on. Goes through the transit
    // scene to the current tower.
    static std::string cheatNextSession();
    // Goes through the transit scene to the tower; "Failed to switch." when no tower scene knows
    // it.
    static std::string switchTower(const std::string& towerId);
    // The notifications now scheduled, one a line, or "none".
    static std::string listNotifications();

    // Deletes every file, link and sub-folder inside `folder`, but never anything a symbolic
    // link inside it points at: a link is removed as a link. True when everything went; a
    // missing folder has nothing to delete.
    static bool DeleteFolderContents(const std::filesystem::path& folder);
};
