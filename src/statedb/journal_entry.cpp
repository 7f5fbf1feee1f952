/*
 * Serializes the record into memory first, since the length in front and the digest behind both
 * need the finished payload.
 */
#include "statedb/journal_entry.h"

#include "engine/system/digests.h"
#include "transactions/transaction_v1_manager.h"

namespace journal_entry {

std::optional<engine::Bytes> Encode(const ITransaction& record) {
    MemoryStream payload;
    if (!TransactionV1Manager::Instance().Serialize(payload, record)) return std::nullopt;
    const auto& bytes = payload.Bytes();

    engine::Bytes entry;
    entry.reserve(HeaderSize + bytes.size() + DigestSize);
    entry.push_back(Marker);
    const auto length = static_cast<std::uint32_t>(bytes.size());
    // The length is written low byte first: 300 becomes 44, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) entry.push_back(static_cast<std::uint8_t>(length >> shift));
    entry.insert(entry.end(), bytes.begin(), bytes.end());
    // The digest covers the payload alone, not the marker or length.
    const auto digest = engine::Md5(bytes);
    if (!digest) return std::nullopt;
    entry.insert(entry.end(), digest->begin(), digest->end());
    return entry;
}

}  // namespace journal_entry
