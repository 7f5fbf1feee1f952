/*
 * Connects each backend interface to a replaceable slot, implements the defaults that work without
 * a backend, and runs the games-service sign-in. In GooglePlayServicesContext a sign-in change
 * starts a lookup of the account's owner; the answer leads to a binding, to nothing, or to a
 * conflict that is announced after the other user's towers were requested and answered. Those
 * answers may come at once or much later, so the callbacks that touch the component hold a handle
 * and a lookup number instead of a bare pointer.
 */
#include "game/backend_services.h"

#include <algorithm>
#include <cctype>

#include "engine/core/engine.h"
#include "engine/system/service_slot.h"
#include "foundation/context_config_store.h"
#include "foundation/logger.h"
#include "game/economy/time_manager.h"
#include "game/lifecycle/lifecycle.h"
#include "game/progress/achievement_context.h"
#include "engine/core/object_handle.h"
#include "game/platform_services/google_play_plugin.h"
#include "game/platform_services/google_play_settings_manager.h"

namespace {

Logger& ConfigLog() {
    static Logger log("KestrelV2ConfigService");
    return log;
}

Logger& UserLog() {
    static Logger log("KestrelV2UserService");
    return log;
}

Logger& TelemetryLog() {
    static Logger log("Telemetry");
    return log;
}

// The installed implementation of a backend interface, or its disconnected default.
template <class Interface, class Disconnected>
engine::ServiceSlot<Interface>& Slot() {
    // One static exists per pair of template arguments. Instance and SetInstance of an interface
    // must therefore name the same default class, or they would work on two separate slots.
    static engine::ServiceSlot<Interface> slot([] { return std::make_shared<Disconnected>(); });
    return slot;
}

std::string Upper(std::string text) {
    // The parameter is unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

IBackendAddress& IBackendAddress::Instance() { return Slot<IBackendAddress, DisconnectedBackendAddress>().Get(); }

void IBackendAddress::SetInstance(std::shared_ptr<IBackendAddress> address) {
    Slot<IBackendAddress, DisconnectedBackendAddress>().Set(std::move(address));
}

IBackendSocketService& IBackendSocketService::Instance() {
    return Slot<IBackendSocketService, DisconnectedSocketService>().Get();
}

void IBackendSocketService::SetInstance(std::shared_ptr<IBackendSocketService> service) {
    Slot<IBackendSocketService, DisconnectedSocketService>().Set(std::move(service));
}

IRemoteConfigService& IRemoteConfigService::Instance() {
    return Slot<IRemoteConfigService, DisconnectedRemoteConfigService>().Get();
}

void IRemoteConfigService::SetInstance(std::shared_ptr<IRemoteConfigService> service) {
    Slot<IRemoteConfigService, DisconnectedRemoteConfigService>().Set(std::move(service));
}

IBackendUserService& IBackendUserService::Instance() { return Slot<IBackendUserService, DisconnectedUserService>().Get(); }

void IBackendUserService::SetInstance(std::shared_ptr<IBackendUserService> service) {
    Slot<IBackendUserService, DisconnectedUserService>().Set(std::move(service));
}

IJournalSyncService& IJournalSyncService::Instance() { return Slot<IJournalSyncService, DisconnectedJournalSync>().Get(); }

void IJournalSyncService::SetInstance(std::shared_ptr<IJournalSyncService> service) {
    Slot<IJournalSyncService, DisconnectedJournalSync>().Set(std::move(service));
}

IInboxService& IInboxService::Instance() { return Slot<IInboxService, DisconnectedInboxService>().Get(); }

void IInboxService::SetInstance(std::shared_ptr<IInboxService> service) {
    Slot<IInboxService, DisconnectedInboxService>().Set(std::move(service));
}

void DisconnectedRemoteConfigService::Initialize() {
    // Repeated calls return here, so the message is logged once per service object.
    if (initialized) return;
    initialized = true;
    ConfigLog().Info("No backend in this build: the remote configuration stays empty.");
}

void DisconnectedUserService::Reset() {
    userId.clear();
    password.clear();
}

void DisconnectedUserService::SetCredentials(const std::string& newUserId, const std::string& newPassword) {
    userId = newUserId;
    password = newPassword;
}

void DisconnectedUserService::Login() {
    if (userId.empty()) {
        UserLog().Warn("No Credentials found!");
        return;
    }
    UserLog().Info("Loging in with UserId: " + userId);
}

void DisconnectedUserService::Register(const std::optional<std::string>&) {
    UserLog().Info("Registering new User on Server.");
}

// Takes two groups of up to four characters, counted from the end. For "a1b2c3d4e5f6" (12
// characters) the groups start at 4 and 8 and give "C3D4-E5F6". Below eight characters the first
// group starts at 0 and the two overlap: "abcdef" gives "ABCD-CDEF", and "abc" gives "ABC-ABC".
std::string DisconnectedUserService::UserHandle() const {
    if (userId.empty()) return "N/A";
    const std::size_t size = userId.size();
    const std::size_t firstStart = size >= 8 ? size - 8 : 0;
    const std::size_t lastStart = size >= 4 ? size - 4 : 0;
    return Upper(userId.substr(firstStart, std::min<std::size_t>(4, size - firstStart))) + "-" +
           Upper(userId.substr(lastStart));
}

void DisconnectedJournalSync::ReportValidationError(ValidationErrorType type) {
    // Stored before the event is raised, because handlers read the reason through
    // CurrentValidationError.
    validationError = type;
    ValidationErrorOccured.Invoke();
}

ILogStreamService& ILogStreamService::Instance() { return Slot<ILogStreamService, DisconnectedLogStream>().Get(); }

void ILogStreamService::SetInstance(std::shared_ptr<ILogStreamService> service) {
    Slot<ILogStreamService, DisconnectedLogStream>().Set(std::move(service));
}

IGamesAccountBinding& IGamesAccountBinding::Instance() {
    return Slot<IGamesAccountBinding, DisconnectedGamesAccountBinding>().Get();
}

void IGamesAccountBinding::SetInstance(std::shared_ptr<IGamesAccountBinding> binding) {
    Slot<IGamesAccountBinding, DisconnectedGamesAccountBinding>().Set(std::move(binding));
}

IGameTelemetry& IGameTelemetry::Instance() { return Slot<IGameTelemetry, InMemoryTelemetry>().Get(); }

void IGameTelemetry::SetInstance(std::shared_ptr<IGameTelemetry> telemetry) {
    Slot<IGameTelemetry, InMemoryTelemetry>().Set(std::move(telemetry));
}

void DisconnectedLogStream::Initialize() {
    static Logger log("KestrelV2LogStreamService");
    log.Info("Listening to startLogStream command...");
}

void DisconnectedGamesAccountBinding::AssignGoogleAccount(const std::string&, std::function<void(bool)> callback) {
    static Logger log("KestrelV2ThirdPartyAccountService");
    log.Warn("No backend in this build: the games account stays unbound.");
    if (callback) callback(false);
}

void InMemoryTelemetry::Initialize() { TelemetryLog().Info("Initializing ...."); }

void InMemoryTelemetry::TrackNotification(const std::string& id) {
    sent.push_back({"notification", id, 0, TimeManager::UtcNow()});
}

// The ad type and the result are not kept; a message holds only the placement and the latency.
void InMemoryTelemetry::TrackAdImpression(const std::string& placement, TelemetryAdType, TelemetryAdImpressionResult,
                                          float latency) {
    sent.push_back({"adImpression", placement, latency, TimeManager::UtcNow()});
}

void InMemoryTelemetry::TrackRating(std::int32_t stars) {
    sent.push_back({"rating", "", static_cast<float>(stars), TimeManager::UtcNow()});
}

void InMemoryTelemetry::TrackEvent(const std::string& name, float value) {
    sent.push_back({"event", name, value, TimeManager::UtcNow()});
}

GooglePlayServicesContext* GooglePlayServicesContext::instance = nullptr;
Logger GooglePlayServicesContext::log("GooglePlayServicesContext");

// Later calls find the same component through the static pointer that OnCreate sets. The object is
// marked to survive scene loads, so the sign-in state and a waiting conflict outlast a scene
// change.
GooglePlayServicesContext* GooglePlayServicesContext::GetOrCreate() {
    if (instance) return instance;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return nullptr;
    engine::Object* object = engine->GetWorld().CreateObject("GooglePlayServicesContext");
    engine->GetWorld().KeepAcrossSceneLoads(object);
    return object->AddComponent<GooglePlayServicesContext>();
}

void GooglePlayServicesContext::OnCreate() {
    // A second component removes its whole object and leaves the first one registered, so there is
    // one holder of the sign-in state.
    if (instance && instance != this) {
        GetObject().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
}

void GooglePlayServicesContext::OnDestroy() {
    signInStatus.End();
    // The check matters for a duplicate: its destruction must not clear the pointer to the
    // component that stays.
    if (instance == this) instance = nullptr;
}

void GooglePlayServicesContext::Initialize(bool firstStart, std::function<void()> callback) {
    ++initializeCalls;
    // Without the plugin, `initialized` stays false, so a later call can still sign in once the
    // plugin is installed.
    if (initialized || !GooglePlayPlugin::IsInstalled()) {
        if (callback) callback();
        return;
    }
    initialized = true;
    // The adapter's own event, raised after it took the new status in, so IsSignedIn is current.
    signInStatus = GooglePlayPlugin::Instance().SignInStateChanged.Subscribe(
        engine::Action::Bind(this, &GooglePlayServicesContext::onSignInStatusChanged));
    if (firstStart) {
        GooglePlayPlugin::Instance().SignIn(std::move(callback));
    } else if (GooglePlaySettingsManager::Instance().IsAutoSignIn()) {
        GooglePlayPlugin::Instance().SignInSilent(std::move(callback));
    } else if (callback) {
        callback();
    }
}

void GooglePlayServicesContext::OnAppPause(bool paused) {
    if (paused || !initialized) return;
    if (Lifecycle* lifecycle = Lifecycle::Instance(); lifecycle && lifecycle->IsIdleRewardBlocked()) return;
    // The empty callback is enough, since a change of status arrives through the subscription made
    // in Initialize.
    if (GooglePlaySettingsManager::Instance().IsAutoSignIn()) GooglePlayPlugin::Instance().SignInSilent([] {});
}

void GooglePlayServicesContext::onSignInStatusChanged() {
    if (!initialized || !GooglePlayPlugin::Instance().IsSignedIn()) return;
    // A conflict already waiting keeps its account; a later sign-in would only report it again.
    if (hasConflict) return;
    // Numbers this lookup so that late answers can be told apart: if a second sign-in starts
    // lookup 2 while lookup 1 is pending, the answer to 1 finds lookupGeneration at 2 and is
    // dropped. The return above must come before this increment; otherwise a waiting conflict's
    // towers would no longer match and the conflict would never become ready.
    const int generation = ++lookupGeneration;
    const engine::ComponentHandle<GooglePlayServicesContext> self(this);
    IGamesAccountBinding::Instance().LookupGoogleIdToken(
        GooglePlayPlugin::Instance().IdToken(), [self, generation](bool valid, const GamesAccountLookup& lookup) {
            GooglePlayServicesContext* context = self.Get();
            if (context == nullptr || generation != context->lookupGeneration) return;
            context->onLookup(valid, lookup);
        });
}

// Acts on the answer to the latest lookup. A failed one changes nothing, so the next sign-in
// change asks again. Any valid answer first resubmits pending achievements, whoever owns the
// account.
void GooglePlayServicesContext::onLookup(bool valid, const GamesAccountLookup& lookup) {
    if (!valid) return;
    if (AchievementContext* achievements = AchievementContext::Instance()) achievements->ResubmitPendingAchievements();
    IGamesAccountBinding& binding = IGamesAccountBinding::Instance();
    if (!lookup.isKnownUser) {
        // This callback captures nothing and uses only the static log, so it needs no handle to
        // the component.
        binding.AssignGoogleAccount(GooglePlayPlugin::Instance().IdToken(), [](bool assigned) {
            if (assigned) {
                log.Info("Assigned UserAccount to Google Play Id");
            } else {
                log.Warn("The Google Play Id could not be assigned to the UserAccount; the next sign-in tries again.");
            }
        });
        return;
    }
    if (lookup.userId == binding.CurrentUserId()) return;
    // A conflict can appear through ReportAccountConflict while the lookup is under way; that one
    // is kept.
    if (hasConflict) return;
    // The conflict is recorded in full before GetTowers, whose callback may run before the call
    // returns. Set afterwards, these lines would wipe the towers just received and mark them as
    // unanswered.
    hasConflict = true;
    towersAnswered = false;
    conflictingAccount = {lookup.userId, lookup.password, lookup.lastLogin};
    conflictingTowers.reset();
    const engine::ComponentHandle<GooglePlayServicesContext> self(this);
    const int generation = lookupGeneration;
    binding.GetTowers(lookup.userId, lookup.password, [self, generation](std::optional<Towers> towers) {
        GooglePlayServicesContext* context = self.Get();
        // A conflict cleared (or replaced) while its towers were on their way is not raised.
        if (context == nullptr || !context->hasConflict || generation != context->lookupGeneration) return;
        if (!towers) log.Warn("The other account's towers could not be read; its production is shown as unknown.");
        context->ReportAccountConflict(context->conflictingAccount, std::move(towers));
    });
}

// Also drops the other user's stored password. Towers still on their way are then ignored because
// hasConflict is false, and a later sign-in may raise the conflict again.
void GooglePlayServicesContext::ClearConflict() {
    hasConflict = false;
    towersAnswered = false;
    conflictingAccount = {};
    conflictingTowers.reset();
}

// Replaces any conflict already held. The account is taken by value, so the towers' callback can
// pass the component's own conflictingAccount and have it moved back in from a copy.
void GooglePlayServicesContext::ReportAccountConflict(::ConflictingAccount account, std::optional<::Towers> towers) {
    hasConflict = true;
    towersAnswered = true;
    conflictingAccount = std::move(account);
    conflictingTowers = std::move(towers);
    // Raised last, so that handlers find IsConflictReady true and both the account and the towers
    // in place.
    AccountConflictDetected.Invoke();
}
