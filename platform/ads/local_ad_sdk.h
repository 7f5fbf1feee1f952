#pragma once
// The ad network's local stand-in. It fills a load after the delay the device folder sets up and
// shows a video as a full-screen ad in front of the app: a countdown, and a close button the
// player may use at any time (before the countdown ends: no reward). While the ad is up the app
// is reported paused, as a phone does when another activity covers it, and resumed when it closes.
// Every call it receives goes to the device folder's call log (sdk "ads"); the key never does.
//
// device.json, every member optional:
//   "ads": {"fillDelaySeconds": 2, "countdownSeconds": 10,
//           "outcomes": ["shown", "skipped", "load_failed", "show_failed", "no_fill"]}
// Each load takes the next outcome in the list (the list starts over with each run; the file is
// never written); with none left, the video is the player's to watch or close:
//   shown        the video plays to the end and closes by itself, with the reward
//   skipped      the video closes by itself as soon as it is up, without the reward
//   load_failed  the load fails after the delay
//   show_failed  the load fills, the show fails
//   no_fill      the network has no video after the delay
//
// Time moves only through Tick, once a frame, on the main thread: events queued by calls and by
// earlier frames are delivered there, so none ever comes from inside the call that caused it.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/ad_sdk.h"

namespace platform {

class DeviceFolder;

enum class AdOutcome { Shown, Skipped, LoadFailed, ShowFailed, NoFill };

// "shown", "skipped", "load_failed", "show_failed", "no_fill"; nullopt for anything else.
std::optional<AdOutcome> ParseAdOutcome(std::string_view name);

struct LocalAdSetup {
    double fillDelaySeconds = 2;
    double countdownSeconds = 10;
    std::deque<AdOutcome> outcomes;

    // From device.json's "ads" member; a member that is missing keeps its default, one of the
    // wrong kind or an unknown outcome does too, with a log line.
    static LocalAdSetup FromDeviceSetup(const nlohmann::json& setup);
};

class LocalAdSdk final : public AdSdk {
public:
    // What the overlay shows while a video is up.
    struct Showing {
        bool personalised = false;
        bool ageRestricted = false;
        double secondsLeft = 0;  // 0 once the reward is earned
    };

    // Calls go to `device`'s call log; without a device they are only carried out.
    LocalAdSdk(DeviceFolder* device, LocalAdSetup setup);

    void Initialize(const std::string& sdkKey, std::function<void()> initialized) override;
    void SetHasUserConsent(bool consent) override;
    void SetIsAgeRestrictedUser(bool restricted) override;
    void SetDoNotSell(bool doNotSell) override;
    void SetUserId(const std::string& userId) override;
    void SetRewardedAdEvents(RewardedAdEvents events) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;

    // Queues an outcome behind those already waiting, as device.json would.
    void QueueOutcome(AdOutcome outcome) { setup.outcomes.push_back(outcome); }

    // One frame of `seconds` real time: delivers the events waiting, then moves the fill delay and
    // the countdown on.
    void Tick(double seconds);

    // The video on screen, if any.
    const std::optional<Showing>& OnScreen() const { return showing; }
    // The player's close button: ends the video, with the reward once the countdown has run out.
    void Close();

private:
    enum class LoadState { None, Loading, Ready };

    void Record(std::string_view call, const nlohmann::json& args = nlohmann::json::object());
    void Later(std::function<void()> event) { waiting.push_back(std::move(event)); }
    void FinishLoad();
    void ReportAppCovered(bool covered);

    DeviceFolder* device;
    LocalAdSetup setup;
    RewardedAdEvents events;
    std::vector<std::function<void()>> waiting;

    bool initialized = false;
    std::optional<bool> userConsent;
    std::optional<bool> ageRestricted;
    std::optional<bool> doNotSell;

    LoadState loadState = LoadState::None;
    std::string loadedUnit;
    double fillSecondsLeft = 0;
    std::optional<AdOutcome> videoOutcome;  // the scripted outcome of the video loading or loaded

    std::optional<Showing> showing;
    std::optional<AdOutcome> showingOutcome;
    int showSerial = 0;
    bool covering = false;
    bool pausedTheApp = false;
    double timeScaleBeforeAd = 1;
};

}  // namespace platform
