#include "platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/system/engine_log.h"
#include "engine/system/service_slot.h"
#include "platform/device_folder.h"

extern char** environ;

namespace platform {

namespace {

// A leading "-" would read as an option of the desktop's opener.
bool MayHandOver(const std::string& url) { return !url.empty() && url.front() != '-'; }

void LogAndRecord(const std::string& url) {
    engine::WriteLog(engine::LogChannel::Plain, "Opening URL: " + url);
    if (DeviceFolder* device = Device()) device->RecordCall("system", "OpenUrl", {{"url", url}});
}

class RecordingUrlOpener final : public UrlOpener {
public:
    bool OpenUrl(const std::string& url) override {
        if (!MayHandOver(url)) {
            engine::WriteLog(engine::LogChannel::Warning, "Refused to open the URL \"" + url + "\".");
            return false;
        }
        LogAndRecord(url);
        return true;
    }
};

class DesktopUrlOpener final : public UrlOpener {
public:
    bool OpenUrl(const std::string& url) override {
        if (!MayHandOver(url)) {
            engine::WriteLog(engine::LogChannel::Warning, "Refused to open the URL \"" + url + "\".");
            return false;
        }
        LogAndRecord(url);
        ReapFinished();
        std::string program = "xdg-open";
        std::string argument = url;
        char* argv[] = {program.data(), argument.data(), nullptr};
        pid_t child = 0;
        const int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
        if (failed != 0) {
            engine::WriteLog(engine::LogChannel::Error,
                             std::string("Cannot start xdg-open: ") + std::strerror(failed));
            return false;
        }
        started.push_back(child);
        return true;
    }

    ~DesktopUrlOpener() override { ReapFinished(); }

private:
    // The openers hand the link on and end quickly; nobody waits for them, but each one that
    // ended is collected so it leaves no zombie behind.
    void ReapFinished() {
        std::erase_if(started, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
    }

    std::vector<pid_t> started;
};

engine::ServiceSlot<UrlOpener>& Slot() {
    static engine::ServiceSlot<UrlOpener> slot([] { return MakeRecordingUrlOpener(); });
    return slot;
}

}  // namespace

std::shared_ptr<UrlOpener> MakeRecordingUrlOpener() { return std::make_shared<RecordingUrlOpener>(); }
std::shared_ptr<UrlOpener> MakeDesktopUrlOpener() { return std::make_shared<DesktopUrlOpener>(); }

UrlOpener& GetUrlOpener() { return Slot().Get(); }
void SetUrlOpener(std::shared_ptr<UrlOpener> opener) { Slot().Set(std::move(opener)); }

}  // namespace platform
