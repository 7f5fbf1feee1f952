#pragma once
// The games service's local stand-in: one account kept in "games_service.json" of the device
// folder, so that a second device folder holding a copy of the file signs in to the same account.
//
//   {"signedIn": true, "userId": "g…", "displayName": "Player", "idToken": "<opaque>",
//    "achievements": {"<id>": "2027-01-04T08:00:00Z"},   unlocked, with the time of the unlock
//    "leaderboards": {"<id>": 1234}}                     best score submitted
//
// The first interactive sign-in makes the account, with an ID token that stays the same from then
// on; a silent sign-in succeeds only once the account exists. device.json's "gamesServiceInstalled"
// (default true) false makes the service absent. Each call is recorded with sdk "games", never
// with a token. A file that cannot be read as that object gives a log line and the defaults of
// what it spoiled.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/device_folder.h"
#include "platform/games_service.h"

namespace platform {

class LocalGamesService final : public GamesService {
public:
    static constexpr const char* FileName = "games_service.json";

    // Shows the achievement or leaderboard view: a title and one line per entry of the file.
    using ViewPresenter = std::function<void(const std::string& title, const std::vector<std::string>& lines)>;

    explicit LocalGamesService(DeviceFolder& device);

    bool IsInstalled() const override { return installed; }
    void SetEngineReceiverObject(const std::string& objectName) override;
    void SetWebClientId(const std::string& webClientId) override;
    void SignIn(const std::string& callbackId) override;
    void SignInSilent(const std::string& callbackId) override;
    void SignOut(const std::string& callbackId) override;
    bool IsSignedIn() const override { return signedIn; }
    bool IsSigningIn() const override { return signInsUnanswered > 0; }
    std::string GetIdToken() const override { return signedIn ? idToken : std::string(); }
    std::string GetUserId() const override { return signedIn ? userId : std::string(); }
    std::string GetName() const override { return signedIn ? displayName : std::string(); }
    void SubmitLeaderboard(const std::string& leaderboardId, std::int64_t score) override;
    void UnlockAchievement(const std::string& achievementId) override;
    void ShowLeaderboards() override;
    void ShowAchievements() override;
    std::vector<GamesServiceMessage> TakeMessages(const std::string& objectName, std::int64_t frame) override;

    // Where the views go; without one they are only recorded.
    void SetViewPresenter(ViewPresenter presenter) { viewPresenter = std::move(presenter); }

private:
    struct Queued {
        std::string objectName;
        std::int64_t sentInFrame = 0;
        bool answersSignIn = false;
        GamesServiceMessage message;
    };

    void load();
    void save();
    // A new account with a fresh opaque token; false when no random bytes could be had.
    bool makeAccount();
    // The status report, then the callback id.
    void answer(const std::string& callbackId, bool answersSignIn);
    void send(std::string handler, std::string text, bool answersSignIn = false);

    DeviceFolder& device;
    bool installed = true;
    std::string receiverObject;
    std::vector<Queued> queue;
    int signInsUnanswered = 0;
    ViewPresenter viewPresenter;

    bool signedIn = false;
    std::string userId;
    std::string displayName;
    std::string idToken;
    std::map<std::string, std::string> achievements;  // id -> unlock time
    std::map<std::string, std::int64_t> leaderboards;  // id -> best score
};

}  // namespace platform
