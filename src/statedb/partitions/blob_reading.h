#pragma once
// Reading helpers shared by the partition records. Blobs come from disk, so every count and key is
// checked before it is used: a bad one marks the stream failed, and the record that is being read
// is then thrown away by its caller.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/data_stream.h"
#include "statedb/partitions/partition_log.h"

// Reads an int32 element count (see DataStream::ReadCount); nullopt once the stream has failed.
inline std::optional<std::int32_t> ReadElementCount(DataStream& stream, std::size_t minElementBytes) {
    const std::int32_t count = stream.ReadCount(minElementBytes);
    if (stream.Failed()) return std::nullopt;
    return count;
}

// Reads a string that serves as a key of an index: a null key has no place there and fails the
// stream.
inline std::optional<std::string> ReadKey(DataStream& stream) {
    NullableString key = stream.ReadString();
    if (stream.Failed()) return std::nullopt;
    if (!key) {
        stream.MarkFailed();
        return std::nullopt;
    }
    return key;
}

// Reads a record's int32 version. Answers it when it lies in [first, last]; otherwise logs
// `unknownMessage` followed by the version and answers nullopt, and the record reads nothing more.
inline std::optional<std::int32_t> ReadKnownVersion(DataStream& stream, std::int32_t first, std::int32_t last,
                                                    const char* unknownMessage) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return std::nullopt;
    if (version < first || version > last) {
        TransactionDBLog().Error(std::string(unknownMessage) + std::to_string(version));
        return std::nullopt;
    }
    return version;
}

// Serialize and Deserialize of one record, the common shape of every partition part.
template <class Record>
concept BlobRecord = requires(Record& record, const Record& constRecord, DataStream& stream) {
    constRecord.Serialize(stream);
    record.Deserialize(stream);
};
