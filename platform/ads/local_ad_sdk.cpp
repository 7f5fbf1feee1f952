/*
 * Plays the part of an ad network as a small state machine driven by Tick. A load goes from None
 * to Loading, and when its delay runs out FinishLoad queues the step to Ready or back to None. A
 * show uses the video up and fills `showing`, which Tick counts down until Close. Callbacks wait
 * in `waiting`, put there by Later, until a Tick delivers them. A scripted outcome is taken at the
 * load and stays with the video through its show. While the video covers the app, the engine's
 * time scale is saved and set to 0.
 */
#include "platform/ads/local_ad_sdk.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/system/engine_log.h"
#include "platform/device_folder.h"

namespace platform {

namespace {

using Json = nlohmann::json;

void SetupProblem(const std::string& what) {
    engine::WriteLog(engine::LogChannel::Warning, "device.json: ads: " + what + "; using the default");
}

// A non-negative number of seconds from the member, or the default.
double Seconds(const Json& ads, const char* key, double fallback) {
    const auto found = ads.find(key);
    if (found == ads.end()) return fallback;
    // Zero is accepted; -1 or the text "2" logs a problem and gives the fallback.
    if (!found->is_number() || found->get<double>() < 0) {
        SetupProblem(std::string(key) + " is not a number of seconds");
        return fallback;
    }
    return found->get<double>();
}

}  // namespace

std::optional<AdOutcome> ParseAdOutcome(std::string_view name) {
    if (name == "shown") return AdOutcome::Shown;
    if (name == "skipped") return AdOutcome::Skipped;
    if (name == "load_failed") return AdOutcome::LoadFailed;
    if (name == "show_failed") return AdOutcome::ShowFailed;
    if (name == "no_fill") return AdOutcome::NoFill;
    return std::nullopt;
}

LocalAdSetup LocalAdSetup::FromDeviceSetup(const Json& deviceSetup) {
    LocalAdSetup result;
    const auto ads = deviceSetup.find("ads");
    if (ads == deviceSetup.end()) return result;
    if (!ads->is_object()) {
        SetupProblem("not an object");
        return result;
    }
    // The struct's own initialisers serve as fallbacks, so the defaults are written in one place.
    result.fillDelaySeconds = Seconds(*ads, "fillDelaySeconds", result.fillDelaySeconds);
    result.countdownSeconds = Seconds(*ads, "countdownSeconds", result.countdownSeconds);
    const auto outcomes = ads->find("outcomes");
    if (outcomes == ads->end()) return result;
    if (!outcomes->is_array()) {
        SetupProblem("outcomes is not a list");
        return result;
    }
    for (const Json& entry : *outcomes) {
        // An entry that is not a string is skipped like an unknown name, and the rest still count:
        // ["shown", 5, "no_fill"] queues two outcomes.
        const std::optional<AdOutcome> outcome = entry.is_string() ? ParseAdOutcome(entry.get<std::string>()) : std::nullopt;
        if (outcome) {
            result.outcomes.push_back(*outcome);
        } else {
            SetupProblem("unknown outcome " + entry.dump() + " skipped");
        }
    }
    return result;
}

LocalAdSdk::LocalAdSdk(DeviceFolder* device, LocalAdSetup setup) : device(device), setup(std::move(setup)) {}

void LocalAdSdk::Record(std::string_view call, const Json& args) {
    if (device != nullptr) device->RecordCall("ads", call, args);
}

void LocalAdSdk::Initialize(const std::string&, std::function<void()> initialized) {
    Record("Initialize");
    Later([this, initialized = std::move(initialized)] {
        // Set on delivery and not in the call, so a load made before the next Tick still fails
        // with AdErrorNetwork. It is set ahead of the callback, which may therefore load at once.
        this->initialized = true;
        if (initialized) initialized();
    });
}

void LocalAdSdk::SetHasUserConsent(bool consent) {
    Record("SetHasUserConsent", {{"value", consent}});
    userConsent = consent;
}

void LocalAdSdk::SetIsAgeRestrictedUser(bool restricted) {
    Record("SetIsAgeRestrictedUser", {{"value", restricted}});
    ageRestricted = restricted;
}

void LocalAdSdk::SetDoNotSell(bool value) {
    Record("SetDoNotSell", {{"value", value}});
    doNotSell = value;
}

void LocalAdSdk::SetUserId(const std::string& userId) { Record("SetUserId", {{"userId", userId}}); }

void LocalAdSdk::SetRewardedAdEvents(RewardedAdEvents newEvents) { events = std::move(newEvents); }

void LocalAdSdk::LoadRewardedAd(const std::string& adUnitId) {
    Record("LoadRewardedAd", {{"adUnitId", adUnitId}});
    if (!initialized) {
        // This failure touches no load state and uses up no scripted outcome.
        Later([this] {
            if (events.loadFailed) events.loadFailed(AdErrorNetwork);
        });
        return;
    }
    // A video already on its way or waiting is the answer to this load too.
    if (loadState != LoadState::None) return;
    loadState = LoadState::Loading;
    loadedUnit = adUnitId;
    fillSecondsLeft = setup.fillDelaySeconds;
    // Clears the outcome of the previous video, so once the script has run out the new one is left
    // to the player. The outcome is taken only here, so a load ignored above does not use one.
    videoOutcome.reset();
    if (!setup.outcomes.empty()) {
        videoOutcome = setup.outcomes.front();
        setup.outcomes.pop_front();
    }
}

bool LocalAdSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    // Only the unit that started the load counts as ready.
    return loadState == LoadState::Ready && adUnitId == loadedUnit;
}

void LocalAdSdk::FinishLoad() {
    // An empty outcome equals neither value, so an unscripted video loads. So does one scripted as
    // ShowFailed, which fails later, in ShowRewardedAd.
    if (videoOutcome == AdOutcome::LoadFailed || videoOutcome == AdOutcome::NoFill) {
        const int error = videoOutcome == AdOutcome::NoFill ? AdErrorNoFill : AdErrorNetwork;
        Later([this, error] {
            // The state changes together with the callback: the video is not ready before `loaded`
            // is delivered, and a `loadFailed` handler can start a new load straight away.
            loadState = LoadState::None;
            if (events.loadFailed) events.loadFailed(error);
        });
        return;
    }
    Later([this] {
        loadState = LoadState::Ready;
        if (events.loaded) events.loaded();
    });
}

void LocalAdSdk::ShowRewardedAd(const std::string& adUnitId) {
    Record("ShowRewardedAd", {{"adUnitId", adUnitId}});
    if (showing || !IsRewardedAdReady(adUnitId) || videoOutcome == AdOutcome::ShowFailed) {
        // A video that fails to show is used up all the same.
        if (IsRewardedAdReady(adUnitId)) loadState = LoadState::None;
        Later([this] {
            if (events.displayFailed) events.displayFailed(AdErrorDisplay);
        });
        return;
    }
    loadState = LoadState::None;
    const bool restricted = ageRestricted.value_or(false);
    // Personalised needs consent given and neither of the other switches on; a switch never set
    // counts as false. The values are fixed for this showing, so later consent changes do not
    // alter it.
    showing = Showing{userConsent.value_or(false) && !doNotSell.value_or(false) && !restricted, restricted,
                      setup.countdownSeconds};
    // Copied because a new load may start while this video is up, and it would overwrite
    // videoOutcome.
    showingOutcome = videoOutcome;
    const int shown = ++showSerial;
    // The ad's activity comes up in the next frame, as a phone starts it; the app is paused then,
    // never from inside the caller's show.
    Later([this, shown] {
        // Does nothing when the video was closed before this event ran; the serial ties the event
        // to its own show.
        if (!showing || shown != showSerial) return;
        ReportAppCovered(true);
        if (events.displayed) events.displayed();
    });
}

void LocalAdSdk::Close() {
    if (!showing) return;
    // Read before the reset below. With a countdown of 10, closing after 9 seconds leaves 1 and
    // gives no reward.
    const bool rewarded = showing->secondsLeft <= 0;
    showing.reset();
    showingOutcome.reset();
    // A video closed before its display event never covered the app, so there is nothing to
    // restore. The app resumes at once, while the events wait for a Tick.
    if (covering) ReportAppCovered(false);
    Later([this, rewarded] {
        if (rewarded && events.rewardReceived) events.rewardReceived();
        if (events.hidden) events.hidden();
    });
}

void LocalAdSdk::ReportAppCovered(bool covered) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return;
    covering = covered;
    if (covered) {
        // Saved before the scale is set to 0; the other way round, closing would restore 0 and
        // leave time stopped.
        timeScaleBeforeAd = engine->Time().timeScale;
        engine->SetActivityInFront(true);
        engine->SetTimeScale(0);
        // Remembers whether the pause is the ad's own. An app that was already paused stays paused
        // when the ad closes.
        pausedTheApp = !engine->IsAppPaused();
        if (pausedTheApp) engine->SetAppPaused(true);
        return;
    }
    engine->SetTimeScale(timeScaleBeforeAd);
    if (pausedTheApp) engine->SetAppPaused(false);
    pausedTheApp = false;
    engine->SetActivityInFront(false);
}

void LocalAdSdk::Tick(double seconds) {
    // Events that these deliveries queue wait for the next frame.
    std::vector<std::function<void()>> due;
    // The swap also keeps the loop valid: a handler that leads to Later appends to `waiting`, not
    // to the vector being walked.
    due.swap(waiting);
    for (auto& event : due) event();

    if (loadState == LoadState::Loading && fillSecondsLeft >= 0) {
        // With a delay of 2 and ticks of 0.5, a load made between ticks finishes in the fourth
        // tick, and `loaded` is delivered in the fifth.
        fillSecondsLeft -= seconds;
        if (fillSecondsLeft <= 0) {
            fillSecondsLeft = -1;  // reported once
            FinishLoad();
        }
    }
    if (showing) {
        showing->secondsLeft = std::max(0.0, showing->secondsLeft - seconds);
        // An empty outcome matches neither test, so an unscripted video stays up at 0 seconds
        // until Close is called. Deliveries come first in a Tick, so a skipped video shown between
        // ticks reports `displayed` before it closes here.
        if (showingOutcome == AdOutcome::Skipped || (showingOutcome == AdOutcome::Shown && showing->secondsLeft <= 0)) {
            Close();
        }
    }
}

}  // namespace platform
