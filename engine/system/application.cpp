/*
 * Finds the data folder, hands links to the desktop, and holds the process-wide Application. App()
 * goes through a service slot whose factory makes a DesktopApplication when the default is needed.
 * Constructing one tries to create its folder but reports no failure, so Ready() has to be asked
 * afterwards.
 */
#include "engine/system/application.h"

#include "engine/system/service_slot.h"

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

// POSIX leaves this declaration to the program; OpenUrl passes it on so that the child gets this
// process's environment.
extern char** environ;

namespace engine {

AppFacts BuildAppFacts() {
    return {ST_APP_VERSION, "org.spacetowers.SpaceTowers", ProductName, "Linux"};
}

std::optional<std::filesystem::path> DefaultDataFolder() {
    // The XDG rule: a relative value is invalid and is ignored.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/') {
        return std::filesystem::path(dataHome) / ProductName;
    }
    // Reached when XDG_DATA_HOME is unset, empty or relative. HOME=/home/user gives
    // /home/user/.local/share/SpaceTowers.
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return std::filesystem::path(home) / ".local" / "share" / ProductName;
    }
    return std::nullopt;
}

DesktopApplication::DesktopApplication(std::filesystem::path dataFolder, AppFacts facts)
    : dataFolder_(std::move(dataFolder)), facts_(std::move(facts)) {
    // The error_code overload keeps a file system failure from throwing out of the constructor;
    // the code itself is dropped.
    std::error_code error;
    std::filesystem::create_directories(dataFolder_, error);
}

bool DesktopApplication::Ready() const {
    std::error_code error;
    return std::filesystem::is_directory(dataFolder_, error);
}

bool DesktopApplication::OpenUrl(const std::string& url) {
    // A leading "-" would reach xdg-open as an option, not as a link.
    if (url.empty() || url.front() == '-') return false;
    // argv needs writable strings, hence the local copies. They only have to last until
    // posix_spawnp returns.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns an error number instead of setting errno, so anything but 0 means no
    // child was started.
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // Reap the child when it ends so it does not linger as a zombie; nobody waits for its answer.
    std::thread([child] {
        int status = 0;
        // A signal can interrupt the wait, which is then retried; any other error ends the thread.
        // `child` is captured by value because the thread outlives this call.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

RecordingApplication::RecordingApplication(std::filesystem::path dataFolder, AppFacts facts)
    : dataFolder_(std::move(dataFolder)), facts_(std::move(facts)) {}

bool RecordingApplication::OpenUrl(const std::string& url) {
    // Records even the empty and "-" URLs that DesktopApplication refuses, and reports success for
    // them.
    openedUrls_.push_back(url);
    return true;
}

namespace {
ServiceSlot<Application>& AppSlot() {
    static ServiceSlot<Application> slot([] {
        std::error_code error;
        // value_or evaluates its argument even when a default folder exists, so current_path must
        // not throw here; on failure it yields an empty path.
        std::filesystem::path folder = DefaultDataFolder().value_or(std::filesystem::current_path(error));
        return std::make_shared<DesktopApplication>(std::move(folder));
    });
    return slot;
}
}  // namespace

Application& App() { return AppSlot().Get(); }
void SetApp(std::shared_ptr<Application> app) { AppSlot().Set(std::move(app)); }

}  // namespace engine
