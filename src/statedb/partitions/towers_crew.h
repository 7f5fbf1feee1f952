#pragma once
// A tower's hired crew: members with name, character, tier, the cost they were hired for and their
// perks. Floors refer to members by id when they assign them to ship slots.

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/data_stream.h"
#include "statedb/partitions/crew_member_perk_types.h"
#include "statedb/partitions/insertion_ordered_map.h"

class JsonFieldWriter;

class TowersTowerCrewMemberPerk {
public:
    TowersTowerCrewMemberPerk() = default;
    TowersTowerCrewMemberPerk(CrewMemberPerkTypes type, float value) : type(type), value(value) {}

    CrewMemberPerkTypes Type() const { return type; }
    float Value() const { return value; }

    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("type", type);
        fields("value", value);
    }

private:
    CrewMemberPerkTypes type = CrewMemberPerkTypes::None;
    float value = 0;
};

using PerkPair = std::pair<CrewMemberPerkTypes, float>;

class TowersTowerCrewMember {
public:
    // An empty member, for reading.
    TowersTowerCrewMember() = default;
    // A new member with a freshly drawn id (a random GUID with dashes).
    TowersTowerCrewMember(std::string name, std::string characterId, std::int32_t tier, double purchaseCost,
                          std::span<const PerkPair> perks);
    TowersTowerCrewMember(std::string id, std::string name, std::string characterId, std::int32_t tier,
                          double purchaseCost, std::span<const PerkPair> perks);

    const NullableString& Id() const { return id; }
    const NullableString& Name() const { return name; }
    const NullableString& CharacterId() const { return characterId; }
    std::int32_t Tier() const { return tier; }
    double PurchaseCost() const { return purchaseCost; }
    const std::vector<TowersTowerCrewMemberPerk>& Perks() const { return perks; }

    bool HasPerk(CrewMemberPerkTypes type) const;
    // The value of the first perk of the type; 0 when the member has none.
    float GetPerkValue(CrewMemberPerkTypes type) const;
    // How strong the member is within its tier: the sum of the perks' absolute values, a
    // non-percentage perk's weighted 0.1.
    float GetPerkSortValue() const;

    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("id", id);
        fields("name", name);
        fields("characterId", characterId);
        fields("tier", tier);
        fields("purchaseCost", purchaseCost);
        fields("perks", perks);
    }

private:
    NullableString id;
    NullableString name;
    NullableString characterId;
    std::int32_t tier = 0;
    double purchaseCost = 0;
    std::vector<TowersTowerCrewMemberPerk> perks;
};

class TowersTowerCrew {
public:
    // The member, or null.
    const TowersTowerCrewMember* GetById(const std::string& id) const;
    std::int32_t Count() const;
    // All members, by tier descending, then by perk sort value descending.
    std::vector<TowersTowerCrewMember> GetAllCrewMembers() const;
    // Registers a member made from the values under `id`, replacing a member of that id.
    void SetCrewMember(const std::string& id, std::string name, std::string characterId, std::int32_t tier,
                       double purchaseCost, std::span<const PerkPair> perks);

    // Blob version 1: the members of the index, in its order. A blob of an unknown version leaves
    // the crew empty.
    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    // Empty when the JSON form can be used; otherwise what is wrong with it. An id named twice
    // would give two members one id, so such a list is refused.
    std::string ValidateJson() const;

    template <class Fields>
    void VisitFields(Fields& fields) {
        if constexpr (std::is_same_v<Fields, JsonFieldWriter>) {
            fields("member", MembersForJson());
        } else {
            fields("member", member);
            lookup.Reset();
        }
    }

private:
    using Index = LazyIndex<std::string, TowersTowerCrewMember>;
    Index::Map& Lookup() const;
    std::vector<TowersTowerCrewMember> MembersForJson() const;

    std::vector<TowersTowerCrewMember> member;
    Index lookup;
};
