/*
 * Connects the game's backend interfaces to the process-wide services that do the work.
 * InstallBackendClient creates one adapter for each interface and registers it; the adapters
 * mostly forward calls to the service's Instance(). Those that also pass on events or settings do
 * so through a Real() method, which attaches to the service on first use and again if the
 * attachment is gone. The user adapter is shared with the socket adapter, which accepts only that
 * object as its token provider.
 */
#include "backend/game_service_adapters.h"

#include "backend/admin_message.h"
#include "backend/engine_log_collector.h"
#include "backend/kestrel_v2_config_manager.h"
#include "backend/kestrel_v2_config_service.h"
#include "backend/kestrel_v2_game_db_service.h"
#include "backend/kestrel_v2_log_stream_service.h"
#include "backend/kestrel_v2_socket_service.h"
#include "backend/kestrel_v2_third_party_account_service.h"
#include "backend/kestrel_v2_user_messages_service.h"
#include "backend/kestrel_v2_user_service.h"
#include "backend/telemetry_context.h"
#include "engine/core/subscription.h"
#include "foundation/logger.h"

#include <memory>
#include <utility>

namespace {

class BackendAddress final : public IBackendAddress {
public:
    explicit BackendAddress(std::string address) : address(std::move(address)) {}

    std::string KestrelSocketURL() override {
        KestrelV2ConfigManager& config = KestrelV2ConfigManager::Instance();
        // The address is handed over once, on the first query. Doing it each time would overwrite
        // a URL set in the config manager later on.
        if (!applied) {
            config.SetWebSocketURL(address);
            applied = true;
        }
        // Returns what the config manager answers, not the stored address, so the manager has the
        // last word.
        return config.KestrelSocketURL();
    }

private:
    std::string address;
    bool applied = false;
};

class UserService final : public IBackendUserService {
public:
    void Reset() override { Real().Reset(); }
    void SetCredentials(const std::string& userId, const std::string& password) override {
        Real().SetCredentials(userId, password);
    }
    void Login() override { Real().Login(); }
    void Register(const std::optional<std::string>& platformAccountId) override { Real().Register(platformAccountId); }
    // The const queries go straight to the service, because Real() may subscribe and so is not
    // const. Reading a handle therefore does not attach the listener.
    bool HasHandle() const override { return KestrelV2UserService::Instance().HasHandle(); }
    std::string UserHandle() const override { return KestrelV2UserService::Instance().UserHandle(); }

    // The service, with its new credentials passed on to the game's listeners.
    KestrelV2UserService& Real() {
        KestrelV2UserService& service = KestrelV2UserService::Instance();
        // Checked on each call so that there is one subscription at a time; a second one would
        // report the same credentials twice to the game.
        if (!newCredentials.IsActive()) {
            newCredentials = service.NewCredentialsReceived.Subscribe(engine::Delegate<void(std::string, std::string)>::Lambda(
                [this](std::string userId, std::string password) {
                    // Raises the adapter's own event, so the game can listen without knowing the
                    // service. The lambda holds a plain `this`, so the adapter must stay alive
                    // while the subscription is active.
                    NewCredentialsReceived.Invoke(std::move(userId), std::move(password));
                }));
        }
        return service;
    }

private:
    engine::Subscription newCredentials;
};

class SocketService final : public IBackendSocketService {
public:
    explicit SocketService(std::shared_ptr<UserService> user) : user(std::move(user)) {}

    void SetSocketURL(const std::string& url) override { KestrelV2SocketService::Instance().SetSocketURL(url); }

    // Only this client's own user service holds tokens the server issued.
    void SetAuthTokenProvider(IBackendUserService* given) override {
        // Compares object identity, not type: another UserService instance is refused too. Null is
        // allowed and clears the provider.
        if (given != nullptr && given != user.get()) {
            log.Error("The auth token provider must be the backend's own user service.");
            // A refused provider is treated like null, so the call also clears a provider set
            // earlier.
            given = nullptr;
        }
        // The socket service gets the real user service rather than the adapter, and going through
        // Real() also makes sure that new credentials reach the game.
        KestrelV2SocketService::Instance().SetAuthTokenProvider(given != nullptr ? &user->Real() : nullptr);
    }

private:
    // Shared ownership keeps the adapter alive for the comparison above, even if the registered
    // user service is replaced.
    std::shared_ptr<UserService> user;
    Logger log{"KestrelV2SocketService"};
};

class RemoteConfigService final : public IRemoteConfigService {
public:
    void Initialize() override { KestrelV2ConfigService::Instance().Initialize(); }
    std::string GetRandomABGroup() override { return KestrelV2ConfigService::Instance().GetRandomABGroup(); }
    void SetABGroupGetter(ABGroupGetter getter) override {
        KestrelV2ConfigService::Instance().SetABGroupGetter(std::move(getter));
    }
};

class JournalSyncService final : public IJournalSyncService {
public:
    // Real() subscribes before Initialize runs, so a refusal raised during Initialize is already
    // passed on.
    void Initialize(ITransactionDBManager& manager) override { Real().Initialize(manager); }
    ValidationErrorType CurrentValidationError() const override {
        return KestrelV2GameDBService::Instance().ValidationError();
    }

private:
    // The service, with its refusals passed on to the game's listeners.
    KestrelV2GameDBService& Real() {
        KestrelV2GameDBService& service = KestrelV2GameDBService::Instance();
        // Same pattern as for the credentials: subscribe once, and again only when the
        // subscription is no longer active.
        if (!validationError.IsActive()) {
            validationError = service.ValidationErrorOccured.Subscribe(
                engine::Action::Lambda([this] { ValidationErrorOccured.Invoke(); }));
        }
        return service;
    }

    engine::Subscription validationError;
};

class InboxService final : public IInboxService {
public:
    void Reset() override { KestrelV2UserMessagesService::Instance().Reset(); }
    void Initialize() override { KestrelV2UserMessagesService::Instance().Initialize(); }
};

class LogStreamService final : public ILogStreamService {
public:
    void Initialize() override { KestrelV2LogStreamService::Instance().Initialize(); }
};

class GamesAccountBinding final : public IGamesAccountBinding {
public:
    void AssignGoogleAccount(const std::string& idToken, std::function<void(bool)> callback) override {
        KestrelV2ThirdPartyAccountService::Instance().AssignGoogleAccount(idToken, std::move(callback));
    }
    void LookupGoogleIdToken(const std::string& idToken, LookupCallback callback) override {
        KestrelV2ThirdPartyAccountService::Instance().LookupGoogleIdToken(
            idToken, [callback = std::move(callback)](bool valid, const std::optional<TPALookupResultDatagram>& reply) {
                // An empty callback is accepted and the reply is simply dropped.
                if (!callback) return;
                // Stays at its defaults when there is no valid reply; the callback is still
                // called, with false, so the caller always learns that the lookup ended.
                GamesAccountLookup lookup;
                if (valid && reply) {
                    lookup.isKnownUser = reply->isKnownUser;
                    // Missing strings become empty, which the check below relies on: a known user
                    // with a null id and one with "" are both reported as false. An unknown user
                    // without an id is still a valid answer.
                    lookup.userId = reply->userId.value_or("");
                    lookup.password = reply->password.value_or("");
                    // `lastLogin` counts seconds from the Unix epoch, while DateTime counts ticks
                    // from its own start, so the epoch's ticks are added. A value of 60 gives
                    // 00:01:00 UTC on 1 January 1970.
                    lookup.lastLogin = engine::DateTime::Utc(engine::UnixEpochTicks +
                                                             engine::TimeSpan::FromSeconds(reply->lastLogin).ticks);
                }
                // A known user without an id names nobody: read as no answer.
                callback(valid && reply && !(lookup.isKnownUser && lookup.userId.empty()), lookup);
            });
    }
    void GetTowers(const std::string& userId, const std::string& password, TowersCallback callback) override {
        KestrelV2GameDBService::Instance().GetPartition<Towers>(
            userId, password, [callback = std::move(callback)](std::unique_ptr<Towers> towers) {
                if (!callback) return;
                // A null result becomes nullopt; otherwise the towers are moved out of the
                // pointer, so the game receives a value of its own.
                callback(towers ? std::optional<Towers>(std::move(*towers)) : std::nullopt);
            });
    }
    std::string CurrentUserId() const override { return KestrelV2UserService::Instance().UserId(); }
};

// The game's calls reach the telemetry component, which is made on first use; the switches and
// the id getter are kept here too, so that a component made again (a new engine) gets them.
class GameTelemetry final : public IGameTelemetry {
public:
    void EnableFPSTelemetry(bool enabled) override {
        // Stored before Real() is called, because that call may connect a new component and hand
        // it the stored switches. Without an engine the value just waits here. The other switches
        // work the same way.
        fps = enabled;
        if (TelemetryContext* telemetry = Real()) telemetry->EnableFPSTelemetry(enabled);
    }
    void EnableScreenTelemetry(bool enabled) override {
        screens = enabled;
        if (TelemetryContext* telemetry = Real()) telemetry->EnableScreenTelemetry(enabled);
    }
    void EnableSessionTelemetry(bool enabled) override {
        sessions = enabled;
        if (TelemetryContext* telemetry = Real()) telemetry->EnableSessionTelemetry(enabled);
    }
    void EnableSceneTelemetry(bool enabled) override {
        scenes = enabled;
        if (TelemetryContext* telemetry = Real()) telemetry->EnableSceneTelemetry(enabled);
    }
    void SetTrackingIdGetter(TrackingIdGetter getter) override {
        trackingIdGetter = std::move(getter);
        // Passes the member, not the moved-from parameter, and keeps it for a component made
        // later.
        if (TelemetryContext* telemetry = Real()) telemetry->SetTrackingIdGetter(trackingIdGetter);
    }
    void Initialize() override {
        // Unlike the switches, this call is not remembered: without a component it does nothing
        // and is not repeated later. The same holds for the Track calls below.
        if (TelemetryContext* telemetry = Real()) telemetry->Initialize();
    }
    void TrackNotification(const std::string& id) override {
        if (TelemetryContext* telemetry = Real()) telemetry->TrackNotification(id);
    }
    void TrackAdImpression(const std::string& placement, TelemetryAdType type, TelemetryAdImpressionResult result,
                           float latency) override {
        if (TelemetryContext* telemetry = Real()) telemetry->TrackAdImpression(placement, type, result, latency);
    }
    void TrackRating(std::int32_t stars) override {
        if (TelemetryContext* telemetry = Real()) telemetry->TrackRating(stars);
    }
    using IGameTelemetry::TrackEvent;
    // The using declaration above keeps the interface's other TrackEvent overloads visible, which
    // this override would otherwise hide.
    void TrackEvent(const std::string& name, float value) override {
        if (TelemetryContext* telemetry = Real()) telemetry->TrackEvent(name, value);
    }

private:
    // The component, connected to the backend; null without an engine.
    TelemetryContext* Real() {
        TelemetryContext* telemetry = TelemetryContext::Instance();
        // A component made again reports itself as not connected, which is what triggers the setup
        // below; on a connected one the block is skipped.
        if (telemetry != nullptr && !telemetry->IsConnected()) {
            telemetry->Connect(KestrelV2SocketService::Instance(), [](const std::map<std::string, std::string>& properties) {
                KestrelV2UserService::Instance().SyncUserProperties(properties);
            });
            // Hands over all kept settings, including ones the game never touched, so the defaults
            // below also reach the component.
            telemetry->EnableFPSTelemetry(fps);
            telemetry->EnableScreenTelemetry(screens);
            telemetry->EnableSessionTelemetry(sessions);
            telemetry->EnableSceneTelemetry(scenes);
            telemetry->SetTrackingIdGetter(trackingIdGetter);
        }
        return telemetry;
    }

    bool fps = false;
    bool screens = false;
    // The one switch that starts on: sessions are tracked unless the game turns them off.
    bool sessions = true;
    bool scenes = false;
    TrackingIdGetter trackingIdGetter;
};

}  // namespace

namespace {
// Set by InstallBackendClient and not cleared in this code, so it tells whether installation was
// begun, not whether a connection exists.
bool backendClientInstalled = false;
}  // namespace

bool IsBackendClientInstalled() { return backendClientInstalled; }

void InstallBackendClient(std::string backendAddress, const std::optional<std::string>& caFile) {
    backendClientInstalled = true;
    InstallInboxPayloadClasses();
    // Done before the adapters are registered, so the authorities are in place by the time the
    // game can reach the socket service through them. Without a file this step is skipped.
    if (caFile) KestrelV2SocketService::TrustCertificateAuthoritiesIn(*caFile);
    // One object serves both registrations below. If the socket adapter had a different one, it
    // would refuse the registered user service as token provider.
    auto user = std::make_shared<UserService>();
    IBackendAddress::SetInstance(std::make_shared<BackendAddress>(std::move(backendAddress)));
    IBackendSocketService::SetInstance(std::make_shared<SocketService>(user));
    IBackendUserService::SetInstance(user);
    IRemoteConfigService::SetInstance(std::make_shared<RemoteConfigService>());
    IJournalSyncService::SetInstance(std::make_shared<JournalSyncService>());
    IInboxService::SetInstance(std::make_shared<InboxService>());
    ILogStreamService::SetInstance(std::make_shared<LogStreamService>());
    IGamesAccountBinding::SetInstance(std::make_shared<GamesAccountBinding>());
    IGameTelemetry::SetInstance(std::make_shared<GameTelemetry>());
    // From the start of the run, so that a stream started later carries what led up to it.
    EngineLogCollector::Instance().Initialize();
}
