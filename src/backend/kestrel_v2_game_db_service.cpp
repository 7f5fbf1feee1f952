/*
 * Brings the server up to date with the local journal, one upload at a time, and fetches single
 * partitions of other users. The frame step counts down a back-off and then enters
 * updateSyncStatus, the gate that first asks for the server's last transaction id and later sends
 * the entries after it. Ids from both kinds of reply meet in checkAcknowledgement, which stores
 * the id and runs the gate again. Error replies to an upload set the back-off or a validation
 * error, and the latter shuts the gate. Initialize has to supply a manager before the gate lets
 * anything out.
 */
#include "backend/kestrel_v2_game_db_service.h"

#include "backend/kestrel_v2_socket_service.h"
#include "backend/kestrel_v2_user_service.h"
#include "backend/transaction_upload_batch.h"
#include "engine/core/engine.h"
#include "engine/system/base64.h"
#include "engine/system/clock.h"
#include "foundation/timer.h"
#include "statedb/transaction_manager.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// An absent text contains nothing, so an error reply without text matches none of the patterns.
bool Contains(const std::optional<std::string>& text, std::string_view part) {
    return text && text->find(part) != std::string::npos;
}

}  // namespace

KestrelV2GameDBService& KestrelV2GameDBService::Instance() {
    static KestrelV2GameDBService instance(KestrelV2SocketService::Instance(), KestrelV2UserService::Instance());
    return instance;
}

// Both times start at the moment of construction. In normal mode the first look at the journal
// therefore comes 5 seconds later at the earliest, and a batch holding every pending entry waits
// for the 30 second mark.
KestrelV2GameDBService::KestrelV2GameDBService(AbstractSocketServiceV2& socket, IAuthTokenProvider& tokens)
    : socket(socket),
      tokens(tokens),
      lastTransactionSent(engine::UtcNow()),
      lastSyncCheck(engine::UtcNow()),
      self(std::make_shared<KestrelV2GameDBService*>(this)) {
    // Bound once and kept, because removing the frame callback needs the same action that was
    // added.
    updateCallback = engine::Action::Bind(this, &KestrelV2GameDBService::onUpdate);
}

KestrelV2GameDBService::~KestrelV2GameDBService() {
    // Only a timer that still exists; none is made for this.
    if (initialized && engine::Engine::Current() != nullptr) {
        if (Timer* timer = Timer::Instance()) timer->RemoveOnEveryFrameCallback(updateCallback);
    }
}

// Wraps a member handler so that it runs only while the service lives. The lambda holds a weak
// pointer, and the one owner of `self` is the service, so after destruction the lock fails and a
// late reply is ignored.
DatagramCallback KestrelV2GameDBService::Reply(void (KestrelV2GameDBService::*handler)(const SocketDatagram&)) {
    std::weak_ptr<KestrelV2GameDBService*> alive = self;
    return DatagramCallback::Lambda([alive, handler](const SocketDatagram& reply) {
        if (const auto service = alive.lock()) ((*service)->*handler)(reply);
    });
}

void KestrelV2GameDBService::Initialize(ITransactionDBManager& manager) {
    // Taken before the check below, so a repeated call swaps the manager without hooking the step
    // a second time.
    transactionDBManager = &manager;
    if (initialized) return;
    Timer* timer = Timer::Instance();
    if (timer == nullptr) {
        log.Error("No timer to run the journal upload on.");
        return;
    }
    // Set only once a timer was found, so a call that found none can be repeated.
    initialized = true;
    timer->RemoveOnEveryFrameCallback(updateCallback);
    timer->OnEveryFrame(updateCallback);
    updateSyncStatus();
}

// A server id that arrives after this is dropped, because both reply handlers test the manager
// first. They still clear their in-flight flags, so a later Initialize can send again.
void KestrelV2GameDBService::Reset() {
    if (initialized) {
        if (Timer* timer = Timer::Instance()) timer->RemoveOnEveryFrameCallback(updateCallback);
    }
    initialized = false;
    transactionDBManager = nullptr;
}

void KestrelV2GameDBService::SetFastSyncMode(bool on) {
    fastSyncMode = on;
    // The gate's own time limits still hold: half a second after the last look, nothing is read.
    if (on) updateSyncStatus();
}

// The counters go back with the error, so it again takes three refusals of one kind to deny the
// upload. A running back-off is left alone.
void KestrelV2GameDBService::ClearValidationError() {
    validationErrorType = ValidationErrorType::None;
    invalidTransactionIdCounter = 0;
    unparsableTransactionIdCounter = 0;
}

void KestrelV2GameDBService::onUpdate() {
    const engine::Engine* engine = engine::Engine::Current();
    // Without an engine no time passes, and a running back-off stands still.
    step(engine != nullptr ? engine->Time().deltaTime : 0.0);
}

void KestrelV2GameDBService::step(double deltaSeconds) {
    // The frame that brings the back-off to zero still returns. With 0.02 seconds left and a frame
    // of 0.03, the timer becomes 0 here and the gate is entered one frame later.
    if (errorTimer > 0) {
        errorTimer = std::max(0.0, errorTimer - deltaSeconds);
        return;
    }
    updateSyncStatus();
}

// The gate that each id request and upload starts from, entered by the frame step, Initialize,
// fast mode and an accepted server id. It may be called at any time: it returns when syncing is
// stopped, a validation error stands or no token is held.
void KestrelV2GameDBService::updateSyncStatus() {
    if (transactionDBManager == nullptr || !syncAllowed || requestActive ||
        validationErrorType != ValidationErrorType::None || !tokens.HasAuthToken()) {
        return;
    }
    // The server's id is where reading the journal starts, so nothing is read until the server has
    // named it.
    if (!hasReceivedServerTransactionId) {
        retriveServerTransactionId();
        return;
    }

    const engine::DateTime now = engine::UtcNow();
    double sinceSend = (now - lastTransactionSent).TotalSeconds();
    double sinceCheck = (now - lastSyncCheck).TotalSeconds();
    // The clock went back.
    if (sinceSend < 0) {
        lastTransactionSent = now;
        sinceSend = 0;
    }
    if (sinceCheck < 0) {
        lastSyncCheck = now;
        sinceCheck = 0;
    }
    // Fast mode looks once a second as well: when nothing leaves, the time since the last send
    // stays above a second, and the journal would be read again every frame.
    const bool fastLook = fastSyncMode && sinceSend > fastSyncSeconds && sinceCheck >= fastSyncSeconds;
    // In fast mode a last send 1.2 seconds ago and a last look 1 second ago pass; a last send 0.8
    // seconds ago does not, unless 5 seconds have gone by since the last look.
    if (!(sinceCheck >= syncCheckSeconds || fastLook)) return;

    // Stamped before reading, so a look that sends nothing also uses up its interval.
    lastSyncCheck = now;
    const std::vector<TransactionPtr> pending =
        transactionDBManager->TransactionManager().GetTransactions(lastServerTransactionId, batchRead);
    const std::string token = tokens.AuthToken();
    TransactionUploadBatch batch =
        TransactionUploadBatch::Fill(pending, token, AbstractSocketServiceV2::maxOutgoingBytes);
    if (batch.firstTooBig) {
        const ITransaction& record = *pending.front();
        log.Error("Cannot upload transaction type id: " + std::to_string(registry.GetTypeOfTransaction(record)) +
                  " version: " + std::to_string(record.DBVersion()) + " (" + std::string(record.TypeName()) +
                  "): it needs " + std::to_string(batch.datagramBytes) + " bytes alone. It stays in the journal.");
        return;
    }

    // Fewer entries in the batch than pending means the datagram is full, and waiting could not
    // add to it. If 9 of 12 entries fit, they leave now; if all 12 fit, normal mode holds them
    // until 30 seconds after the last send.
    const bool send = batch.count > 0 && (fastSyncMode || sinceSend >= holdBatchSeconds || batch.count < pending.size());
    if (!send) {
        if (!fastSyncMode && log.IsEnabled(LogSeverity::Info)) {
            log.Info("Delaying " + std::to_string(batch.count) +
                     " Transactions... Length: " + std::to_string(batch.datagramBytes));
        }
        return;
    }
    if (log.IsEnabled(LogSeverity::Info)) {
        log.Info("Sending " + std::to_string(batch.count) +
                 " Transactions... Length: " + std::to_string(batch.datagramBytes));
    }
    lastTransactionSent = now;
    trySendTransactions(std::move(batch.text), batch.count, token);
}

void KestrelV2GameDBService::trySendTransactions(std::string payloadText, std::size_t count,
                                                 const std::string& token) {
    // Only one upload is under way at a time. The start id moves on only with an acknowledgement,
    // so a second batch would repeat the entries of the first. A batch dropped here is read from
    // the journal again at a later look.
    if (applyTransactionsActive || !tokens.HasAuthToken()) return;
    log.Info("Sending " + std::to_string(count) + " Transactions.");
    applyTransactionsActive = true;
    auto datagram = std::make_unique<GameDBApplyTransactionDatagram>();
    // Stamped here, so the datagram carries the token its size was measured with.
    datagram->authToken = token;
    datagram->transactions = engine::Base64Encode(engine::AsBytes(payloadText));
    socket.QueueDatagram(std::move(datagram), Reply(&KestrelV2GameDBService::onApplyTransactionsReply));
}

void KestrelV2GameDBService::onApplyTransactionsReply(const SocketDatagram& reply) {
    // Cleared first, because the acknowledgement path below runs the gate again, and that may send
    // the next batch at once.
    applyTransactionsActive = false;
    if (const auto* ack = dynamic_cast<const GameDBLastTransactionIdDatagram*>(&reply)) {
        if (transactionDBManager == nullptr) return;
        const std::uint64_t serverId = ack->transactionId.ULongValue();
        // Must come before checkAcknowledgement, which compares the server's id with what the
        // manager then reports as acknowledged.
        transactionDBManager->ApplyAckTransactions(serverId);
        checkAcknowledgement(serverId);
        return;
    }
    if (reply.IsError()) {
        log.Error("Received Error while applying Transactions: Code:" + std::to_string(reply.errorCode) +
                  " Message:" + reply.errorText.value_or(std::string()));
        applyErrorBackOff(reply);
    }
}

void KestrelV2GameDBService::retriveServerTransactionId() {
    // The gate calls this frame after frame until an id arrives; the flag keeps that to one
    // request at a time.
    if (retrieveTransactionIdActive || !tokens.HasAuthToken()) return;
    retrieveTransactionIdActive = true;
    sendGetLastTransactionId();
}

void KestrelV2GameDBService::sendGetLastTransactionId() {
    socket.QueueDatagram(std::make_unique<GameDBGetLatestTransactionIdDatagram>(),
                         Reply(&KestrelV2GameDBService::onLastTransactionIdReply));
}

void KestrelV2GameDBService::onLastTransactionIdReply(const SocketDatagram& reply) {
    const auto* ack = dynamic_cast<const GameDBLastTransactionIdDatagram*>(&reply);
    if (ack == nullptr && !reply.IsError()) {
        // Still under way, so the step asks nothing meanwhile.
        log.Warn("Got an unexpected reply (" + std::string(reply.ClassName()) +
                 ") to the last transaction id request. Asking again in 5 sec.");
        std::weak_ptr<KestrelV2GameDBService*> alive = self;
        if (Timer* timer = Timer::Instance()) {
            // The flag is cleared just before asking, since retriveServerTransactionId returns at
            // once while it is set.
            timer->ScheduleCallback(confusedReplyWait, engine::Action::Lambda([alive] {
                                        if (const auto service = alive.lock()) {
                                            (*service)->retrieveTransactionIdActive = false;
                                            (*service)->retriveServerTransactionId();
                                        }
                                    }));
        }
        return;
    }
    retrieveTransactionIdActive = false;
    if (ack == nullptr) {
        retriveServerTransactionId();
        return;
    }
    if (transactionDBManager == nullptr) return;
    checkAcknowledgement(ack->transactionId.ULongValue());
}

// Both callers have checked that a manager is present. If the manager has acknowledged 40 and the
// server names 55, the manager must be able to reapply up to 55, else OldLocalDB is set. When that
// happens on the first id, hasReceivedServerTransactionId stays false, so the id is asked for
// again once the error is cleared.
void KestrelV2GameDBService::checkAcknowledgement(std::uint64_t serverId) {
    // Taken as the server gives it, even when it is lower than the local one.
    lastServerTransactionId = serverId;
    const std::uint64_t acknowledged = transactionDBManager->LatestAckTransaction();
    if (acknowledged < serverId) {
        log.Warn("Server has higher transaction count: local:" + std::to_string(acknowledged) +
                 " server:" + std::to_string(serverId));
        if (!transactionDBManager->CanReapplyAcknowledgedDB(serverId)) {
            log.Error("Validation Error: Could not update transactions to server id!");
            setValidationError(ValidationErrorType::OldLocalDB);
            return;
        }
    }
    hasReceivedServerTransactionId = true;
    updateSyncStatus();
}

void KestrelV2GameDBService::applyErrorBackOff(const SocketDatagram& error) {
    double wait = 0;
    const std::optional<std::string>& text = error.errorText;
    if (error.errorCode == 400 || error.errorCode == 500) {
        // Each kind of refusal has its own counter, and only ClearValidationError resets them. Two
        // unexpected ids and one parse failure do not deny the upload; a third unexpected id does.
        const auto refusal = [&](std::int32_t& counter) {
            counter += 1;
            if (counter >= refusalsBeforeDenied) {
                log.Error("Received Validateion error from Server: " + text.value_or(std::string()));
                setValidationError(ValidationErrorType::ServerDenied);
            }
            wait = 10;
        };
        if (Contains(text, "ERR_UNKNOWN_CMD")) {
            wait = 120;
        } else if (Contains(text, "ERR_VALIDATION_TIMEOUT")) {
            wait = 10;
        } else if (Contains(text, "ERR_UNEXPECTED_TRANSACTION_ID") || Contains(text, "ERR_UNEXPECTED_SEQUENCE_TOKEN")) {
            refusal(invalidTransactionIdCounter);
        } else if (Contains(text, "Cannot parse transactions")) {
            refusal(unparsableTransactionIdCounter);
        } else if (Contains(text, "ERR_VALIDATION")) {
            // This broad match has to stay last: ERR_VALIDATION is also the beginning of
            // ERR_VALIDATION_TIMEOUT, and tested earlier it would turn a mere timeout into a
            // denial.
            log.Error("Received Validateion error from Server: " + text.value_or(std::string()));
            setValidationError(ValidationErrorType::ServerDenied);
        }
    } else if (error.errorCode == 504) {
        wait = 10;
    } else {
        wait = 120;
    }
    // A new error never shortens a running wait: with 80 seconds left, a wait of 10 leaves 80.
    errorTimer = std::max(errorTimer, wait);
}

void KestrelV2GameDBService::setValidationError(ValidationErrorType type) {
    if (type == ValidationErrorType::None) return;
    // Stored before the event is raised, so listeners can read the type from the service.
    validationErrorType = type;
    ValidationErrorOccured.Invoke();
}

void KestrelV2GameDBService::logPartitionError(const std::string& partitionId, const std::string& why) {
    log.Error("Couldn't get partition " + partitionId + " of another user: " + why);
}

// Two requests in a row: the login reply supplies the token for the partition request, which is
// queued from inside the login's handler.
void KestrelV2GameDBService::fetchPartition(const std::string& userId, const std::string& password,
                                            std::string partitionId, PartitionText done) {
    auto login = std::make_unique<AuthLoginPasswordDatagram>();
    login->userId = userId;
    login->password = password;
    std::weak_ptr<KestrelV2GameDBService*> alive = self;
    socket.QueueDatagram(
        std::move(login),
        DatagramCallback::Lambda([alive, userId, partitionId = std::move(partitionId),
                                  done = std::move(done)](const SocketDatagram& reply) {
            const auto service = alive.lock();
            // The `done` that GetPartition passes uses a plain `this`, so it must not run once the
            // service is gone.
            if (!service) return;
            KestrelV2GameDBService& self = **service;
            const auto* update = dynamic_cast<const AuthTokenUpdateDatagram*>(&reply);
            // A login reply with an empty token counts as a failed login.
            if (update == nullptr || !update->authToken || update->authToken->empty()) {
                self.logPartitionError(partitionId, reply.IsError()
                                                        ? "login failed with code " + std::to_string(reply.errorCode)
                                                        : "the login got no token");
                done(std::nullopt);
                return;
            }
            auto request = std::make_unique<GameDBGetUserPartitionDatagram>();
            request->partitionId = partitionId;
            request->userId = userId;
            request->authToken = update->authToken;
            self.socket.QueueDatagram(
                std::move(request), DatagramCallback::Lambda([alive, partitionId, done](const SocketDatagram& reply) {
                    const auto service = alive.lock();
                    if (!service) return;
                    const auto* result = dynamic_cast<const GameDBUserPartitionDatagram*>(&reply);
                    // Only a missing partition fails here; whether the text can be parsed is
                    // decided in GetPartition.
                    if (result == nullptr || !result->partition) {
                        (*service)->logPartitionError(
                            partitionId, reply.IsError() ? "the request failed with code " + std::to_string(reply.errorCode)
                                                         : "the reply holds no partition");
                        done(std::nullopt);
                        return;
                    }
                    done(result->partition);
                }));
        }));
}
