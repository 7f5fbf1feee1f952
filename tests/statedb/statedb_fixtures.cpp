/*
 * Implements a database whose whole state is a sum and a token, records that add to that sum, and
 * the per-test environment they run in. StateDbTest installs global files, clock and record
 * classes, and its helpers write journals or images for a manager to load. Because applying a
 * record is plain addition, the sum shows which records took effect. Restart swaps the file system
 * and resets the managers but keeps the folder, so state carries over through the disk.
 */
#include "statedb/statedb_fixtures.h"

#include <fstream>
#include <iterator>

#include "statedb/journal_entry.h"
#include "statedb/transaction_manager.h"
#include "statedb/transaction_reader.h"
#include "transactions/json_fields.h"
#include "transactions/transaction_registry.h"
#include "transactions/transaction_v1_manager.h"

void CounterDB::serialize_internal(DataStream& stream) const {
    stream.Write(std::int32_t{1});
    stream.Write(sum);
    stream.Write(token);
}

void CounterDB::deserialize_internal(DataStream& stream) {
    // An unknown version fails the stream before sum or token is changed.
    if (stream.ReadInt() != 1) {
        stream.MarkFailed();
        return;
    }
    sum = stream.ReadLong();
    token = stream.ReadString();
}

void AddAmountRecord::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(amount);
}

void AddAmountRecord::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    amount = stream.ReadInt();
}

std::string AddAmountRecord::ToJson() const { return ToJsonText(json(*this)); }

bool AddAmountRecord::fromJson(std::string_view text) {
    json parsed;
    // Text that does not parse returns before the base fields or amount are touched.
    if (!FromJsonText(text, parsed)) return false;
    TransactionV2::fromJson(parsed);
    amount = parsed.a;
    return true;
}

// The cast is unchecked, so the record may be applied to a CounterDB and nothing else. The reapply
// flag is ignored: a replay adds the amount just as a first run does.
void AddAmountRecord::Apply(TransactionDBBase& db, bool) { static_cast<CounterDB&>(db).sum += amount; }

void MergingRecord::Serialize(DataStream& stream) const {
    TransactionV1::Serialize(stream);
    stream.Write(amount);
}

void MergingRecord::Deserialize(DataStream& stream) {
    TransactionV1::Deserialize(stream);
    amount = stream.ReadInt();
}

void MergingRecord::Apply(TransactionDBBase& db, bool) { static_cast<CounterDB&>(db).sum += amount; }

// innerApplied starts as true, so finding it false afterwards means the nested ApplyTransaction
// call was reached and refused.
void NestingRecord::Apply(TransactionDBBase& db, bool) {
    AddAmountRecord inner(1);
    inner.SetDBVersion(db.LatestTransaction());
    innerApplied = db.ApplyTransaction(inner);
}

// framesUsed restarts with each run while frame keeps counting, so scheduler time does not jump
// back between routines. The limit is tested before a step: with maxFrames 0, a routine still
// running after Start gives false and no frame is stepped.
bool FrameDriver::RunToEnd(engine::Routine routine, int maxFrames) {
    framesUsed = 0;
    engine::RoutineHandle handle = scheduler.Start(std::move(routine));
    while (handle.IsRunning()) {
        if (framesUsed >= maxFrames) return false;
        ++frame;
        ++framesUsed;
        // Time is derived from the frame number at 60 frames a second, so frame 90 is 1.5 seconds
        // however fast the test runs.
        scheduler.BeginFrame(frame, static_cast<double>(frame) / 60.0);
        scheduler.RunRoutinePass();
        scheduler.RunEndOfFramePass();
    }
    return true;
}

// The folder member is declared before faults, so its path is ready when the file system is built.
// The managers are reset last, with the test's files, clock and registry in place.
StateDbTest::StateDbTest()
    : faults(std::make_shared<engine::FaultInjectingFileSystem>(std::make_shared<engine::DiskFileSystem>(folder.Path()))),
      clock(std::make_shared<engine::ManualClock>(engine::DateTime::Utc(637450560000000000))) {
    engine::SetFiles(faults);
    engine::SetClock(clock);
    TransactionRegistry::SetBuildHash(std::string("test-build"));
    TransactionRegistry::SetClassSource([] {
        return TransactionRegistry::ClassList{TransactionClassOf<AddAmountRecord>(), TransactionClassOf<MergingRecord>(),
                                              TransactionClassOf<NestingRecord>()};
    });
    TransactionV1Manager::ResetInstance();
    TransactionManager::ResetInstances();
}

StateDbTest::~StateDbTest() {
    // Teardown starts with the managers, while the file system and clock they were used with are
    // still installed.
    TransactionManager::ResetInstances();
    TransactionV1Manager::ResetInstance();
    TransactionRegistry::SetClassSource(nullptr);
    TransactionRegistry::SetBuildHash(std::nullopt);
    engine::SetClock(nullptr);
    engine::SetFiles(nullptr);
}

// Faults() returns a different object after this, so fetch it again and set up any faults anew.
// The clock, the registry and the V1 manager stay as they were.
void StateDbTest::Restart() {
    faults = std::make_shared<engine::FaultInjectingFileSystem>(std::make_shared<engine::DiskFileSystem>(folder.Path()));
    engine::SetFiles(faults);
    TransactionManager::ResetInstances();
}

void StateDbTest::ClearFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove_all(entry.path());
    Restart();
}

// Reads the disk directly, past the fault-injecting layer. A missing file gives an empty vector,
// just like an empty file; use FileExists to tell them apart.
std::vector<std::uint8_t> StateDbTest::Read(const std::string& name) const {
    std::ifstream in(folder.File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void StateDbTest::WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(folder.File(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool StateDbTest::FileExists(const std::string& name) const { return std::filesystem::exists(folder.File(name)); }

std::unique_ptr<CounterManager> StateDbTest::StartManager() {
    auto manager = std::make_unique<CounterManager>(std::string("v2"));
    frames.RunToEnd(manager->Initialize());
    return manager;
}

std::unique_ptr<AddAmountRecord> RecordAt(std::uint64_t version, std::int32_t amount) {
    auto record = std::make_unique<AddAmountRecord>(amount);
    record->SetDBVersion(version);
    record->SetPreviousToken(std::string("tok"));
    return record;
}

// Entries are laid end to end in the order given, unsorted and unchecked, so gaps and repeats can
// be staged. Versions {1, 2, 3} carry amounts 1, 2 and 3 and add up to 6 when all are applied.
void StateDbTest::WriteJournal(const std::string& name, const std::vector<std::uint64_t>& versions) {
    std::vector<std::uint8_t> bytes;
    for (const std::uint64_t version : versions) {
        const auto entry = journal_entry::Encode(*RecordAt(version, static_cast<std::int32_t>(version)));
        bytes.insert(bytes.end(), entry->begin(), entry->end());
    }
    WriteFile(name, bytes);
}

// The token is left unset, so the image is stored with a null one.
void StateDbTest::SaveImage(const std::string& name, std::uint64_t version, std::int64_t sum) {
    CounterDB db;
    db.SetPrefix(std::string("v2"));
    db.SetName(name);
    db.SetLatestTransaction(version);
    db.sum = sum;
    db.Save();
}

// A missing journal gives an empty list. Reading stops at the end or at the first error, so a
// damaged journal yields the versions read before the damage. A null record is skipped, and the
// loop condition decides whether to go on.
std::vector<std::uint64_t> StateDbTest::JournalVersions(const std::string& name) {
    std::vector<std::uint64_t> versions;
    if (!FileExists(name)) return versions;
    TransactionReader reader(name);
    while (!reader.EndReached() && !reader.HasError()) {
        if (TransactionPtr record = reader.ReadNext()) versions.push_back(record->DBVersion());
    }
    return versions;
}
