/*
 * Replays a text file of records onto a save folder through the database manager. SeedDatabase
 * installs process-wide services for that folder, runs the manager's start-up routine to its end,
 * then turns each line into a record and applies it before reading the next. The first failure
 * stops the replay, but the managers and services are still taken down on that path.
 */
#include "seed_tool.h"

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/routine_scheduler.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "engine/system/application.h"
#include "platform/credential_store.h"
#include "statedb/transaction_db.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_v1.h"

namespace {

// Steps the routine with invented frame times instead of a clock: frame 60 is second 1.0, whatever
// time has really passed. With maxFrames 2, a routine still running after two frames gives false.
bool RunToEnd(engine::Routine routine, std::int64_t maxFrames) {
    engine::RoutineScheduler scheduler;
    const engine::RoutineHandle handle = scheduler.Start(std::move(routine));
    for (std::int64_t frame = 1; handle.IsRunning(); ++frame) {
        if (frame > maxFrames) return false;
        scheduler.BeginFrame(frame, static_cast<double>(frame) / 60.0);
        scheduler.RunRoutinePass();
        scheduler.RunEndOfFramePass();
    }
    return true;
}

// A fresh record of the class of that name, or null.
std::unique_ptr<ITransaction> MakeRecord(const std::string& className) {
    std::int32_t id = 0;
    for (const TransactionIdEntry& entry : TransactionIdTable()) {
        if (entry.className == className) id = entry.id;
    }
    // Zero stands for "name not found" here, so a class whose id is 0 could not be created.
    if (id == 0) return nullptr;
    for (const TransactionClass& recordClass : TransactionCatalogue()) {
        if (recordClass.id == id) return recordClass.create();
    }
    return nullptr;
}

}  // namespace

int SeedDatabase(const std::filesystem::path& folder, const std::filesystem::path& records, std::ostream& err) {
    std::ifstream in(records);
    if (!in) {
        err << "spacetowers-seed: cannot read " << records.string() << "\n";
        return SeedFailed;
    }
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    // The result of create_directories is not consulted; what counts is that a folder is there
    // now, whether new or old.
    if (!std::filesystem::is_directory(folder, code)) {
        err << "spacetowers-seed: " << folder.string() << " is not a usable folder\n";
        return SeedFailed;
    }
    // These services are global, so they are set before the manager is first asked for and cleared
    // in reverse order at the end.
    engine::SetApp(std::make_shared<engine::RecordingApplication>(folder));
    engine::SetFiles(std::make_shared<engine::DiskFileSystem>(folder));
    platform::SetCredentials(std::make_shared<platform::MemoryCredentialStore>());
    TransactionManager::ResetInstances();
    int status = SeedApplied;
    {
        // The reference lives only in this block, so no later line can use it after
        // ResetInstances.
        TransactionDBManager& manager = TransactionDBManager::Instance();
        if (!RunToEnd(manager.Initialize(), 100'000'000)) {
            err << "spacetowers-seed: the database start-up did not end\n";
            status = SeedFailed;
        }
        std::string line;
        // The status test comes first, so a failed start-up reads no line. Skipped lines are
        // counted too, which keeps the reported number equal to the line's place in the file.
        for (int number = 1; status == SeedApplied && std::getline(in, line); ++number) {
            if (line.empty() || line.front() == '#') continue;
            const auto where = [&] { return records.string() + ":" + std::to_string(number) + ": "; };
            // Malformed text gives a discarded value instead of an exception; that is no object,
            // so the check below reports it.
            const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
            if (!parsed.is_object() || !parsed.contains("class") || !parsed["class"].is_string()) {
                err << "spacetowers-seed: " << where() << "not a record line\n";
                status = SeedFailed;
                break;
            }
            const std::string className = parsed["class"].get<std::string>();
            std::unique_ptr<ITransaction> record = MakeRecord(className);
            if (record == nullptr) {
                err << "spacetowers-seed: " << where() << "no record class \"" << className << "\"\n";
                status = SeedFailed;
                break;
            }
            const nlohmann::json given = parsed.contains("json") ? parsed["json"] : nlohmann::json::object();
            // A fresh record's own JSON holds its stamped header and the defaults of every field
            // the line leaves out.
            nlohmann::json fields = nlohmann::json::parse(record->ToJson(), nullptr, /*allow_exceptions=*/false);
            // Only top-level keys are merged: defaults {"a":1,"b":{"x":1,"y":2}} with a given
            // {"b":{"x":5}} become {"a":1,"b":{"x":5}}.
            if (given.is_object() && fields.is_object()) fields.update(given);
            auto* readable = dynamic_cast<TransactionV1*>(record.get());
            if (!given.is_object() || readable == nullptr || !readable->fromJson(fields.dump())) {
                err << "spacetowers-seed: " << where() << "the fields of " << className << " do not read\n";
                status = SeedFailed;
                break;
            }
            if (!manager.ApplyTransaction(*record)) {
                err << "spacetowers-seed: " << where() << className << " was refused\n";
                status = SeedFailed;
            }
        }
    }
    TransactionDBManager::ResetInstances();
    TransactionManager::ResetInstances();
    platform::SetCredentials(nullptr);
    engine::SetFiles(nullptr);
    engine::SetApp(nullptr);
    return status;
}
