/*
 * Keeps one count per item type and converts the counts to and from blobs and JSON entries.
 * Entries loaded from JSON stay in a list until the first lookup adds them up in an index. After
 * that all changes, counts and blobs use the index, and the list is no longer kept up to date.
 */
#include "statedb/partitions/inventory_items.h"

#include <cctype>
#include <charconv>
#include <string>

#include "statedb/partitions/blob_reading.h"
#include "statedb/partitions/wrapping_math.h"

namespace {

// A decimal int32 with optional surrounding blanks and sign, or nullopt.
std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus sign, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: " +12 " gives 12, while "12a", an empty text or a number
    // beyond int32 gives nullopt.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

InventoryItemEntry::InventoryItemEntry(ItemTypes type, std::int32_t count)
    : id(std::to_string(static_cast<std::int32_t>(type))), c(count) {}

ItemTypes InventoryItemEntry::Id() const {
    const auto parsed = id ? ParseDecimal(*id) : std::nullopt;
    return static_cast<ItemTypes>(parsed.value_or(0));
}

InventoryItems::Index::Map& InventoryItems::Lookup() const {
    // Entries of one item type add up.
    return itemLookup.Get([this](Index::Map& map) {
        // Entries "3" with count 2 and " 3" with count 5 parse to the same type and become one
        // count of 7.
        for (const auto& entry : entries) {
            auto* count = map.TryInsert(entry.Id(), 0).first;
            *count = WrappingAdd(*count, entry.Count());
        }
    });
}

void InventoryItems::AddItem(ItemTypes type, std::int32_t amount) {
    auto* count = Lookup().TryInsert(type, 0).first;
    *count = WrappingAdd(*count, amount);
}

void InventoryItems::UseItem(ItemTypes type, std::int32_t amount) {
    // Find is used instead of TryInsert so that using an item the player never had adds no entry.
    // A count that drops to 0 stays in the index and is still written.
    auto* count = Lookup().Find(type);
    if (!count) return;
    *count = *count < amount ? 0 : WrappingSub(*count, amount);
}

std::int32_t InventoryItems::GetItemCount(ItemTypes type) const {
    const auto* count = Lookup().Find(type);
    return count ? *count : 0;
}

void InventoryItems::Serialize(DataStream& stream) const {
    const auto& map = Lookup();
    stream.Write(std::int32_t{1});
    stream.Write(static_cast<std::int32_t>(map.Size()));
    map.ForEach([&](ItemTypes type, std::int32_t count) {
        stream.Write(static_cast<std::int32_t>(type));
        stream.Write(count);
    });
}

void InventoryItems::Deserialize(DataStream& stream) {
    auto& map = Lookup();
    if (!ReadKnownVersion(stream, 1, 1, "Unknown Inventory/Itenms data blob version: ")) return;
    // Clearing waits until the version is accepted, so an unknown version leaves the counts as
    // they were.
    map.Clear();
    const auto count = ReadElementCount(stream, 2 * sizeof(std::int32_t));
    for (std::int32_t i = 0; count && i < *count && !stream.Failed(); ++i) {
        const auto type = static_cast<ItemTypes>(stream.ReadInt());
        const std::int32_t itemCount = stream.ReadInt();
        // The writer writes the index, so a type named twice means the blob is damaged.
        if (!stream.Failed() && !map.TryInsert(type, itemCount).second) stream.MarkFailed();
    }
}

std::vector<InventoryItemEntry> InventoryItems::EntriesForJson() const {
    // Once the index exists, the ids are written afresh from the item types and repeated types
    // appear as one entry; before that the loaded entries go out as they came.
    const auto* map = itemLookup.IfBuilt();
    if (!map) return entries;
    std::vector<InventoryItemEntry> list;
    map->ForEach([&](ItemTypes type, std::int32_t count) { list.emplace_back(type, count); });
    return list;
}
