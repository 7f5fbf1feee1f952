/*
 * Answers lookups on a tower's floors and floor templates, prices its unlocking and checks its
 * data for consistency. The unlock price is not stored: it is read from a floor of the previous
 * tower through that tower's GetFloor. The sanity check uses the same template lookup as other
 * callers, so it finds exactly the ship counts for which that lookup would return null.
 */
#include "game/balancing/tower_balancing.h"

#include <limits>
#include <set>

double TowerUnlockBalancing::UnlockCost() const {
    // Tested first, so a free tower needs neither a previous tower nor a valid cost level.
    if (isFree) return 0;
    // A missing tower, a floor id out of range and an empty floor reference all end as null here
    // and so share the infinite price.
    const FloorBalancing* floor = previousTower ? previousTower->GetFloor(costLevel) : nullptr;
    return floor ? floor->GetUnlockUpgradeCost() : std::numeric_limits<double>::infinity();
}

void TowerUnlockBalancing::Read(engine::AssetReader& reader) {
    reader.Field("isFree", isFree);
    reader.Field("previousTower", previousTower);
    reader.Field("costLevel", costLevel);
}

const FloorBalancing* TowerBalancing::GetFloor(std::int32_t floorId) const {
    // Ids start at 1 while the list starts at 0: with 5 floors, ids 1 to 5 map to indexes 0 to 4,
    // and 0 or 6 gives null.
    if (floorId < 1 || floorId > FloorCount()) return nullptr;
    return floors.data[static_cast<std::size_t>(floorId - 1)].Get();
}

const FloorTemplateEntry* TowerBalancing::GetFloorTemplate(std::int32_t dockCount) const {
    // Matches the dock count exactly; a template with more docks does not stand in for a missing
    // one.
    for (const FloorTemplateEntry& entry : floorTemplates) {
        if (entry.dockCount == dockCount) return &entry;
    }
    return nullptr;
}

bool TowerBalancing::DoSanityCheck(ISanityCheckLogger& logger,
                                   std::span<const SanityCheckUtil::Asset<TowerBalancing>> allTowers) const {
    bool passed = true;
    // Every problem found in this function goes through here, so logging it and failing the check
    // cannot drift apart. The checks carry on afterwards, so one run lists them all.
    auto report = [&](const std::string& message) {
        logger.Log(message, this);
        passed = false;
    };

    if (floors.Count() == 0) report("Tower has no Floors defined!");
    for (std::size_t i = 0; i < floors.Count(); ++i) {
        const FloorBalancing* floor = floors.data[i].Get();
        // The null test has to come first, as the template check reads the floor's ship count.
        // This message gives the 0-based list index, the one below the 1-based floor id.
        if (!floor) {
            report("Tower contains a null Floor (idx: " + std::to_string(i) + ") !");
        } else if (!GetFloorTemplate(floor->MaxShipCount())) {
            report("Tower has no Floor Template for Ship Count " + std::to_string(floor->MaxShipCount()) +
                   " of Floor " + std::to_string(i + 1) + "!");
        }
    }

    std::set<std::int32_t> dockCounts;
    for (const FloorTemplateEntry& entry : floorTemplates) {
        // insert reports false in second when the count is already present, so three templates for
        // 4 docks give two reports.
        if (!dockCounts.insert(entry.dockCount).second) {
            report("Tower has more than one Floor Template for Dock Count " + std::to_string(entry.dockCount) + "!");
        }
    }

    // Run into its own variable before the result is combined; placed directly behind the && it
    // would be skipped once an earlier check had failed, and duplicate ids would go unreported.
    const bool unique = SanityCheckUtil::checkDuplicates<TowerBalancing>(
        allTowers, "TowerBalancing", logger, [](const TowerBalancing& tower) { return tower.id; });
    return passed && unique;
}

void TowerBalancing::Read(engine::AssetReader& reader) {
    reader.Field("id", id);
    reader.Field("doubleIncome", doubleIncome);
    reader.Field("doubleIncomeMax", doubleIncomeMax);
    reader.Field("unlockBalancing", unlockBalancing);
    reader.Field("crewMember", crewMember);
    reader.Field("critBoostFactor", critBoostFactor);
    reader.Field("bgTemplate", bgTemplate);
    reader.Field("vipShipDuration", vipShipDuration);
    reader.Field("vipTemplate", vipTemplate);
    reader.Field("vipShipTemplate", vipShipTemplate);
    reader.Field("botTemplate", botTemplate);
    reader.Field("roofTemplate", roofTemplate);
    reader.Field("constructionTemplate", constructionTemplate);
    reader.Field("researchFloorTemplate", researchFloorTemplate);
    reader.Field("basementFloorTemplate", basementFloorTemplate);
    // The list wrappers are filled through their inner data, as with floors below.
    reader.Field("floorTemplates", floorTemplates.data);
    reader.Field("maxFloorLevel", maxFloorLevel);
    reader.Field("floors", floors.data);
}
