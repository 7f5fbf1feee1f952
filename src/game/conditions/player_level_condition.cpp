/*
 * Compares one of two player levels with a stored value: the current level comes from the
 * installed level source, the acknowledged one from the statistics in the database.
 */
#include "game/conditions/player_level_condition.h"

#include "game/conditions/player_level_source.h"
#include "script/comparators.h"
#include "statedb/transaction_db_manager.h"

ScriptClassDefinition PlayerLevelCondition::Definition() {
    return {"61052323-82AF-48D1-9622-21E7914C9E88", "Player Level Condition", "PlayerLevelCondition", 1,
            {{"type", ScriptFieldType::Int32}, {"comp", ScriptFieldType::Int32}, {"value", ScriptFieldType::Int32}}};
}

bool PlayerLevelCondition::Evaluate() {
    const IPlayerLevelSource* levels = IPlayerLevelSource::Instance();
    // Stands before the switch on purpose of both types: AckLevel does not use the source, yet it
    // also reads false until one is installed.
    if (!levels) return false;
    switch (static_cast<Type>(type)) {
        case Type::Level: return NumericComparatorExtension::eval(comp, levels->CurrentLevel(), value);
        case Type::AckLevel:
            return NumericComparatorExtension::eval(
                comp, TransactionDBManager::Instance().Statistics().player.AcknowledgedLevel(), value);
    }
    // Reached when the stored type is neither enumerator, since both cases return.
    return false;
}

void PlayerLevelCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(type);
    stream.Write(comp);
    stream.Write(value);
}

void PlayerLevelCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed() || version != 1) return;
    type = stream.ReadInt();
    comp = stream.ReadInt();
    value = stream.ReadInt();
}
