#pragma once
// The journal of one file prefix: "<prefix>_transactions.dat" (just "transactions.dat" for a null
// or empty prefix), with "...transactions.bak" as the scratch copy used while rewriting. Every
// accepted record is appended here before it is applied; the start-up repair cuts the file back to
// its longest valid beginning, the upload takes batches from it and an acknowledgement trims it.
//
// Rewrites (repair and trim) write the new content into the backup, copy it over the journal and
// delete the backup. A crash in the copy leaves a journal that is a beginning of the backup, and
// the next repair takes the backup back because it reaches a higher version.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "foundation/data_stream.h"
#include "statedb/transaction_reader.h"

class TransactionManager {
public:
    // The manager of `prefix`, created on first use and kept for the whole run.
    static TransactionManager& GetInstance(const NullableString& prefix);
    // Forgets every manager (tests).
    static void ResetInstances();

    explicit TransactionManager(NullableString prefix);

    std::string GetFileName() const;
    std::string GetBackupFileName() const;

    // Appends one entry for the record. False when the record has no type id, the append failed
    // (the journal is left as it was before) or the journal could not be repaired at start-up.
    bool StoreTransaction(const ITransaction& record);

    // A new reader over the journal.
    TransactionReader GetTransactionReader() const { return TransactionReader(GetFileName()); }

    // The start-up repair: takes the backup back when it reaches a higher version than the
    // journal, then rewrites the journal to its longest valid beginning when it holds a damaged
    // entry, a sequence error or stray bytes. Waits a frame whenever the frame budget is spent.
    // When the repair succeeds and `verified` is given, it receives the records the journal now
    // holds, in order, so the replay need not read and decode the file a second time; after a
    // failed repair it is left as it was. `verified` must outlive the routine.
    engine::Routine EnsureValidTransactionFile(std::vector<TransactionPtr>* verified = nullptr);
    // False when the last repair could not write the files it had to (the journal then refuses
    // appends until a later repair succeeds).
    bool Repaired() const { return !repairFailed; }

    // The upload batch: records from `minTransaction` on, mergeable neighbours folded together;
    // up to count + 1 records; ends at a damaged entry.
    std::vector<TransactionPtr> GetTransactions(std::uint64_t minTransaction, std::int32_t count);

    // Drops every entry whose DBVersion is below `dbVersion` (and every entry after a damaged
    // one). False when the rewrite failed; the journal then still holds every entry it held.
    bool DeleteTransaction(std::uint64_t dbVersion);

    // Deletes the backup, then the journal. True when both are gone.
    bool DeleteTransactions();

private:
    // Writes `entries` as the new journal through the backup. False when a step failed.
    bool Rewrite(const engine::Bytes& entries);

    NullableString prefix;
    std::optional<std::uint64_t> pendingCut;
    bool repairFailed = false;
};
