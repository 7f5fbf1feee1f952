#pragma once
// Compares the player's current or acknowledged level with a stored level.

#include <cstdint>

#include "script/icondition.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class PlayerLevelCondition : public ICondition {
public:
    enum class Type : std::int32_t { Level = 0, AckLevel = 1 };

    std::int32_t type = 0;  // Type
    std::int32_t comp = 0;  // NumericComparator
    std::int32_t value = 0;

    static ScriptClassDefinition Definition();

    // False while no player-level source is installed, for both types, and for any other type.
    bool Evaluate() override;
    // Payload version 1: int32 type, int32 comp, int32 value.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};
