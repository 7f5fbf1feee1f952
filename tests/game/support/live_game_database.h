#pragma once
// The game's database (TransactionDBManager::Instance) over a scratch data folder behind a
// fault-injecting file system, with the real
// record catalogue, a manual clock and a build hash; everything is put back when it ends.
//
//   LiveGameDatabase database;      // Unknown: not started
//   database.Start();               // Ready, empty, no transaction yet
//   database.Manager().Towers()...  // set up LIVE for the case

#include <memory>
#include <string>
#include <vector>

#include "engine/files/fault_injecting_file_system.h"
#include "statedb/transaction_db_manager.h"
#include "support/scratch_folder.h"
#include "transactions/i_transaction.h"

class LiveGameDatabase {
public:
    LiveGameDatabase();
    ~LiveGameDatabase();
    LiveGameDatabase(const LiveGameDatabase&) = delete;
    LiveGameDatabase& operator=(const LiveGameDatabase&) = delete;

    // Runs the start-up routine to its end; true when the manager is Ready.
    bool Start();
    TransactionDBManager& Manager() { return TransactionDBManager::Instance(); }
    // Applies a record that changes nothing anyone tests, so that LIVE holds a transaction.
    bool ApplySomeTransaction();
    // The records of the journal file, in order.
    std::vector<TransactionPtr> JournalRecords() const;
    // The data folder's file system, to make writes fail.
    engine::FaultInjectingFileSystem& Faults() { return *faults; }

private:
    ScratchFolder folder;
    std::shared_ptr<engine::FaultInjectingFileSystem> faults;
};
