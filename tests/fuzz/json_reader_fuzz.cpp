// Fuzz target for the partition JSON readers. Partition JSON comes from the network, so no input
// may crash a reader; whatever a reader accepts must write JSON that reads back to the same JSON,
// and a blob that reads back to the same blob.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "statedb/partitions/inventory.h"
#include "statedb/partitions/statistics.h"
#include "statedb/partitions/towers.h"

namespace {

template <class Partition>
std::vector<std::uint8_t> Blob(const Partition& partition) {
    MemoryStream stream;
    DataStream data(stream);
    partition.Serialize(data);
    return stream.TakeBytes();
}

template <class Partition>
void Check(std::string_view text) {
    std::string error;
    const auto partition = Partition::FromJson(text, error);
    if (!partition) {
        if (error.empty()) std::abort();  // a refusal always says why
        return;
    }
    const std::string json = partition->ToJson();
    const auto again = Partition::FromJson(json, error);
    if (!again || again->ToJson() != json) std::abort();

    const auto blob = Blob(*partition);
    MemoryStream stream(blob);
    DataStream data(stream);
    Partition fromBlob;
    fromBlob.Deserialize(data);
    if (data.Failed() || Blob(fromBlob) != blob) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check<Statistics>(text);
    Check<Towers>(text);
    Check<Inventory>(text);
    return 0;
}
