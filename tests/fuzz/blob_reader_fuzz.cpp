// Fuzz target for the database image and partition blob readers. Blobs come from disk, so no
// input may crash a reader, and whatever a reader accepts must write back a blob that reads to
// the same content. The first byte picks the reader, the rest is the blob.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/application.h"
#include "platform/credential_store.h"
#include "statedb/transaction_db.h"

namespace {

// The image's own blob reader and writer, which the database copy calls after the image header.
class FuzzedTransactionDB : public TransactionDB {
public:
    bool Read(const std::vector<std::uint8_t>& bytes) {
        MemoryStream stream(bytes);
        DataStream data(stream);
        deserialize_internal(data);
        return !data.Failed();
    }
    std::vector<std::uint8_t> Write() const {
        MemoryStream stream;
        DataStream data(stream);
        serialize_internal(data);
        return stream.TakeBytes();
    }
};

template <class Record>
bool Read(Record& record, const std::vector<std::uint8_t>& bytes) {
    MemoryStream stream(bytes);
    DataStream data(stream);
    record.Deserialize(data);
    return !data.Failed();
}

template <class Record>
std::vector<std::uint8_t> Write(const Record& record) {
    MemoryStream stream;
    DataStream data(stream);
    record.Serialize(data);
    return stream.TakeBytes();
}

// Whatever a blob held, its JSON form (what support staff read) must be JSON the reader takes.
template <class Partition>
void CheckJsonForm(const Partition& partition) {
    std::string error;
    if (!Partition::FromJson(partition.ToJson(), error)) std::abort();
}

// Read, write, read the written blob into a fresh record, write again: both writes must agree.
template <class Record>
void CheckPartition(const std::vector<std::uint8_t>& blob) {
    Record record;
    if (!Read(record, blob)) return;
    const auto written = Write(record);
    Record again;
    if (!Read(again, written) || Write(again) != written) std::abort();
    CheckJsonForm(record);
}

void CheckImage(const std::vector<std::uint8_t>& blob) {
    FuzzedTransactionDB db;
    if (!db.Read(blob)) return;
    const auto written = db.Write();
    FuzzedTransactionDB again;
    if (!again.Read(written) || again.Write() != written) std::abort();
    CheckJsonForm(db.Statistics());
    CheckJsonForm(db.Towers());
    CheckJsonForm(db.Inventory());
}

void UseNoRealFolderOrSecrets() {
    static const bool done = [] {
        // Old images carry a password that reading moves into the credential store: keep it in
        // memory, under a data folder that is never created.
        engine::SetApp(std::make_shared<engine::RecordingApplication>("/nonexistent/spacetowers-fuzz"));
        platform::SetCredentials(std::make_shared<platform::MemoryCredentialStore>());
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    UseNoRealFolderOrSecrets();
    const std::vector<std::uint8_t> blob(data + 1, data + size);
    switch (data[0] % 4) {
        case 0: CheckImage(blob); break;
        case 1: CheckPartition<Statistics>(blob); break;
        case 2: CheckPartition<Towers>(blob); break;
        default: CheckPartition<Inventory>(blob); break;
    }
    return 0;
}
