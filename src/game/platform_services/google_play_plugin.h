#pragma once
// The game's adapter over the platform games service: sign-in, ID token, leaderboards and
// achievements. Operations with a callback register it under a new id that the service sends back
// once the operation has finished, successfully or not; the callback gets no result, the caller
// reads IsSignedIn afterwards. Answers arrive through GooglePlayReceiver in a later frame; an id
// that is not (or no longer) waiting is ignored.
//
// Where the platform has no games service, every query answers false or empty, submissions and
// views do nothing, and a callback runs at once, so no caller is left waiting. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/subscription.h"
#include "foundation/logger.h"

namespace platform {
class GamesService;
}

class GooglePlayReceiver;

class GooglePlayPlugin {
public:
    enum class SignInState : std::int32_t { SignedOut = 0, SignedIn = 1, SigningIn = 2, SigningInSilent = 3 };

    // The one adapter, made on first use.
    static GooglePlayPlugin& Instance();
    // Forgets it (waiting callbacks included), so the next use starts afresh.
    static void ResetInstance();

    // The games service app is on the device.
    static bool IsInstalled();

    void SignIn(std::function<void()> callback);
    void SignInSilent(std::function<void()> callback);
    // Switches automatic sign-in off and saves that before the service has answered.
    void SignOut(std::function<void()> callback);
    bool IsSignedIn() const;
    bool IsSigningIn() const;
    // A secret: for the backend only, never for a log.
    std::string IdToken() const;
    std::string UserId() const;
    std::string DisplayName() const;

    // Each only while signed in.
    void SubmitLeaderboard(const std::string& leaderboardId, std::int64_t score);
    void ShowLeaderboards();
    void ShowAchievements();
    void UnlockAchievement(const std::string& achievementId);

    SignInState State() const { return state; }

    // Raised after every sign-in status report of the service.
    engine::Event<> SignInStateChanged;

    GooglePlayPlugin(const GooglePlayPlugin&) = delete;
    GooglePlayPlugin& operator=(const GooglePlayPlugin&) = delete;

private:
    GooglePlayPlugin();

    // The service of this device, once it knows the receiver to answer; null where none exists.
    platform::GamesService* service();
    // Subscribes to the receiver of this run (a new engine brings a new one).
    void connectReceiver();
    // The callback under a new id, which goes to the service; without a service it runs at once.
    void startWithCallback(SignInState startState, std::function<void()> callback,
                           void (platform::GamesService::*start)(const std::string&));

    void onCallbackId(std::string id);
    void onSignInStatusChanged();
    void onConnectStatusChanged();

    static Logger log;

    std::map<std::string, std::function<void()>> callbackLookup;
    std::vector<std::function<void()>> connectStatusCallbacks;
    SignInState state = SignInState::SignedOut;

    engine::InstanceId receiverId = 0;
    std::vector<engine::Subscription> receiverSubscriptions;
    platform::GamesService* introducedTo = nullptr;  // the service told our receiver and client id
};
