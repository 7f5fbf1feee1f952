#pragma once
// One copy of the game database (LIVE or ACK): a version counter, twin files "<prefix>_<name>a.db"
// and "...b.db" in the safe-file format, the apply step that refuses re-entry and the replay that
// spreads over frames. The concrete image (its blob and its sequence token) is a subclass.
//
// Image (the safe file's payload): int32 image version (always 1), uint64 latestTransaction, then
// the concrete database's blob.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "foundation/data_stream.h"
#include "foundation/logger.h"
#include "transactions/i_transaction.h"

class TransactionDBBase {
public:
    TransactionDBBase() = default;
    virtual ~TransactionDBBase() = default;
    TransactionDBBase(const TransactionDBBase&) = delete;
    TransactionDBBase& operator=(const TransactionDBBase&) = delete;

    // The version the next transaction must carry; 0 for an empty database.
    std::uint64_t LatestTransaction() const { return latestTransaction; }
    void SetLatestTransaction(std::uint64_t version) { latestTransaction = version; }
    // The latestTransaction of the image last saved with both files written, or last loaded.
    std::uint64_t LastSavedTransaction() const { return lastSavedTransaction; }

    const NullableString& Prefix() const { return prefix; }
    void SetPrefix(NullableString value) { prefix = std::move(value); }
    // The copy's name ("LIVE", "ACK"); logs "Accessing Name before setting it!" and answers null
    // when it was never set.
    NullableString Name() const;
    void SetName(NullableString value) { name = std::move(value); }
    // True while a record is being applied.
    bool InTransaction() const { return inTransaction; }

    // "<prefix>_<name>a.db" for copy index 0, "...b.db" for any other; prefix and "_" are left
    // out when the prefix is null or empty.
    static std::string GetDBFilePath(const NullableString& prefix, std::string_view name, int copyIndex);

    // Builds the image once and writes it over copy 0, then copy 1. True when both files were
    // written in full; only then does lastSavedTransaction move to latestTransaction. On false at
    // least one copy is intact: copy 0 is new or copy 1 still holds the previous image.
    bool Save();

    // Loads the better intact copy of the files of `copyName` (null: this database's own name)
    // into this database; the name used for later saves stays this database's own. False, with
    // the database untouched, when neither copy is intact.
    bool TryLoad(const NullableString& copyName = std::nullopt);

    // Logs "Reseting Database.", deletes both files, empties the content and sets version 0.
    // False when a file could not be deleted (the content is emptied all the same).
    bool ResetDB();

    // Whether both hold the same image: version and content, byte for byte.
    bool SameImage(const TransactionDBBase& other) const { return BuildImage() == other.BuildImage(); }

    // The apply step for a new record (reapply false) and for a replayed one (reapply true): the
    // record is applied only when its DBVersion equals latestTransaction, and never while another
    // record is being applied. True when it was applied.
    bool ApplyTransaction(ITransaction& record) { return ApplyStep(record, false); }
    bool ReapplyTransaction(ITransaction& record) { return ApplyStep(record, true); }

    // Replays `records` in order (reapply true; records whose version does not match are passed
    // over quietly), waiting one frame whenever more than 10 ms of UTC time went by since the
    // routine started or last resumed. The list is not copied: it must outlive the routine, as it
    // does when the caller awaits the routine.
    engine::Routine ReapplyTransactionsCo(const std::vector<TransactionPtr>& records);

    // The concrete database's sequence token and its setter.
    virtual NullableString SequenceToken() const = 0;
    virtual void SetSequenceToken(const NullableString& token) = 0;

protected:
    // Writes / reads the concrete blob after the image header. The reader marks the stream failed
    // when the blob cannot be read; the database then falls back to the other copy.
    virtual void serialize_internal(DataStream& stream) const = 0;
    virtual void deserialize_internal(DataStream& stream) = 0;
    // Replaces all content with empty content.
    virtual void reset_internal() = 0;

    static Logger& Log();

private:
    bool ApplyStep(ITransaction& record, bool reapply);
    std::vector<std::uint8_t> BuildImage() const;

    std::uint64_t latestTransaction = 0;
    std::uint64_t lastSavedTransaction = 0;
    NullableString prefix;
    NullableString name;
    bool inTransaction = false;
};
