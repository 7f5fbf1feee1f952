#pragma once
// Tests which kind of scene the game is in.

#include <cstdint>

#include "script/icondition.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class LifecycleStateCondition : public ICondition {
public:
    std::int32_t boolComp = 0;  // BooleanComparator on (the current state is `state`)
    std::int32_t state = 0;     // LifecycleState

    static ScriptClassDefinition Definition();

    // False while no lifecycle is installed.
    bool Evaluate() override;
    // Payload version 1: int32 state, int32 boolComp.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};
