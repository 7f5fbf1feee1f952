/*
 * Opens links through an exchangeable opener kept in one slot for the whole program. Both openers
 * refuse the same URLs with a warning before anything is recorded, and pass accepted ones to a
 * shared log-and-record step; the desktop one then also calls the app and reports its result.
 */
#include "platform/url_opener.h"

#include <utility>

#include "engine/system/application.h"
#include "engine/system/engine_log.h"
#include "engine/system/service_slot.h"
#include "platform/device_folder.h"

namespace platform {

namespace {

// A leading "-" would read as an option of the desktop's opener.
bool MayHandOver(const std::string& url) { return !url.empty() && url.front() != '-'; }

void LogAndRecord(const std::string& url) {
    engine::WriteLog(engine::LogChannel::Plain, "Opening URL: " + url);
    // Without a device folder the pointer is null and the log line is the only trace.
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
        // Recorded before the handover, so a link the desktop then fails to take is in the record
        // too.
        LogAndRecord(url);
        if (engine::App().OpenUrl(url)) return true;
        engine::WriteLog(engine::LogChannel::Error, "The desktop could not be handed the URL " + url);
        return false;
    }
};

engine::ServiceSlot<UrlOpener>& Slot() {
    // Built on the first call, so it does not depend on the order in which globals are
    // initialized.
    static engine::ServiceSlot<UrlOpener> slot([] { return MakeRecordingUrlOpener(); });
    return slot;
}

}  // namespace

std::shared_ptr<UrlOpener> MakeRecordingUrlOpener() { return std::make_shared<RecordingUrlOpener>(); }
std::shared_ptr<UrlOpener> MakeDesktopUrlOpener() { return std::make_shared<DesktopUrlOpener>(); }

UrlOpener& GetUrlOpener() { return Slot().Get(); }
void SetUrlOpener(std::shared_ptr<UrlOpener> opener) { Slot().Set(std::move(opener)); }

}  // namespace platform
