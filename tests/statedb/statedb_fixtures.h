#pragma once
// A small database image and three record classes made for these tests, a scratch data folder
// behind a fault-injecting file system, a manual clock and a frame driver for routines.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/routine_scheduler.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/fault_injecting_file_system.h"
#include "engine/system/clock.h"
#include "statedb/transaction_db_base.h"
#include "statedb/transaction_db_manager_base.h"
#include "support/scratch_folder.h"
#include "transactions/transaction_v2.h"

// The image: a running sum of the amounts applied and the sequence token.
// Blob: int32 version 1, int64 sum, string token.
class CounterDB : public TransactionDBBase {
public:
    std::int64_t sum = 0;
    NullableString token;

    NullableString SequenceToken() const override { return token; }
    void SetSequenceToken(const NullableString& value) override { token = value; }

protected:
    void serialize_internal(DataStream& stream) const override;
    void deserialize_internal(DataStream& stream) override;
    void reset_internal() override {
        sum = 0;
        token.reset();
    }
};

// Adds `amount` to the sum. Binary after the V2 header: int32 amount.
class AddAmountRecord : public TransactionV2 {
public:
    static constexpr std::int32_t CommandId = 901;
    std::int32_t amount = 0;
    bool refuse = false;  // precondition answer, not stored

    AddAmountRecord() = default;
    explicit AddAmountRecord(std::int32_t amount) : amount(amount) {}

    std::string_view TypeName() const override { return "AddAmountRecord"; }
    std::int32_t DBIncrement() const override { return 1; }
    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    bool CheckPreConditions(TransactionDBBase&) override { return !refuse; }
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        std::int32_t a = 0;
        json() = default;
        explicit json(const AddAmountRecord& record) : TransactionV2Json(record), a(record.amount) {}
        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("a", a);
        }
    };
};

// A V1 record that folds the records after it into itself for upload. Binary: int32 amount.
class MergingRecord : public TransactionV1 {
public:
    static constexpr std::int32_t CommandId = 902;
    std::int32_t amount = 0;

    MergingRecord() = default;
    explicit MergingRecord(std::int32_t amount) : amount(amount) {}

    std::string_view TypeName() const override { return "MergingRecord"; }
    std::int32_t DBIncrement() const override { return 1; }
    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override { return "{}"; }
    bool fromJson(std::string_view) override { return false; }
    bool CanBeMerged(const ITransaction& other) const override { return dynamic_cast<const MergingRecord*>(&other); }
    void Merge(const ITransaction& other) override { amount += static_cast<const MergingRecord&>(other).amount; }
    bool CheckPreConditions(TransactionDBBase&) override { return true; }
    void Apply(TransactionDBBase& db, bool reapply) override;
};

// A record whose Apply tries to apply another record to the same database.
class NestingRecord : public TransactionV1 {
public:
    static constexpr std::int32_t CommandId = 903;
    bool innerApplied = true;

    std::string_view TypeName() const override { return "NestingRecord"; }
    std::int32_t DBIncrement() const override { return 1; }
    std::string ToJson() const override { return "{}"; }
    bool fromJson(std::string_view) override { return false; }
    bool CanBeMerged(const ITransaction&) const override { return false; }
    void Merge(const ITransaction&) override {}
    bool CheckPreConditions(TransactionDBBase&) override { return true; }
    void Apply(TransactionDBBase& db, bool reapply) override;
};

// A record class that is not in the registry.
class UnregisteredRecord : public AddAmountRecord {
public:
    std::string_view TypeName() const override { return "UnregisteredRecord"; }
};

using CounterManager = TransactionDBManagerBase<CounterDB>;

// Runs routines frame by frame on a scheduler of its own.
class FrameDriver {
public:
    // Starts the routine and steps frames until it ends; false when it ran past `maxFrames`.
    bool RunToEnd(engine::Routine routine, int maxFrames = 100000);
    int FramesUsed() const { return framesUsed; }

private:
    engine::RoutineScheduler scheduler;
    std::int64_t frame = 0;
    int framesUsed = 0;
};

// Per test: a scratch data folder behind a fault-injecting file system, a manual clock, the test
// record classes in the registry, fresh journal managers, and a build hash.
class StateDbTest {
public:
    StateDbTest();
    ~StateDbTest();

    engine::FaultInjectingFileSystem& Faults() { return *faults; }
    std::string PathOf(const std::string& name) const { return folder.File(name); }
    std::vector<std::uint8_t> Read(const std::string& name) const;
    void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    bool FileExists(const std::string& name) const;

    // A fresh file system over the same folder, as the next start of the app sees it.
    void Restart();
    // Removes every file of the folder and restarts.
    void ClearFolder();

    // Starts a new manager of prefix "v2" over the folder and runs Initialize to its end.
    std::unique_ptr<CounterManager> StartManager();

    // Writes a journal of AddAmountRecord entries with the given versions (amount = version).
    void WriteJournal(const std::string& name, const std::vector<std::uint64_t>& versions);
    // Saves a CounterDB image of the given version and sum under "v2" + name.
    void SaveImage(const std::string& name, std::uint64_t version, std::int64_t sum);

    std::vector<std::uint64_t> JournalVersions(const std::string& name = "v2_transactions.dat");

    FrameDriver frames;

private:
    ScratchFolder folder;
    std::shared_ptr<engine::FaultInjectingFileSystem> faults;
    std::shared_ptr<engine::ManualClock> clock;
};

std::unique_ptr<AddAmountRecord> RecordAt(std::uint64_t version, std::int32_t amount);
