/*
 * Turns calls of the game into operations of the platform games service and routes the answers
 * back. An operation with a callback passes through startWithCallback, which files the callback
 * under a fresh id and hands that id to the service; the receiver later raises it as an event, and
 * onCallbackId looks it up and runs the callback. Sign-in status reports take a separate path that
 * updates the state and the stored choice. Operations reach the service through service(), which
 * first makes sure the receiver is subscribed to and the service has been told where to answer.
 */
#include "game/platform_services/google_play_plugin.h"

#include <memory>

#include "engine/system/guid.h"
#include "game/platform_services/google_play_config.h"
#include "game/platform_services/google_play_receiver.h"
#include "game/platform_services/google_play_settings_manager.h"
#include "platform/games_service.h"

Logger GooglePlayPlugin::log("Google-Play");

namespace {

// Held by pointer so that ResetInstance can destroy the adapter and the next Instance call can
// build another.
std::unique_ptr<GooglePlayPlugin>& Current() {
    static std::unique_ptr<GooglePlayPlugin> current;
    return current;
}

}  // namespace

GooglePlayPlugin& GooglePlayPlugin::Instance() {
    std::unique_ptr<GooglePlayPlugin>& current = Current();
    if (!current) current.reset(new GooglePlayPlugin());
    return *current;
}

void GooglePlayPlugin::ResetInstance() { Current().reset(); }

GooglePlayPlugin::GooglePlayPlugin() { connectReceiver(); }

bool GooglePlayPlugin::IsInstalled() {
    const platform::GamesService* games = platform::CurrentGamesService();
    return games != nullptr && games->IsInstalled();
}

void GooglePlayPlugin::connectReceiver() {
    GooglePlayReceiver* receiver = GooglePlayReceiver::Instance();
    // service() comes through here on each use; a receiver whose id is already noted is subscribed
    // to, and a second round would run every handler twice.
    if (!receiver || receiver->Id() == receiverId) return;
    receiverId = receiver->Id();
    // The subscriptions to the previous receiver go before the new ones are added, so the list
    // belongs to one receiver at a time.
    receiverSubscriptions.clear();
    receiverSubscriptions.push_back(receiver->SignInStatusChanged.Subscribe(
        engine::Delegate<void()>::Bind(this, &GooglePlayPlugin::onSignInStatusChanged)));
    receiverSubscriptions.push_back(receiver->ConnectStatusChanged.Subscribe(
        engine::Delegate<void()>::Bind(this, &GooglePlayPlugin::onConnectStatusChanged)));
    receiverSubscriptions.push_back(receiver->CallbackId.Subscribe(
        engine::Delegate<void(std::string)>::Bind(this, &GooglePlayPlugin::onCallbackId)));
}

platform::GamesService* GooglePlayPlugin::service() {
    platform::GamesService* games = platform::CurrentGamesService();
    if (!games || !games->IsInstalled()) return nullptr;
    connectReceiver();
    // The receiver's name and the client id are handed over once per service pointer. When another
    // service takes its place, it gets both before the first operation starts on it.
    if (introducedTo != games) {
        introducedTo = games;
        games->SetEngineReceiverObject(GooglePlayReceiver::ObjectName);
        games->SetWebClientId(GooglePlayConfigManager::Instance().WebClientId());
    }
    return games;
}

void GooglePlayPlugin::startWithCallback(SignInState startState, std::function<void()> callback,
                                         void (platform::GamesService::*start)(const std::string&)) {
    // Set before the service is looked up, so State already shows the operation while the answer
    // is awaited. For SignOut this means SignedOut at once. Without a service, SignIn goes from
    // SigningIn to SignedOut before its callback runs.
    state = startState;
    platform::GamesService* games = service();
    if (!games) {
        // Nothing would ever send the id back; the caller reads the signed-out outcome at once.
        log.Info("No games service on this platform.");
        state = SignInState::SignedOut;
        if (callback) callback();
        return;
    }
    std::string id = engine::NewGuid();
    // Filed before the operation starts, so the id finds its callback however early it comes back.
    // An empty callback is filed too; onCallbackId tests it before the call.
    callbackLookup.emplace(id, std::move(callback));
    (games->*start)(id);
}

void GooglePlayPlugin::SignIn(std::function<void()> callback) {
    startWithCallback(SignInState::SigningIn, std::move(callback), &platform::GamesService::SignIn);
}

void GooglePlayPlugin::SignInSilent(std::function<void()> callback) {
    startWithCallback(SignInState::SigningInSilent, std::move(callback), &platform::GamesService::SignInSilent);
}

void GooglePlayPlugin::SignOut(std::function<void()> callback) {
    // Saved first, so the choice holds even when startWithCallback finds no service.
    GooglePlaySettingsManager::Instance().SetSignedIn(false);
    startWithCallback(SignInState::SignedOut, std::move(callback), &platform::GamesService::SignOut);
}

// The queries ask the current service directly instead of going through service(), so the question
// itself neither connects a receiver nor hands over the client id.
bool GooglePlayPlugin::IsSignedIn() const {
    const platform::GamesService* games = platform::CurrentGamesService();
    return games && games->IsInstalled() && games->IsSignedIn();
}

bool GooglePlayPlugin::IsSigningIn() const {
    const platform::GamesService* games = platform::CurrentGamesService();
    return games && games->IsInstalled() && games->IsSigningIn();
}

std::string GooglePlayPlugin::IdToken() const {
    const platform::GamesService* games = platform::CurrentGamesService();
    return games && games->IsInstalled() ? games->GetIdToken() : std::string();
}

std::string GooglePlayPlugin::UserId() const {
    const platform::GamesService* games = platform::CurrentGamesService();
    return games && games->IsInstalled() ? games->GetUserId() : std::string();
}

std::string GooglePlayPlugin::DisplayName() const {
    const platform::GamesService* games = platform::CurrentGamesService();
    return games && games->IsInstalled() ? games->GetName() : std::string();
}

void GooglePlayPlugin::SubmitLeaderboard(const std::string& leaderboardId, std::int64_t score) {
    // Signed in implies an installed service, the same condition under which service() returns
    // one; that is why the result is used below without a null check. The other submissions and
    // views rely on this too.
    if (!IsSignedIn()) return;
    service()->SubmitLeaderboard(leaderboardId, score);
}

void GooglePlayPlugin::ShowLeaderboards() {
    if (!IsSignedIn()) return;
    service()->ShowLeaderboards();
}

void GooglePlayPlugin::ShowAchievements() {
    if (!IsSignedIn()) return;
    service()->ShowAchievements();
}

void GooglePlayPlugin::UnlockAchievement(const std::string& achievementId) {
    if (!IsSignedIn()) return;
    service()->UnlockAchievement(achievementId);
}

void GooglePlayPlugin::onCallbackId(std::string id) {
    if (log.IsEnabled(LogSeverity::Debug)) log.Debug("On CallbackId: " + id);
    const auto found = callbackLookup.find(id);
    if (found == callbackLookup.end()) return;
    // Out of the map before it runs: a callback that starts another operation finds it consistent.
    std::function<void()> callback = std::move(found->second);
    callbackLookup.erase(found);
    if (callback) callback();
}

void GooglePlayPlugin::onSignInStatusChanged() {
    // The report carries no status, so it is read back from the service. The stored choice and the
    // state are updated before the event is raised, so listeners find both current. A signed-out
    // report therefore also stores automatic sign-in as off.
    const bool signedIn = IsSignedIn();
    log.Info(std::string("Sign in status changed: ") + (signedIn ? "True" : "False"));
    GooglePlaySettingsManager::Instance().SetSignedIn(signedIn);
    state = signedIn ? SignInState::SignedIn : SignInState::SignedOut;
    SignInStateChanged.Invoke();
}

void GooglePlayPlugin::onConnectStatusChanged() {
    std::vector<std::function<void()>> taken = std::move(connectStatusCallbacks);
    connectStatusCallbacks.clear();
    for (const std::function<void()>& callback : taken) callback();
}
