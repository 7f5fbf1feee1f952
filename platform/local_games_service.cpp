/*
 * Plays a games service on the local machine, with its account, scores and achievements held in
 * memory and written as one JSON file through the device folder. The constructor loads that file,
 * and the operations that change the state save it again. Sign-in and sign-out finish their work
 * during the call but only queue their answers, stamped with the current frame. TakeMessages
 * releases an answer once a later frame asks for it.
 */
#include "platform/local_games_service.h"

#include "engine/core/engine.h"
#include "engine/system/base64.h"
#include "engine/system/clock.h"
#include "engine/system/engine_log.h"
#include "engine/system/secure_random.h"
#include "platform/utc_text.h"

#include <algorithm>

namespace platform {

namespace {

using Json = nlohmann::json;

constexpr const char* Sdk = "games";

// Without an engine the frame counts as 0, so a message sent then is released to any request for a
// frame above 0.
std::int64_t CurrentFrame() {
    const engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->Time().frameCount : 0;
}

std::optional<std::string> RandomText(std::size_t bytes) {
    std::optional<engine::Bytes> random = engine::SecureRandom().NextBytes(bytes);
    if (!random) return std::nullopt;
    std::string text = engine::Base64Encode(*random);
    // URL-safe and unpadded, as the opaque tokens of a web sign-in are.
    std::replace(text.begin(), text.end(), '+', '-');
    std::replace(text.begin(), text.end(), '/', '_');
    text.erase(std::remove(text.begin(), text.end(), '='), text.end());
    return text;
}

}  // namespace

LocalGamesService::LocalGamesService(DeviceFolder& device) : device(device) {
    const Json& setup = device.Setup();
    if (const auto found = setup.find("gamesServiceInstalled"); found != setup.end()) {
        if (found->is_boolean()) {
            installed = found->get<bool>();
        } else {
            engine::WriteLog(engine::LogChannel::Error, "device.json: gamesServiceInstalled is not a bool; using true");
        }
    }
    load();
}

// Each field is read by itself: a missing one keeps its default, and one of the wrong kind does
// too but also sets `spoiled`. However many are wrong, one log line at the end reports them.
void LocalGamesService::load() {
    std::optional<Json> file = device.ReadJson(FileName);
    if (!file) return;
    bool spoiled = !file->is_object();
    // An empty object lets the lookups below run as usual and find nothing.
    if (spoiled) file = Json::object();
    auto text = [&](const char* key, std::string& into) {
        const auto found = file->find(key);
        if (found == file->end()) return;
        if (found->is_string()) into = found->get<std::string>();
        else spoiled = true;
    };
    text("userId", userId);
    text("displayName", displayName);
    text("idToken", idToken);
    if (const auto found = file->find("signedIn"); found != file->end()) {
        if (found->is_boolean()) signedIn = found->get<bool>();
        else spoiled = true;
    }
    if (const auto found = file->find("achievements"); found != file->end()) {
        if (!found->is_object()) spoiled = true;
        else {
            for (const auto& [id, time] : found->items()) {
                if (time.is_string()) achievements[id] = time.get<std::string>();
                else spoiled = true;
            }
        }
    }
    if (const auto found = file->find("leaderboards"); found != file->end()) {
        if (!found->is_object()) spoiled = true;
        else {
            for (const auto& [id, score] : found->items()) {
                if (score.is_number_integer()) leaderboards[id] = score.get<std::int64_t>();
                else spoiled = true;
            }
        }
    }
    // Signed in without a complete account is no account at all.
    if (idToken.empty() || userId.empty()) {
        // Signed out with both fields empty is the normal state before the first account and is
        // not reported. A token without a user id, or the reverse, is dropped together with the
        // sign-in, while the display name, scores and achievements stay.
        if (signedIn || !idToken.empty() || !userId.empty()) spoiled = true;
        signedIn = false;
        idToken.clear();
        userId.clear();
    }
    if (spoiled) {
        engine::WriteLog(engine::LogChannel::Error,
                         std::string("The device file ") + FileName + " holds values of the wrong kind; using the defaults for them");
    }
}

// Writes the whole state each time, so a caller changes the members first and saves afterwards.
void LocalGamesService::save() {
    Json file = Json::object();
    file["signedIn"] = signedIn;
    file["userId"] = userId;
    file["displayName"] = displayName;
    file["idToken"] = idToken;
    file["achievements"] = achievements;
    file["leaderboards"] = leaderboards;
    device.WriteJson(FileName, file);
}

bool LocalGamesService::makeAccount() {
    // Both texts are drawn before a member is changed, so a failure leaves the account as it was.
    // In Base64, 32 bytes give 44 characters with one "=", so the token has 43; 9 bytes give 12
    // without padding, so the user id has 13 with its "g".
    const std::optional<std::string> token = RandomText(32);
    const std::optional<std::string> id = RandomText(9);
    if (!token || !id) return false;
    idToken = *token;
    userId = "g" + *id;
    if (displayName.empty()) displayName = "Player";
    return true;
}

void LocalGamesService::SetEngineReceiverObject(const std::string& objectName) {
    device.RecordCall(Sdk, "SetEngineReceiverObject", {{"objectName", objectName}});
    receiverObject = objectName;
}

void LocalGamesService::SetWebClientId(const std::string&) {
    // The client id is a credential of the app: recorded as given, never by value.
    device.RecordCall(Sdk, "SetWebClientId");
}

void LocalGamesService::SignIn(const std::string& callbackId) {
    device.RecordCall(Sdk, "SignIn");
    // An account kept from an earlier sign-in is used again, so the user id stays the same across
    // SignOut. If no account can be made, signedIn stays false and the answer below says so; the
    // callback id is still returned.
    if (!idToken.empty() || makeAccount()) signedIn = true;
    save();
    answer(callbackId, true);
}

void LocalGamesService::SignInSilent(const std::string& callbackId) {
    device.RecordCall(Sdk, "SignInSilent");
    // Unlike SignIn, this never makes an account: without a stored token the answer is "false".
    if (!idToken.empty()) signedIn = true;
    save();
    answer(callbackId, true);
}

void LocalGamesService::SignOut(const std::string& callbackId) {
    device.RecordCall(Sdk, "SignOut");
    // Only the flag is dropped. The token and user id stay, which lets either sign-in restore the
    // same account.
    signedIn = false;
    save();
    answer(callbackId, false);
}

void LocalGamesService::SubmitLeaderboard(const std::string& leaderboardId, std::int64_t score) {
    device.RecordCall(Sdk, "SubmitLeaderboard", {{"leaderboardId", leaderboardId}, {"score", score}});
    // The call is recorded even while signed out, but the score is not kept.
    if (!signedIn) return;
    const auto [entry, added] = leaderboards.emplace(leaderboardId, score);
    // Only a higher score replaces the stored one: with 500 stored, 400 or 500 changes nothing and
    // 700 is saved. The first score for a leaderboard is kept whatever its value, also when
    // negative.
    if (!added && entry->second >= score) return;
    entry->second = score;
    save();
}

void LocalGamesService::UnlockAchievement(const std::string& achievementId) {
    device.RecordCall(Sdk, "UnlockAchievement", {{"achievementId", achievementId}});
    if (!signedIn) return;
    // The first unlock is the one that counts; later ones keep its time.
    if (achievements.emplace(achievementId, UtcText(engine::UtcNow())).second) save();
}

void LocalGamesService::ShowLeaderboards() {
    device.RecordCall(Sdk, "ShowLeaderboards");
    // With no presenter set there is nowhere to show the list, so the call ends after being
    // recorded.
    if (!signedIn || !viewPresenter) return;
    std::vector<std::string> lines;
    for (const auto& [id, score] : leaderboards) lines.push_back(id + "  " + std::to_string(score));
    viewPresenter("Leaderboards", lines);
}

void LocalGamesService::ShowAchievements() {
    device.RecordCall(Sdk, "ShowAchievements");
    if (!signedIn || !viewPresenter) return;
    std::vector<std::string> lines;
    for (const auto& [id, time] : achievements) lines.push_back(id + "  " + time);
    viewPresenter("Achievements", lines);
}

void LocalGamesService::answer(const std::string& callbackId, bool answersSignIn) {
    // Counts a sign-in as unanswered until TakeMessages hands over its callback message, not
    // merely until it is queued. The status goes into the queue first, so the receiver knows the
    // new state when its callback id arrives.
    if (answersSignIn) ++signInsUnanswered;
    send("onSignInStatusChanged", signedIn ? "true" : "false");
    send("onCallbackId", callbackId, answersSignIn);
}

void LocalGamesService::send(std::string handler, std::string text, bool answersSignIn) {
    // The receiver's name and the frame are fixed at sending: renaming the receiver later does not
    // redirect messages already queued.
    queue.push_back({receiverObject, CurrentFrame(), answersSignIn, {std::move(handler), std::move(text)}});
}

std::vector<GamesServiceMessage> LocalGamesService::TakeMessages(const std::string& objectName, std::int64_t frame) {
    std::vector<GamesServiceMessage> taken;
    // Messages that stay are moved forward over the gaps, which keeps their order. Take a queue of
    // X from frame 5, Y from frame 5 and X from frame 6: a request for X in frame 6 takes the
    // first, moves the other two to places 0 and 1, and the erase below drops place 2.
    auto kept = queue.begin();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->objectName == objectName && it->sentInFrame < frame) {
            if (it->answersSignIn) --signInsUnanswered;
            taken.push_back(std::move(it->message));
        } else {
            // Before the first message is taken both iterators are equal, and moving a message
            // onto itself could lose its text.
            if (kept != it) *kept = std::move(*it);
            ++kept;
        }
    }
    queue.erase(kept, queue.end());
    return taken;
}

}  // namespace platform
