#pragma once
// What the start-up, the lifecycle and the tower hub ask of the backend client. The backend client
// is built after the game core, so the core owns these interfaces and the client implements them;
// the app installs the real ones when it is given a backend (SetInstance). While none is installed
// each answers as a build without a backend: the configuration service loads nothing, login and
// registration only log and no validation error is ever raised. Telemetry stays in memory, the
// games account stays unbound, the games-service sign-in answers at once, and no sync-error
// screen exists. Tests install recording
// doubles and put the default back with SetInstance(nullptr). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/subscription.h"
#include "engine/system/date_time.h"
#include "foundation/data_stream.h"
#include "foundation/logger.h"
#include "game/conditions/installed_instance.h"
#include "game/sync_down_config.h"
#include "game/validation_error_type.h"
#include "statedb/partitions/towers.h"

class ITransactionDBManager;
class IBackendUserService;

// The backend address the socket connects to.
class IBackendAddress {
public:
    virtual ~IBackendAddress() = default;
    static IBackendAddress& Instance();
    static void SetInstance(std::shared_ptr<IBackendAddress> address);

    // The configured backend address followed by "/live"; empty without a backend, so that
    // nothing connects.
    virtual std::string KestrelSocketURL() = 0;
};

// The one WebSocket connection to the backend.
class IBackendSocketService {
public:
    virtual ~IBackendSocketService() = default;
    static IBackendSocketService& Instance();
    static void SetInstance(std::shared_ptr<IBackendSocketService> service);

    // Used by the next connection attempt.
    virtual void SetSocketURL(const std::string& url) = 0;
    // The user service whose auth token authenticated datagrams carry. Not owned: it is a
    // process-wide service that outlives the socket's use.
    virtual void SetAuthTokenProvider(IBackendUserService* user) = 0;
};

// The remote configuration and the A/B groups it offers.
class IRemoteConfigService {
public:
    using ABGroupGetter = std::function<NullableString()>;

    virtual ~IRemoteConfigService() = default;
    static IRemoteConfigService& Instance();
    static void SetInstance(std::shared_ptr<IRemoteConfigService> service);

    // On the first call only: loads the cached configuration and asks the server for the current
    // one.
    virtual void Initialize() = 0;
    // "<none>" while no configuration is loaded.
    virtual std::string GetRandomABGroup() = 0;
    // How the service learns the player's group for per-group values.
    virtual void SetABGroupGetter(ABGroupGetter getter) = 0;
};

// The backend account of this device.
class IBackendUserService {
public:
    virtual ~IBackendUserService() = default;
    static IBackendUserService& Instance();
    static void SetInstance(std::shared_ptr<IBackendUserService> service);

    // Forgets user id, password and auth token.
    virtual void Reset() = 0;
    // Keeps the pair; sends nothing.
    virtual void SetCredentials(const std::string& userId, const std::string& password) = 0;
    // Logs in with the stored credentials; warns "No Credentials found!" without a user id.
    virtual void Login() = 0;
    // Asks the server for a new account, bound to a platform account when given.
    virtual void Register(const std::optional<std::string>& platformAccountId) = 0;

    virtual bool HasHandle() const = 0;
    // "N/A" without a user id; else the four characters that begin eight from the end, "-", and
    // the last four, upper-cased.
    virtual std::string UserHandle() const = 0;

    // The server made a new user for this device: user id, password.
    engine::Event<std::string, std::string> NewCredentialsReceived;
};

// The upload of the journal.
class IJournalSyncService {
public:
    virtual ~IJournalSyncService() = default;
    static IJournalSyncService& Instance();
    static void SetInstance(std::shared_ptr<IJournalSyncService> service);

    // Keeps the manager whose journal is uploaded and starts the upload.
    virtual void Initialize(ITransactionDBManager& manager) = 0;
    virtual ValidationErrorType CurrentValidationError() const = 0;

    // The server refused the local journal; read the reason from CurrentValidationError.
    engine::Event<> ValidationErrorOccured;
};

// The server inbox.
class IInboxService {
public:
    virtual ~IInboxService() = default;
    static IInboxService& Instance();
    static void SetInstance(std::shared_ptr<IInboxService> service);

    // Empties the local inbox and starts paging afresh.
    virtual void Reset() = 0;
    // Starts reading the whole inbox.
    virtual void Initialize() = 0;
};

// What each of the services above is while none is installed: a build without a backend.

class DisconnectedBackendAddress final : public IBackendAddress {
public:
    std::string KestrelSocketURL() override { return {}; }
};

// Keeps what it is told.
class DisconnectedSocketService final : public IBackendSocketService {
public:
    void SetSocketURL(const std::string& url) override { socketUrl = url; }
    void SetAuthTokenProvider(IBackendUserService* user) override { authTokenProvider = user; }

    const std::string& SocketURL() const { return socketUrl; }
    IBackendUserService* AuthTokenProvider() const { return authTokenProvider; }

private:
    std::string socketUrl;
    IBackendUserService* authTokenProvider = nullptr;
};

// Loads nothing: no configuration, so every new player is in the group "<none>".
class DisconnectedRemoteConfigService : public IRemoteConfigService {
public:
    void Initialize() override;
    std::string GetRandomABGroup() override { return "<none>"; }
    void SetABGroupGetter(ABGroupGetter getter) override { abGroupGetter = std::move(getter); }
    // The group the installed getter answers; none without a getter.
    NullableString ABGroup() const { return abGroupGetter ? abGroupGetter() : NullableString(); }

private:
    ABGroupGetter abGroupGetter;
    bool initialized = false;
};

// Login and registration are only logged, so NewCredentialsReceived never comes.
class DisconnectedUserService : public IBackendUserService {
public:
    void Reset() override;
    void SetCredentials(const std::string& userId, const std::string& password) override;
    void Login() override;
    void Register(const std::optional<std::string>& platformAccountId) override;
    bool HasHandle() const override { return !userId.empty(); }
    std::string UserHandle() const override;

protected:
    std::string userId;
    std::string password;
};

// Keeps the manager and sends nothing; a test raises a refusal with ReportValidationError.
class DisconnectedJournalSync final : public IJournalSyncService {
public:
    void Initialize(ITransactionDBManager& manager) override { this->manager = &manager; }
    ValidationErrorType CurrentValidationError() const override { return validationError; }

    ITransactionDBManager* Manager() const { return manager; }
    // Sets the reason and raises ValidationErrorOccured, as a refusal from the server does.
    void ReportValidationError(ValidationErrorType type);

private:
    ITransactionDBManager* manager = nullptr;
    ValidationErrorType validationError = ValidationErrorType::None;
};

class DisconnectedInboxService final : public IInboxService {
public:
    void Reset() override { reading = false; }
    void Initialize() override { reading = true; }
    bool IsReading() const { return reading; }

private:
    bool reading = false;
};

// The stream of the client log to support staff, started and stopped by the server.
class ILogStreamService {
public:
    virtual ~ILogStreamService() = default;
    static ILogStreamService& Instance();
    static void SetInstance(std::shared_ptr<ILogStreamService> service);

    // Only logs "Listening to startLogStream command..."; the service answers the server's
    // requests by itself.
    virtual void Initialize() = 0;
};

// The backend user a platform games account belongs to, as the server answered a lookup.
struct GamesAccountLookup {
    bool isKnownUser = false;
    std::string userId;
    // A secret: used to read that user's towers and handed to a restore, never shown or logged.
    std::string password;
    engine::DateTime lastLogin;
};

// Binding of the platform games account to the backend user.
class IGamesAccountBinding {
public:
    // Whether the server answered, and its answer.
    using LookupCallback = std::function<void(bool, const GamesAccountLookup&)>;
    // The towers of that user, none when they could not be read.
    using TowersCallback = std::function<void(std::optional<Towers>)>;

    virtual ~IGamesAccountBinding() = default;
    static IGamesAccountBinding& Instance();
    static void SetInstance(std::shared_ptr<IGamesAccountBinding> binding);

    // Asks the server to bind the signed-in games account (its id token) to the current user;
    // the callback receives whether it did.
    virtual void AssignGoogleAccount(const std::string& idToken, std::function<void(bool)> callback) = 0;
    // Asks the server which backend user the games account of `idToken` belongs to.
    virtual void LookupGoogleIdToken(const std::string& idToken, LookupCallback callback) = 0;
    // Reads another user's towers with that user's own login; this device's login is untouched.
    virtual void GetTowers(const std::string& userId, const std::string& password, TowersCallback callback) = 0;
    // The current backend user id, "N/A" without one.
    virtual std::string CurrentUserId() const = 0;
};

enum class TelemetryAdType : std::int32_t { Rewarded = 0, Interstitial = 1 };
enum class TelemetryAdImpressionResult : std::int32_t { Viewed = 0, Dismissed = 1 };

// How the game is used and performs, measured for the backend.
class IGameTelemetry {
public:
    // The player's backend id, or none while there is none to send under.
    using TrackingIdGetter = std::function<NullableString()>;

    virtual ~IGameTelemetry() = default;
    static IGameTelemetry& Instance();
    static void SetInstance(std::shared_ptr<IGameTelemetry> telemetry);

    virtual void EnableFPSTelemetry(bool enabled) = 0;
    virtual void EnableScreenTelemetry(bool enabled) = 0;
    virtual void EnableSessionTelemetry(bool enabled) = 0;
    virtual void EnableSceneTelemetry(bool enabled) = 0;
    virtual void SetTrackingIdGetter(TrackingIdGetter getter) = 0;
    // Only logs "Initializing ....".
    virtual void Initialize() = 0;

    // Each sends one message at once, stamped now.
    virtual void TrackNotification(const std::string& id) = 0;
    virtual void TrackAdImpression(const std::string& placement, TelemetryAdType type,
                                   TelemetryAdImpressionResult result, float latency) = 0;
    virtual void TrackRating(std::int32_t stars) = 0;
    // A named game event, such as "upgradeFloor/Tower_01/1/5".
    virtual void TrackEvent(const std::string& name, float value) = 0;
    void TrackEvent(const std::string& name) { TrackEvent(name, 1.0f); }
};

// The log stream without a backend: nothing asks for the log.
class DisconnectedLogStream final : public ILogStreamService {
public:
    void Initialize() override;
};

// Without a backend the games account stays unbound: every request answers at once, as failed.
class DisconnectedGamesAccountBinding final : public IGamesAccountBinding {
public:
    void AssignGoogleAccount(const std::string& idToken, std::function<void(bool)> callback) override;
    void LookupGoogleIdToken(const std::string&, LookupCallback callback) override {
        if (callback) callback(false, {});
    }
    void GetTowers(const std::string&, const std::string&, TowersCallback callback) override {
        if (callback) callback(std::nullopt);
    }
    std::string CurrentUserId() const override { return "N/A"; }
};

// Telemetry without a backend: every message stays in memory, where tests read it.
class InMemoryTelemetry final : public IGameTelemetry {
public:
    struct Message {
        std::string kind;  // "notification", "adImpression", "rating", "event"
        std::string text;  // the notification id, the ad placement or the event name; empty for a rating
        float value = 0;   // stars, the ad latency or the event's value
        engine::DateTime time;
    };

    void EnableFPSTelemetry(bool enabled) override { trackFps = enabled; }
    void EnableScreenTelemetry(bool enabled) override { trackScreens = enabled; }
    void EnableSessionTelemetry(bool enabled) override { trackSessions = enabled; }
    void EnableSceneTelemetry(bool enabled) override { trackScenes = enabled; }
    void SetTrackingIdGetter(TrackingIdGetter getter) override { trackingIdGetter = std::move(getter); }
    void Initialize() override;

    void TrackNotification(const std::string& id) override;
    void TrackAdImpression(const std::string& placement, TelemetryAdType type, TelemetryAdImpressionResult result,
                           float latency) override;
    void TrackRating(std::int32_t stars) override;
    using IGameTelemetry::TrackEvent;
    void TrackEvent(const std::string& name, float value) override;

    // The tracking id the installed getter answers; none without a getter.
    NullableString TrackingId() const { return trackingIdGetter ? trackingIdGetter() : NullableString(); }
    const std::vector<Message>& Sent() const { return sent; }

    bool trackFps = false;
    bool trackScreens = false;
    bool trackSessions = false;
    bool trackScenes = false;

private:
    TrackingIdGetter trackingIdGetter;
    std::vector<Message> sent;
};

// The other backend user bound to the signed-in games account.
struct ConflictingAccount {
    std::string userId;
    std::string password;
    engine::DateTime lastLogin;
};

// The platform games service's sign-in and its binding to the backend user, as a component that
// survives scene loads. Each sign-in asks the server whose games account this is: an unknown one
// is bound to the current user; one of another user is an account conflict, which is reported
// (AccountConflictDetected) only once that user's towers have answered, so the conflict screen
// can compare both games.
class GooglePlayServicesContext : public engine::Component {
public:
    // The component, or null until it is created.
    static GooglePlayServicesContext* Instance() { return instance; }
    // The component; when none exists, makes a surviving object carrying one. Null only without
    // an engine.
    static GooglePlayServicesContext* GetOrCreate();

    // On the first call only, and only when the games service is installed, signs in: on the
    // very first start interactively, later silently while automatic sign-in is on. The callback
    // comes when that finished, or at once when nothing is tried.
    void Initialize(bool firstStart, std::function<void()> callback);
    int InitializeCalls() const { return initializeCalls; }

    // Set from the moment the other user's lookup arrived until the hub clears it.
    bool HasAccountConflict() const { return hasConflict; }
    // A conflict whose towers have answered (or failed): the one to show.
    bool IsConflictReady() const { return hasConflict && towersAnswered; }
    const ::ConflictingAccount& ConflictingAccount() const { return conflictingAccount; }
    // None when they could not be read.
    const std::optional<::Towers>& ConflictingAccountTowers() const { return conflictingTowers; }
    void ClearConflict();
    // Keeps the other user and raises AccountConflictDetected, as the towers' answer does.
    void ReportAccountConflict(::ConflictingAccount account, std::optional<::Towers> towers);

    engine::Event<> AccountConflictDetected;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    // A resume renews the sign-in silently, unless an ad or a store visit just sent the player away.
    void OnAppPause(bool paused) override;

private:
    void onSignInStatusChanged();
    void onLookup(bool valid, const GamesAccountLookup& lookup);

    static GooglePlayServicesContext* instance;
    static Logger log;

    int initializeCalls = 0;
    bool initialized = false;
    bool hasConflict = false;
    bool towersAnswered = false;
    // Counts lookups, so that only the answer of the latest one acts.
    int lookupGeneration = 0;
    ::ConflictingAccount conflictingAccount;
    std::optional<::Towers> conflictingTowers;
    engine::Subscription signInStatus;
};

// The choice on the account-conflict screen.
enum class GoogleConflictAnswer : std::int32_t { Logout = 0, UseLocal = 1, UseRemote = 2 };

// The sync-error screens of the tower scene. No implementation is installed in this build: the
// backend client brings it.
class ErrorScreenUI : public InstalledInstance<ErrorScreenUI> {
public:
    virtual ~ErrorScreenUI() = default;

    // The sync-error screen of OldLocalDB or ServerDenied (nothing for None); the callback comes
    // when it is closed.
    virtual void ShowConflictScreen(ValidationErrorType type, std::function<void()> callback) = 0;
    // The account-conflict screen; the callback receives the player's choice.
    virtual void ShowGoogleConflictError(std::function<void(GoogleConflictAnswer)> callback) = 0;
};
