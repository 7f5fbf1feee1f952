#include "statedb/transaction_verifier.h"

#include "statedb/frame_budget.h"

TransactionVerifier::TransactionVerifier(const std::string& fileName) : reader(fileName) {}

TransactionPtr TransactionVerifier::LastTransaction() const {
    return validatedTransactions.empty() ? nullptr : validatedTransactions.back();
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
        const std::uint64_t expected =
            previous->DBVersion() + static_cast<std::uint64_t>(static_cast<std::int64_t>(previous->DBIncrement()));
        if (record->DBVersion() != expected) {
            hasSequenceError = true;
            reader.Close();
            return false;
        }
    }
    const auto entry = reader.LastEntry();
    validatedEntries.insert(validatedEntries.end(), entry.begin(), entry.end());
    validatedEntryEnds.push_back(validatedEntries.size());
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
