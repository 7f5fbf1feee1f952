#pragma once
// Tests whether the player has taken part in a survey.

#include <cstdint>

#include "script/icondition.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class SurveyCondition : public ICondition {
public:
    std::int32_t comp = 0;  // BooleanComparator on (the survey id is stored)
    NullableString value;   // the survey id

    static ScriptClassDefinition Definition();

    bool Evaluate() override;
    // Payload version 1: int32 comp, string value.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};
