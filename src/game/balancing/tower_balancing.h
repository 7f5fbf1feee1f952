#pragma once
// One tower: its floors, how it is unlocked, its crew hiring rules, the double-income ad times and
// the view templates the tower view builds it from (templates by name).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/asset_reader.h"
#include "engine/system/date_time.h"
#include "foundation/sanity_check_logger.h"
#include "foundation/sanity_check_util.h"
#include "foundation/zv_time_span.h"
#include "game/balancing/crew_member_drop_config.h"
#include "game/balancing/floor_balancing.h"

struct TowerBalancing;

// How a tower is unlocked: for free, or for the claim price of a floor of the previous tower.
struct TowerUnlockBalancing {
    bool isFree = false;
    engine::AssetRef<TowerBalancing> previousTower;
    std::int32_t costLevel = 0;  // a floor id of the previous tower

    // 0 for a free tower. A tower whose price names no existing floor can never be bought: its
    // price is infinite.
    double UnlockCost() const;

    void Read(engine::AssetReader& reader);
};

// A floor view template and the number of docks it lays out. The templates are built in code, so
// the dock count is stated beside the name, for the lookup by a floor's ship count.
struct FloorTemplateEntry {
    std::string templateName;
    std::int32_t dockCount = 0;

    std::int32_t DockCount() const { return dockCount; }

    void Read(engine::AssetReader& reader) {
        reader.Field("template", templateName);
        reader.Field("dockCount", dockCount);
    }
};

class FloorUIList : public GenericList<FloorTemplateEntry> {};

struct TowerBalancing {
    static constexpr std::string_view AssetFolder = "balancing/towers";

    std::string id;
    ZVTimeSpan doubleIncome;     // double-income time one rewarded ad grants
    ZVTimeSpan doubleIncomeMax;  // cap of the accumulated double-income time
    TowerUnlockBalancing unlockBalancing;
    engine::AssetRef<CrewMemberDropConfig> crewMember;
    float critBoostFactor = 0;   // payout factor of a ship round that rolls extra loot
    std::string bgTemplate;
    float vipShipDuration = 0;   // seconds per VIP-ship round
    std::string vipTemplate;
    std::string vipShipTemplate;
    std::string botTemplate;
    std::string roofTemplate;
    std::string constructionTemplate;
    std::string researchFloorTemplate;
    std::string basementFloorTemplate;
    FloorUIList floorTemplates;  // one per dock count
    std::int32_t maxFloorLevel = 0;
    FloorList floors;            // floor id 1 first

    const std::string& Id() const { return id; }
    engine::TimeSpan DoubleIncomeAdBoost() const { return doubleIncome.Timespan(); }
    engine::TimeSpan DoubleIncomeAdBoostMax() const { return doubleIncomeMax.Timespan(); }
    const CrewMemberDropConfig* CrewMember() const { return crewMember.Get(); }
    float CritBoostFactor() const { return critBoostFactor; }
    const std::string& BackgroundTemplate() const { return bgTemplate; }
    float VipShipDuration() const { return vipShipDuration; }
    const std::string& VipTemplate() const { return vipTemplate; }
    const std::string& VipShipTemplate() const { return vipShipTemplate; }
    const std::string& BotTemplate() const { return botTemplate; }
    const std::string& RoofTemplate() const { return roofTemplate; }
    const std::string& ConstructionTemplate() const { return constructionTemplate; }
    const std::string& ResearchFloorTemplate() const { return researchFloorTemplate; }
    const std::string& BasementFloorTemplate() const { return basementFloorTemplate; }
    std::int32_t MaxFloorLevel() const { return maxFloorLevel; }

    // The floor of a 1-based floor id; null outside 1 ... FloorCount (and for a floor the list
    // leaves empty).
    const FloorBalancing* GetFloor(std::int32_t floorId) const;
    std::int32_t FloorCount() const { return static_cast<std::int32_t>(floors.Count()); }
    // The first floor template with `dockCount` docks, or null.
    const FloorTemplateEntry* GetFloorTemplate(std::int32_t dockCount) const;
    double UnlockCost() const { return unlockBalancing.UnlockCost(); }

    // Floors present and each with a floor template for its last ship count, no dock count with
    // two templates, and no other tower of `allTowers` (every tower asset, this one included)
    // with this one's id. Every problem is reported; true when there was none.
    bool DoSanityCheck(ISanityCheckLogger& logger, std::span<const SanityCheckUtil::Asset<TowerBalancing>> allTowers) const;

    void Read(engine::AssetReader& reader);
};
