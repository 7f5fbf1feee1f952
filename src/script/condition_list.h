#pragma once
// A stored AND of conditions. An empty list holds.

#include <vector>

#include "script/generic_condition.h"

namespace engine {
class AssetReader;
}

class ConditionList {
public:
    std::vector<GenericCondition> conditions;

    // True when every condition holds; the walk stops at the first one that does not decode or
    // does not hold, so later ones are not evaluated.
    bool Evaluate();

    // The embedded form: int32 version 1, int32 count, then count GenericCondition entries.
    void Serialize(DatastreamWithObjects& stream);
    // An unknown version logs an error and leaves the list as it was.
    void Deserialize(DatastreamWithObjects& stream);
    void Clear() { conditions.clear(); }

    // In an asset: {"conditions": [<GenericCondition>, ...]}; an empty list holds.
    void Read(engine::AssetReader& reader);
};
