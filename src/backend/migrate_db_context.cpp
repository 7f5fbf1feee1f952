/*
 * Drives the account move as a state machine: OnStart launches a routine that logs in to the
 * previous backend, and OnUpdate then runs one step per frame for the current state. The usual
 * path is Connecting, Syncing, ConnectingV2, Migrate, DownloadDb, then OnDone, with AskSkip as a
 * detour out of Syncing. The first three steps poll the services, while the copy and the download
 * answer through event subscriptions. Box answers also move the state, and activeMessageBox
 * together with boxGeneration decides which answer still counts. Callbacks hold only a weak
 * reference to `alive`, so they do nothing once the component is destroyed.
 */
#include "backend/migrate_db_context.h"

#include "backend/kestrel_config_manager.h"
#include "backend/kestrel_game_db_service.h"
#include "backend/kestrel_service.h"
#include "backend/kestrel_user_service.h"
#include "backend/kestrel_v2_config_manager.h"
#include "backend/kestrel_v2_migration_service.h"
#include "backend/kestrel_v2_socket_service.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/system/application.h"
#include "engine/system/clock.h"
#include "engine/system/url_escape.h"
#include "game/lifecycle/lifecycle.h"
#include "statedb/partitions/inventory.h"
#include "statedb/partitions/statistics.h"
#include "statedb/partitions/towers.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/screen_controller.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <set>

namespace {

// Builds the handle from the last eight characters, split in two and upper-cased: "user-12ab34cd"
// gives "12AB-34CD". Shorter ids don't fail, but their halves overlap: "abcdef" gives "ABCD-CDEF",
// and an empty id gives "-".
std::string ShortHandleOf(const std::string& userId) {
    const std::size_t n = userId.size();
    std::string handle = userId.substr(n >= 8 ? n - 8 : 0, 4) + "-" + userId.substr(n >= 4 ? n - 4 : 0);
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(handle.begin(), handle.end(), handle.begin(), [](unsigned char c) { return std::toupper(c); });
    return handle;
}

}  // namespace

// Only the subject is escaped; the address goes into the link as given. In a mailto link a '+'
// stands for itself and not for a blank, so the blanks are turned into "%20" afterwards: "A B"
// becomes "A+B" and then "A%20B".
std::string SupportMailLink(const std::string& address, const std::string& subject) {
    std::string escaped = engine::UrlEscape(subject, engine::BlankEscape::Plus);
    std::string link = "mailto:" + address + "?subject=";
    for (const char c : escaped) {
        if (c == '+') {
            link += "%20";
        } else {
            link += c;
        }
    }
    return link;
}

// Fills in only the services that are still null, so one set before the start is kept. `alive`
// must exist before the first callback is made, because each takes its weak reference from it.
void MigrateDbContext::OnStart() {
    alive = std::make_shared<MigrateDbContext*>(this);
    if (socket == nullptr) socket = &KestrelV2SocketService::Instance();
    if (migration == nullptr) migration = &KestrelV2MigrationService::Instance();
    if (previousUser == nullptr) previousUser = &KestrelUserService::Instance();
    if (previousSync == nullptr) previousSync = &KestrelGameDBService::Instance();
    StartRoutine(startRoutine());
}

// Ends the subscriptions first, then drops `alive`. A box may still be on the menu stack at this
// point; its callback fails to lock the weak reference and returns.
void MigrateDbContext::OnDestroy() {
    cleanUpMigration();
    cleanUpDownloadDb();
    alive.reset();
}

// The state stays None until the last lines, so OnUpdate does nothing while the login and the sync
// are being set up.
engine::Routine MigrateDbContext::startRoutine() {
    GetEngine().SetTargetFrameRate(60);
    // The name "v2" selects the current database, and no name selects the previous one.
    newTransacitonDb = &TransactionDBManager::GetInstance(std::string("v2"));
    oldTransacitonDb = &TransactionDBManager::GetInstance(std::nullopt);
    const UserData& previous = oldTransacitonDb->User();
    if (!previous.HasCredentials()) {
        log.Info("The previous database holds no account; nothing to move.");
        GetEngine().Scenes().LoadScene(Lifecycle::BootScene);
        co_return;
    }
    previousUserId = previous.UserID().value_or("");
    previousPassword = previous.Password().value_or("");
    shortenedUserId = ShortHandleOf(previousUserId);

    // The URL is set before the login below, which would otherwise go out without it.
    if (KestrelService* service = KestrelService::Instance()) service->SetURL(KestrelConfigManager::Instance().KestrelURL());
    previousUser->SetCredentials(previousUserId, previousPassword);
    lastLoginRequest = engine::UtcNow();
    // Counts the login sent just below as the first attempt, so stepConnecting waits 3 seconds
    // before the second.
    loginRetryCounter = 1;
    previousUser->LoginWithCredentials();

    co_await engine::NextFrame{};

    previousSync->Initialize(*oldTransacitonDb);
    previousSync->SetFastSyncMode(true);
    const std::string socketUrl = KestrelV2ConfigManager::Instance().KestrelSocketURL();
    // An empty configured URL leaves the socket with the address it already has.
    if (!socketUrl.empty()) socket->SetSocketURL(socketUrl);
    state = State::Connecting;
    if (LocalizableText* text = loadingText.Get()) text->GetObject().SetActive(true);
}

void MigrateDbContext::OnUpdate(double deltaSeconds) {
    switch (state) {
        case State::None: return;
        case State::Connecting: return stepConnecting(deltaSeconds);
        case State::Syncing: return stepSyncing(deltaSeconds);
        case State::AskSkip: return stepAskSkip();
        case State::ConnectingV2: return stepConnectingV2(deltaSeconds);
        case State::Migrate:
        case State::DownloadDb: return stepMigrating(deltaSeconds);
    }
}

// Waits for the server's last transaction number, which is the baseline the upload is measured
// from. It leaves for Syncing when that number is there, or skips the upload on a validation
// error.
void MigrateDbContext::stepConnecting(double delta) {
    const double sinceLogin = (engine::UtcNow() - lastLoginRequest).TotalSeconds();
    // The wait grows by 3 seconds with each attempt and stops at 15: 3, 6, 9, 12, 15, 15 and so
    // on. It is measured with the clock and not with the frame deltas.
    if (!previousUser->HasSessionId() && sinceLogin > std::min(3.0 * loginRetryCounter, 15.0)) {
        ++loginRetryCounter;
        lastLoginRequest = engine::UtcNow();
        previousUser->LoginWithCredentials();
    }
    if (previousSync->HasReceivedLastServerTransaction()) {
        closeTimeout();
        startedAtTransaction = previousSync->LastServerTransaction();
        state = State::Syncing;
        return;
    }
    if (previousSync->HasValidationError()) {
        switchToMigrate();
        return;
    }
    updateTimeOut(delta);
    showLoading(connectingToCloudLoca);
}

// Watches the upload without driving it: the progress comes from the server's transaction number,
// the stall check from the acknowledged one.
void MigrateDbContext::stepSyncing(double delta) {
    const std::uint64_t server = previousSync->LastServerTransaction();
    const std::uint64_t live = oldTransacitonDb->LatestLiveTransaction();
    const std::uint64_t done = server - startedAtTransaction;
    const std::uint64_t total = live - startedAtTransaction;
    // The share is counted from where this sync began: started at 100, server at 130 and live at
    // 150 give 30 of 50, so 60%. The equality test also covers an empty journal, where both
    // differences are 0 and the division would be 0/0.
    progress = done == total ? 100.0
                             : std::clamp(static_cast<double>(done) / static_cast<double>(total), 0.0, 1.0) * 100.0;

    const std::uint64_t acknowledged = oldTransacitonDb->LatestAckTransaction();
    // A changed acknowledgement counts as a sign of life and restarts the stall timer. Without
    // one, the hint appears after 5 seconds and the skip question after 15.
    if (acknowledged != currentAtTransaction) {
        noTransactionTimer = 0;
        currentAtTransaction = acknowledged;
        showHint(false);
    } else {
        noTransactionTimer += delta;
        showHint(noTransactionTimer > hintAfterSeconds);
        if (noTransactionTimer > askSkipAfterSeconds && !activeMessageBox) {
            state = State::AskSkip;
            return;
        }
    }
    showLoading(syncingToCloudLoca, "(" + std::to_string(std::lround(progress)) + "%)");
    // The upload is finished when the server has caught up with the newest live transaction. A
    // validation error also ends it, and the move goes on without the rest.
    if (live <= server || previousSync->HasValidationError()) switchToMigrate();
}

// Runs each frame while the question is open; the flag keeps it from being pushed again.
void MigrateDbContext::stepAskSkip() {
    if (activeMessageBox) return;
    showBox(failedSyncingError.Get(), {}, [this](YesNoScreenResult answer) {
        popBox(failedSyncingError.Get());
        if (answer == YesNoScreenResult::Yes) {
            switchToMigrate();
        } else {
            // No and the back key both mean waiting on. Both timers restart, so the question can't
            // return at once, and going through Connecting takes a new baseline: the percentage
            // then counts only what is left from there.
            notConnectedTimer = 0;
            noTransactionTimer = 0;
            state = State::Connecting;
        }
    });
}

// Polls the current backend's socket. The copy request is sent only once it is connected.
void MigrateDbContext::stepConnectingV2(double delta) {
    if (socket->IsConnected()) {
        closeTimeout();
        startToMigrate();
        return;
    }
    updateTimeOut(delta);
    showLoading(connectingToCloudLoca);
}

// Serves both the copy and the download. Their results arrive as events, so only the hint and the
// status text are handled here; migrationTimer restarts with each request, so the hint counts the
// wait for the latest one.
void MigrateDbContext::stepMigrating(double delta) {
    migrationTimer += delta;
    showHint(migrationTimer > hintAfterSeconds);
    showLoading(downloadingFromCloudLoca);
}

// Shared by both connecting states. The timer runs on while the box is open, but any answer sets
// it to 0, so the box returns after another 10 seconds without a connection.
void MigrateDbContext::updateTimeOut(double delta) {
    notConnectedTimer += delta;
    if (notConnectedTimer <= noConnectionAfterSeconds || activeMessageBox) return;
    showBox(noConnectionError.Get(), {}, [this](YesNoScreenResult) {
        notConnectedTimer = 0;
        popBox(noConnectionError.Get());
    });
}

// Called when a connection succeeds while the no-connection box may still be open. Raising the
// generation makes a late answer to that box void.
void MigrateDbContext::closeTimeout() {
    if (!activeMessageBox) return;
    // Only the no-connection box closes here; a pop of a box not on the stack does nothing.
    ++boxGeneration;
    activeMessageBox = false;
    popBox(noConnectionError.Get());
}

// Doesn't start the copy yet: it enters ConnectingV2, and stepConnectingV2 calls startToMigrate
// when the socket is up. The timer is cleared so that time spent waiting for the previous backend
// doesn't count against this connection.
void MigrateDbContext::switchToMigrate() {
    if (LocalizableText* text = loadingText.Get()) text->GetObject().SetActive(true);
    state = State::ConnectingV2;
    notConnectedTimer = 0;
}

// Both handlers are subscribed before CopyUser is called, so a quick reply finds them in place.
void MigrateDbContext::startToMigrate() {
    state = State::Migrate;
    std::weak_ptr<MigrateDbContext*> self = alive;
    migrationCompleted = migration->MigrationCompleted.Subscribe(engine::Action::Lambda([self] {
        if (const auto me = self.lock()) (*me)->onMigrationCompleted();
    }));
    migrationFailed = migration->MigrationFailed.Subscribe(
        engine::Delegate<void(const std::string&)>::Lambda([self](const std::string& text) {
            if (const auto me = self.lock()) (*me)->onMigrationFailed(text);
        }));
    migration->CopyUser(previousUserId, previousPassword);
    migrationTimer = 0;
}

// The copy's handlers end here, so a later copy event can't start a second download.
void MigrateDbContext::onMigrationCompleted() {
    cleanUpMigration();
    startToDownloadDb();
}

void MigrateDbContext::startToDownloadDb() {
    state = State::DownloadDb;
    std::weak_ptr<MigrateDbContext*> self = alive;
    dbRetrieved = migration->DBRetrieved.Subscribe(
        engine::Delegate<void(const MigrationDBDataDatagram&)>::Lambda([self](const MigrationDBDataDatagram& reply) {
            if (const auto me = self.lock()) (*me)->onDownloadDbCompleted(reply);
        }));
    dbRetrievalFailed = migration->DBRetrievalFailed.Subscribe(
        engine::Delegate<void(const std::string&)>::Lambda([self](const std::string& text) {
            if (const auto me = self.lock()) (*me)->onDownloadDbFailed(text);
        }));
    // These three ids must match the ones onDownloadDbCompleted accepts; it rejects a reply with
    // more, fewer or other partitions.
    migration->GetDB(previousUserId, previousPassword, {"inventory", "tower", "statistics"});
    migrationTimer = 0;
}

// Treats the reply as all or nothing. A failed check goes to onDownloadDbFailed while the current
// database is still untouched.
void MigrateDbContext::onDownloadDbCompleted(const MigrationDBDataDatagram& reply) {
    if (reply.partitions.size() != 3) return onDownloadDbFailed("Response has invalid partition count!");
    // Every partition is checked before anything is written: each id once, each text readable.
    std::optional<Inventory> inventory;
    std::optional<Towers> towers;
    std::optional<Statistics> statistics;
    std::set<std::string> seen;
    for (const MigrationDBDataEntry& entry : reply.partitions) {
        // A missing id is read as empty and so ends in the unknown-id failure.
        const std::string id = entry.partitionId.value_or("");
        if (id != "inventory" && id != "tower" && id != "statistics") return onDownloadDbFailed("Unknown partition id: " + id);
        // Three entries, known ids only and no repeats together mean that each partition is
        // present. That is what makes dereferencing the three optionals below valid; loosening one
        // check breaks it.
        if (!seen.insert(id).second) return onDownloadDbFailed("Duplicate partition id: " + id);
        const std::string text = entry.data.value_or("");
        std::string error;
        bool read = false;
        if (id == "inventory") read = (inventory = Inventory::FromJson(text, error)).has_value();
        if (id == "tower") read = (towers = Towers::FromJson(text, error)).has_value();
        if (id == "statistics") read = (statistics = Statistics::FromJson(text, error)).has_value();
        if (!read) {
            log.Warn("Partition " + id + " does not read: " + error);
            return onDownloadDbFailed("Invalid partition data: " + id);
        }
    }
    // The order matters: the reset comes first, and the overwrites belong between
    // BeginServerRecovery and EndServerRecovery, which commits them as one step.
    newTransacitonDb->ResetDBs();
    newTransacitonDb->BeginServerRecovery();
    newTransacitonDb->OverwriteInventory(std::move(*inventory));
    newTransacitonDb->OverwriteTowers(std::move(*towers));
    newTransacitonDb->OverwriteStatistics(std::move(*statistics));
    newTransacitonDb->OverwriteDBId(reply.transactionId.ULongValue());
    // The account goes into the same committed step as the image, so no kill leaves the moved
    // game without it.
    newTransacitonDb->OverwriteUserCredentials(previousUserId, previousPassword);
    // On failure the previous account is still there, so the retry can simply download again.
    if (!newTransacitonDb->EndServerRecovery()) return onDownloadDbFailed("Error while storing downloaded data!");
    cleanUpDownloadDb();
    OnDone();
}

void MigrateDbContext::onMigrationFailed(const std::string& text) { onStepFailed(FailedStep::Copy, text); }

void MigrateDbContext::onDownloadDbFailed(const std::string& text) { onStepFailed(FailedStep::Download, text); }

// The error count is shared by both steps and isn't reset. Failures one and two offer a plain
// retry, and from the third on the support box appears, so one failed copy and two failed
// downloads reach it too.
void MigrateDbContext::onStepFailed(FailedStep step, const std::string& text) {
    ++migrationErrorCount;
    log.Warn("Moving the previous account failed: " + text);
    if (migrationErrorCount < retriesBeforeSupport) {
        showBox(retryCopyUserError.Get(), text, [this, step](YesNoScreenResult) {
            popBox(retryCopyUserError.Get());
            retry(step);
        });
        return;
    }
    showBox(askSendSupporTicket.Get(), text, [this, step](YesNoScreenResult answer) {
        if (answer == YesNoScreenResult::Yes) {
            const std::string product = engine::App().Facts().productName;
            engine::App().OpenUrl(SupportMailLink(supportEmail, product + " " + shortenedUserId));
            // The box stays open for another answer.
            activeMessageBox = true;
            // The callback made by showBox cleared the flag before calling this handler. Setting
            // it again lets the same box take its next answer, for example Retry after the mail
            // was opened.
            return false;
        }
        // The back key can't dismiss this box; the player leaves it through the retry button.
        if (answer == YesNoScreenResult::Back) {
            activeMessageBox = true;
            return false;
        }
        popBox(askSendSupporTicket.Get());
        retry(step);
        return true;
    });
}

// A failed copy goes back through the connection check, while a failed download is requested again
// directly, without repeating the finished copy.
void MigrateDbContext::retry(FailedStep step) {
    if (step == FailedStep::Copy) {
        cleanUpMigration();
        switchToMigrate();
    } else {
        cleanUpDownloadDb();
        startToDownloadDb();
    }
}

// The services can outlive this scene, so the fast mode, the syncing and the previous session are
// ended before the boot scene loads.
void MigrateDbContext::OnDone() {
    previousSync->SetFastSyncMode(false);
    previousSync->StopSyncing();
    previousUser->ClearSession();
    GetEngine().Scenes().LoadScene(Lifecycle::BootScene);
}

void MigrateDbContext::cleanUpMigration() {
    migrationCompleted.End();
    migrationFailed.End();
}

void MigrateDbContext::cleanUpDownloadDb() {
    dbRetrieved.End();
    dbRetrievalFailed.End();
}

void MigrateDbContext::showLoading(const LocalizableTextProperty& text, const std::string& value) {
    LocalizableText* label = loadingText.Get();
    if (label == nullptr) return;
    label->Text = text;
    label->SetText(value);
}

void MigrateDbContext::showHint(bool shown) {
    if (engine::Object* hint = webConnectionInfo.Get()) hint->SetActive(shown);
}

void MigrateDbContext::showBox(IScreen* box, const std::string& message, std::function<void(YesNoScreenResult)> answered) {
    activeMessageBox = true;
    boxMessage = message;
    // Each box keeps the number it was opened with. If box 3 is replaced by box 4, a late answer
    // to box 3 finds 4 here and is dropped.
    const std::uint64_t generation = ++boxGeneration;
    ScreenController* menu = ScreenController::MenuInstance();
    if (menu == nullptr || box == nullptr) {
        log.Error("No menu to show a box on.");
        return;
    }
    auto config = std::make_shared<YesNoMessageBoxConfig>();
    config->message = message;
    config->headerMessage = shortenedUserId;
    std::weak_ptr<MigrateDbContext*> self = alive;
    config->ClosedCallback = [self, generation, answered](YesNoScreenResult answer) {
        const auto me = self.lock();
        // Only the first answer to the box on screen counts.
        if (!me || (*me)->boxGeneration != generation || !(*me)->activeMessageBox) return;
        (*me)->activeMessageBox = false;
        // Runs after the flag is cleared, so the handler is free to open another box or to set the
        // flag again.
        answered(answer);
    };
    menu->PushScreen(box, config);
}

void MigrateDbContext::popBox(IScreen* box) {
    if (ScreenController* menu = ScreenController::MenuInstance(); menu != nullptr && box != nullptr) menu->PopScreen(box);
}
