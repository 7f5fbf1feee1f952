#pragma once
// The partition of everything the player owns inside the towers (backend id "tower"): per tower
// its floors, offline state, boosts and crew, and the game's global timed boosts.
//
// Blob version 3: int32 3, string sequenceToken, globalBoosts, int32 tower count, the towers of
// the index in its order. Version 1 holds only count and towers, version 2 the token before them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "statedb/abstract_db_partition.h"
#include "statedb/partitions/insertion_ordered_map.h"
#include "statedb/partitions/towers_boosts.h"
#include "statedb/partitions/towers_tower.h"

class JsonFieldWriter;

class Towers : public AbstractDBPartition {
public:
    std::optional<std::string> PartitionId() const override { return "tower"; }

    TowersBoosts& GlobalBoosts() { return globalBoosts; }
    const TowersBoosts& GlobalBoosts() const { return globalBoosts; }

    // The tower of the id, created and registered when missing; the reference stays valid for the
    // partition's life.
    TowersTower& GetTower(const std::string& towerId);
    // The sum of UpgradeCount over all towers: the player's progress measure.
    std::uint64_t UpgradeCount() const;
    // The ids of all towers, in the index's order.
    std::vector<std::string> GetTowerIds() const;
    // Whether a tower of the id is stored, without registering one.
    bool HasTower(const std::string& towerId) const;

    // Writes the newest blob. Deserialize reads every known version; when the stream fails on the
    // way the partition keeps what it had and the stream stays failed.
    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;

    std::string ToJson() const;
    // Parses the JSON form into a new partition; nullopt, with `error` saying why, when the text is
    // not JSON, a value has the wrong type or an id is unusable. Missing keys keep their defaults.
    static std::optional<Towers> FromJson(std::string_view text, std::string& error);

    template <class Fields>
    void VisitFields(Fields& fields) {
        AbstractDBPartition::VisitFields(fields);
        fields("globalBoosts", globalBoosts);
        if constexpr (std::is_same_v<Fields, JsonFieldWriter>) {
            fields("towers", TowersForJson());
        } else {
            fields("towers", towers);
            towerLookup.Reset();
        }
    }

private:
    using Index = LazyIndex<std::string, TowersTower>;
    Index::Map& Lookup() const;
    std::vector<TowersTower> TowersForJson() const;
    void ReadBlob(DataStream& stream);
    std::string ValidateJson() const;

    TowersBoosts globalBoosts;
    std::vector<TowersTower> towers;
    Index towerLookup;
};
