/*
 * Sets up and tears down the global state the real database needs, and drives it without a running
 * game. The constructor only prepares; Start then steps the initialisation routine frame by frame,
 * and records are read back through a reader on the journal file.
 */
#include "game/support/live_game_database.h"

#include "engine/core/routine_scheduler.h"
#include "engine/files/disk_file_system.h"
#include "engine/system/clock.h"
#include "statedb/transaction_manager.h"
#include "statedb/transaction_reader.h"
#include "transactions/records/identity_records.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_registry.h"
#include "transactions/transaction_v1_manager.h"

LiveGameDatabase::LiveGameDatabase()
    : faults(std::make_shared<engine::FaultInjectingFileSystem>(std::make_shared<engine::DiskFileSystem>(folder.Path()))) {
    engine::SetFiles(faults);
    // 2021-01-01 00:00 UTC.
    engine::SetClock(std::make_shared<engine::ManualClock>(engine::DateTime::Utc(637450560000000000)));
    TransactionRegistry::SetBuildHash(std::string("test-build"));
    InstallTransactionCatalogue();
    // Reset after the file system and clock are in place, so managers made from here on work with
    // them and not with state from an earlier test.
    TransactionV1Manager::ResetInstance();
    TransactionManager::ResetInstances();
    TransactionDBManager::ResetInstances();
}

LiveGameDatabase::~LiveGameDatabase() {
    // The managers go first, while the file system and clock are still installed.
    TransactionDBManager::ResetInstances();
    TransactionManager::ResetInstances();
    TransactionV1Manager::ResetInstance();
    TransactionRegistry::SetClassSource(nullptr);
    TransactionRegistry::SetBuildHash(std::nullopt);
    engine::SetClock(nullptr);
    engine::SetFiles(nullptr);
}

bool LiveGameDatabase::Start() {
    engine::RoutineScheduler scheduler;
    engine::RoutineHandle handle = scheduler.Start(Manager().Initialize());
    // Time advances by 1/60 second per frame, so frame 60 is at 1.0. The limit stops a routine
    // that hangs after 9,999 frames.
    for (std::int64_t frame = 1; handle.IsRunning() && frame < 10000; ++frame) {
        scheduler.BeginFrame(frame, static_cast<double>(frame) / 60.0);
        scheduler.RunRoutinePass();
        scheduler.RunEndOfFramePass();
    }
    return Manager().IsReady();
}

bool LiveGameDatabase::ApplySomeTransaction() {
    ZorvekIdTransaction record(std::string("ZV_test"));
    return Manager().ApplyTransaction(record);
}

std::vector<TransactionPtr> LiveGameDatabase::JournalRecords() const {
    std::vector<TransactionPtr> records;
    TransactionReader reader(TransactionDBManager::Instance().TransactionManager().GetFileName());
    // A read error ends the loop just as the end of the file does, and the records read before it
    // are still returned.
    while (!reader.EndReached() && !reader.HasError()) {
        if (TransactionPtr record = reader.ReadNext()) records.push_back(std::move(record));
    }
    return records;
}
