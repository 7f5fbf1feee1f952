#pragma once
// Tests whether a UI object of an interface id is registered or visible.

#include <cstdint>

#include "script/icondition.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class UIManagerCondition : public ICondition {
public:
    enum class Type : std::int32_t { IsRegistered = 0, IsVisible = 1 };

    std::int32_t type = 0;  // Type
    std::int32_t comp = 0;  // BooleanComparator
    NullableString interfaceId;

    static ScriptClassDefinition Definition();

    // False without an interface id and for any other type.
    bool Evaluate() override;
    // Payload version 1: int32 type, int32 comp, string interfaceId.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};
