#pragma once
// Opens links (web pages, store pages, mail drafts) outside the game.
//
// Every URL handed over is logged and recorded in the device folder's "calls.jsonl" as
// {"sdk":"system","call":"OpenUrl","args":{"url":...}} when a device folder is set up. A headless
// run starts nothing more; the window build then hands the link to the desktop's opener.

#include <memory>
#include <string>

namespace platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Opens `url`. False when it was refused (empty, or not a link the desktop may be given) or
    // the desktop's opener could not be started; what the opener does with it afterwards is not
    // seen here.
    virtual bool OpenUrl(const std::string& url) = 0;
};

// Logs and records each link and opens nothing: headless runs and tests.
std::shared_ptr<UrlOpener> MakeRecordingUrlOpener();
// Logs and records each link, then hands it to the desktop through the app (`engine::App`).
std::shared_ptr<UrlOpener> MakeDesktopUrlOpener();

// The opener of this run; until one is set, a recording one.
UrlOpener& GetUrlOpener();
// Null restores the recording default.
void SetUrlOpener(std::shared_ptr<UrlOpener> opener);

}  // namespace platform
