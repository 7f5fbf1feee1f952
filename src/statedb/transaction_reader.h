#pragma once
// Reads journal entries one at a time from the start of a file.
//
// A damaged entry (cut short, digest mismatch, impossible length, payload that yields no record)
// stops the reader for good with HasError. A byte other than the marker 1 where an entry should
// begin is stepped over: ReadNext answers null once for it and the next call goes on after it.

#include <cstdint>
#include <string>

#include "engine/system/bytes.h"
#include "transactions/i_transaction.h"

class TransactionReader {
public:
    // Reads the whole file; a missing file reads as empty and is not created.
    explicit TransactionReader(const std::string& fileName);

    // The next record, or null at the end, after an error, for a stray byte, or once closed.
    TransactionPtr ReadNext();
    void Close() { closed = true; }

    bool HasError() const { return hasError; }
    bool EndReached() const { return endReached; }
    // True when the last ReadNext stepped over a stray byte.
    bool SkippedStrayByte() const { return skippedStrayByte; }
    // The offset in the file where the last entry or stray byte read began.
    std::uint64_t LastOffset() const { return lastOffset; }
    // Why the reader stopped with an error ("cut short", "digest mismatch", ...); empty otherwise.
    const std::string& ErrorReason() const { return errorReason; }
    // The bytes of the last entry that yielded a record.
    engine::ByteView LastEntry() const;

private:
    TransactionPtr Fail(const char* reason);

    engine::Bytes bytes;
    engine::Bytes payloadBuffer;
    std::size_t position = 0;
    std::uint64_t lastOffset = 0;
    std::size_t lastEntrySize = 0;
    std::string errorReason;
    bool closed = false;
    bool hasError = false;
    bool endReached = false;
    bool skippedStrayByte = false;
};
