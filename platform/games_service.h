#pragma once
// The platform games service (sign-in, ID token, leaderboards, achievements) as the game's
// adapter calls it. Operations that take a callback id answer later, never during the call: the
// service sends text messages to the handlers of the receiver object named by
// SetEngineReceiverObject ("onSignInStatusChanged" before "onCallbackId"), and each id it was
// given comes back exactly once, however the operation ended. The receiver picks up the messages
// sent before the current frame began, so an answer always lands in a later frame.
//
// On this machine the service is a local stand-in (LocalGamesService) over the device folder;
// without a device folder there is no service (the "other platform" branch). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct GamesServiceMessage {
    std::string handler;  // "onSignInStatusChanged", "onCallbackId", ...
    std::string text;
};

class GamesService {
public:
    virtual ~GamesService() = default;

    // True when the games service app is on the device; nothing else is called otherwise.
    virtual bool IsInstalled() const = 0;

    virtual void SetEngineReceiverObject(const std::string& objectName) = 0;
    virtual void SetWebClientId(const std::string& webClientId) = 0;

    virtual void SignIn(const std::string& callbackId) = 0;
    virtual void SignInSilent(const std::string& callbackId) = 0;
    virtual void SignOut(const std::string& callbackId) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual bool IsSigningIn() const = 0;

    // The signed-in account's; empty while signed out. The ID token is a secret: it goes only to
    // the backend, never into a log.
    virtual std::string GetIdToken() const = 0;
    virtual std::string GetUserId() const = 0;
    virtual std::string GetName() const = 0;

    virtual void SubmitLeaderboard(const std::string& leaderboardId, std::int64_t score) = 0;
    virtual void UnlockAchievement(const std::string& achievementId) = 0;
    virtual void ShowLeaderboards() = 0;
    virtual void ShowAchievements() = 0;

    // Takes, in the order sent, the messages for `objectName` sent before frame `frame` began;
    // later ones stay queued.
    virtual std::vector<GamesServiceMessage> TakeMessages(const std::string& objectName, std::int64_t frame) = 0;
};

// The games service of this device, or null where there is none.
GamesService* CurrentGamesService();
// The app at start, tests around a case; null: none.
void SetGamesService(std::shared_ptr<GamesService> service);

}  // namespace platform
