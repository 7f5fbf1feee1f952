/*
 * Walks a journal through the reader and collects records together with their raw entry bytes for
 * as long as the versions follow on. Next does the checking and ReadAllCo drives it across frames;
 * the two lists grow in step, so entry ends match records by index.
 */
#include "statedb/transaction_verifier.h"

#include "statedb/frame_budget.h"

TransactionVerifier::TransactionVerifier(const std::string& fileName) : reader(fileName) {}

TransactionPtr TransactionVerifier::LastTransaction() const {
    return validatedTransactions.empty() ? nullptr : validatedTransactions.back();
}

engine::Bytes TransactionVerifier::ValidatedEntries() const {
    engine::Bytes entries;
    for (const engine::ByteView entry : validatedEntries) entries.insert(entries.end(), entry.begin(), entry.end());
    return entries;
}

std::vector<std::size_t> TransactionVerifier::ValidatedEntryEnds() const {
    std::vector<std::size_t> ends;
    ends.reserve(validatedEntries.size());
    std::size_t end = 0;
    // Running sum: entries of 40, 50 and 30 bytes give 40, 90, 120. Stray bytes between entries
    // are not counted.
    for (const engine::ByteView entry : validatedEntries) ends.push_back(end += entry.size());
    return ends;
}

bool TransactionVerifier::Next() {
    TransactionPtr record = reader.ReadNext();
    while (!record && reader.SkippedStrayByte()) {
        strayBytesSeen = true;
        record = reader.ReadNext();
    }
    if (!record) {
        reader.Close();
        return false;
    }
    if (const TransactionPtr previous = LastTransaction()) {
        // The first record has no predecessor and may have any version. After version 10 with
        // increment 1 only 11 is accepted; an increment of -1 wraps to 9.
        const std::uint64_t expected =
            previous->DBVersion() + static_cast<std::uint64_t>(static_cast<std::int64_t>(previous->DBIncrement()));
        if (record->DBVersion() != expected) {
            hasSequenceError = true;
            reader.Close();
            return false;
        }
    }
    validatedEntries.push_back(reader.LastEntry());
    validatedTransactions.push_back(std::move(record));
    highestTransaction = validatedTransactions.back()->DBVersion();
    return true;
}

engine::Routine TransactionVerifier::ReadAllCo() {
    FrameBudget budget;
    while (Next()) {
        if (budget.Spent()) {
            co_await engine::NextFrame{};
            budget.Restart();
        }
    }
}
