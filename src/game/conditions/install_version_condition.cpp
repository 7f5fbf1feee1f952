/*
 * Compares the install version kept in the player's statistics with the version stored in the
 * condition, and reads and writes that condition as a versioned payload.
 */
#include "game/conditions/install_version_condition.h"

#include "script/comparators.h"
#include "statedb/transaction_db_manager.h"

ScriptClassDefinition InstallVersionCondition::Definition() {
    return {"CA66789B-EBDF-4F3F-A0A3-3317D48676D0", "InstallVersion Condition", "InstallVersionCondition", 1,
            {{"comp", ScriptFieldType::Int32}, {"value", ScriptFieldType::String}}};
}

bool InstallVersionCondition::Evaluate() {
    const NullableString& installed = TransactionDBManager::Instance().Statistics().meta.InstallVersion();
    // Both strings are dereferenced below, so either one being null ends here with false, whatever
    // comp asks.
    if (!installed || !value) return false;
    return VersionComparatorExtension::eval(comp, *installed, *value);
}

void InstallVersionCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(comp);
    stream.Write(value);
}

void InstallVersionCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    // An unknown version leaves comp and value as they were.
    if (stream.Failed() || version != 1) return;
    comp = stream.ReadInt();
    value = stream.ReadString();
}
