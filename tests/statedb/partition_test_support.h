#pragma once
// Helpers for the partition and database-image tests: blobs as hex text, reading a record from
// bytes, and a test environment with a scratch data folder and an in-memory credential store.

#include <memory>
#include <string>
#include <vector>

#include "engine/system/application.h"
#include "engine/system/date_time.h"
#include "foundation/data_stream.h"
#include "platform/credential_store.h"
#include "support/scratch_folder.h"

// Lower-case hex of the bytes, no separators.
std::string ToHex(const std::vector<std::uint8_t>& bytes);
// Bytes of a hex text; blanks are skipped so fixtures can be grouped.
std::vector<std::uint8_t> FromHex(const std::string& hex);

template <class Record>
std::vector<std::uint8_t> BlobOf(const Record& record) {
    MemoryStream stream;
    DataStream data(stream);
    record.Serialize(data);
    return stream.TakeBytes();
}

template <class Record>
std::string HexOf(const Record& record) {
    return ToHex(BlobOf(record));
}

// Reads the record from the bytes; true when the stream did not fail.
template <class Record>
bool ReadBlob(Record& record, const std::vector<std::uint8_t>& bytes) {
    MemoryStream stream(bytes);
    DataStream data(stream);
    record.Deserialize(data);
    return !data.Failed();
}

// UTC date-time of Unix seconds.
engine::DateTime Seconds(std::int64_t unixSeconds);

// A scratch data folder as the app's data folder and an in-memory credential store, for one test.
class PartitionTestEnvironment {
public:
    PartitionTestEnvironment();
    ~PartitionTestEnvironment();

    const ScratchFolder& Folder() const { return folder; }
    platform::MemoryCredentialStore& Credentials() { return *credentials; }

private:
    ScratchFolder folder;
    std::shared_ptr<platform::MemoryCredentialStore> credentials;
};
