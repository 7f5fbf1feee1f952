#pragma once
// Compares the game version the player first installed with a stored version.

#include <cstdint>

#include "script/icondition.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class InstallVersionCondition : public ICondition {
public:
    std::int32_t comp = 0;  // VersionComparator
    NullableString value;

    static ScriptClassDefinition Definition();

    // False when either version is missing or does not parse.
    bool Evaluate() override;
    // Payload version 1: int32 comp, string value.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};
