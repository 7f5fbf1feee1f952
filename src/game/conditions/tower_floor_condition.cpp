/*
 * Tests the stored state of a floor picked by tower id and floor id. It reads only the transaction
 * database, with no current tower and no balancing, which is why it offers no price tests. A
 * stored type selects the level, the research level or the claimed flag, and with it the
 * comparator that applies.
 */
#include "game/conditions/tower_floor_condition.h"

#include "script/comparators.h"
#include "statedb/transaction_db_manager.h"

ScriptClassDefinition TowerFloorCondition::Definition() {
    return {"B3EDB74E-DA46-4A92-9D87-8A9D946703DE", "Tower/Tower Floor Condition", "TowerFloorCondition", 1,
            {{"towerId", ScriptFieldType::String},
             {"floorId", ScriptFieldType::Int32},
             {"type", ScriptFieldType::Int32},
             {"comp", ScriptFieldType::Int32},
             {"boolComp", ScriptFieldType::Int32},
             {"intValue", ScriptFieldType::Int32}}};
}

bool TowerFloorCondition::Evaluate() {
    if (!towerId || towerId->empty()) return false;
    const TowersTowerFloor& floor = TransactionDBManager::Instance().Towers().GetTower(*towerId).GetFloor(floorId);
    // These numbers differ from those of FloorCondition::Types: 1 is ReserchLevel here but
    // CanUpgradeLevel there, so a type value cannot be carried from one condition to the other.
    switch (static_cast<Types>(type)) {
        case Types::Level: return NumericComparatorExtension::eval(comp, floor.Level(), intValue);
        case Types::ReserchLevel: return NumericComparatorExtension::eval(comp, floor.ResearchLevel(), intValue);
        case Types::IsClaimed: return BooleanComparatorExtension::eval(boolComp, floor.IsClaimed());
    }
    return false;
}

void TowerFloorCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(towerId);
    stream.Write(floorId);
    stream.Write(type);
    stream.Write(comp);
    stream.Write(boolComp);
    stream.Write(intValue);
}

void TowerFloorCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed() || version != 1) return;
    towerId = stream.ReadString();
    floorId = stream.ReadInt();
    type = stream.ReadInt();
    comp = stream.ReadInt();
    boolComp = stream.ReadInt();
    intValue = stream.ReadInt();
}
