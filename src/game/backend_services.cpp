#include "game/backend_services.h"

#include <algorithm>
#include <cctype>

#include "engine/core/engine.h"
#include "engine/system/service_slot.h"
#include "foundation/context_config_store.h"
#include "foundation/logger.h"
#include "game/economy/time_manager.h"
#include "game/lifecycle/lifecycle.h"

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
    static Logger log("TelemetryContext");
    return log;
}

engine::ServiceSlot<KestrelV2ConfigService>& ConfigSlot() {
    static engine::ServiceSlot<KestrelV2ConfigService> slot([] { return std::make_shared<KestrelV2ConfigService>(); });
    return slot;
}

engine::ServiceSlot<KestrelV2UserService>& UserSlot() {
    static engine::ServiceSlot<KestrelV2UserService> slot([] { return std::make_shared<KestrelV2UserService>(); });
    return slot;
}

std::unique_ptr<TelemetryContext>& TelemetryInstance() {
    static std::unique_ptr<TelemetryContext> instance;
    return instance;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

std::string KestrelV2ConfigManager::backendAddress;

std::string KestrelV2ConfigManager::KestrelSocketURL() { return backendAddress + "/live"; }

KestrelV2SocketService& KestrelV2SocketService::Instance() {
    static KestrelV2SocketService service;
    return service;
}

KestrelV2ConfigService& KestrelV2ConfigService::Instance() { return ConfigSlot().Get(); }

void KestrelV2ConfigService::SetInstance(std::shared_ptr<KestrelV2ConfigService> service) {
    ConfigSlot().Set(std::move(service));
}

void KestrelV2ConfigService::Initialize() {
    if (initialized) return;
    initialized = true;
    ConfigLog().Info("No backend in this build: the remote configuration stays empty.");
}

std::string KestrelV2ConfigService::GetRandomABGroup() { return "<none>"; }

KestrelV2UserService& KestrelV2UserService::Instance() { return UserSlot().Get(); }

void KestrelV2UserService::SetInstance(std::shared_ptr<KestrelV2UserService> service) {
    UserSlot().Set(std::move(service));
}

void KestrelV2UserService::Reset() {
    userId.clear();
    password.clear();
    authToken.reset();
}

void KestrelV2UserService::SetCredentials(const std::string& newUserId, const std::string& newPassword) {
    userId = newUserId;
    password = newPassword;
}

void KestrelV2UserService::Login() {
    if (userId.empty()) {
        UserLog().Warn("No Credentials found!");
        return;
    }
    UserLog().Info("Loging in with UserId: " + userId);
}

void KestrelV2UserService::Register(const std::optional<std::string>&) {
    UserLog().Info("Registering new User on Server.");
}

std::string KestrelV2UserService::UserHandle() const {
    if (userId.empty()) return "N/A";
    const std::size_t size = userId.size();
    const std::size_t firstStart = size >= 8 ? size - 8 : 0;
    const std::size_t lastStart = size >= 4 ? size - 4 : 0;
    return Upper(userId.substr(firstStart, std::min<std::size_t>(4, size - firstStart))) + "-" +
           Upper(userId.substr(lastStart));
}

void KestrelV2LogStreamService::Initialize() {
    static Logger log("KestrelV2LogStreamService");
    log.Info("Listening to startLogStream command...");
}

KestrelV2GameDBService& KestrelV2GameDBService::Instance() {
    static KestrelV2GameDBService service;
    return service;
}

void KestrelV2GameDBService::Initialize(TransactionDBManager& db) { manager = &db; }

void KestrelV2GameDBService::ReportValidationError(ValidationErrorType type) {
    validationError = type;
    ValidationErrorOccured.Invoke();
}

KestrelV2UserMessagesService& KestrelV2UserMessagesService::Instance() {
    static KestrelV2UserMessagesService service;
    return service;
}

void KestrelV2UserMessagesService::Reset() { reading = false; }

void KestrelV2UserMessagesService::Initialize() { reading = true; }

void KestrelV2ThirdPartyAccountService::AssignGoogleAccount(const std::string&, std::function<void(bool)> callback) {
    static Logger log("KestrelV2ThirdPartyAccountService");
    log.Warn("No backend in this build: the games account stays unbound.");
    if (callback) callback(false);
}

TelemetryContext& TelemetryContext::Instance() {
    std::unique_ptr<TelemetryContext>& instance = TelemetryInstance();
    if (!instance) instance = std::make_unique<TelemetryContext>();
    return *instance;
}

void TelemetryContext::ResetInstance() { TelemetryInstance().reset(); }

void TelemetryContext::Initialize() { TelemetryLog().Info("Initializing ...."); }

void TelemetryContext::TrackNotification(const std::string& name) {
    sent.push_back({"notification", name, 0, TimeManager::UtcNow()});
}

void TelemetryContext::TrackAdImpression(const std::string& placement, TelemetryAdType, TelemetryAdImpressionResult,
                                         std::int32_t latency) {
    sent.push_back({"adImpression", placement, latency, TimeManager::UtcNow()});
}

void TelemetryContext::TrackRating(std::int32_t stars) { sent.push_back({"rating", "", stars, TimeManager::UtcNow()}); }

void TelemetryContext::TrackEvent(const std::string& name) { sent.push_back({"event", name, 0, TimeManager::UtcNow()}); }

GooglePlayServicesContext* GooglePlayServicesContext::instance = nullptr;

GooglePlayServicesContext* GooglePlayServicesContext::GetOrCreate() {
    if (instance) return instance;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return nullptr;
    engine::Object* object = engine->GetWorld().CreateObject("GooglePlayServicesContext");
    engine->GetWorld().KeepAcrossSceneLoads(object);
    return object->AddComponent<GooglePlayServicesContext>();
}

void GooglePlayServicesContext::OnCreate() {
    if (instance && instance != this) {
        GetObject().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
}

void GooglePlayServicesContext::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GooglePlayServicesContext::Initialize(bool, std::function<void()> callback) {
    ++initializeCalls;
    if (callback) callback();
}

void GooglePlayServicesContext::ClearConflict() {
    hasConflict = false;
    conflictingAccount = {};
    conflictingTowers = {};
}

void GooglePlayServicesContext::ReportAccountConflict(::ConflictingAccount account, ::Towers towers) {
    hasConflict = true;
    conflictingAccount = std::move(account);
    conflictingTowers = std::move(towers);
    AccountConflictDetected.Invoke();
}

void SyncDownContext::OnStart() {
    // The restore from the server needs the backend; without one the client reboots on the
    // database it has.
    ContextConfigStore::Instance().ClearConfig<SyncDownContextConfig>();
    if (Lifecycle* lifecycle = Lifecycle::Instance()) lifecycle->SwitchToBoot();
}
