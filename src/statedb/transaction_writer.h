#pragma once
// Appends journal entries to one file (the journal or its backup), created when missing.
//
// An append either adds one whole entry or leaves the file as it was: when the file system takes
// only part of an entry (disk full, short write), the file is cut back to its length before the
// append. Otherwise a half entry would stand in front of every later one, and the next start-up
// repair, which keeps only the longest valid beginning, would drop records already applied.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/system/bytes.h"
#include "transactions/i_transaction.h"

class TransactionWriter {
public:
    explicit TransactionWriter(std::string fileName);
    ~TransactionWriter() { Close(); }

    // Appends the record's entry and hands it to the operating system. False when the record's
    // class has no type id (nothing is written) or the append failed (the file is cut back).
    bool WriteTransaction(const ITransaction& record);
    // Appends ready-made entry bytes under the same all-or-nothing rule.
    bool WriteEntries(engine::ByteView entries);

    // After a failed append whose cut-back failed too: the length the file must be cut to before
    // anything may be appended again. nullopt when the file is whole.
    std::optional<std::uint64_t> PendingCut() const { return pendingCut; }

    // Further writes fail after this.
    void Close() { closed = true; }

private:
    std::string fileName;
    std::optional<std::uint64_t> pendingCut;
    bool closed = false;
};
