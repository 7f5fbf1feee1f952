// The journal's cost against two floors: (a) applying a small record (append, flush, apply)
// against SQLite inserting the same payload bytes in autocommit mode with WAL and
// synchronous=NORMAL in the same folder; (b) the start-up verify and replay of a journal against
// reading the same file and computing MD5 over its payloads. Ratios are printed at the end.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "ratio_reporter.h"
#include "engine/core/routine_scheduler.h"
#include "engine/files/disk_file_system.h"
#include "engine/system/clock.h"
#include "statedb/journal_entry.h"
#include "statedb/transaction_db_base.h"
#include "statedb/transaction_db_manager_base.h"
#include "statedb/transaction_manager.h"
#include "transactions/build_hash.h"
#include "transactions/transaction_registry.h"
#include "transactions/transaction_v1_manager.h"
#include "transactions/transaction_v2.h"

namespace {

// A database cut down to one running total, so applying a record costs little beyond the journal
// and the base class. SmallRecord::Apply is what changes the total.
class SumDB : public TransactionDBBase {
public:
    std::int64_t sum = 0;
    NullableString token;
    NullableString SequenceToken() const override { return token; }
    void SetSequenceToken(const NullableString& value) override { token = value; }

protected:
    // Write is chosen by the type of sum, so changing that type also means changing the ReadLong
    // below.
    void serialize_internal(DataStream& stream) const override { stream.Write(sum); }
    void deserialize_internal(DataStream& stream) override { sum = stream.ReadLong(); }
    void reset_internal() override { sum = 0; }
};

// Each record adds 1 to the total and raises the version by 1, so N records applied to an empty
// SumDB leave both at N.
class SmallRecord : public TransactionV2 {
public:
    static constexpr std::int32_t CommandId = 47;
    std::int32_t amount = 1;
    std::string_view TypeName() const override { return "SmallRecord"; }
    std::int32_t DBIncrement() const override { return 1; }
    void Serialize(DataStream& stream) const override {
        // The base class's fields come first here and in Deserialize. If the two orders differed,
        // amount would be read from the base's bytes.
        TransactionV2::Serialize(stream);
        stream.Write(amount);
    }
    void Deserialize(DataStream& stream) override {
        TransactionV2::Deserialize(stream);
        amount = stream.ReadInt();
    }
    std::string ToJson() const override { return {}; }
    bool fromJson(std::string_view) override { return false; }
    bool CheckPreConditions(TransactionDBBase&) override { return true; }
    // The cast is unchecked, so these records may only be applied to a SumDB.
    void Apply(TransactionDBBase& db, bool) override { static_cast<SumDB&>(db).sum += amount; }
};


// Points the process-wide services at an empty temporary folder for one benchmark. It has to be
// the first local, so that it is set up before the journal is asked for and torn down last.
struct Folder {
    std::filesystem::path path;
    Folder() {
        path = std::filesystem::temp_directory_path() / ("statedb_bench_" + std::to_string(::getpid()));
        // Benchmarks in one process share this path, so leftovers are cleared before the folder is
        // made again.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(path));
        engine::SetClock(std::make_shared<engine::ManualClock>());
        TransactionRegistry::SetClassSource([] { return TransactionRegistry::ClassList{TransactionClassOf<SmallRecord>()}; });
        // Singletons outlive a benchmark function. Dropping them makes the next GetInstance start
        // afresh in this folder.
        TransactionV1Manager::ResetInstance();
        TransactionManager::ResetInstances();
    }
    ~Folder() {
        engine::SetFiles(nullptr);
        engine::SetClock(nullptr);
        std::filesystem::remove_all(path);
    }
};


void BM_ApplyTransaction(benchmark::State& state) {
    Folder folder;
    TransactionManager& journal = TransactionManager::GetInstance(std::string("v2"));
    SumDB db;
    db.SetPrefix(std::string("v2"));
    db.SetName(std::string("LIVE"));
    for (auto _ : state) {
        SmallRecord record;
        // Version and token come from the database's present state, so each record continues from
        // the one applied before it.
        record.SetDBVersion(db.LatestTransaction());
        record.SetPreviousToken(db.SequenceToken());
        // The || stops at a failed store, so the database never applies a record the journal did
        // not accept.
        if (!journal.StoreTransaction(record) || !db.ApplyTransaction(record)) state.SkipWithError("apply failed");
    }
}

void BM_SqliteInsert(benchmark::State& state) {
    Folder folder;
    SmallRecord record;
    record.SetPreviousToken(std::string("tok"));
    // Encoded once outside the loop, so the timing covers the insert and not the encoding.
    const auto payload = *journal_entry::Encode(record);
    sqlite3* db = nullptr;
    sqlite3_open((folder.path / "bench.sqlite").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE t(id INTEGER PRIMARY KEY, payload BLOB);", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t(payload) VALUES(?)", -1, &insert, nullptr);
    for (auto _ : state) {
        // SQLITE_STATIC means SQLite keeps the pointer without copying, so payload must stay alive
        // and unchanged until the statement is finalized.
        sqlite3_bind_blob(insert, 1, payload.data(), static_cast<int>(payload.size()), SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
        // A stepped statement must be reset before it can be bound again.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// Builds a chained journal in memory and writes it with one append. For a count of 3 the records
// carry versions 0, 1 and 2, and replaying them ends at version 3.
void WriteJournal(std::int64_t count) {
    TransactionManager& journal = TransactionManager::GetInstance(std::string("v2"));
    engine::Bytes all;
    NullableString token;
    for (std::int64_t i = 0; i < count; ++i) {
        SmallRecord record;
        record.SetDBVersion(static_cast<std::uint64_t>(i));
        // The first record gets a null token; each later one gets the token its predecessor
        // returned.
        record.SetPreviousToken(token);
        token = record.NextSequenceToken();
        const auto entry = journal_entry::Encode(record);
        all.insert(all.end(), entry->begin(), entry->end());
    }
    engine::Files().Delete(journal.GetFileName());
    engine::Files().Append(journal.GetFileName(), all);
}

// Steps a routine frame by frame without waiting between frames. The routine must finish by
// itself, as nothing else ends the loop.
void RunToEnd(engine::Routine routine) {
    engine::RoutineScheduler scheduler;
    engine::RoutineHandle handle = scheduler.Start(std::move(routine));
    for (std::int64_t frame = 1; handle.IsRunning(); ++frame) {
        scheduler.BeginFrame(frame, 0);
        scheduler.RunRoutinePass();
    }
}

// The database start-up as the game runs it, over a journal and no saved copies: repair (verify),
// replay onto LIVE, the judgement on LIVE, Ready.
void BM_VerifyAndReplay(benchmark::State& state) {
    Folder folder;
    WriteJournal(state.range(0));
    for (auto _ : state) {
        TransactionDBManagerBase<SumDB> manager(std::string("v2"));
        RunToEnd(manager.Initialize());
        // Guards the timing: a replay that stopped early would look fast, so the live version must
        // equal the number of records written.
        if (manager.LatestLiveTransaction() != static_cast<std::uint64_t>(state.range(0))) {
            state.SkipWithError("replay short");
        }
    }
}

void BM_ReadAndMd5(benchmark::State& state) {
    Folder folder;
    WriteJournal(state.range(0));
    const std::string name = TransactionManager::GetInstance(std::string("v2")).GetFileName();
    for (auto _ : state) {
        const auto bytes = engine::Files().ReadAll(name);
        std::size_t at = 0;
        unsigned char digest[16];
        // Walks the entries: one leading byte, a four-byte length n, n payload bytes, then 16
        // bytes that are skipped. It relies on whole entries, as WriteJournal leaves them.
        while (at + 5 <= bytes->size()) {
            // The length is little-endian: bytes 2C 01 00 00 give 44 + 256 = 300.
            const std::uint32_t n = (*bytes)[at + 1] | (*bytes)[at + 2] << 8 | (*bytes)[at + 3] << 16 | (*bytes)[at + 4] << 24;
            unsigned int size = 0;
            EVP_Digest(bytes->data() + at + 5, n, digest, &size, EVP_md5(), nullptr);
            benchmark::DoNotOptimize(digest);
            // With n = 40, an entry at 0 has its payload at 5 to 44 and the next entry starts at
            // 61.
            at += 5 + n + 16;
        }
    }
}

}  // namespace

// Both benchmarks of a pair need the same unit, because RatioReporter divides times already scaled
// to it.
BENCHMARK(BM_ApplyTransaction)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteInsert)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VerifyAndReplay)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndMd5)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);


int main(int argc, char** argv) {
    InstallBuildHash("statedb_bench");
    // The start-up's progress lines are the game log's, not the benchmark's output.
    Logger::maxLogSeverity = LogSeverity::Warning;
    benchmark::Initialize(&argc, argv);
    // Names must match the registered ones, argument included. A pair with a benchmark that did
    // not run, for example because of a filter, prints no ratio.
    RatioReporter reporter({{"BM_ApplyTransaction", "BM_SqliteInsert"},
                            {"BM_VerifyAndReplay/10000", "BM_ReadAndMd5/10000"},
                            {"BM_VerifyAndReplay/100000", "BM_ReadAndMd5/100000"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
