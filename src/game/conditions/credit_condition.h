#pragma once
// Compares the in-memory credits balance with a stored amount.

#include <cstdint>

#include "script/icondition.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class CreditCondition : public ICondition {
public:
    std::int32_t comp = 0;  // NumericComparator
    double value = 0;

    static ScriptClassDefinition Definition();

    bool Evaluate() override;
    // Payload version 1: int32 comp, double value.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};
