#pragma once
// The process-wide services a test of the game's database puts in place around it: its files,
// the app's data folder, a clock, UTC, a credential store in a second scratch folder, the test
// build's hash and the record catalogue, with fresh journal and database managers. A fixture calls
// the first in its constructor and the second at the end of its destructor, after taking down
// what it built on top.

#include <filesystem>
#include <memory>
#include <utility>
#include <optional>
#include <string>

#include "engine/files/file_system.h"
#include "engine/system/application.h"
#include "engine/system/clock.h"
#include "engine/system/time_zone.h"
#include "platform/credential_store.h"
#include "statedb/transaction_db_manager.h"
#include "statedb/transaction_manager.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_registry.h"
#include "transactions/transaction_v1_manager.h"

inline void InstallScratchGameGlobals(std::shared_ptr<engine::FileSystem> files, const std::filesystem::path& dataFolder,
                                      const std::filesystem::path& secretsFolder,
                                      std::shared_ptr<engine::ManualClock> clock) {
    engine::SetFiles(std::move(files));
    engine::SetApp(std::make_shared<engine::RecordingApplication>(dataFolder));
    engine::SetClock(std::move(clock));
    engine::SetTimeZone(std::make_shared<engine::FixedOffsetTimeZone>(engine::TimeSpan{}));
    platform::SetCredentials(std::make_shared<platform::FileCredentialStore>(secretsFolder / "credentials"));
    TransactionRegistry::SetBuildHash(std::string("test-build"));
    InstallTransactionCatalogue();
    TransactionV1Manager::ResetInstance();
    TransactionManager::ResetInstances();
    TransactionDBManager::ResetInstances();
}

inline void ClearScratchGameGlobals() {
    TransactionDBManager::ResetInstances();
    TransactionManager::ResetInstances();
    TransactionV1Manager::ResetInstance();
    TransactionRegistry::SetClassSource(nullptr);
    TransactionRegistry::SetBuildHash(std::nullopt);
    platform::SetCredentials(nullptr);
    engine::SetTimeZone(nullptr);
    engine::SetClock(nullptr);
    engine::SetApp(nullptr);
    engine::SetFiles(nullptr);
}
