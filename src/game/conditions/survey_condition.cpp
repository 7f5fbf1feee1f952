/*
 * Looks up a stored survey id among the ids in the player's statistics and compares whether it was
 * found with comp.
 */
#include "game/conditions/survey_condition.h"

#include "script/comparators.h"
#include "statedb/transaction_db_manager.h"

ScriptClassDefinition SurveyCondition::Definition() {
    return {"DEF7B477-DA94-4DB9-B40E-7217DE29176B", "Survey Condition", "SurveyCondition", 1,
            {{"comp", ScriptFieldType::Int32}, {"value", ScriptFieldType::String}}};
}

bool SurveyCondition::Evaluate() {
    // The null test guards the dereference. A missing id counts as not taken and still reaches the
    // comparator, so the condition can hold without an id.
    const bool taken = value && TransactionDBManager::Instance().Statistics().surveyIds.ContainsId(*value);
    return BooleanComparatorExtension::eval(comp, taken);
}

void SurveyCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(comp);
    stream.Write(value);
}

void SurveyCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed() || version != 1) return;
    comp = stream.ReadInt();
    value = stream.ReadString();
}
