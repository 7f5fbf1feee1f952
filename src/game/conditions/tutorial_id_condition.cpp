/*
 * Resolves the stored reference to a tutorial id through the installed lookup, then checks that id
 * against the finished ones in the player's statistics.
 */
#include "game/conditions/tutorial_id_condition.h"

#include "game/conditions/tutorial_configs.h"
#include "script/comparators.h"
#include "statedb/transaction_db_manager.h"

ScriptClassDefinition TutorialIdCondition::Definition() {
    return {"296EE1B4-FF11-4844-99D5-47D4A5B6AFB7", "Tutorial/Tutorial Id Condition", "TutorialIdCondition", 1,
            {{"tutorial", ScriptFieldType::ObjectReference}, {"comp", ScriptFieldType::Int32}}};
}

bool TutorialIdCondition::Evaluate() {
    const ITutorialConfigs* configs = ITutorialConfigs::Instance();
    if (tutorial.IsNull() || !configs) return false;
    const std::optional<std::string> id = configs->TutorialId(tutorial);
    // An unresolved tutorial is false whatever comp asks. Only a resolved id reaches the
    // comparator, where "not finished" can make the condition hold.
    if (!id) return false;
    return BooleanComparatorExtension::eval(comp, TransactionDBManager::Instance().Statistics().tutorialIds.ContainsId(*id));
}

void TutorialIdCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(tutorial);
    stream.Write(comp);
}

void TutorialIdCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    // Leaves the earlier tutorial and comp in place when the version is not 1.
    if (stream.Failed() || version != 1) return;
    tutorial = stream.ReadObject();
    comp = stream.ReadInt();
}
