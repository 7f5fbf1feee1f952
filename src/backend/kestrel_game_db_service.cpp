/*
 * Runs the journal upload as a small state machine stepped by updateSyncStatus, which the queue's
 * timer, new sessions and fast-sync mode call. The first step asks for the server's last
 * transaction id; later ones send the entries after it. Answers come back through handlers that
 * clear `requestActive` and move `lastServerTransactionId`, the point from which the next batch is
 * read. A validation error stops the steps until ClearValidationError or Reset. Initialize must
 * have supplied the database manager before anything is uploaded.
 */
#include "backend/kestrel_game_db_service.h"

#include "backend/kestrel_service.h"
#include "engine/core/engine.h"
#include "engine/system/base64.h"
#include "engine/system/clock.h"
#include "statedb/transaction_manager.h"
#include "transactions/json_fields.h"

#include <utility>
#include <vector>

namespace {

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The earliest date-time: the pause since the last answer has run out.
constexpr engine::DateTime longAgo = engine::DateTime::Utc(0);

}  // namespace

KestrelGameDBService& KestrelGameDBService::Instance() {
    // The config manager is constructed before this object, as its constructor argument, and so is
    // destroyed after it.
    static KestrelGameDBService instance(KestrelConfigManager::Instance(), KestrelUserService::Instance());
    return instance;
}

KestrelGameDBService::KestrelGameDBService(const KestrelConfigManager& config, KestrelUserService& user)
    : config(config),
      user(user),
      lastRequest(engine::UtcNow()),
      lastTransactionSent(longAgo),
      self(std::make_shared<KestrelGameDBService*>(this)) {
    // Kept as a member so that the same action is used to add the timer callback, to remove it and
    // to follow new sessions.
    updateCallback = engine::Action::Bind(this, &KestrelGameDBService::updateSyncStatus);
}

KestrelGameDBService::~KestrelGameDBService() {
    if (!initialized) return;
    // Only a queue that still exists; none is made for this.
    if (engine::Engine::Current() == nullptr) return;
    if (KestrelService* service = KestrelService::Instance()) service->RemoveIntervall10Callback(updateCallback);
}

template <class Handler>
std::function<void(std::int32_t, const std::string&)> KestrelGameDBService::Answer(Handler handler) {
    // The queue may answer after this service is destroyed. `self` is the only lasting owner of
    // the pointer, so the lock then fails and the answer is dropped.
    std::weak_ptr<KestrelGameDBService*> alive = self;
    return [alive, handler](std::int32_t status, const std::string& body) {
        if (const auto me = alive.lock()) ((*me)->*handler)(status, body);
    };
}

void KestrelGameDBService::Initialize(ITransactionDBManager& manager) {
    transactionDBManager = &manager;
    if (initialized) return;
    KestrelService* service = KestrelService::Instance();
    // `initialized` stays false here, so a later call tries to hook in again; the manager from
    // this call is kept already.
    if (service == nullptr) {
        log.Error("No request queue to run the journal upload on.");
        return;
    }
    initialized = true;
    service->AddIntervall10Callback(updateCallback);
    sessionSubscription = user.SessionIdReceived.Subscribe(updateCallback);
}

void KestrelGameDBService::SetFastSyncMode(bool value) {
    fastSyncMode = value;
    if (value) updateSyncStatus();
}

void KestrelGameDBService::ClearValidationError() {
    validationErrorType = ValidationErrorType::None;
    invalidTransactionIdCounter = 0;
    // Puts the last answer far in the past, so the next step does not wait out the five-second
    // pause.
    lastTransactionSent = longAgo;
}

void KestrelGameDBService::Reset() {
    ClearValidationError();
    // Makes the next step ask the server for its id again before it sends anything. Fast-sync mode
    // and the permission to sync are left as they were.
    hasReceivedServerTransactionId = false;
    lastServerTransactionId = 0;
    requestActive = false;
    timePassed = 0;
    lastRequest = engine::UtcNow();
}

float KestrelGameDBService::SwapTimePassed() {
    // A tiny amount is reported as 0 but not discarded: after 0.0006 the call returns 0, and
    // another 0.0006 makes 0.0012, which is handed out and set back to 0.
    if (timePassed < 0.001f) return 0;
    return std::exchange(timePassed, 0.0f);
}

bool KestrelGameDBService::maySend() const {
    return !requestActive || (engine::UtcNow() - lastRequest).TotalSeconds() > requestStaleSeconds;
}

void KestrelGameDBService::updateSyncStatus() {
    if (!syncAllowed || !maySend() || validationErrorType != ValidationErrorType::None) return;
    if (transactionDBManager == nullptr) return;
    // Nothing can be sent before the server's id is known. Without a session the step ends here,
    // and the SessionIdReceived subscription starts it again.
    if (!hasReceivedServerTransactionId) {
        if (user.HasSessionId()) requestLastTransactionId();
        return;
    }
    const engine::DateTime now = engine::UtcNow();
    double sinceSent = (now - lastTransactionSent).TotalSeconds();
    // Left negative, the pause would last as long as the jump: an hour back would block sending
    // for an hour and five seconds.
    if (sinceSent < 0) {
        // The clock was set back.
        lastTransactionSent = now;
        sinceSent = 0;
    }
    // The pause counts from the last answer, not from the timer. With ticks at 0, 10 and 20 and an
    // answer at 6, the tick at 10 sees 4 seconds and waits; the one at 20 sees 14 and sends.
    if (sinceSent > sendPauseSeconds || fastSyncMode) send();
}

void KestrelGameDBService::requestLastTransactionId() {
    KestrelService* service = KestrelService::Instance();
    if (service == nullptr) return;
    // Set only once a queue is known to exist, or a missing queue would block the upload until the
    // request counts as stale.
    requestActive = true;
    lastRequest = engine::UtcNow();
    service->QueueRequest(config.GameDBEndpoint(), {{"action", "getLastTransactionId"}, {"sessionId", user.SessionId()}},
                          Answer(&KestrelGameDBService::onLastTransactionId));
}

void KestrelGameDBService::send() {
    if (!syncAllowed || !maySend() || !user.HasSessionId() || transactionDBManager == nullptr) return;
    // Reads from the last id the server confirmed. That id moves only with an answer, so a batch
    // that was lost or failed is read and sent again.
    const std::vector<TransactionPtr> entries =
        transactionDBManager->TransactionManager().GetTransactions(lastServerTransactionId, batchSize);
    if (entries.empty()) return;
    KestrelService* service = KestrelService::Instance();
    if (service == nullptr) return;
    // Each entry is already JSON, so the array is joined by hand: two entries a and b become
    // "[a,b]".
    std::string text = "[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text += ',';
        text += entries[i]->ToJson();
    }
    text += ']';
    requestActive = true;
    lastRequest = engine::UtcNow();
    if (log.IsEnabled(LogSeverity::Debug)) log.Debug("Sending transactions: " + text);
    service->QueueRequest(config.GameDBEndpoint(),
                          {{"action", "applyTransactions"},
                           {"b64coding", "1"},
                           {"sessionId", user.SessionId()},
                           {"transactions", engine::Base64Encode(engine::AsBytes(text))}},
                          Answer(&KestrelGameDBService::onApplyTransactions));
}

// Callers check `transactionDBManager` for null first. With 50 acknowledged locally, a server id
// of 50 passes at once; an id of 60 passes only if the database can reapply up to 60, and
// otherwise sets OldLocalDB.
bool KestrelGameDBService::checkServerAhead(std::uint64_t serverId) {
    const std::uint64_t local = transactionDBManager->LatestAckTransaction();
    if (local >= serverId) return true;
    log.Warn("Server has higher transaction count: local:" + std::to_string(local) + " server:" + std::to_string(serverId));
    if (transactionDBManager->CanReapplyAcknowledgedDB(serverId)) return true;
    log.Error("Validation Error: Could not update transactions to server id!");
    // Set before the event, so listeners that ask for the error already see it.
    validationErrorType = ValidationErrorType::OldLocalDB;
    ValidationErrorOccured.Invoke();
    return false;
}

void KestrelGameDBService::onLastTransactionId(std::int32_t status, const std::string& body) {
    requestActive = false;
    if (status == 401) {
        user.InvalidateSession();
        return;
    }
    LastServerTransactionResponse answer;
    // Any other failure leaves `hasReceivedServerTransactionId` false, and a later step repeats
    // the question.
    if (status != 200 || !FromJsonText(body, answer) || transactionDBManager == nullptr) return;
    lastServerTransactionId = answer.latestTransaction.ULongValue();
    if (!checkServerAhead(lastServerTransactionId)) return;
    hasReceivedServerTransactionId = true;
    // Goes on to the first batch at once instead of waiting for the next timer tick.
    updateSyncStatus();
}

void KestrelGameDBService::onApplyTransactions(std::int32_t status, const std::string& body) {
    requestActive = false;
    // Taken for failed answers as well, so outside fast-sync mode a retry also waits for the
    // pause.
    lastTransactionSent = engine::UtcNow();
    if (status == 401) {
        user.InvalidateSession();
        return;
    }
    if (status == 400) {
        if (Contains(body, "ERR_VALIDATION")) {
            setServerDenied(body);
        } else if (Contains(body, "ERR_UNEXPECTED_TRANSACTION_ID") || Contains(body, "ERR_UNEXPECTED_SEQUENCE_TOKEN")) {
            // The first two such refusals only count, and the same entries are tried again later;
            // the third sets ServerDenied. A 200 answer starts the count over.
            if (++invalidTransactionIdCounter >= refusalsBeforeDenied) setServerDenied(body);
        }
        return;
    }
    if (status != 200 || transactionDBManager == nullptr) return;
    invalidTransactionIdCounter = 0;
    LastServerTransactionResponse answer;
    if (FromJsonText(body, answer)) {
        const std::uint64_t id = answer.latestTransaction.ULongValue();
        // The acknowledgement goes to the database first, because checkServerAhead compares the
        // server's id with the database's latest acknowledged one.
        transactionDBManager->ApplyAckTransactions(id);
        lastServerTransactionId = id;
        if (!checkServerAhead(id)) return;
    }
    // The count is capped at the batch size, which is enough to compare it with 4. If 25 were
    // waiting and 20 are acknowledged, 5 remain and go out at once; with 24, the remaining 4 wait
    // for the timer.
    const std::size_t pending =
        transactionDBManager->TransactionManager().GetTransactions(lastServerTransactionId, batchSize).size();
    if (pending > sendAtOnceAbove || fastSyncMode) send();
}

void KestrelGameDBService::setServerDenied(const std::string& body) {
    validationErrorType = ValidationErrorType::ServerDenied;
    log.Error("Received Validateion error from Server: " + body);
    ValidationErrorOccured.Invoke();
}

// Uses the caller's session id, not the one held by `user`, and stays outside the upload's
// `requestActive`. The callback is passed on without a lifetime guard, so it must protect whatever
// it captures; without a queue it is not called.
void KestrelGameDBService::RetrieveDB(const std::string& sessionId, const std::string& partitionId,
                                      std::function<void(std::int32_t, const std::string&)> callback) {
    KestrelService* service = KestrelService::Instance();
    if (service == nullptr) return;
    service->QueueRequest(config.GameDBEndpoint(),
                          {{"action", "getDB"}, {"sessionId", sessionId}, {"partitionId", partitionId}},
                          std::move(callback));
}

void KestrelGameDBService::RetriveMetaDataWithFacebook(const std::string& token) { retrieveMetaData("infoFB", token); }

void KestrelGameDBService::RetriveMetaDataWithGoogle(const std::string& token) { retrieveMetaData("infoGoogle", token); }

void KestrelGameDBService::retrieveMetaData(const char* action, const std::string& token) {
    KestrelService* service = KestrelService::Instance();
    if (service == nullptr) return;
    std::weak_ptr<KestrelGameDBService*> alive = self;
    service->QueueRequest(config.GameDBEndpoint(), {{"action", action}, {"token", token}},
                          [alive](std::int32_t status, const std::string& body) {
                              const auto me = alive.lock();
                              if (!me) return;
                              KestrelGameDBService& db = **me;
                              if (db.log.IsEnabled(LogSeverity::Debug)) {
                                  db.log.Debug("Game info response: " + std::to_string(status) + " " + body);
                              }
                              // Stays empty unless the status is 200 and the body parses, so
                              // listeners hear about a failure too, as an answer without a value.
                              std::optional<InfoResponse> info;
                              InfoResponse parsed;
                              if (status == 200 && FromJsonText(body, parsed)) info = std::move(parsed);
                              db.OnUserInfo.Invoke(info);
                          });
}
