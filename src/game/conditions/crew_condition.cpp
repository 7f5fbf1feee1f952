/*
 * A script condition that finds the current tower through its installed hub, counts that tower's
 * crew in the database and compares the count with a stored number.
 */
#include "game/conditions/crew_condition.h"

#include "game/conditions/current_tower.h"
#include "script/comparators.h"
#include "statedb/transaction_db_manager.h"

ScriptClassDefinition CrewCondition::Definition() {
    return {"75D515A9-10B3-4BA8-94E8-EFA565068F20", "Tower/Crew Condition", "CrewCondition", 1,
            {{"type", ScriptFieldType::Int32}, {"comp", ScriptFieldType::Int32}, {"intValue", ScriptFieldType::Int32}}};
}

bool CrewCondition::Evaluate() {
    const ICurrentTower* tower = ICurrentTower::Instance();
    const TowerBalancing* balancing = tower ? tower->CurrentTowerBalancing() : nullptr;
    // Checked before the database is read, because the tower's id comes from the balancing. The
    // result is false whatever the comparator, so even a "not equal" test fails outside a tower.
    if (!balancing || type != static_cast<std::int32_t>(Types::SpawnCount)) return false;
    const std::int32_t count = TransactionDBManager::Instance().Towers().GetTower(balancing->Id()).Crew().Count();
    return NumericComparatorExtension::eval(comp, count, intValue);
}

// The version goes first, then the fields in the order Deserialize reads them.
void CrewCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(type);
    stream.Write(comp);
    stream.Write(intValue);
}

void CrewCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed() || version != 1) return;
    type = stream.ReadInt();
    comp = stream.ReadInt();
    intValue = stream.ReadInt();
}
