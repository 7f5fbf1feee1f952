#pragma once
// The command line of the game: which display to draw on, where the files live, how long to run,
// where to put a picture of the last frame, which backend to sync with and where the device's
// stand-ins keep their files, and which notification (if any) the app was opened from.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/local_store.h"

struct AppOptions {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::int64_t> frames;
    std::optional<std::string> screenshot;  // a PNG of the last frame is written here
    std::optional<std::string> input;       // an input script to play instead of the real clock
    std::optional<std::string> backend;     // "ws://host:port" or "wss://..."; none: disconnected
    std::optional<std::string> backendCa;   // a PEM file of the CAs wss:// trusts instead of the system's
    std::optional<std::string> previousBackend;  // "http://host:port" or "https://...": the previous backend
    std::optional<std::string> deviceDir;   // the device stand-ins' folder; none: beside the data folder
    std::optional<std::string> launchNotification;  // the app starts as if this one had been tapped
    std::optional<std::uint64_t> randomSeed;         // every draw of the run replays from this seed
    bool help = false;
    // The store stand-in's folder; none: $XDG_STATE_HOME/SpaceTowers/store.
    std::optional<std::string> storeDir;
    // Scripted answers of the store, one per purchase, in place of its dialog.
    std::vector<platform::StoreOutcome> storeOutcomes;
};

// What the process exits with.
enum ExitStatus : int {
    ExitOk = 0,
    ExitFailed = 1,      // the data folder, the first scene, the screenshot or a script step failed
    ExitBadFlags = 2,    // also a malformed input script
    ExitNoDisplay = 3,   // a windowed run without a display to open a window on
};

extern const char* const UsageText;

// The options, or nullopt with the reason in `error` when the flags are not understood.
std::optional<AppOptions> ParseAppOptions(int argc, const char* const* argv, std::string& error);
