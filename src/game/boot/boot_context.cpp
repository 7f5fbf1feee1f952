/*
 * Runs the start-up as one coroutine that a single live component starts in OnStart and that moves
 * on a frame at a time. Two things hold it up beyond a frame: conditions polled once per frame,
 * such as consent or a finished library start, and the retry of the first record. Screens and
 * libraries answer through callbacks, which reach the component by handle and either store consent
 * or raise a flag in initState. The order matters: the database comes up first, the consent answer
 * comes before the ad and tracking libraries, and the player id exists before ads and telemetry
 * ask for it.
 */
#include "game/boot/boot_context.h"

#include <cmath>
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/object_handle.h"
#include "engine/render/display_settings.h"
#include "engine/system/application.h"
#include "engine/system/engine_log.h"
#include "engine/system/guid.h"
#include "game/backend_services.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/economy/currency_manager.h"
#include "game/economy/time_manager.h"
#include "game/lifecycle/audio_manager.h"
#include "game/lifecycle/lifecycle.h"
#include "game/lifecycle/session_manager.h"
#include "game/tutorial_services.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/first_start_records.h"
#include "transactions/records/identity_records.h"
#include "transactions/transaction_registry.h"
#include "ui/framework/screen_controller.h"

Logger BootContext::log("BootContext");
BootContext* BootContext::instance = nullptr;

namespace {

// Screen units per dot of the drag threshold: a drag starts after about 2.2 mm.
constexpr float DragThresholdDivisor = 11.5f;

// The registration's listener: the account the server makes must be stored whenever its reply
// comes, so it is held for the run rather than by the boot scene.
engine::Subscription& NewCredentialsSubscription() {
    // One object for the whole run: a later boot reaches the same subscription and can end it
    // before making its own.
    static engine::Subscription subscription;
    return subscription;
}

// A latest live transaction of 0 means the game has not begun in this database; Start then takes
// the first-start path.
bool HasLiveTransaction() { return TransactionDBManager::Instance().LatestLiveTransaction() != 0; }

// The waits of the sequence give up the current frame even when their condition holds already, so
// every step has a frame of its own; then they test once per frame.
engine::Routine NextFrameOnceTrue(std::function<bool()> condition) {
    // The condition is taken by value, so it lives in the coroutine's frame while the routine is
    // suspended, even when the caller passed a temporary lambda.
    co_await engine::NextFrame{};
    co_await engine::WaitUntil(std::move(condition));
}

}  // namespace

// Returning before the assignment keeps the first component as the instance. The duplicate is
// destroyed, and the checks in OnStart and OnDestroy keep it from running a second sequence or
// clearing the pointer.
void BootContext::OnCreate() {
    if (instance && instance != this) {
        log.Error("Found duplicate BootContext.");
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
}

void BootContext::OnStart() {
    if (instance != this) return;
    StartRoutine(Start());
}

void BootContext::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BootContext::ApplyDisplayAndAudioSettings() {
    NotificationUtil::CancelAllNotifications();
    GetEngine().SetTargetFrameRate(60);
    engine::Display().targetFrameRate = 60;
    const IDeviceSettings& settings = DeviceSettings();
    // Sleep mode on leaves the screen to the system's own timeout; off keeps it awake while the
    // game runs.
    engine::Display().sleepTimeout = settings.SleepMode() ? engine::SleepTimeout::SystemSetting : engine::SleepTimeout::NeverSleep;
    AudioManager::Instance().SetMusic(settings.Music());
    AudioManager::Instance().SetSFX(settings.SFX());
    IBackendSocketService::Instance().SetSocketURL(IBackendAddress::Instance().KestrelSocketURL());
    IRemoteConfigService::Instance().Initialize();
    // At 254 dpi this is 254 / 11.5 = 22.08, floored to 22 dots, which is 2.2 mm on that screen.
    GetEngine().GetInput().SetDragThreshold(std::floor(engine::Display().dpi / DragThresholdDivisor));
    // Must be set before steps 3 and 4 apply their records, because the hash is stamped into them.
    TransactionRegistry::SetBuildHash(ClientBuildConfigManager::Instance().BuildHash());
}

// Does nothing when the database is already up, as when the scene is entered again in the same
// run. Only a start from Unknown can initialize twice; one that begins in Server_Recovery
// initializes once.
engine::Routine BootContext::InitializeDatabase() {
    TransactionDBManager& db = TransactionDBManager::Instance();
    if (db.CurrentState() == State::Unknown) {
        co_await db.Initialize();
        step = 1;
        // A first start-up that ends in a server recovery must run once more to come up Ready.
        if (db.CurrentState() == State::Server_Recovery) co_await db.Initialize();
    } else if (db.CurrentState() == State::Server_Recovery) {
        co_await db.Initialize();
    }
}

engine::Routine BootContext::Start() {
    TransactionDBManager& db = TransactionDBManager::Instance();
    // Clears what an earlier run of the routine may have left, so a stale flag cannot end a wait
    // early.
    initState = {};
    firstStartState = {};

    step = 0;
    ApplyDisplayAndAudioSettings();
    // Awaited to its end, because the test for a live transaction below reads the opened database.
    co_await InitializeDatabase();

    step = 2;
    // Raised only on the path without a live transaction; step 11 hands it to the games service.
    isFirstStart = false;
    if (HasLiveTransaction()) {
        // A player with progress whose consent record was lost is asked again: consent to the
        // use of personal data is never assumed, so nothing below may run before the answer.
        if (!ConsentState().HasSavedConfig()) {
            // Pushing the screen returns at once. The wait below ends when OnConsentAnswer or
            // OnManageAnswer has stored an answer.
            ShowDSGVO_v2();
            co_await engine::WaitUntil([] { return ConsentState().HasSavedConfig(); });
        }
        co_await engine::NextFrame{};
    } else {
        firstStartState.abGroup = IRemoteConfigService::Instance().GetRandomABGroup();
        // The group is drawn once and used twice: this getter serves it while the database has
        // none, and the record below stores the same value, so the player does not change groups
        // between the two.
        IRemoteConfigService::Instance().SetABGroupGetter(KeptGroup(firstStartState.abGroup));
        isFirstStart = true;
        if (!ConsentState().Accepted()) ShowDSGVO_v2();
        co_await NextFrameOnceTrue([] { return ConsentState().Accepted(); });

        step = 3;
        const engine::AppFacts facts = engine::App().Facts();
        bool refusalLogged = false;
        for (;;) {
            // Built anew on each attempt, so the start date is that of the accepted attempt, while
            // the group stays the one drawn above.
            InitGameTransaction_v3 record;
            record.SetInstallVersion(facts.version);
            record.SetFirstStartDate(TimeManager::UtcNow());
            record.SetABGroup(firstStartState.abGroup);
            record.SetPlatform(facts.platform);
            if (db.ApplyTransaction(record)) break;
            // Nothing may follow until the game has begun: a player id on an empty database would
            // mark the game as started without its first floor.
            if (!refusalLogged) log.Error("InitGameTransaction_v3 was refused; retrying each frame.");
            refusalLogged = true;
            co_await engine::NextFrame{};
        }
        co_await engine::NextFrame{};
    }

    step = 4;
    // From here the stored group is the source. The lambda captures nothing, so it stays usable
    // after this component is destroyed.
    IRemoteConfigService::Instance().SetABGroupGetter(
        [] { return TransactionDBManager::Instance().Statistics().meta.ABGroup(); });
    const NullableString& storedId = db.Statistics().meta.ZVID();
    // A null and an empty id both count as missing. A stored id is kept, so entering the scene
    // again does not give the player a new one.
    if (!storedId || storedId->empty()) {
        ZorvekIdTransaction record(std::string("ZV_") + engine::NewGuidWithoutDashes());
        if (!db.ApplyTransaction(record)) log.Error("ZorvekIdTransaction was refused.");
    }
    co_await engine::NextFrame{};

    step = 5;
    // Lowered before Initialize, so a completion that arrives during the call is not overwritten.
    initState.adsInitialized = false;
    RewardedAdsManager& ads = RewardedAdsManager::Instance();
    // Read from the database again after step 4, so an id made there is the one passed on; without
    // an id it is an empty string.
    ads.SetUserId(db.Statistics().meta.ZVID().value_or(""));
    const IConsentState& consent = ConsentState();
    if (consent.HasSavedConfig()) {
        ads.SetUserConsent(consent.AcceptedPersonalAds());
        // Two of the three flags are inverted. With personal ads declined and the age confirmed,
        // consent is false, do-not-sell is true and age-restricted is false.
        ads.SetDoNotSell(!consent.AcceptedPersonalAds());
        ads.SetAgeRestrictedUser(!consent.AcceptedAge());
    } else {
        ads.SetUserConsent(true);
    }
    ads.Initialize(Completion(&InitState::adsInitialized));
    co_await NextFrameOnceTrue([this] { return initState.adsInitialized; });

    // Steps 6 and 10 have no work of their own and only give up a frame.
    step = 6;
    co_await engine::NextFrame{};

    step = 7;
    SessionManager::Instance().OnSessionStart();
    std::string clicked;
    if (NotificationManager::Instance().TryGetLastClickedNotificationName(clicked)) {
        IGameTelemetry::Instance().TrackNotification(clicked);
    }
    IBackendUserService& user = IBackendUserService::Instance();
    // Set before the login or registration below.
    IBackendSocketService::Instance().SetAuthTokenProvider(&user);
    ILogStreamService::Instance().Initialize();
    user.Reset();
    const UserData& stored = db.User();
    if (stored.HasCredentials()) {
        // HasCredentials is checked first because both values are dereferenced here.
        user.SetCredentials(*stored.UserID(), *stored.Password());
        user.Login();
    } else {
        // Ends the listener of an earlier boot, so one reply is not stored twice. The new one is
        // in place before Register, so even an immediate reply is heard.
        NewCredentialsSubscription().End();
        NewCredentialsSubscription() = user.NewCredentialsReceived.Subscribe(
            engine::Delegate<void(std::string, std::string)>::Lambda(&BootContext::onNewCredentials));
        user.Register(std::nullopt);
    }
    co_await engine::NextFrame{};

    step = 8;
    IJournalSyncService::Instance().Initialize(db);
    co_await engine::NextFrame{};

    step = 9;
    IInboxService::Instance().Reset();
    IInboxService::Instance().Initialize();
    co_await engine::NextFrame{};

    step = 10;
    co_await engine::NextFrame{};

    step = 11;
    engine::WriteLog(engine::LogChannel::Plain, "PAUSE: start Google");
    initState.googleInitialized = false;
    if (GooglePlayServicesContext* google = GooglePlayServicesContext::GetOrCreate()) {
        google->Initialize(isFirstStart, Completion(&InitState::googleInitialized));
    } else {
        // With no games service there is no callback to come, so the flag is raised by hand and
        // the wait below ends after its one frame.
        initState.googleInitialized = true;
    }
    co_await NextFrameOnceTrue([this] { return initState.googleInitialized; });

    step = 12;
    engine::WriteLog(engine::LogChannel::Plain, "PAUSE: end Google ");
    TrackingHub::Instance().SetUserConsent(consent.HasSavedConfig() ? consent.AcceptedAnalytics() : true);
    // The empty callback means tracking is not waited for, unlike the ad libraries and the
    // sign-in.
    TrackingHub::Instance().Initialize([] {});
    co_await engine::NextFrame{};

    step = 13;
    IGameTelemetry& telemetry = IGameTelemetry::Instance();
    telemetry.EnableFPSTelemetry(true);
    telemetry.EnableScreenTelemetry(true);
    telemetry.EnableSessionTelemetry(true);
    telemetry.EnableSceneTelemetry(true);
    // Evaluated on each call rather than fixed now: it gives no id while the database is not ready
    // or holds no live transaction, for example when it is reopened later.
    telemetry.SetTrackingIdGetter([]() -> NullableString {
        TransactionDBManager& live = TransactionDBManager::Instance();
        if (!live.IsReady() || live.LatestLiveTransaction() == 0) return std::nullopt;
        return live.Statistics().meta.ZVID();
    });
    telemetry.Initialize();
    PremiumBoostManager::Instance().Reset();
    co_await engine::NextFrame{};

    step = 14;
    if (ITutorialUIState* tutorialUI = ITutorialUIState::Instance()) tutorialUI->Reset();
    co_await engine::NextFrame{};

    step = 15;
    CurrencyManager::Instance().SyncWithDB(db.Inventory().currencies);
    co_await engine::NextFrame{};

    step = 16;
    Lifecycle* lifecycle = Lifecycle::Instance();
    if (!lifecycle) {
        log.Error("No Lifecycle: the first scene must carry it.");
        co_return;
    }
    lifecycle->SwitchToTower(Lifecycle::FirstTowerId);
}

// Built outside the routine: lambdas with init-captures inside a coroutine body are miscompiled
// by some compilers.
std::function<void()> BootContext::Completion(bool InitState::*flag) {
    // The member pointer chooses the flag, so Completion(&InitState::adsInitialized) raises only
    // that one. The handle yields null once the component is destroyed, where a raw this would
    // dangle.
    return [self = engine::ComponentHandle<BootContext>(this), flag] {
        if (BootContext* boot = self.Get()) boot->initState.*flag = true;
    };
}

// The getter owns its copy of the string, so it does not depend on firstStartState or on this
// component still existing.
IRemoteConfigService::ABGroupGetter BootContext::KeptGroup(std::string group) {
    return [group = std::move(group)] { return NullableString(group); };
}

void BootContext::onNewCredentials(std::string userId, std::string password) {
    if (!TransactionDBManager::Instance().StoreUserCredentials(userId, password)) {
        log.Error("The new credentials of user " + userId + " could not be stored.");
    }
}

void BootContext::ShowDSGVO_v2() {
    ScreenController* menu = ScreenController::MenuInstance();
    if (!menu || !DSGVOScreen_v2) {
        log.Error("No consent screen to show.");
        return;
    }
    auto config = std::make_shared<ConsentScreenConfig>();
    config->ClosedCallback = [self = engine::ComponentHandle<BootContext>(this)](bool acceptAll) {
        if (BootContext* boot = self.Get()) boot->OnConsentAnswer(acceptAll);
    };
    menu->PushScreen(DSGVOScreen_v2, config);
}

void BootContext::ShowDSGVO_v2_Manage() {
    ScreenController* menu = ScreenController::MenuInstance();
    if (!menu || !DSGVOManageScreen_v2) {
        log.Error("No consent choice screen to show.");
        return;
    }
    auto config = std::make_shared<ConsentChoicesScreenConfig>();
    config->ClosedCallback = [self = engine::ComponentHandle<BootContext>(this)](ConsentChoices result) {
        if (BootContext* boot = self.Get()) boot->OnManageAnswer(result);
    };
    menu->PushScreen(DSGVOManageScreen_v2, config);
}

// Declining stores nothing: it opens the choices, and the routine goes on waiting. Only accepting
// here or confirming the choices reaches the consent state.
void BootContext::OnConsentAnswer(bool acceptAll) {
    if (ScreenController* menu = ScreenController::MenuInstance()) menu->PopScreen(DSGVOScreen_v2);
    if (acceptAll) {
        ConsentState().AcceptAllDSGVO();
    } else {
        ShowDSGVO_v2_Manage();
    }
}

// Back ignores the three switches and stores nothing. Otherwise they are stored together: ads off,
// analytics on and over 16 on becomes AcceptDSGVO(false, true, true).
void BootContext::OnManageAnswer(ConsentChoices result) {
    if (ScreenController* menu = ScreenController::MenuInstance()) menu->PopScreen(DSGVOManageScreen_v2);
    if (result.Back) {
        ShowDSGVO_v2();
    } else {
        ConsentState().AcceptDSGVO(result.PersonalAds, result.Analytics, result.OverAge16);
    }
}
