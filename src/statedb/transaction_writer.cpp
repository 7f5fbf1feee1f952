/*
 * Appends bytes to a file and undoes a partial append by cutting back to the earlier length.
 */
#include "statedb/transaction_writer.h"

#include "engine/files/file_system.h"
#include "statedb/journal_entry.h"

TransactionWriter::TransactionWriter(std::string fileName) : fileName(std::move(fileName)) {}

bool TransactionWriter::WriteTransaction(const ITransaction& record) {
    const auto entry = journal_entry::Encode(record);
    if (!entry) return false;
    return WriteEntries(*entry);
}

bool TransactionWriter::WriteEntries(engine::ByteView entries) {
    if (closed) return false;
    auto& files = engine::Files();
    const std::uint64_t before = files.Size(fileName).value_or(0);
    if (files.Append(fileName, entries)) return true;
    const auto after = files.Size(fileName);
    if (!after) return false;  // nothing was left behind
    // With 300 bytes before and 320 after, the file is cut to 300; only if that fails is 300 kept
    // for the caller to cut later.
    if (*after > before && !files.Truncate(fileName, before)) pendingCut = before;
    return false;
}
