#pragma once
// Reads a whole journal and keeps its longest valid, gap-free beginning: reading stops at the
// first damaged entry (HasError) or at the first record whose version does not follow on from
// the one before (a sequence error). Stray bytes between entries are stepped over, as every other
// reader of the journal does, so the records after them are kept too; StrayBytesSeen tells that
// the file is not clean.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/routine.h"
#include "statedb/transaction_reader.h"

class TransactionVerifier {
public:
    explicit TransactionVerifier(const std::string& fileName);
    // The accepted entries are views into the reader's bytes, which a copy would not share.
    TransactionVerifier(const TransactionVerifier&) = delete;
    TransactionVerifier& operator=(const TransactionVerifier&) = delete;

    // Reads and checks the next record. False, closing the file, at the end, at a damaged entry
    // or at a sequence error (that record is not accepted).
    bool Next();
    // Calls Next until it answers false, waiting one frame whenever the frame budget is spent.
    engine::Routine ReadAllCo();

    const std::vector<TransactionPtr>& ValidatedTransactions() const { return validatedTransactions; }
    // Hands the accepted records over, leaving the list empty.
    std::vector<TransactionPtr> TakeValidatedTransactions() { return std::exchange(validatedTransactions, {}); }
    // The entry bytes of the accepted records, back to back: the file as the repair rewrites it.
    // Built on each call; only a repair needs it.
    engine::Bytes ValidatedEntries() const;
    // Where each accepted record's entry ends within ValidatedEntries.
    std::vector<std::size_t> ValidatedEntryEnds() const;
    // The DBVersion of the last accepted record; 0 while none was accepted.
    std::uint64_t HighestTransaction() const { return highestTransaction; }
    TransactionPtr LastTransaction() const;
    bool HasError() const { return reader.HasError() || hasSequenceError; }
    bool StrayBytesSeen() const { return strayBytesSeen; }

private:
    TransactionReader reader;
    std::vector<TransactionPtr> validatedTransactions;
    // The accepted entries within the reader's copy of the file, which lives as long as the reader.
    std::vector<engine::ByteView> validatedEntries;
    std::uint64_t highestTransaction = 0;
    bool hasSequenceError = false;
    bool strayBytesSeen = false;
};
