/*
 * Tests one floor of the current tower by joining two sources: the floor stored in the transaction
 * database gives the levels and the claimed flag, and the tower's balancing gives the prices. In
 * Evaluate the level and claimed types compare and return at once, while the price types come down
 * to one flag that is compared with boolComp at the end. Serialize and Deserialize have to agree
 * on the field order, since the payload carries no field names.
 */
#include "game/conditions/floor_condition.h"

#include <limits>

#include "game/conditions/current_tower.h"
#include "game/economy/currency_manager.h"
#include "script/comparators.h"
#include "statedb/transaction_db_manager.h"

namespace {

// Whether the in-memory balance pays `cost`. A cost the balancing does not have reads as
// infinite, so it is never affordable.
bool Affordable(double cost) { return cost <= CurrencyManager::Instance().Credits(); }

}  // namespace

ScriptClassDefinition FloorCondition::Definition() {
    return {"6C4D4442-9D29-428B-B504-4C5793DB59AB", "Tower/Floor Condition", "FloorCondition", 2,
            {{"floorId", ScriptFieldType::Int32},
             {"type", ScriptFieldType::Int32},
             {"comp", ScriptFieldType::Int32},
             {"boolComp", ScriptFieldType::Int32},
             {"intValue", ScriptFieldType::Int32}}};
}

bool FloorCondition::Evaluate() {
    const ICurrentTower* tower = ICurrentTower::Instance();
    const TowerBalancing* balancing = tower ? tower->CurrentTowerBalancing() : nullptr;
    if (!balancing) return false;
    const TowersTowerFloor& floor = TransactionDBManager::Instance().Towers().GetTower(balancing->Id()).GetFloor(floorId);
    // May be null; only the price types check it, so the level and claimed tests still work for a
    // floor the balancing does not have.
    const FloorBalancing* floorBalancing = balancing->GetFloor(floorId);

    bool affordable = false;
    switch (static_cast<Types>(type)) {
        case Types::Level: return NumericComparatorExtension::eval(comp, floor.Level(), intValue);
        case Types::ReserchLevel: return NumericComparatorExtension::eval(comp, floor.ResearchLevel(), intValue);
        case Types::IsClaimed: return BooleanComparatorExtension::eval(boolComp, floor.IsClaimed());
        case Types::CanUpgradeLevel:
            if (!floorBalancing) return false;
            // The price is that of the next level: a floor at level 4 asks for the cost of level
            // 5. The limit test has to come first, because adding 1 to the largest int32 would
            // overflow.
            affordable = floor.Level() < std::numeric_limits<std::int32_t>::max() &&
                         Affordable(floorBalancing->GetUpgradeCost(floor.Level() + 1));
            break;
        case Types::CanUpgradeResearchLevel:
            // Research stops at FloorBalancing::MaxResearchLevel; a finished research counts as
            // upgradable whatever the comparator asks.
            if (floor.ResearchLevel() > FloorBalancing::MaxResearchLevel - 1) return true;
            if (!floorBalancing) return false;
            affordable = Affordable(floorBalancing->GetUnlockUpgradeCost());
            break;
        case Types::CanClaim:
            if (!floorBalancing) return false;
            affordable = Affordable(floorBalancing->GetUnlockUpgradeCost());
            break;
        default: return false;
    }
    return BooleanComparatorExtension::eval(boolComp, affordable);
}

void FloorCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{2});
    stream.Write(floorId);
    stream.Write(type);
    stream.Write(comp);
    stream.Write(boolComp);
    stream.Write(intValue);
}

void FloorCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed() || (version != 1 && version != 2)) return;
    floorId = stream.ReadInt();
    type = stream.ReadInt();
    comp = stream.ReadInt();
    // A version 1 payload goes straight from comp to intValue; reading a boolComp there would
    // consume intValue and shift what follows.
    boolComp = version == 2 ? stream.ReadInt() : static_cast<std::int32_t>(BooleanComparator::isTrue);
    intValue = stream.ReadInt();
}
