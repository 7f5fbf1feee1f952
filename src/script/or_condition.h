#pragma once
// Holds as soon as one of its condition lists holds, tried in order; without lists it does not
// hold, and an empty list holds.

#include <vector>

#include "script/condition_list.h"
#include "script/icondition.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class OrCondition : public ICondition {
public:
    // Identifies the node for the editor; plays no part at run time.
    NullableString internalId;
    std::vector<ConditionList> conditions;

    static ScriptClassDefinition Definition();

    bool Evaluate() override;
    // Payload version 1: string internalId, int32 count, count ConditionLists. An unknown version
    // reads nothing more and keeps the defaults.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};
