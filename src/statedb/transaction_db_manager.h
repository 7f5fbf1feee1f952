#pragma once
// The game's database manager: one per file prefix over the game's image, kept for the whole run.
// `Instance()` (prefix "v2") is the database the game plays on; the start-up scene also opens the
// manager of the null prefix, the previous backend's database.
//
// Game logic reads the LIVE partitions through User, Statistics, Towers and Inventory each time it
// needs them (a rebuild or a server recovery replaces LIVE by a new object) and changes them only
// through ApplyTransaction.
//
// Server recovery, as the restore and the move from the previous backend drive it:
//     manager.ResetDBs();
//     manager.BeginServerRecovery();
//     manager.OverwriteInventory(...); manager.OverwriteTowers(...); manager.OverwriteStatistics(...);
//     manager.OverwriteDBId(highest partition version);
//     manager.OverwriteUserCredentials(userId, password);
//     manager.EndServerRecovery();             // the old game, or the new one with its account
//     co_await manager.Initialize();           // ends in Ready
// The credentials go with the image, so no kill can leave the new game without its account; the
// password is staged in the credential storage beside the old one until the install moves it.

#include <string>

#include "statedb/transaction_db.h"
#include "statedb/transaction_db_manager_base.h"

class TransactionDBManager : public TransactionDBManagerBase<TransactionDB> {
public:
    // The manager of `prefix`, created on first use and kept for the whole run. A null and an
    // empty prefix name the same manager.
    static TransactionDBManager& GetInstance(const NullableString& prefix);
    // The manager of prefix "v2".
    static TransactionDBManager& Instance();
    // Forgets every manager, so the next GetInstance starts afresh (tests).
    static void ResetInstances();

    // Both copies exist from the start, empty until Initialize loads them, so the partition
    // accessors are always safe to call.
    explicit TransactionDBManager(NullableString prefix);

    // The parts of the LIVE copy.
    UserData& User() { return LiveDB()->User(); }
    ::Statistics& Statistics() { return LiveDB()->Statistics(); }
    ::Towers& Towers() { return LiveDB()->Towers(); }
    ::Inventory& Inventory() { return LiveDB()->Inventory(); }

    // Replace a part of the recovery copy, between BeginServerRecovery and EndServerRecovery.
    // False, with nothing changed, when no recovery is open.
    bool OverwriteStatistics(::Statistics partition);
    bool OverwriteTowers(::Towers partition);
    bool OverwriteInventory(::Inventory partition);
    // Sets the recovery copy's latestTransaction. False when no recovery is open.
    bool OverwriteDBId(std::uint64_t dbId);
    // Gives the recovery copy the backend credentials of the account it belongs to; EndServerRecovery
    // stores them with it. False when no recovery is open.
    bool OverwriteUserCredentials(const std::string& userId, const std::string& password);

    // Writes the backend credentials into ACK's User and saves ACK, then into LIVE's User and
    // saves LIVE; the password goes to the credential storage, never into a file. True only when
    // the storage took the password and both copies were saved. Refused (false, nothing written)
    // before the copies are loaded and while a recovery is open, because the image saved then
    // would be replaced by one without the credentials.
    bool StoreUserCredentials(const std::string& userId, const std::string& password);

protected:
    bool StageSecrets(TransactionDB& image) override;
    bool InstallStagedSecrets(TransactionDB& image) override;
    void DropStagedSecrets() override;
};
