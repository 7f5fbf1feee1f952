#pragma once
// Compares the number of screens on the menu layer with a stored number.

#include <cstdint>

#include "script/icondition.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class MenuCondition : public ICondition {
public:
    enum class Types : std::int32_t { ScreenCount = 0 };

    std::int32_t type = 0;  // Types
    std::int32_t comp = 0;  // NumericComparator
    std::int32_t intValue = 0;

    static ScriptClassDefinition Definition();

    // Without a menu layer the count is 0. False for any other type.
    bool Evaluate() override;
    // Payload version 1: int32 type, int32 comp, int32 intValue.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};
