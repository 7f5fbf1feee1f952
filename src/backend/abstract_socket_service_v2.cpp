/*
 * Carries requests to the server as JSON datagrams over one WebSocket and matches replies to them
 * by datagram id. A request waits in datagramQueue until there is a socket, then sits in
 * datagramStates until it is answered or given up; requests held back by a delay wait in that
 * table too. update_internall is the pump that runs the delays, moves the traffic, hands out
 * replies and handles time-outs and silence. A failed socket or an overdue pong schedules one
 * recovery, which puts the table back into the queue and connects anew.
 */
#include "backend/abstract_socket_service_v2.h"

#include "backend/datagram_log_text.h"
#include "backend/health_datagrams.h"
#include "engine/system/clock.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace {

// Chunk ids come from the server; a log line shows a short, masked form.
std::string ShortText(std::string_view text) { return DatagramLogText(text, 64); }

// Serves both as log text and, through ErrorKey, as the key of the error counts. A missing part
// becomes empty, so type "a" without a subtype gives "a:".
std::string Address(const SocketDatagram& datagram) {
    return datagram.type.value_or(std::string()) + ":" + datagram.subType.value_or(std::string());
}

// Drops the decimals of whole numbers: 5.0 gives "5", while 2.5 gives "2.500000".
std::string Seconds(double seconds) {
    const auto whole = static_cast<long long>(seconds);
    return static_cast<double>(whole) == seconds ? std::to_string(whole) : std::to_string(seconds);
}

}  // namespace

// `self` is a shared box around the plain pointer. Delayed callbacks hold it weakly, so once the
// service and its box are gone they find nothing to call. The silence clock starts at
// construction, as no datagram has arrived yet.
AbstractSocketServiceV2::AbstractSocketServiceV2(platform::WebSocketFactory connect)
    : latestDatagramReceived(engine::UtcNow()),
      connectWith(std::move(connect)),
      self(std::make_shared<AbstractSocketServiceV2*>(this)) {
    // Kept as a member because adding and removing the update callback must name the same action.
    checkConnectionCallback = engine::Action::Bind(this, &AbstractSocketServiceV2::checkConnection);
}

AbstractSocketServiceV2::~AbstractSocketServiceV2() = default;

// Lets callers skip building a costly log text, such as a whole datagram as JSON, when it would
// not be shown. `maxLogSeverity` acts as the lower bound here.
bool AbstractSocketServiceV2::LogsAt(LogSeverity severity) const {
    return severity >= Logger::maxLogSeverity && !Logger::mutedLogs.contains(log.Tag());
}

// Built on the first lookup and kept from then on.
const DatagramTypeLookup& AbstractSocketServiceV2::datagramTypesLookup() {
    if (!datagramTypes) datagramTypes.emplace(DatagramCatalogue(), log);
    return *datagramTypes;
}

std::string AbstractSocketServiceV2::ErrorKey(const SocketDatagram& datagram) { return Address(datagram); }

// Registration, removal and dispatch all build their key here, so a listener is found only under
// the same pair: type "a" with subtype "b" gives "a##b".
std::string AbstractSocketServiceV2::CallbackKey(const std::string& type, const std::optional<std::string>& subType) {
    return type + "##" + std::string(SubTypeKey(subType));
}

bool AbstractSocketServiceV2::IsConnected() const { return ws != nullptr && ws->IsConnected(); }

// A socket that failed before it opened is not connecting any more; it stays in place until
// recover replaces it.
bool AbstractSocketServiceV2::IsConnecting() const { return ws != nullptr && !ws->IsConnected() && !ws->HasException(); }

AbstractSocketServiceV2::Handle AbstractSocketServiceV2::QueueDatagram(std::unique_ptr<SocketDatagram> datagram,
                                                                       DatagramCallback callback) {
    return QueueDatagram(std::move(datagram), datagramTimeout, false, std::move(callback));
}

AbstractSocketServiceV2::Handle AbstractSocketServiceV2::QueueFireAndForgetDatagram(std::unique_ptr<SocketDatagram> datagram,
                                                                                   DatagramCallback callback) {
    return QueueDatagram(std::move(datagram), datagramTimeout, true, std::move(callback));
}

AbstractSocketServiceV2::Handle AbstractSocketServiceV2::QueueDatagram(std::unique_ptr<SocketDatagram> datagram,
                                                                       engine::TimeSpan timeout, bool fireAndForget,
                                                                       DatagramCallback callback) {
    auto handle = std::make_shared<ZorvekLibWebSocketRequestHandle>(std::move(callback));
    // The datagram has a single owner, which is put in a shared holder so that the delayed retry
    // of the token check can keep it alive by copying the holder.
    queueDatagram(std::make_shared<std::unique_ptr<SocketDatagram>>(std::move(datagram)), timeout, fireAndForget, handle);
    return handle;
}

// Starts over from the top after each token wait, with the same holder and handle, so the caller's
// handle stays valid however long the token takes. The holder is emptied only once the token check
// has passed.
void AbstractSocketServiceV2::queueDatagram(std::shared_ptr<std::unique_ptr<SocketDatagram>> holder,
                                            engine::TimeSpan timeout, bool fireAndForget, Handle handle) {
    SocketDatagram& datagram = **holder;
    if (!datagram.EnsureTypes()) {
        log.Error("Cannot send datagram without attribute: " + std::string(datagram.ClassName()));
    }

    // A token the sender has already set is kept; only a missing or empty one is filled in from
    // the provider.
    if (datagram.IsAuthenticated() && (!datagram.authToken || datagram.authToken->empty())) {
        if (tokenProvider != nullptr && tokenProvider->HasAuthToken()) {
            datagram.authToken = tokenProvider->AuthToken();
        } else {
            if (LogsAt(LogSeverity::Debug)) {
                log.Debug(std::string(tokenProvider == nullptr ? "No AuthToken Provider configured."
                                                               : "No AuthToken present for authenticated datagram.") +
                          " Delaying by 5 seconds. Datagram: " + DatagramLogText(datagram.ToJson()));
            }
            std::weak_ptr<AbstractSocketServiceV2*> alive = self;
            scheduleCallback(tokenWait, engine::Action::Lambda([alive, holder, timeout, fireAndForget, handle] {
                                 if (const auto service = alive.lock()) {
                                     (*service)->queueDatagram(holder, timeout, fireAndForget, handle);
                                 }
                             }));
            return;
        }
    }

    // Drawn only after the token check, so a request that waits for a token several times still
    // uses one id.
    datagram.datagramId = datagramIdGenerator.Next();
    auto state = std::make_shared<SocketDatagramState>(std::move(*holder), std::move(handle), timeout, fireAndForget);
    const double delay = getErrorDelay(ErrorKey(*state->datagram));
    if (delay > 0) {
        if (LogsAt(LogSeverity::Info)) {
            log.Info("Delaying Message " + Address(*state->datagram) + " by " + Seconds(delay) +
                     " sec because of previous errors...");
        }
        // Held in the table instead of the queue: processForcedWaits counts the delay down and
        // sends it from there, while requests with other keys go out at once.
        state->forcedWaitTime += delay;
        datagramStates[state->datagram->datagramId] = state;
        return;
    }
    datagramQueue.push_back(std::move(state));
    checkQueuedDatagrams();
}

// Grows by 5 seconds for each counted error of this type and subtype, up to 30: two errors give
// 10, six or more give 30. An answer without an error resets the count.
double AbstractSocketServiceV2::getErrorDelay(const std::string& key) const {
    const auto found = errorCounter.find(key);
    if (found == errorCounter.end()) return 0;
    return std::min(5.0 * found->second, 30.0);
}

// Hands over the whole queue even while the socket is still connecting; update_internall lets it
// transmit only once it is open. With a failed socket the queue is left alone until recovery has
// brought a new one.
void AbstractSocketServiceV2::checkQueuedDatagrams() {
    if (ws == nullptr) {
        // recover makes the next connection itself; connecting here would cut its delay short.
        if (recoverMode) return;
        connect();
        if (ws == nullptr) return;
    }
    if (ws->HasException()) return;
    while (!datagramQueue.empty()) {
        StatePtr state = std::move(datagramQueue.front());
        datagramQueue.pop_front();
        sendDatagram(state);
    }
}

// Leaves `ws` null when there is no address yet, so callers must check it again afterwards. The
// completion count and the held time belong to one socket and start over with it.
void AbstractSocketServiceV2::connect() {
    if (socketURL.empty()) return;
    ws = std::make_unique<ZorvekLibWebSocket>(socketURL, connectWith());
    connectionAnnounced = false;
    completionsSeen = 0;
    connectionHeldFramesFor = {};
    waitForNewConnection();
}

void AbstractSocketServiceV2::sendDatagram(const StatePtr& state) {
    if (ws == nullptr && !recoverMode) connect();
    if (ws == nullptr) {
        // Nowhere to send it yet (no address): it waits in the queue like any other.
        datagramStates.erase(state->datagram->datagramId);
        state->ResetState();
        datagramQueue.push_front(state);
        return;
    }
    state->MarkTransmitted(engine::UtcNow());
    // A wait still running (a request that recovery put back in the queue) is over once the
    // request is on its way; left running, it would send the same request a second time.
    state->forcedWaitTime = 0;
    std::string json = state->datagram->ToJson();
    const std::int32_t id = state->datagram->datagramId;
    // Entered before the size check: a datagram that is too long is logged and not handed to the
    // socket, and its entry is left to the time-out handling.
    datagramStates[id] = state;
    const std::size_t length = json.size();
    // The length field is a 32-bit one, so larger sizes are capped at its maximum.
    state->datagram->cachedLength = static_cast<std::int32_t>(std::min<std::size_t>(length, INT32_MAX));
    if (length > maxOutgoingBytes) {
        log.Error("Cannot send datagram id: " + std::to_string(id) + " Length: " + std::to_string(length) + " bytes. (" +
                  Address(*state->datagram) + ")");
        return;
    }
    if (LogsAt(LogSeverity::Info)) {
        if (state->retryCount >= 1) {
            log.Info("Resending datagram id: " + std::to_string(id) + " Length: " + std::to_string(length) + " bytes. (" +
                     Address(*state->datagram) + ") Retry:" + std::to_string(state->retryCount));
        } else {
            log.Info("Sending datagram id: " + std::to_string(id) + " Length: " + std::to_string(length) + " bytes. (" +
                     Address(*state->datagram) + ")");
        }
    }
    ws->SendDatagram(std::move(json));
}

// Blocks the caller until the socket's background thread completes something or the time allowance
// runs out. Each awaited request, and the connection attempt, may hold up frames for
// maxFramesHeldForReply in total, and the smallest remainder sets the bound. With an allowance of
// 100 ms, requests that have used 30 and 80 ms permit a wait of 20 ms.
void AbstractSocketServiceV2::WaitForDueNetwork() {
    using Steady = std::chrono::steady_clock;
    if (ws == nullptr || ws->HasException()) return;
    std::vector<SocketDatagramState*> due;
    Steady::duration bound = maxFramesHeldForReply;
    for (const auto& [id, state] : datagramStates) {
        // No reply is due for a request that is unsent, expects none or is waiting to be sent
        // again, so none of these may hold up a frame.
        if (!state->isTransmitted || state->fireAndForget || state->forcedWaitTime > 0) continue;
        if (state->framesHeldFor >= maxFramesHeldForReply) continue;
        due.push_back(state.get());
        bound = std::min(bound, maxFramesHeldForReply - state->framesHeldFor);
    }
    const bool connectionDue = !ws->IsConnected() && connectionHeldFramesFor < maxFramesHeldForReply;
    if (connectionDue) bound = std::min(bound, maxFramesHeldForReply - connectionHeldFramesFor);
    if (due.empty() && !connectionDue) return;

    const Steady::time_point start = Steady::now();
    // Compares with the count taken at the start of the last pump, so something that completed
    // since then ends the wait at once instead of being missed.
    completionsSeen = ws->WaitForCompletionAfter(completionsSeen, bound);
    const Steady::duration held = Steady::now() - start;
    // The plain pointers still hold, as nothing between collecting them and here changes the
    // table. The same elapsed time is charged to all of them, since they waited together.
    for (SocketDatagramState* state : due) state->framesHeldFor += held;
    if (connectionDue) connectionHeldFramesFor += held;
}

// The order matters. Due delays hand over their datagrams before the socket sends, so they can
// leave in the same pump; replies are taken in before time-outs are checked, so one that has
// already arrived still counts; socket failures come last, after the texts received before them.
void AbstractSocketServiceV2::update_internall(double deltaSeconds) {
    // What completed before this pump is taken in by it; only a later completion ends a wait.
    if (ws != nullptr) completionsSeen = ws->CompletionCount();
    processForcedWaits(deltaSeconds);
    if (ws != nullptr && ws->IsConnected() && !ws->HasException()) {
        ws->TrySendNextMessage();
        ws->TryReceiveMessage();
    }
    processReceivedDatagrams();
    processTimedOutDatagrams();
    checkConnectionHealth();
    takeSocketExceptions();
}

void AbstractSocketServiceV2::processForcedWaits(double deltaSeconds) {
    std::vector<std::int32_t> due;
    for (auto& [id, state] : datagramStates) {
        // Zero means that no delay is running. Without this check, requests that are merely
        // awaiting their reply would be sent again on every update.
        if (state->forcedWaitTime <= 0) continue;
        state->forcedWaitTime -= deltaSeconds;
        if (state->forcedWaitTime <= 0) due.push_back(id);
    }
    // Sending may change the table, so each is looked up again.
    for (const std::int32_t id : due) {
        const auto found = datagramStates.find(id);
        if (found == datagramStates.end()) continue;
        sendDatagram(found->second);
    }
}

void AbstractSocketServiceV2::processReceivedDatagrams() {
    if (ws != nullptr) {
        for (const std::string& rejected : ws->GetRejectedMessages()) {
            log.Error("Dropped " + rejected + " from the server.");
        }
    }
    while (ws != nullptr) {
        std::optional<std::string> text = ws->GetReceivedDatagram();
        if (!text) break;
        processReceivedText(std::move(*text), false);
    }
    for (const std::string& id : chunkedData.DropStale(engine::UtcNow())) {
        log.Error("Dropped chunked datagram " + ShortText(id) + ": no piece for 30 seconds.");
    }
    // recover only refills the queue; the next pump sends it from here.
    checkQueuedDatagrams();
}

// Reads the text first as a plain datagram, which is enough to tell errors, chunks and the id
// apart. The exact class is chosen later, in handleReceivedDatagram. `joined` marks a text put
// together from chunks.
void AbstractSocketServiceV2::processReceivedText(std::string text, bool joined) {
    const OrderedJson parsed = OrderedJson::parse(text, nullptr, /*allow_exceptions=*/false);
    SocketDatagram base;
    if (parsed.is_discarded() || !base.ReadJson(parsed)) {
        log.Error("Couldn't deserialize a datagram from: " + DatagramLogText(text));
        return;
    }
    // Anything readable counts as a sign of life, single chunks included, so a long reply arriving
    // in pieces does not set off a ping.
    latestDatagramReceived = engine::UtcNow();
    if (LogsAt(LogSeverity::Debug)) {
        log.Debug("Received datagram-id: " + std::to_string(base.datagramId));
        log.Debug("With data: " + DatagramLogText(text));
    }
    // Only tells the provider; the 401 itself still travels on to the request it answers.
    if (base.IsError() && base.errorCode == 401 && tokenProvider != nullptr) tokenProvider->NotifyExpiredToken();

    if (base.type == ChunkedDatagram::chunkedDataType) {
        // A joined text that is a piece again would let a reply nest without end.
        if (joined) {
            log.Error("Got a chunked datagram inside a chunked datagram: " + DatagramLogText(text));
            return;
        }
        handleChunkedData(parsed, text);
        return;
    }
    if (base.datagramId == -1 && (!base.type || base.type->empty())) {
        log.Error("Got unexpected datagram: " + DatagramLogText(text));
    }
    handleReceivedDatagram(base, parsed, std::move(text));
}

void AbstractSocketServiceV2::handleChunkedData(const OrderedJson& parsed, const std::string& text) {
    ChunkedDatagram piece;
    if (!piece.ReadJson(parsed)) {
        log.Error("Couldn't read a chunk from: " + DatagramLogText(text));
        return;
    }
    if (LogsAt(LogSeverity::Debug)) {
        log.Debug("Received chunkData: " + ShortText(piece.id.value_or(std::string())) + " (" + std::to_string(piece.idx) +
                  " of " + std::to_string(piece.length) + ")");
    }
    ChunkAssembler::Outcome outcome = chunkedData.Add(piece, engine::UtcNow());
    switch (outcome.kind) {
        case ChunkAssembler::Outcome::Kind::Waiting:
            return;
        case ChunkAssembler::Outcome::Kind::Ignored:
            log.Warn("Ignored a chunk of " + ShortText(piece.id.value_or(std::string())) + ": " + outcome.reason + ".");
            return;
        case ChunkAssembler::Outcome::Kind::Dropped:
            log.Error("Dropped chunked datagram " + ShortText(piece.id.value_or(std::string())) + ": " + outcome.reason + ".");
            return;
        case ChunkAssembler::Outcome::Kind::Complete:
            if (LogsAt(LogSeverity::Debug)) {
                log.Debug("Joined chunked datagram " + ShortText(piece.id.value_or(std::string())) + ": " +
                          DatagramLogText(outcome.text));
            }
            // Goes back through the normal path, so a reply sent in pieces is parsed, matched and
            // handed out just like one sent whole.
            processReceivedText(std::move(outcome.text), true);
            return;
    }
}

void AbstractSocketServiceV2::handleReceivedDatagram(const SocketDatagram& base, const OrderedJson& parsed,
                                                     std::string text) {
    const std::string type = base.type.value_or(std::string());
    const std::string_view subTypeKey = SubTypeKey(base.subType);
    std::unique_ptr<SocketDatagram> reply;
    if (const DatagramClassEntry* entry = datagramTypesLookup().Find(type, subTypeKey)) {
        reply = entry->create();
        std::string problem;
        if (!reply->ReadJson(parsed, &problem)) {
            log.Error("Couldn't read datagram " + type + ":" + std::string(subTypeKey) + " as " +
                      std::string(entry->className) + " (" + problem + "). Using SocketDatagram. From: " +
                      DatagramLogText(text));
            // Drops the half-read object, so receivers get the plain datagram below instead of one
            // with some fields missing.
            reply.reset();
        }
    } else {
        log.Warn("Couldn't find datagram type for " + type + ":" + std::string(subTypeKey) + ". Using SocketDatagram.");
    }
    if (reply == nullptr) reply = std::make_unique<SocketDatagram>(base);
    // Moved only now, because the error message above still needs the text.
    reply->zv_original_JsonText = std::move(text);

    const auto found = datagramStates.find(base.datagramId);
    if (found != datagramStates.end()) {
        // A copy of the shared pointer keeps the state alive after its table entry is erased
        // below.
        const StatePtr state = found->second;
        // A 504 does not end the request: it stays in the table under its id and is sent again
        // after a growing wait, 5 seconds the first time, 10 the second, 30 from the sixth on. Its
        // callback is not called yet.
        if (base.IsError() && base.errorCode == 504) {
            state->retryCount += 1;
            const double wait = std::min(5.0 * state->retryCount, 30.0);
            state->forcedWaitTime += wait;
            log.Warn("Received Code 504 for datagram id: " + std::to_string(base.datagramId) + " (" +
                     Address(*state->datagram) + ") Waiting " + Seconds(wait) + " sec...");
            state->isTransmitted = false;
        } else {
            // Keyed by the request, not the reply, whose type may differ; queueDatagram looks up
            // the delay with the request's key.
            const std::string key = ErrorKey(*state->datagram);
            if (base.IsError()) {
                incErrorCount(key);
            } else {
                resetErrorCount(key);
            }
            // Erased before the callback runs, so the callback can queue new requests, and a
            // second reply with the same id no longer finds this one.
            datagramStates.erase(found);
            state->CallCallback(log, *reply);
        }
    }
    // Listeners hear of every datagram that gets here: answers to requests, 504s, and those the
    // server sends without being asked.
    callDatagramCallbacks(*reply);
}

void AbstractSocketServiceV2::callDatagramCallbacks(const SocketDatagram& datagram) {
    const auto found = datagramCallbacks.find(CallbackKey(datagram.type.value_or(std::string()), datagram.subType));
    if (found == datagramCallbacks.end()) return;
    // An exception from a listener ends here, so the rest of the pump still runs.
    try {
        found->second.Invoke(datagram);
    } catch (const std::exception& exception) {
        log.Error("Catched exception in listener for datagram: " + std::string(datagram.ClassName()) + ": " +
                  exception.what());
    } catch (...) {
        log.Error("Catched exception in listener for datagram: " + std::string(datagram.ClassName()));
    }
}

void AbstractSocketServiceV2::AddDatagramCallback(const std::string& type, const std::optional<std::string>& subType,
                                                  DatagramCallback callback) {
    datagramCallbacks[CallbackKey(type, subType)].Add(std::move(callback));
}

// Does nothing when no listener was ever added for this type and subtype.
void AbstractSocketServiceV2::RemoveDatagramCallback(const std::string& type, const std::optional<std::string>& subType,
                                                     const DatagramCallback& callback) {
    const auto found = datagramCallbacks.find(CallbackKey(type, subType));
    if (found != datagramCallbacks.end()) found->second.Remove(callback);
}

void AbstractSocketServiceV2::processTimedOutDatagrams() {
    const engine::DateTime now = engine::UtcNow();
    // Callbacks wait until the loop is over, because one that queues a new request may change the
    // table being walked.
    std::vector<StatePtr> givenUp;
    for (auto it = datagramStates.begin(); it != datagramStates.end();) {
        SocketDatagramState& state = *it->second;
        if (!state.IsTimedOut(now)) {
            ++it;
            continue;
        }
        // Time-outs alone lead to retries after 5, 10, 15, 20 and 25 seconds, and the sixth gives
        // up, so a request is sent six times at most. Waits caused by a 504 raise the same count
        // and use up these retries.
        if (state.retryCount > 4 || state.fireAndForget || !state.shouldRetryFlag) {
            givenUp.push_back(it->second);
            it = datagramStates.erase(it);
            continue;
        }
        state.retryCount += 1;
        // Marks it as not under way, so WaitForDueNetwork does not hold frames for it during the
        // delay.
        state.isTransmitted = false;
        const double wait = std::min(5.0 * state.retryCount, 30.0);
        state.forcedWaitTime += wait;
        if (LogsAt(LogSeverity::Info)) {
            log.Info("Received Timeout for datgram id: " + std::to_string(it->first) + " (" + Address(*state.datagram) +
                     ") Waiting " + Seconds(wait) + " sec...");
        }
        ++it;
    }
    for (const StatePtr& state : givenUp) {
        // The caller gets an error datagram made here, through the same callback a server reply
        // would use. Fire-and-forget requests end silently.
        if (!state->fireAndForget) state->CallCallback(log, *SocketDatagram::Error("Timed out."));
    }
}

// A connection can die without any error being reported, so silence beyond the limit is tested
// with a ping, whose missing answer then starts the recovery.
void AbstractSocketServiceV2::checkConnectionHealth() {
    if (!IsConnected()) return;
    const engine::DateTime now = engine::UtcNow();
    const double silent = (now - latestDatagramReceived).TotalSeconds();
    // The clock was set back. Without a new starting point, silence would go unnoticed until the
    // clock had caught up again.
    if (silent < 0) latestDatagramReceived = now;
    if (silent > silenceBeforePingSeconds) ping();
}

// At most one ping is under way; the flag is cleared only by onPingResult. The ping goes straight
// into the queue, past the token check and the delay for earlier errors.
void AbstractSocketServiceV2::ping() {
    if (pingActive) return;
    pingActive = true;
    log.Info("Sending ping to check connection health...");
    auto datagram = std::make_unique<PingDatagram>();
    datagram->EnsureTypes();
    datagram->datagramId = datagramIdGenerator.Next();
    auto handle = std::make_shared<ZorvekLibWebSocketRequestHandle>(
        DatagramCallback::Bind(this, &AbstractSocketServiceV2::onPingResult));
    auto state = std::make_shared<SocketDatagramState>(std::move(datagram), std::move(handle), pingTimeout, false);
    // The first time-out is already the answer looked for; retrying would only put off the
    // recovery.
    state->shouldRetryFlag = false;
    datagramQueue.push_back(std::move(state));
    checkQueuedDatagrams();
}

// Also receives the local "Timed out." error, so anything that is not a pong counts as a dead
// connection.
void AbstractSocketServiceV2::onPingResult(const SocketDatagram& reply) {
    pingActive = false;
    if (reply.type == "pong") return;
    log.Warn("Forcing Connection recovery in 5 sec because of overdue pong response...");
    scheduleRecovery();
}

void AbstractSocketServiceV2::takeSocketExceptions() {
    if (ws == nullptr) return;
    const std::vector<std::string> exceptions = ws->GetExceptions();
    if (!exceptions.empty()) {
        log.Error("Catched " + std::to_string(exceptions.size()) + " Exception in websocket thread!");
        for (std::size_t n = 0; n < exceptions.size(); ++n) {
            log.Error("### Exception " + std::to_string(n + 1) + " ###\n" + exceptions[n]);
        }
        log.Error("### End of exceptions ###");
    }
    // The failed socket stays until recover runs, so without the recoverMode check the warning
    // would be repeated on every update.
    if (ws->HasException() && !recoverMode) {
        log.Warn("Forcing Connection recovery in 5 sec...");
        scheduleRecovery();
    }
}

void AbstractSocketServiceV2::scheduleRecovery() {
    // A second reason to recover while one recovery is due changes nothing.
    if (recoverMode) return;
    recoverMode = true;
    std::weak_ptr<AbstractSocketServiceV2*> alive = self;
    scheduleCallback(recoveryDelay, engine::Action::Lambda([alive] {
                         if (const auto service = alive.lock()) (*service)->recover();
                     }));
}

// Replaces the socket and saves the open requests. It runs from the scheduled callback with
// recoverMode still set.
void AbstractSocketServiceV2::recover() {
    if (ws != nullptr) {
        try {
            // A failure to close is of no interest, as the socket is dropped right after.
            ws->Close();
        } catch (...) {
        }
        ws.reset();
        onAfterConnectionClosed();
    }
    // The old connection may have failed before it opened, leaving its check registered; connect
    // registers it again for the new one.
    removeUpdateCallback(checkConnectionCallback);
    log.Warn("Recovering Connection...");
    for (auto& [id, state] : datagramStates) {
        state->ResetState();
        // Puts requests that were already in the table ahead of those still queued. As each goes
        // to the front, the last one visited is sent first.
        datagramQueue.push_front(state);
    }
    datagramStates.clear();
    // The remaining pieces would have come over the old connection, so these texts can no longer
    // be completed.
    if (const std::size_t dropped = chunkedData.DropAll(); dropped > 0) {
        log.Error("Dropped " + std::to_string(dropped) + " unfinished chunked datagrams.");
    }
    connect();
    // Cleared last, so a request queued from onAfterConnectionClosed finds neither a socket nor
    // leave to connect, and simply waits in the queue.
    recoverMode = false;
}

void AbstractSocketServiceV2::waitForNewConnection() { registerUpdateCallback(checkConnectionCallback); }

// Runs on each update until the socket is open, then removes itself before calling the listeners,
// so each connection is announced once.
void AbstractSocketServiceV2::checkConnection() {
    if (ws == nullptr || !ws->IsConnected()) return;
    removeUpdateCallback(checkConnectionCallback);
    connectionAnnounced = true;
    try {
        NewConnection.Invoke();
    } catch (const std::exception& exception) {
        log.Error(std::string("Catched exception in a new-connection listener: ") + exception.what());
    }
}
