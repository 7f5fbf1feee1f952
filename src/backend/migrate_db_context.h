#pragma once
// The scene "migrateDb": moves a player of the previous backend once. It first finishes the
// upload of the previous database's journal there (fast, showing the progress; the player may skip
// the rest after a long stall), then has the current backend copy the account, downloads the
// copied partitions, checks them and writes them with the previous account's credentials into the
// current database through its server recovery, one committed step, and loads "boot". The
// previous database is only read; the current one is written only by that step.
//
// Questions and failures are yes/no boxes on the menu stack with the player's short handle as
// header. A box takes its first answer only: a double tap, or a button and the back key in one
// frame, answer once. The password goes only into the previous login, the copy and download
// requests and the database; it is never shown or logged. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "backend/abstract_socket_service_v2.h"
#include "backend/migration_datagrams.h"
#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "engine/system/date_time.h"
#include "foundation/logger.h"
#include "services/dialogs/yes_no_message_box.h"
#include "ui/framework/i_screen.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/localizable_text_property.h"

class KestrelGameDBService;
class KestrelService;
class KestrelUserService;
class KestrelV2MigrationService;
class TransactionDBManager;

class MigrateDbContext : public engine::Component {
public:
    enum class State { None = 0, Connecting = 1, AskSkip = 2, Syncing = 3, ConnectingV2 = 4, Migrate = 5, DownloadDb = 6 };

    static constexpr double hintAfterSeconds = 5;
    static constexpr double askSkipAfterSeconds = 15;
    static constexpr double noConnectionAfterSeconds = 10;
    static constexpr int retriesBeforeSupport = 3;

    // Set by the scene's builder.
    std::string supportEmail;
    LocalizableTextProperty connectingToCloudLoca;
    LocalizableTextProperty syncingToCloudLoca;
    LocalizableTextProperty downloadingFromCloudLoca;
    engine::ComponentHandle<IScreen> failedSyncingError;
    engine::ComponentHandle<IScreen> noConnectionError;
    engine::ComponentHandle<IScreen> retryCopyUserError;
    engine::ComponentHandle<IScreen> askSendSupporTicket;
    engine::ObjectHandle webConnectionInfo;
    engine::ComponentHandle<LocalizableText> loadingText;

    // The services; the process-wide ones unless a test sets its own.
    AbstractSocketServiceV2* socket = nullptr;
    KestrelV2MigrationService* migration = nullptr;
    KestrelUserService* previousUser = nullptr;
    KestrelGameDBService* previousSync = nullptr;

    State CurrentState() const { return state; }
    const std::string& ShortenedUserId() const { return shortenedUserId; }
    int MigrationErrorCount() const { return migrationErrorCount; }
    bool ActiveMessageBox() const { return activeMessageBox; }
    // The progress last shown while syncing, 0 to 100.
    double Progress() const { return progress; }
    // The message of the box shown last (a failure's text), empty for the boxes without one.
    const std::string& BoxMessage() const { return boxMessage; }

protected:
    void OnStart() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    enum class FailedStep { Copy, Download };

    engine::Routine startRoutine();
    void stepConnecting(double delta);
    void stepSyncing(double delta);
    void stepAskSkip();
    void stepConnectingV2(double delta);
    void stepMigrating(double delta);
    void closeTimeout();
    void switchToMigrate();
    void updateTimeOut(double delta);
    void startToMigrate();
    void onMigrationCompleted();
    void onMigrationFailed(const std::string& text);
    void startToDownloadDb();
    void onDownloadDbCompleted(const MigrationDBDataDatagram& reply);
    void onDownloadDbFailed(const std::string& text);
    void onStepFailed(FailedStep step, const std::string& text);
    void retry(FailedStep step);
    void OnDone();
    void cleanUpMigration();
    void cleanUpDownloadDb();
    void showLoading(const LocalizableTextProperty& text, const std::string& value = {});
    void showHint(bool shown);
    // Pushes `box` with the handle as header; `answered` gets the first answer only.
    void showBox(IScreen* box, const std::string& message, std::function<void(YesNoScreenResult)> answered);
    void popBox(IScreen* box);

    Logger log{"MigrateDbContext"};
    bool activeMessageBox = false;
    State state = State::None;
    std::int32_t loginRetryCounter = 0;
    engine::DateTime lastLoginRequest;
    double notConnectedTimer = 0;
    double noTransactionTimer = 0;
    std::uint64_t startedAtTransaction = 0;
    std::uint64_t currentAtTransaction = 0;
    std::string shortenedUserId = "N/A";
    TransactionDBManager* oldTransacitonDb = nullptr;
    TransactionDBManager* newTransacitonDb = nullptr;
    std::int32_t migrationErrorCount = 0;
    double migrationTimer = 0;
    double progress = 0;
    std::string previousUserId;
    std::string previousPassword;
    // Which box answer is still awaited; a later answer to an older box is ignored.
    std::uint64_t boxGeneration = 0;
    std::string boxMessage;
    engine::Subscription migrationCompleted;
    engine::Subscription migrationFailed;
    engine::Subscription dbRetrieved;
    engine::Subscription dbRetrievalFailed;
    std::shared_ptr<MigrateDbContext*> alive;
};

// "mailto:" + address + "?subject=" + the escaped subject with every blank as "%20".
std::string SupportMailLink(const std::string& address, const std::string& subject);
