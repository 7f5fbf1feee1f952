#pragma once
// Owns the two copies of one database, LIVE (the player's state, ahead of the backend) and ACK
// (what the backend has acknowledged), and the journal of the same prefix. It brings the database
// up at start, is the one way game logic changes state (ApplyTransaction), moves ACK on when the
// backend acknowledges records, and lets the backend replace the whole database.
//
// Durability: a record is in the journal before LIVE changes; LIVE's files are written only when
// it is rebuilt at start, at the end of a server recovery and when credentials are stored, so the
// start-up replay brings a saved LIVE up to date. The journal is trimmed only up to the version
// ACK has actually saved, so every record is always in a saved ACK or in the journal.
//
// Usage, once per run and again after a server recovery:
//     co_await manager.Initialize();          // ends in Ready
//     manager.ApplyTransaction(record);       // false: not done, nothing changed
//     manager.ApplyAckTransactions(42);       // on the backend's acknowledgement

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/files/file_system.h"
#include "engine/system/engine_log.h"
#include "foundation/logger.h"
#include "statedb/db_state.h"
#include "statedb/i_transaction_db_manager.h"
#include "statedb/transaction_db_base.h"
#include "statedb/transaction_manager.h"
#include "statedb/transaction_verifier.h"

Logger& TransactionDBManagerBaseLog();

template <class T>
class TransactionDBManagerBase : public ITransactionDBManager {
    static_assert(std::is_base_of_v<TransactionDBBase, T>, "the image is a database copy");
    static_assert(std::is_default_constructible_v<T>, "the image can be created empty");

public:
    explicit TransactionDBManagerBase(NullableString prefix) : prefix(std::move(prefix)) {}
    ~TransactionDBManagerBase() override = default;

    // Raised after every state change.
    engine::Event<> StateChanged;

    State CurrentState() const { return state; }
    bool IsReady() const { return state == State::Ready; }
    const NullableString& Prefix() const { return prefix; }

    std::uint64_t LatestLiveTransaction() const override { return liveDB ? liveDB->LatestTransaction() : 0; }
    std::uint64_t LatestAckTransaction() const override {
        return acknowledgedDB ? acknowledgedDB->LatestTransaction() : 0;
    }
    ::TransactionManager& TransactionManager() override { return ::TransactionManager::GetInstance(prefix); }

    // The copies; null before Initialize. They are replaced by new objects in a rebuild and at
    // the end of a server recovery, so callers fetch them each time.
    T* LiveDB() { return liveDB.get(); }
    T* AckDB() { return acknowledgedDB.get(); }
    T* RecoveryDB() { return recoveryDB.get(); }

    // The start-up routine: load both copies, repair and replay the journal, rebuild LIVE from ACK
    // when it does not fit, then Ready. Start it while Unknown, or again after a server recovery.
    engine::Routine Initialize();

    // Stamps the record with LIVE's version (and the sequence token), checks its precondition,
    // journals it and applies it to LIVE. False, with LIVE and the journal unchanged, when the
    // manager is not Ready, the precondition fails, LIVE is inside another record or the journal
    // append failed.
    bool ApplyTransaction(ITransaction& record);

    bool CanReapplyAcknowledgedDB(std::uint64_t dbId) override;
    void ApplyAckTransactions(std::uint64_t transactionId) override;
    // Whether the last acknowledgement saved ACK with both files written.
    bool LastAckSaved() const { return lastAckSaved; }
    // How many valid records the journal held when the last start-up replayed it.
    std::size_t JournalRecordsAtStart() const { return journalRecords; }

    // Server recovery: ResetDBs, BeginServerRecovery, fill the returned copy, EndServerRecovery,
    // then Initialize again.
    //
    // The replacement is one committed step. Until the recovered image is complete on disk, the
    // old database (copies, journal, credentials) stays exactly as it was, so a failure or a kill
    // at any point before leaves the old game, never an empty one.
    //
    // Gives up the current database: the next EndServerRecovery deletes its journal and replaces
    // both copies. Nothing is deleted here. True.
    bool ResetDBs();
    // Enters Server_Recovery (ApplyTransaction refuses everything from now on) and answers the
    // new empty copy to fill, named "ACK".
    T& BeginServerRecovery();
    // The commit, then the install. The commit saves the recovery copy as the staged image
    // "STAGE" beside the old database (its secrets staged first, see StageSecrets) and reads it
    // back; once the staged image is on disk, intact, the replacement is decided. The install then
    // deletes the journal, writes ACK and LIVE from the staged image, moves the staged secrets into
    // place and removes the staging. The state stays Server_Recovery. False when the commit failed
    // (the staging is dropped, the old database untouched, the recovery copy kept so the caller may
    // end the recovery again) or the install stopped part way (the next Initialize finishes it).
    bool EndServerRecovery();

    // A staged image left by a kill: one that reads intact is installed, anything else dropped.
    // Initialize calls it before it loads the copies. True when nothing is left staged.
    bool FinishStagedReplacement();

    static constexpr const char* StageName = "STAGE";
protected:
    void setState(State next);
    std::unique_ptr<T> MakeDB(const char* name) const {
        auto db = std::make_unique<T>();
        db->SetPrefix(prefix);
        db->SetName(std::string(name));
        return db;
    }

    // What an image holds beside its files (a password in the credential storage). The commit
    // stages them before the staged image is saved; the install moves them into place, and does
    // so again harmlessly when an install after a kill repeats it; the drop removes the staged
    // ones. False when the storage refused.
    virtual bool StageSecrets(T& image) {
        (void)image;
        return true;
    }
    virtual bool InstallStagedSecrets(T& image) {
        (void)image;
        return true;
    }
    virtual void DropStagedSecrets() {}

    State state = State::Unknown;
    std::unique_ptr<T> liveDB;
    std::unique_ptr<T> acknowledgedDB;
    NullableString prefix;
    std::unique_ptr<T> recoveryDB;
    std::size_t journalRecords = 0;
    bool lastAckSaved = false;

private:
    void ReplayOntoAck(std::uint64_t dbId);
    bool InstallStaged(T& staged);
    bool DropStaging();
};

template <class T>
void TransactionDBManagerBase<T>::setState(State next) {
    if (next == State::Ready) {
        TransactionDBManagerBaseLog().Info("Switch DB State: Ready  Transaction State:  live: " +
                                           std::to_string(LatestLiveTransaction()) +
                                           "  ack: " + std::to_string(LatestAckTransaction()));
    } else {
        TransactionDBManagerBaseLog().Info("Switch DB State: " + std::string(StateName(next)));
    }
    state = next;
    StateChanged.Invoke();
}

template <class T>
engine::Routine TransactionDBManagerBase<T>::Initialize() {
    if (!liveDB) liveDB = MakeDB("LIVE");
    if (!acknowledgedDB) acknowledgedDB = MakeDB("ACK");
    setState(State::Initializing);
    // A recovery left open by a failed commit ends here: the start works on what the disk holds.
    recoveryDB.reset();
    FinishStagedReplacement();

    setState(State::Loading_DB);
    liveDB->TryLoad();
    co_await engine::NextFrame{};
    acknowledgedDB->TryLoad();
    co_await engine::NextFrame{};

    setState(State::Verifying_Transactions);
    ::TransactionManager& journal = TransactionManager();
    // A successful repair hands over the records the journal now holds, read once; those same
    // record objects are replayed. Only when the files could not be put right is the journal
    // read afresh, so the replay sees what the file holds.
    std::vector<TransactionPtr> records;
    co_await journal.EnsureValidTransactionFile(&records);
    if (!journal.Repaired()) {
        TransactionVerifier verifier(journal.GetFileName());
        co_await verifier.ReadAllCo();
        records = verifier.TakeValidatedTransactions();
    }
    journalRecords = records.size();
    co_await liveDB->ReapplyTransactionsCo(records);

    bool rebuild = liveDB->LatestTransaction() < acknowledgedDB->LatestTransaction();
    if (!records.empty()) {
        const ITransaction& last = *records.back();
        const std::uint64_t end =
            last.DBVersion() + static_cast<std::uint64_t>(static_cast<std::int64_t>(last.DBIncrement()));
        rebuild = rebuild || liveDB->LatestTransaction() != end;
    }
    if (rebuild) {
        setState(State::Recover_Live_DB);
        liveDB = MakeDB("LIVE");
        liveDB->TryLoad(std::string("ACK"));
        co_await liveDB->ReapplyTransactionsCo(records);
        // A failed save costs nothing: the next start rebuilds LIVE again from ACK and the journal.
        liveDB->Save();
    }

    setState(State::Ready);
    co_await engine::NextFrame{};
}

template <class T>
bool TransactionDBManagerBase<T>::ApplyTransaction(ITransaction& record) {
    if (state != State::Ready) return false;
    record.SetDBVersion(liveDB->LatestTransaction());
    if (record.SupportsSequenceToken()) {
        const NullableString token = liveDB->SequenceToken();
        if (!token && liveDB->LatestTransaction() != 0) {
            engine::WriteLog(engine::LogChannel::Error,
                             "Sequence Token is null! Did you serialize the partition correctly?");
        }
        record.SetPreviousToken(token);
    }
    if (!record.CheckPreConditions(*liveDB)) return false;
    if (liveDB->InTransaction()) {
        TransactionDBManagerBaseLog().Error("Cannot interrupt current Transaction!");
        return false;
    }
    if (!TransactionManager().StoreTransaction(record)) return false;
    return liveDB->ApplyTransaction(record);
}

template <class T>
void TransactionDBManagerBase<T>::ReplayOntoAck(std::uint64_t dbId) {
    TransactionReader reader = TransactionManager().GetTransactionReader();
    while (true) {
        TransactionPtr record = reader.ReadNext();
        if (!record) {
            // A stray byte between entries is stepped over as every other reader does; the end
            // and a damaged entry stop the replay.
            if (reader.SkippedStrayByte()) continue;
            break;
        }
        if (record->DBVersion() >= dbId) break;
        acknowledgedDB->ReapplyTransaction(*record);
    }
    reader.Close();
    lastAckSaved = acknowledgedDB->Save();
}

template <class T>
bool TransactionDBManagerBase<T>::CanReapplyAcknowledgedDB(std::uint64_t dbId) {
    ReplayOntoAck(dbId);
    return acknowledgedDB->LatestTransaction() == dbId;
}

template <class T>
void TransactionDBManagerBase<T>::ApplyAckTransactions(std::uint64_t transactionId) {
    ReplayOntoAck(transactionId);
    // Only what ACK holds in its files may leave the journal; an acknowledgement beyond the
    // journal keeps the records ACK could not take.
    if (!lastAckSaved) return;
    TransactionManager().DeleteTransaction(std::min(transactionId, acknowledgedDB->LastSavedTransaction()));
}

template <class T>
bool TransactionDBManagerBase<T>::ResetDBs() {
    if (!liveDB) liveDB = MakeDB("LIVE");
    if (!acknowledgedDB) acknowledgedDB = MakeDB("ACK");
    return true;
}

template <class T>
T& TransactionDBManagerBase<T>::BeginServerRecovery() {
    setState(State::Server_Recovery);
    recoveryDB = MakeDB("ACK");
    return *recoveryDB;
}

template <class T>
bool TransactionDBManagerBase<T>::EndServerRecovery() {
    if (!recoveryDB) return false;
    // A staging that an earlier failed commit left must not mix with this one.
    if (!DropStaging()) return false;
    recoveryDB->SetName(std::string(StageName));
    const bool saved = StageSecrets(*recoveryDB) && recoveryDB->Save();
    std::unique_ptr<T> staged = MakeDB(StageName);
    const bool verified = saved && staged->TryLoad() && staged->SameImage(*recoveryDB);
    recoveryDB->SetName(std::string("ACK"));
    if (!verified) {
        TransactionDBManagerBaseLog().Error("The recovered database could not be staged; the old one is kept.");
        DropStaging();
        return false;
    }
    recoveryDB.reset();
    return InstallStaged(*staged);
}

template <class T>
bool TransactionDBManagerBase<T>::FinishStagedReplacement() {
    std::unique_ptr<T> staged = MakeDB(StageName);
    if (!staged->TryLoad()) return DropStaging();
    TransactionDBManagerBaseLog().Info("Finishing the replacement of the database.");
    return InstallStaged(*staged);
}

template <class T>
bool TransactionDBManagerBase<T>::InstallStaged(T& staged) {
    // Every step may run again after a kill: the journal is gone or deleted again, ACK and LIVE are
    // written again from the same image, and the staging goes last, so until then the next start
    // repeats the install.
    if (!TransactionManager().DeleteTransactions()) return false;
    if (!InstallStagedSecrets(staged)) return false;
    staged.SetName(std::string("ACK"));
    const bool ackSaved = staged.Save();
    staged.SetName(std::string(StageName));
    if (!ackSaved) return false;
    acknowledgedDB = MakeDB("ACK");
    acknowledgedDB->TryLoad();
    liveDB = MakeDB("LIVE");
    liveDB->TryLoad(std::string("ACK"));
    if (!liveDB->Save()) return false;
    return DropStaging();
}

template <class T>
bool TransactionDBManagerBase<T>::DropStaging() {
    // The secrets stay while any staged file does: a staged image that survives on disk is
    // installed by the next start, and must find its secrets there.
    const bool firstGone = engine::Files().Delete(T::GetDBFilePath(prefix, StageName, 0));
    const bool secondGone = engine::Files().Delete(T::GetDBFilePath(prefix, StageName, 1));
    if (!firstGone || !secondGone) return false;
    DropStagedSecrets();
    return true;
}
