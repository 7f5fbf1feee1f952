#pragma once
// Facts about the running app and the few things it can ask of its host: where its files live,
// who it is, opening a link, and quitting. An engine service (see service_slot.h): the default is
// a DesktopApplication over the default data folder; the app installs one with its --data-dir,
// tests install a RecordingApplication.

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

inline constexpr const char* ProductName = "SpaceTowers";

struct AppFacts {
    std::string version;      // the app version, "major.minor.patch"
    std::string identifier;   // the app's reverse-domain identifier
    std::string productName;  // the name shown to the player
    std::string platform;     // the run-time platform's name
};

// The facts of this build.
AppFacts BuildAppFacts();

class Application {
public:
    virtual ~Application() = default;

    // The folder that keeps the game's files across runs.
    virtual std::filesystem::path DataFolder() const = 0;
    virtual const AppFacts& Facts() const = 0;

    // Hands `url` (a web or "mailto:" link) to the host. False when it could not be handed over;
    // true says nothing about whether the host could open it.
    virtual bool OpenUrl(const std::string& url) = 0;

    // Asks the app to end; the frame loop reads the request at the end of its frame.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    std::atomic<bool> quitRequested_ = false;
};

// $XDG_DATA_HOME/SpaceTowers, else $HOME/.local/share/SpaceTowers; nullopt when neither
// variable is set to an absolute path.
std::optional<std::filesystem::path> DefaultDataFolder();

// The app on a Linux desktop: links go to xdg-open.
class DesktopApplication final : public Application {
public:
    // Keeps its files in `dataFolder`, created when missing. Check Ready() afterwards.
    explicit DesktopApplication(std::filesystem::path dataFolder, AppFacts facts = BuildAppFacts());

    // True when the data folder exists as a folder.
    bool Ready() const;

    std::filesystem::path DataFolder() const override { return dataFolder_; }
    const AppFacts& Facts() const override { return facts_; }
    // Starts xdg-open with the URL as its only argument, without a shell.
    bool OpenUrl(const std::string& url) override;

private:
    std::filesystem::path dataFolder_;
    AppFacts facts_;
};

// A stand-in that opens nothing and remembers every URL it was given.
class RecordingApplication final : public Application {
public:
    explicit RecordingApplication(std::filesystem::path dataFolder, AppFacts facts = BuildAppFacts());

    std::filesystem::path DataFolder() const override { return dataFolder_; }
    const AppFacts& Facts() const override { return facts_; }
    bool OpenUrl(const std::string& url) override;

    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

private:
    std::filesystem::path dataFolder_;
    AppFacts facts_;
    std::vector<std::string> openedUrls_;
};

// The process-wide app. Until one is set it is a DesktopApplication over DefaultDataFolder()
// (over the working folder when there is none).
Application& App();
// Replaces the process-wide app. Null restores the default.
void SetApp(std::shared_ptr<Application> app);

}  // namespace engine
