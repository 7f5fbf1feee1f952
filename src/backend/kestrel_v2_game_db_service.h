#pragma once
// Keeps the server's copy of the game state in step with the local journal. Once per frame it
// either asks the server for the last transaction id it holds or sends the next batch of journal
// entries; each acknowledgement goes to the database manager, which replays the journal onto ACK
// and trims it; refusals by the server become a validation error, which stops the upload until
// the restore clears it.
//
// Pacing: the journal is looked at every 5 seconds (in fast mode every second, once a second has
// passed since the last send). A batch takes the entries after the acknowledged ones (the journal hands out at
// most 51) as far as one datagram can carry them. In normal mode a batch that holds every
// pending entry waits until 30 seconds have passed since the last send; in fast mode it leaves at
// once. An entry too big to go even alone is never sent and never dropped: each look names it in
// an error line, and the upload stays there until the journal no longer starts with it.
//
// Main thread only.

#include "backend/abstract_socket_service_v2.h"
#include "backend/auth_datagrams.h"
#include "backend/game_db_datagrams.h"
#include "backend/i_auth_token_provider.h"
#include "engine/core/delegate.h"
#include "engine/core/event.h"
#include "engine/system/date_time.h"
#include "foundation/logger.h"
#include "game/validation_error_type.h"
#include "statedb/i_transaction_db_manager.h"
#include "transactions/transaction_registry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class KestrelV2GameDBService {
public:
    static constexpr double syncCheckSeconds = 5;
    static constexpr double fastSyncSeconds = 1;
    static constexpr double holdBatchSeconds = 30;
    static constexpr std::int32_t batchRead = 50;
    static constexpr int refusalsBeforeDenied = 3;
    static constexpr engine::TimeSpan confusedReplyWait = engine::TimeSpan::FromSeconds(5);

    // The process-wide service over the process-wide socket and user service, made on first use.
    static KestrelV2GameDBService& Instance();

    // A service of its own (tests and tools): `tokens` says whether a login holds a token.
    KestrelV2GameDBService(AbstractSocketServiceV2& socket, IAuthTokenProvider& tokens);
    ~KestrelV2GameDBService();
    KestrelV2GameDBService(const KestrelV2GameDBService&) = delete;
    KestrelV2GameDBService& operator=(const KestrelV2GameDBService&) = delete;

    // Keeps the manager (always); the first call hooks the step into the every-frame timer and
    // runs one step at once.
    void Initialize(ITransactionDBManager& manager);
    // Unhooks the step and forgets the manager until the next Initialize; the server id and the
    // counters stay.
    void Reset();

    void StopSyncing() { syncAllowed = false; }
    void ResumeSyncing() { syncAllowed = true; }
    bool SyncAllowed() const { return syncAllowed; }
    bool FastSyncMode() const { return fastSyncMode; }
    // Switching fast mode on looks at the journal at once.
    void SetFastSyncMode(bool on);

    bool HasReceivedLastServerTransaction() const { return hasReceivedServerTransactionId; }
    std::uint64_t LastServerTransaction() const { return lastServerTransactionId; }
    ValidationErrorType ValidationError() const { return validationErrorType; }
    bool HasValidationError() const { return validationErrorType != ValidationErrorType::None; }
    void ClearValidationError();
    // Raised when a validation error is set.
    engine::Event<> ValidationErrorOccured;

    // Seconds of back-off still to run after a failed upload.
    double ErrorTimer() const { return errorTimer; }

    // Logs in as another user and fetches one partition of that user's database. The callback is
    // called exactly once: with the partition, or with null when a step failed. That user's token
    // goes only into the partition request; this install's login is not touched.
    template <class T>
    void GetPartition(const std::string& userId, const std::string& password,
                      std::function<void(std::unique_ptr<T>)> callback);

    // The per-frame step; the timer calls it.
    void onUpdate();

private:
    using PartitionText = std::function<void(const std::optional<std::string>& json)>;

    void step(double deltaSeconds);
    void updateSyncStatus();
    void trySendTransactions(std::string payloadText, std::size_t count, const std::string& token);
    void onApplyTransactionsReply(const SocketDatagram& reply);
    void retriveServerTransactionId();
    void onLastTransactionIdReply(const SocketDatagram& reply);
    void sendGetLastTransactionId();
    void checkAcknowledgement(std::uint64_t serverId);
    void applyErrorBackOff(const SocketDatagram& error);
    void setValidationError(ValidationErrorType type);
    void fetchPartition(const std::string& userId, const std::string& password, std::string partitionId,
                        PartitionText done);
    void logPartitionError(const std::string& partitionId, const std::string& why);
    DatagramCallback Reply(void (KestrelV2GameDBService::*handler)(const SocketDatagram&));

    AbstractSocketServiceV2& socket;
    IAuthTokenProvider& tokens;
    Logger log{"KestrelV2GameDBService"};
    TransactionRegistry registry;

    ValidationErrorType validationErrorType = ValidationErrorType::None;
    ITransactionDBManager* transactionDBManager = nullptr;
    bool initialized = false;
    // Nothing sets it; kept so the step reads as the sync rules state it.
    bool requestActive = false;
    bool syncAllowed = true;
    bool fastSyncMode = false;
    bool hasReceivedServerTransactionId = false;
    std::uint64_t lastServerTransactionId = 0;
    std::int32_t invalidTransactionIdCounter = 0;
    std::int32_t unparsableTransactionIdCounter = 0;
    engine::DateTime lastTransactionSent;
    bool retrieveTransactionIdActive = false;
    double errorTimer = 0;
    engine::DateTime lastSyncCheck;
    bool applyTransactionsActive = false;

    engine::Action updateCallback;
    // Reply handlers and scheduled retries hold this weakly and do nothing once the service is gone.
    std::shared_ptr<KestrelV2GameDBService*> self;
};

template <class T>
void KestrelV2GameDBService::GetPartition(const std::string& userId, const std::string& password,
                                          std::function<void(std::unique_ptr<T>)> callback) {
    const std::string partitionId = T().PartitionId().value_or(std::string());
    fetchPartition(userId, password, partitionId,
                   [this, partitionId, callback = std::move(callback)](const std::optional<std::string>& json) {
                       if (!json) {
                           callback(nullptr);
                           return;
                       }
                       std::string error;
                       std::optional<T> partition = T::FromJson(*json, error);
                       if (!partition) {
                           logPartitionError(partitionId, error);
                           callback(nullptr);
                           return;
                       }
                       callback(std::make_unique<T>(std::move(*partition)));
                   });
}
