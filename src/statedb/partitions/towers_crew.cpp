/*
 * Reads, writes and queries a tower's crew, in three nested levels: the crew holds members by id,
 * and a member holds its perks in a plain list. Each level writes its own version number, so a
 * level can change its layout without the others. The crew works from a lazily built index; a JSON
 * load fills the member list and resets nothing by itself here, so ValidateJson reads that list
 * while the lookups read the index.
 */
#include "statedb/partitions/towers_crew.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/system/guid.h"
#include "statedb/partitions/blob_reading.h"

void TowersTowerCrewMemberPerk::Serialize(DataStream& stream) const {
    stream.Write(std::int32_t{1});
    stream.Write(static_cast<std::int32_t>(type));
    stream.Write(value);
}

void TowersTowerCrewMemberPerk::Deserialize(DataStream& stream) {
    if (!ReadKnownVersion(stream, 1, 1, "Unknown Towers/Tower/CrrewMember/Perk data blob version: ")) return;
    type = static_cast<CrewMemberPerkTypes>(stream.ReadInt());
    value = stream.ReadFloat();
}

// Makes a new member under a fresh GUID; the other constructor is for a member whose id is already
// known.
TowersTowerCrewMember::TowersTowerCrewMember(std::string name, std::string characterId, std::int32_t tier,
                                             double purchaseCost, std::span<const PerkPair> perks)
    : TowersTowerCrewMember(engine::NewGuid(), std::move(name), std::move(characterId), tier, purchaseCost, perks) {}

TowersTowerCrewMember::TowersTowerCrewMember(std::string id, std::string name, std::string characterId,
                                             std::int32_t tier, double purchaseCost,
                                             std::span<const PerkPair> perks)
    : id(std::move(id)), name(std::move(name)), characterId(std::move(characterId)), tier(tier),
      purchaseCost(purchaseCost) {
    // The parameter hides the member of the same name, hence this->perks. Repeated types are kept
    // here as separate perks.
    for (const auto& [type, value] : perks) this->perks.emplace_back(type, value);
}

bool TowersTowerCrewMember::HasPerk(CrewMemberPerkTypes type) const {
    return std::any_of(perks.begin(), perks.end(), [&](const auto& perk) { return perk.Type() == type; });
}

// Takes the first perk of the type. The result 0 can mean a missing perk or one whose value is 0;
// HasPerk tells the two apart.
float TowersTowerCrewMember::GetPerkValue(CrewMemberPerkTypes type) const {
    for (const auto& perk : perks) {
        if (perk.Type() == type) return perk.Value();
    }
    return 0;
}

// Adds up the sizes of the perks, whatever their sign, with values that are not percentages scaled
// to a tenth. A percentage perk of -0.5 and another perk of 3 give 0.5 + 0.3 = 0.8. One NaN value
// makes the whole sum NaN, which GetAllCrewMembers handles when sorting.
float TowersTowerCrewMember::GetPerkSortValue() const {
    float sum = 0;
    for (const auto& perk : perks) {
        const float weighted = CrewMemberPerkTypesExtension::isPercentage(perk.Type()) ? perk.Value() : perk.Value() * 0.1f;
        sum += std::fabs(weighted);
    }
    return sum;
}

void TowersTowerCrewMember::Serialize(DataStream& stream) const {
    stream.Write(std::int32_t{1});
    stream.Write(id);
    stream.Write(name);
    stream.Write(characterId);
    stream.Write(tier);
    stream.Write(purchaseCost);
    // The count goes before the perks because Deserialize needs it to know where the member ends
    // and the next one begins.
    stream.Write(static_cast<std::int32_t>(perks.size()));
    for (const auto& perk : perks) perk.Serialize(stream);
}

void TowersTowerCrewMember::Deserialize(DataStream& stream) {
    if (!ReadKnownVersion(stream, 1, 1, "Unknown Towers/Tower/CrewMember data blob version: ")) return;
    id = stream.ReadString();
    name = stream.ReadString();
    characterId = stream.ReadString();
    tier = stream.ReadInt();
    purchaseCost = stream.ReadDouble();
    // Perks are appended below, so those from before the load have to go first.
    perks.clear();
    const auto count = ReadElementCount(stream, sizeof(std::int32_t));
    for (std::int32_t i = 0; count && i < *count && !stream.Failed(); ++i) {
        TowersTowerCrewMemberPerk perk;
        perk.Deserialize(stream);
        perks.push_back(perk);
    }
}

TowersTowerCrew::Index::Map& TowersTowerCrew::Lookup() const {
    return lookup.Get([this](Index::Map& map) {
        // Members with a null id get no place in the index and are therefore missing from Count,
        // GetAllCrewMembers and the blob. Of several with one id the first is kept.
        for (const auto& entry : member) {
            if (entry.Id()) map.TryInsert(*entry.Id(), entry);
        }
    });
}

const TowersTowerCrewMember* TowersTowerCrew::GetById(const std::string& id) const { return Lookup().Find(id); }

std::int32_t TowersTowerCrew::Count() const { return static_cast<std::int32_t>(Lookup().Size()); }

// Returns copies, highest tier first and, within a tier, highest perk sum first; changing them
// does not touch the crew. Members equal in both come in no fixed order, since std::sort is not
// stable.
std::vector<TowersTowerCrewMember> TowersTowerCrew::GetAllCrewMembers() const {
    std::vector<TowersTowerCrewMember> all;
    Lookup().ForEach([&](const std::string&, const TowersTowerCrewMember& entry) { all.push_back(entry); });
    // A perk value that is not a number (JSON null) sorts as the weakest, so the order stays a
    // strict weak ordering whatever the data holds.
    const auto sortValue = [](const TowersTowerCrewMember& m) {
        const float value = m.GetPerkSortValue();
        // Real sums are zero or more, as they add absolute values, so minus infinity ranks below
        // all of them.
        return std::isnan(value) ? -std::numeric_limits<float>::infinity() : value;
    };
    std::sort(all.begin(), all.end(), [&](const TowersTowerCrewMember& a, const TowersTowerCrewMember& b) {
        if (a.Tier() != b.Tier()) return a.Tier() > b.Tier();
        return sortValue(a) > sortValue(b);
    });
    return all;
}

void TowersTowerCrew::SetCrewMember(const std::string& id, std::string name, std::string characterId,
                                    std::int32_t tier, double purchaseCost, std::span<const PerkPair> perks) {
    // The id serves as both key and member id, so the two agree, as Deserialize expects when it
    // rebuilds the keys from the members. An existing member is replaced as a whole, perks
    // included.
    Lookup().InsertOrReplace(id, TowersTowerCrewMember(id, std::move(name), std::move(characterId), tier,
                                                       purchaseCost, perks));
}

void TowersTowerCrew::Serialize(DataStream& stream) const {
    const auto& map = Lookup();
    stream.Write(std::int32_t{1});
    stream.Write(static_cast<std::int32_t>(map.Size()));
    map.ForEach([&](const std::string&, const TowersTowerCrewMember& entry) { entry.Serialize(stream); });
}

void TowersTowerCrew::Deserialize(DataStream& stream) {
    auto& map = Lookup();
    // The index is emptied before the version is checked, so a blob of an unknown version leaves
    // an empty crew.
    map.Clear();
    if (!ReadKnownVersion(stream, 1, 1, "Unknown Towers/Tower/Crew data blob version: ")) return;
    // Four bytes is the least a member can take, as it begins with its int32 version.
    const auto count = ReadElementCount(stream, sizeof(std::int32_t));
    for (std::int32_t i = 0; count && i < *count && !stream.Failed(); ++i) {
        TowersTowerCrewMember entry;
        entry.Deserialize(stream);
        // The writer writes the index, so a repeated or missing id means the blob is damaged.
        if (stream.Failed() || !entry.Id() || !map.TryInsert(*entry.Id(), entry).second) stream.MarkFailed();
    }
}

std::vector<TowersTowerCrewMember> TowersTowerCrew::MembersForJson() const {
    // An unbuilt index means that nothing has been looked up or changed since the list was filled,
    // so the list itself is the answer.
    const auto* map = lookup.IfBuilt();
    if (!map) return member;
    std::vector<TowersTowerCrewMember> list;
    map->ForEach([&](const std::string&, const TowersTowerCrewMember& entry) { list.push_back(entry); });
    return list;
}

// Checks the list and not the index, because Lookup would silently drop the very entries this has
// to report. For the ids "a", "b", "a" the third insert fails and "a" is named in the message.
std::string TowersTowerCrew::ValidateJson() const {
    std::set<std::string> seen;
    for (const auto& entry : member) {
        if (!entry.Id()) return "crew.member: a member has a null id";
        if (!seen.insert(*entry.Id()).second) return "crew.member: id \"" + *entry.Id() + "\" is named twice";
    }
    return {};
}
