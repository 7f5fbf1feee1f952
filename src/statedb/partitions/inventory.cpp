/*
 * Stores the inventory as one versioned blob or as JSON, with each part reading and writing its
 * own section. Reading fills a copy, which replaces the partition once the stream got through
 * without failing.
 */
#include "statedb/partitions/inventory.h"

#include "statedb/partitions/blob_reading.h"
#include "statedb/partitions/partition_json.h"

void Inventory::Serialize(DataStream& stream) const {
    stream.Write(std::int32_t{4});
    stream.Write(sequenceToken);
    currencies.Serialize(stream);
    premiumPurchases.Serialize(stream);
    items.Serialize(stream);
}

void Inventory::Deserialize(DataStream& stream) {
    // The copy starts from the present state, so parts that an older blob lacks keep their current
    // values instead of falling back to defaults.
    Inventory staged(*this);
    staged.ReadBlob(stream);
    if (!stream.Failed()) *this = std::move(staged);
}

void Inventory::ReadBlob(DataStream& stream) {
    const auto version = ReadKnownVersion(stream, 1, 4, "Unknown Inventory data blob version: ");
    if (!version) return;
    if (*version >= 3) sequenceToken = stream.ReadString();
    currencies.Deserialize(stream);
    if (*version >= 2) premiumPurchases.Deserialize(stream);
    if (*version >= 4) items.Deserialize(stream);
}

std::string Inventory::ToJson() const { return PartitionToJson(*this); }

std::optional<Inventory> Inventory::FromJson(std::string_view text, std::string& error) {
    return PartitionFromJson<Inventory>(text, error, [](const Inventory& i) { return i.currencies.ValidateJson(); });
}
