#pragma once
// Uploads a database's journal to the previous backend in batches of about 20 entries and hands
// each acknowledgement to the database manager. It first asks the server for the last id it
// holds; after that it sends what follows that id every 10 seconds (when 5 seconds have passed
// since the last answer), at once after an answer that leaves more than 4 pending, and
// back-to-back in fast-sync mode. One request of this service runs at a time; one that never
// answers stops counting after 120 seconds.
//
// A refusal ends the upload for good: the server acknowledging more than the local database can
// replay (OldLocalDB), or refusing the journal (ServerDenied: one "ERR_VALIDATION" answer, or
// three unexpected-id or sequence-token answers in a row). Main thread only.

#include "backend/kestrel_config_manager.h"
#include "backend/kestrel_user_service.h"
#include "engine/core/delegate.h"
#include "engine/core/event.h"
#include "engine/core/subscription.h"
#include "engine/system/date_time.h"
#include "foundation/logger.h"
#include "game/validation_error_type.h"
#include "statedb/i_transaction_db_manager.h"
#include "transactions/jsonlong.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct LastServerTransactionResponse {
    jsonlong latestTransaction;
    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("latestTransaction", latestTransaction);
    }
};

struct InfoResponse {
    jsonlong dbId;
    std::int32_t highestSector = 0;
    std::int32_t dimension = 0;
    std::string userId;
    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("dbId", dbId);
        fields("highestSector", highestSector);
        fields("dimension", dimension);
        fields("userId", userId);
    }
};

class KestrelGameDBService {
public:
    static constexpr std::int32_t batchSize = 20;
    static constexpr std::size_t sendAtOnceAbove = 4;
    static constexpr double sendPauseSeconds = 5;
    static constexpr double requestStaleSeconds = 120;
    static constexpr int refusalsBeforeDenied = 3;

    static KestrelGameDBService& Instance();
    KestrelGameDBService(const KestrelConfigManager& config, KestrelUserService& user);
    ~KestrelGameDBService();
    KestrelGameDBService(const KestrelGameDBService&) = delete;
    KestrelGameDBService& operator=(const KestrelGameDBService&) = delete;

    // Keeps the manager (every call); the first call hooks the step into the request queue's
    // 10-second callbacks and into each new session.
    void Initialize(ITransactionDBManager& manager);
    // Switching it on looks at the journal at once.
    void SetFastSyncMode(bool value);
    bool FastSyncMode() const { return fastSyncMode; }
    void StopSyncing() { syncAllowed = false; }
    void ResumeSyncing() { syncAllowed = true; }
    bool SyncAllowed() const { return syncAllowed; }
    bool HasReceivedLastServerTransaction() const { return hasReceivedServerTransactionId; }
    std::uint64_t LastServerTransaction() const { return lastServerTransactionId; }
    bool HasValidationError() const { return validationErrorType != ValidationErrorType::None; }
    ValidationErrorType ValidationError() const { return validationErrorType; }
    void ClearValidationError();
    // Also forgets the server's id and the running request.
    void Reset();

    // Posts "getDB" for one partition; the caller gets the status and the body.
    void RetrieveDB(const std::string& sessionId, const std::string& partitionId,
                    std::function<void(std::int32_t status, const std::string& body)> callback);
    void RetriveMetaDataWithFacebook(const std::string& token);
    void RetriveMetaDataWithGoogle(const std::string& token);

    float TimePassed() const { return timePassed; }
    void AddTimePassed(float seconds) { timePassed += seconds; }
    float SwapTimePassed();

    engine::Event<> ValidationErrorOccured;
    engine::Event<std::int32_t, const std::string&> DBPartitionRetrieved;
    // With the parsed answer on 200, with none otherwise.
    engine::Event<const std::optional<InfoResponse>&> OnUserInfo;

    void updateSyncStatus();

private:
    bool maySend() const;
    void requestLastTransactionId();
    void send();
    void onLastTransactionId(std::int32_t status, const std::string& body);
    void onApplyTransactions(std::int32_t status, const std::string& body);
    // False when the server holds more than the database can replay; the error is then set.
    bool checkServerAhead(std::uint64_t serverId);
    void setServerDenied(const std::string& body);
    void retrieveMetaData(const char* action, const std::string& token);
    template <class Handler>
    std::function<void(std::int32_t, const std::string&)> Answer(Handler handler);

    const KestrelConfigManager& config;
    KestrelUserService& user;
    Logger log{"KestrelGameDBService"};
    ITransactionDBManager* transactionDBManager = nullptr;
    bool fastSyncMode = false;
    bool syncAllowed = true;
    bool initialized = false;
    bool requestActive = false;
    engine::DateTime lastRequest;
    bool hasReceivedServerTransactionId = false;
    std::uint64_t lastServerTransactionId = 0;
    std::int32_t invalidTransactionIdCounter = 0;
    engine::DateTime lastTransactionSent;
    ValidationErrorType validationErrorType = ValidationErrorType::None;
    float timePassed = 0;
    engine::Action updateCallback;
    engine::Subscription sessionSubscription;
    std::shared_ptr<KestrelGameDBService*> self;
};
