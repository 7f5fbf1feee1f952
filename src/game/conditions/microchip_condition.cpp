/*
 * Compares the microchip count in the player's inventory with a stored amount, reading the
 * database on each evaluation so that no balance is cached here.
 */
#include "game/conditions/microchip_condition.h"

#include "script/comparators.h"
#include "statedb/transaction_db_manager.h"

ScriptClassDefinition MicrochipCondition::Definition() {
    return {"A08D5974-B591-402C-9A66-6BECF0885A13", "Currencies/Microchip Condition", "MicrochipCondition", 1,
            {{"comp", ScriptFieldType::Int32}, {"value", ScriptFieldType::Int32}}};
}

bool MicrochipCondition::Evaluate() {
    const std::int32_t chips = TransactionDBManager::Instance().Inventory().currencies.MicroChips();
    return NumericComparatorExtension::eval(comp, chips, value);
}

void MicrochipCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(comp);
    stream.Write(value);
}

void MicrochipCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    // Returning before the first assignment keeps the old comp and value when the version cannot
    // be read or is not 1.
    if (stream.Failed() || version != 1) return;
    comp = stream.ReadInt();
    value = stream.ReadInt();
}
