#pragma once
// What the start-up, the lifecycle and the tower hub ask of the backend client. Until the backend
// client lands this build is disconnected: the configuration service loads nothing, login and
// registration only log, no validation error is ever raised, telemetry stays in memory, the
// games-service sign-in answers at once, and no sync-error screen exists. Each service is one
// process-wide instance; tests replace the replaceable ones (SetInstance) with recording doubles
// and put the default back with SetInstance(nullptr). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/i_auth_token_provider.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/system/date_time.h"
#include "foundation/data_stream.h"
#include "game/conditions/installed_instance.h"
#include "statedb/partitions/towers.h"

class TransactionDBManager;

class KestrelV2ConfigManager {
public:
    // The configured backend address followed by "/live".
    static std::string KestrelSocketURL();
    // The backend address of this build; empty: no backend configured.
    static std::string backendAddress;
};

// The one WebSocket connection to the backend. Disconnected here: it keeps what it is told.
class KestrelV2SocketService {
public:
    static KestrelV2SocketService& Instance();

    void SetSocketURL(const std::string& url) { socketUrl = url; }
    const std::string& SocketURL() const { return socketUrl; }
    // The provider is not owned; it is a process-wide service that outlives the socket's use.
    void SetAuthTokenProvider(IAuthTokenProvider* provider) { authTokenProvider = provider; }
    IAuthTokenProvider* AuthTokenProvider() const { return authTokenProvider; }

private:
    std::string socketUrl;
    IAuthTokenProvider* authTokenProvider = nullptr;
};

// The remote configuration and the A/B groups it offers.
class KestrelV2ConfigService {
public:
    using ABGroupGetter = std::function<NullableString()>;

    virtual ~KestrelV2ConfigService() = default;
    static KestrelV2ConfigService& Instance();
    static void SetInstance(std::shared_ptr<KestrelV2ConfigService> service);

    // On the first call only: loads the cached configuration and asks the server for the current
    // one. Here nothing is cached and nothing is asked.
    virtual void Initialize();
    // "<none>" while no configuration is loaded, which here is always.
    virtual std::string GetRandomABGroup();
    // How the service learns the player's group for per-group values.
    virtual void SetABGroupGetter(ABGroupGetter getter) { abGroupGetter = std::move(getter); }
    // The group the installed getter answers; none without a getter.
    NullableString ABGroup() const { return abGroupGetter ? abGroupGetter() : NullableString(); }

protected:
    ABGroupGetter abGroupGetter;
    bool initialized = false;
};

// The backend account of this device.
class KestrelV2UserService : public IAuthTokenProvider {
public:
    ~KestrelV2UserService() override = default;
    static KestrelV2UserService& Instance();
    static void SetInstance(std::shared_ptr<KestrelV2UserService> service);

    // Forgets user id, password and auth token.
    virtual void Reset();
    // Keeps the pair; sends nothing.
    virtual void SetCredentials(const std::string& userId, const std::string& password);
    // Logs in with the stored credentials; warns "No Credentials found!" without a user id.
    // Disconnected: logs and sends nothing.
    virtual void Login();
    // Asks the server for a new account, bound to a platform account when given. Disconnected:
    // logs and sends nothing, so NewCredentialsReceived never comes.
    virtual void Register(const std::optional<std::string>& platformAccountId);

    // The server made a new user for this device: user id, password.
    engine::Event<std::string, std::string> NewCredentialsReceived;

    bool HasHandle() const { return !userId.empty(); }
    // "N/A" without a user id; else the four characters that begin eight from the end, "-", and
    // the last four, upper-cased.
    std::string UserHandle() const;
    const std::string& UserId() const { return userId; }

    // The token source of the socket. Disconnected, no token is ever issued.
    bool HasAuthToken() override { return authToken && !authToken->empty(); }
    std::string AuthToken() override { return authToken.value_or(std::string()); }
    // The server refused the token: it is forgotten.
    void NotifyExpiredToken() override { authToken.reset(); }

protected:
    std::string userId;
    std::string password;
    std::optional<std::string> authToken;
};

// Answers the server's requests for the client log.
class KestrelV2LogStreamService {
public:
    static void Initialize();
};

// Why the server refused the local journal.
enum class ValidationErrorType : std::int32_t { None = 0, OldLocalDB = 1, ServerDenied = 2 };

// The upload of the journal.
class KestrelV2GameDBService {
public:
    static KestrelV2GameDBService& Instance();

    // Keeps the manager whose journal is uploaded. Disconnected: nothing is sent.
    void Initialize(TransactionDBManager& manager);
    TransactionDBManager* Manager() const { return manager; }

    // The server refused the local journal; read the reason from CurrentValidationError.
    engine::Event<> ValidationErrorOccured;
    ValidationErrorType CurrentValidationError() const { return validationError; }
    // Sets the reason and raises ValidationErrorOccured, as a refusal from the server does.
    void ReportValidationError(ValidationErrorType type);

private:
    TransactionDBManager* manager = nullptr;
    ValidationErrorType validationError = ValidationErrorType::None;
};

// The server inbox.
class KestrelV2UserMessagesService {
public:
    static KestrelV2UserMessagesService& Instance();

    // Empties the local inbox and starts paging afresh.
    void Reset();
    // Starts reading the whole inbox. Disconnected: nothing arrives.
    void Initialize();

    bool IsReading() const { return reading; }

private:
    bool reading = false;
};

// Binding of the platform games account to the backend user.
class KestrelV2ThirdPartyAccountService {
public:
    // Disconnected: answers false at once.
    static void AssignGoogleAccount(const std::string& idToken, std::function<void(bool)> callback);
};

enum class TelemetryAdType : std::int32_t { Interstitial = 0, Rewarded = 1 };
enum class TelemetryAdImpressionResult : std::int32_t { Viewed = 0, Dismissed = 1 };

// Telemetry for the backend. Here every message stays in memory.
class TelemetryContext {
public:
    using TrackingIdGetter = std::function<NullableString()>;

    struct Message {
        std::string kind;  // "notification", "adImpression", "rating", "event"
        std::string text;  // the notification name or the ad placement; empty for a rating
        std::int32_t value = 0;  // stars, or the ad latency
        engine::DateTime time;
    };

    static TelemetryContext& Instance();
    static void ResetInstance();

    bool trackFps = false;
    bool trackScreens = false;
    bool trackSessions = false;
    bool trackScenes = false;

    void SetTrackingIdGetter(TrackingIdGetter getter) { trackingIdGetter = std::move(getter); }
    // The tracking id the installed getter answers; none without a getter.
    NullableString TrackingId() const { return trackingIdGetter ? trackingIdGetter() : NullableString(); }
    // Only logs "Initializing ....".
    void Initialize();

    void TrackNotification(const std::string& name);
    void TrackAdImpression(const std::string& placement, TelemetryAdType type, TelemetryAdImpressionResult result,
                           std::int32_t latency);
    void TrackRating(std::int32_t stars);
    // A named game event, such as "upgradeFloor/Tower_01/1/5".
    void TrackEvent(const std::string& name);

    const std::vector<Message>& Sent() const { return sent; }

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

// The platform games service's sign-in, as a component that survives scene loads.
class GooglePlayServicesContext : public engine::Component {
public:
    // The component, or null until it is created.
    static GooglePlayServicesContext* Instance() { return instance; }
    // The component; when none exists, makes a surviving object carrying one. Null only without
    // an engine.
    static GooglePlayServicesContext* GetOrCreate();

    // On the first call only, and only when the games service is installed, signs in; the
    // callback comes when that finished, or at once when nothing is tried. The service is not
    // installed on this machine, so the callback always comes at once.
    void Initialize(bool firstStart, std::function<void()> callback);
    int InitializeCalls() const { return initializeCalls; }

    bool HasAccountConflict() const { return hasConflict; }
    const ::ConflictingAccount& ConflictingAccount() const { return conflictingAccount; }
    const ::Towers& ConflictingAccountTowers() const { return conflictingTowers; }
    void ClearConflict();
    // Keeps the other user and raises AccountConflictDetected, as the server's answer to a
    // sign-in does.
    void ReportAccountConflict(::ConflictingAccount account, ::Towers towers);

    engine::Event<> AccountConflictDetected;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static GooglePlayServicesContext* instance;

    int initializeCalls = 0;
    bool hasConflict = false;
    ::ConflictingAccount conflictingAccount;
    ::Towers conflictingTowers;
};

// The choice on the account-conflict screen.
class GoogleConflictScreen {
public:
    enum class ConflictAnswer : std::int32_t { Logout = 0, UseLocal = 1, UseRemote = 2 };
};

// The sync-error screens of the tower scene. No implementation is installed in this build: the
// backend client brings it.
class ErrorScreenUI : public InstalledInstance<ErrorScreenUI> {
public:
    virtual ~ErrorScreenUI() = default;

    // The sync-error screen of OldLocalDB or ServerDenied (nothing for None); the callback comes
    // when it is closed.
    virtual void ShowConflictScreen(ValidationErrorType type, std::function<void()> callback) = 0;
    // The account-conflict screen; the callback receives the player's choice.
    virtual void ShowGoogleConflictError(std::function<void(GoogleConflictScreen::ConflictAnswer)> callback) = 0;
};

// The scene "syncDown": downloads the player's partitions, replaces the local database and
// reboots. Here it reboots at once.
class SyncDownContext : public engine::Component {
public:
    enum class SyncAction : std::int32_t { None = 0, Impersonate = 1, SyncCurrentUser = 2, ExchangeUser = 3 };

    // Hand-over record of the scene.
    struct SyncDownContextConfig {
        SyncAction action = SyncAction::None;
        std::string handle;
        std::string userId;
        std::string password;
    };

protected:
    void OnStart() override;
};
