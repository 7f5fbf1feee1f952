/*
 * Loads, saves and looks up towers by id through a lazily built index. A blob load fills the index
 * directly, while a JSON load fills the towers list and resets the index, which the next Lookup
 * rebuilds from that list. Once built, the index is what counts: changes made through GetTower
 * reach it and not the list.
 */
#include "statedb/partitions/towers.h"

#include "statedb/partitions/blob_reading.h"
#include "statedb/partitions/partition_json.h"

Towers::Index::Map& Towers::Lookup() const {
    return towerLookup.Get([this](Index::Map& map) {
        // Towers with a null id are left out, and the first of several with one id is kept.
        for (const auto& tower : towers) {
            if (tower.TowerId()) map.TryInsert(*tower.TowerId(), tower);
        }
    });
}

TowersTower& Towers::GetTower(const std::string& towerId) {
    // TryInsert yields the stored tower whether it was there already or has just been added; the
    // temporary matters only for a new id.
    return *Lookup().TryInsert(towerId, TowersTower(towerId)).first;
}

std::uint64_t Towers::UpgradeCount() const {
    std::uint64_t count = 0;
    Lookup().ForEach([&](const std::string&, const TowersTower& tower) { count += tower.UpgradeCount(); });
    return count;
}

std::vector<std::string> Towers::GetTowerIds() const { return Lookup().Keys(); }

bool Towers::HasTower(const std::string& towerId) const { return Lookup().Contains(towerId); }

void Towers::Serialize(DataStream& stream) const {
    const auto& map = Lookup();
    stream.Write(std::int32_t{3});
    stream.Write(sequenceToken);
    globalBoosts.Serialize(stream);
    stream.Write(static_cast<std::int32_t>(map.Size()));
    map.ForEach([&](const std::string&, const TowersTower& tower) { tower.Serialize(stream); });
}

void Towers::Deserialize(DataStream& stream) {
    // Reading into a copy keeps a blob that fails halfway from leaving a mix of old and new state.
    // The copy starts from the current state, so what an older version lacks, such as
    // sequenceToken in version 1, keeps its present value.
    Towers staged(*this);
    staged.ReadBlob(stream);
    if (!stream.Failed()) *this = std::move(staged);
}

void Towers::ReadBlob(DataStream& stream) {
    auto& map = Lookup();
    const auto version = ReadKnownVersion(stream, 1, 3, "Unknown Tower data blob version: ");
    if (!version) return;
    if (*version >= 2) sequenceToken = stream.ReadString();
    if (*version >= 3) globalBoosts.Deserialize(stream);
    const auto count = ReadElementCount(stream, sizeof(std::int32_t));
    map.Clear();
    for (std::int32_t i = 0; count && i < *count && !stream.Failed(); ++i) {
        TowersTower tower;
        tower.Deserialize(stream);
        // The writer writes the index, so a missing or repeated id means the blob is damaged.
        if (stream.Failed() || !tower.TowerId() || !map.TryInsert(*tower.TowerId(), tower).second) stream.MarkFailed();
    }
}

std::vector<TowersTower> Towers::TowersForJson() const {
    const auto* map = towerLookup.IfBuilt();
    if (!map) return towers;
    std::vector<TowersTower> list;
    map->ForEach([&](const std::string&, const TowersTower& tower) { list.push_back(tower); });
    return list;
}

std::string Towers::ToJson() const { return PartitionToJson(*this); }

std::optional<Towers> Towers::FromJson(std::string_view text, std::string& error) {
    return PartitionFromJson<Towers>(text, error, [](const Towers& t) { return t.ValidateJson(); });
}

std::string Towers::ValidateJson() const {
    for (const auto& tower : towers) {
        // The null test must come first, as the next message dereferences the id.
        if (!tower.TowerId()) return "towers: a tower has a null towerId";
        if (auto error = tower.ValidateJson(); !error.empty()) return "towers[" + *tower.TowerId() + "]." + error;
    }
    return {};
}
