/*
 * Records play sessions through a small state machine: an accepted start makes it Active, and an
 * end makes it Suspended. The state lives in memory, but the start time is read back from the
 * database's statistics, so an end relies on its start having been recorded.
 */
#include "game/lifecycle/session_manager.h"

#include <memory>

#include "foundation/logger.h"
#include "game/economy/currency_manager.h"
#include "game/economy/time_manager.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/session_records.h"

namespace {

Logger& Log() {
    static Logger log("SessionManager");
    return log;
}

// Held by pointer so that ResetInstance can drop the manager; a reference obtained from Instance
// before that dangles afterwards.
std::unique_ptr<SessionManager>& Slot() {
    static std::unique_ptr<SessionManager> instance;
    return instance;
}

// Sessions are counted only in a database that is up and has begun its game.
bool DatabaseHoldsGame(TransactionDBManager& db) { return db.IsReady() && db.LatestLiveTransaction() != 0; }

}  // namespace

SessionManager& SessionManager::Instance() {
    std::unique_ptr<SessionManager>& instance = Slot();
    if (!instance) instance = std::make_unique<SessionManager>();
    return *instance;
}

void SessionManager::ResetInstance() { Slot().reset(); }

void SessionManager::OnSessionStart() {
    TransactionDBManager& db = TransactionDBManager::Instance();
    if (!DatabaseHoldsGame(db) || state == State::Active) return;
    SessionStartTransaction_v2 record(TimeManager::UtcNow());
    if (!db.ApplyTransaction(record)) {
        Log().Error("The session start was not recorded; the session stays inactive.");
        return;
    }
    state = State::Active;
}

void SessionManager::OnSessionEnd() {
    TransactionDBManager& db = TransactionDBManager::Instance();
    if (!DatabaseHoldsGame(db) || state != State::Active) return;
    // Set before the record is applied, so a refused end is not tried again and the next resume
    // can still start a session.
    state = State::Suspended;
    const engine::DateTime now = TimeManager::UtcNow();
    engine::TimeSpan playTime = now - db.Statistics().sessions.SessionStart();
    // A clock set back from 10:00 to 09:50 during play would give minus ten minutes; it counts as
    // zero.
    if (playTime.ticks < 0) playTime = {};
    SessionEndTransaction_v2 record(now, playTime, CurrencyManager::Instance().Credits());
    if (!db.ApplyTransaction(record)) Log().Error("The session end was not recorded.");
}
