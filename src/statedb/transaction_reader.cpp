#include "statedb/transaction_reader.h"

#include <algorithm>

#include "engine/files/file_system.h"
#include "engine/system/digests.h"
#include "statedb/journal_entry.h"
#include "transactions/transaction_v1_manager.h"

TransactionReader::TransactionReader(const std::string& fileName) {
    // A missing file reads as empty and stays missing: the previous backend's journal is looked
    // for on every first start and must not appear just because it was looked for.
    if (auto content = engine::Files().ReadAll(fileName)) bytes = std::move(*content);
}

engine::ByteView TransactionReader::LastEntry() const {
    return engine::ByteView(bytes).subspan(static_cast<std::size_t>(lastOffset), lastEntrySize);
}

TransactionPtr TransactionReader::Fail(const char* reason) {
    hasError = true;
    errorReason = reason;
    return nullptr;
}

TransactionPtr TransactionReader::ReadNext() {
    if (closed || hasError || endReached) return nullptr;
    skippedStrayByte = false;
    lastEntrySize = 0;
    if (position >= bytes.size()) {
        endReached = true;
        return nullptr;
    }
    lastOffset = position;
    const std::uint8_t marker = bytes[position++];
    if (marker != journal_entry::Marker) {
        skippedStrayByte = true;
        return nullptr;
    }

    const std::size_t left = bytes.size() - position;
    if (left < 4) return Fail("cut short");
    std::uint32_t raw = 0;
    for (int i = 0; i < 4; ++i) raw |= static_cast<std::uint32_t>(bytes[position + i]) << (8 * i);
    const auto length = static_cast<std::int32_t>(raw);
    if (length < 0) return Fail("impossible length");
    const auto size = static_cast<std::size_t>(length);
    if (left - 4 < size) return Fail("cut short");
    if (left - 4 - size < journal_entry::DigestSize) return Fail("cut short");

    const std::uint8_t* payload = bytes.data() + position + 4;
    const auto digest = engine::Md5(engine::ByteView(payload, size));
    if (!digest) return Fail("digest unavailable");
    if (!std::equal(digest->begin(), digest->end(), payload + size)) return Fail("digest mismatch");

    // The record sees exactly its payload, never the bytes of the next entry. One buffer serves
    // every entry, so reading a long journal does not allocate per entry for the payload.
    payloadBuffer.assign(payload, payload + size);
    MemoryStream stream(std::move(payloadBuffer));
    TransactionPtr record = TransactionV1Manager::Instance().Deserialize(stream);
    payloadBuffer = stream.TakeBytes();
    if (!record) return Fail("unreadable record");
    position += 4 + size + journal_entry::DigestSize;
    lastEntrySize = journal_entry::HeaderSize + size + journal_entry::DigestSize;
    return record;
}
