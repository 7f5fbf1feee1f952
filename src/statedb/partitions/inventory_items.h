#pragma once
// The player's item counts by item type. In the JSON form an entry's `id` is the item type as a
// decimal text and `c` its count.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "foundation/data_stream.h"
#include "statedb/partitions/insertion_ordered_map.h"
#include "statedb/partitions/item_types.h"

class JsonFieldWriter;

class InventoryItemEntry {
public:
    InventoryItemEntry() = default;
    InventoryItemEntry(ItemTypes type, std::int32_t count);

    // The parsed item type: an id that is not a decimal integer counts as type 0.
    ItemTypes Id() const;
    std::int32_t Count() const { return c; }
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("id", id);
        fields("c", c);
    }

private:
    NullableString id;
    std::int32_t c = 0;
};

class InventoryItems {
public:
    // Adds to the count of the type, creating it when missing.
    void AddItem(ItemTypes type, std::int32_t amount);
    // Lowers a stored count by the amount, to 0 when it is smaller; an unstored type is left alone.
    void UseItem(ItemTypes type, std::int32_t amount);
    std::int32_t GetItemCount(ItemTypes type) const;

    // Blob version 1: (item type, count) pairs of the index, in its order.
    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        if constexpr (std::is_same_v<Fields, JsonFieldWriter>) {
            fields("entries", EntriesForJson());
        } else {
            fields("entries", entries);
            itemLookup.Reset();
        }
    }

private:
    using Index = LazyIndex<ItemTypes, std::int32_t>;
    Index::Map& Lookup() const;
    std::vector<InventoryItemEntry> EntriesForJson() const;

    std::vector<InventoryItemEntry> entries;
    Index itemLookup;
};
