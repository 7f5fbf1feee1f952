/*
 * Tests the tower the player is in, either by counting its built floors or by comparing its id
 * with that of a referenced tower balancing. NamedTower loads that balancing on first use and
 * keeps the outcome, and Deserialize discards it along with the old reference.
 */
#include "game/conditions/tower_condition.h"

#include "engine/assets/asset_loader.h"
#include "game/conditions/current_tower.h"
#include "script/comparators.h"
#include "statedb/transaction_db_manager.h"

namespace {

// Floors 1, 2, 3, ... of the tower's balancing that are built, up to the first that is not.
std::int32_t ConsecutiveBuiltFloors(const TowerBalancing& balancing) {
    TowersTower& tower = TransactionDBManager::Instance().Towers().GetTower(balancing.Id());
    // Floor ids start at 1, so count + 1 is the next floor to check. With floors 1, 2 and 4 built
    // and 3 not, the result is 2.
    std::int32_t count = 0;
    while (count < balancing.FloorCount() && tower.GetFloor(count + 1).Level() > 0) ++count;
    return count;
}

}  // namespace

ScriptClassDefinition TowerCondition::Definition() {
    return {"FF68C52D-0470-4FE9-B25F-C58C250E9224", "Tower/Tower Condition", "TowerCondition", 2,
            {{"type", ScriptFieldType::Int32},
             {"comp", ScriptFieldType::Int32},
             {"boolcomp", ScriptFieldType::Int32},
             {"intValue", ScriptFieldType::Int32},
             {"towerBalancing", ScriptFieldType::ObjectReference}}};
}

bool TowerCondition::Evaluate() {
    const ICurrentTower* tower = ICurrentTower::Instance();
    const TowerBalancing* current = tower ? tower->CurrentTowerBalancing() : nullptr;
    if (!current) return false;
    switch (static_cast<Types>(type)) {
        case Types::FloorCount: return NumericComparatorExtension::eval(comp, ConsecutiveBuiltFloors(*current), intValue);
        case Types::CurrentTower: {
            const TowerBalancing* named = NamedTower();
            if (!named) return false;
            // Ids are compared rather than pointers, because the named balancing is loaded
            // separately from the current one.
            return BooleanComparatorExtension::eval(boolcomp, current->Id() == named->Id());
        }
    }
    return false;
}

const TowerBalancing* TowerCondition::NamedTower() {
    if (!resolved_ && !towerBalancing.IsNull()) {
        named_ = engine::Assets().Load<TowerBalancing>(towerBalancing.Id()).asset;
    }
    // Set even when the load gave nothing or the reference is null, so a failed lookup is not
    // repeated.
    resolved_ = true;
    // The pointer is owned by named_ and must not be kept past the next Deserialize.
    return named_.get();
}

void TowerCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{2});
    stream.Write(type);
    stream.Write(comp);
    stream.Write(boolcomp);
    stream.Write(intValue);
    stream.Write(towerBalancing);
}

void TowerCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed() || (version != 1 && version != 2)) return;
    type = stream.ReadInt();
    comp = stream.ReadInt();
    if (version == 2) boolcomp = stream.ReadInt();
    intValue = stream.ReadInt();
    if (version == 2) towerBalancing = stream.ReadObject();
    // Without these two resets the next CurrentTower test would go on using the tower of the
    // earlier reference.
    resolved_ = false;
    named_.reset();
}
