#pragma once
// Tests whether the player has finished a tutorial.

#include <cstdint>

#include "script/icondition.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class TutorialIdCondition : public ICondition {
public:
    ObjectReference tutorial;  // a tutorial config
    std::int32_t comp = 0;     // BooleanComparator on (the tutorial's id is stored as finished)

    static ScriptClassDefinition Definition();

    // False when the reference is null or names no tutorial config (or no lookup is installed).
    bool Evaluate() override;
    // Payload version 1: reference tutorial, int32 comp.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};
