#pragma once
// One journal entry: marker byte 1, int32 payload length N, the N payload bytes (int32 type id and
// the record's binary form), then the 16-byte MD5 digest of the payload. Entries follow each
// other with no header or trailer, in the order of their database versions.

#include <cstdint>
#include <optional>

#include "engine/system/bytes.h"
#include "transactions/i_transaction.h"

namespace journal_entry {

inline constexpr std::uint8_t Marker = 1;
inline constexpr std::size_t HeaderSize = 5;   // marker and length
inline constexpr std::size_t DigestSize = 16;

// The entry bytes of a record, or nullopt when the record's class has no type id or no digest
// could be computed.
std::optional<engine::Bytes> Encode(const ITransaction& record);

}  // namespace journal_entry
