/*
 * Joins several condition lists by OR and stores them as one nested payload. Evaluate stops at the
 * first list that holds, so the lists after it are not evaluated in that call.
 */
#include "script/or_condition.h"

#include "script/script_guid.h"

namespace {
// The smallest embedded ConditionList: its version alone.
constexpr std::size_t kMinimumListBytes = 4;
}

ScriptClassDefinition OrCondition::Definition() {
    return {"C4F58B84-D4A8-4A50-B6C0-613FFD6AA0C5", "Or Condition", "OrCondition", 1,
            {{"internalId", ScriptFieldType::String}, {"conditions", ScriptFieldType::ConditionListArray}}};
}

bool OrCondition::Evaluate() {
    for (ConditionList& list : conditions) {
        if (list.Evaluate()) return true;
    }
    return false;
}

void OrCondition::Serialize(DatastreamWithObjects& stream) {
    EnsureInternalId(internalId);
    stream.Write(std::int32_t{1});
    stream.Write(internalId);
    stream.Write(static_cast<std::int32_t>(conditions.size()));
    for (ConditionList& list : conditions) list.Serialize(stream);
}

void OrCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed() || version != 1) return;
    internalId = stream.ReadString();
    const std::int32_t count = stream.ReadCount(kMinimumListBytes);
    if (stream.Failed()) return;
    conditions.clear();
    // Clearing first makes every element a fresh default list, so nothing of an earlier read
    // remains.
    conditions.resize(static_cast<std::size_t>(count));
    for (ConditionList& list : conditions) {
        list.Deserialize(stream);
        // The lists after the failed one stay at their defaults; DecodeScriptBlob drops an
        // instance whose stream has failed.
        if (stream.Failed()) return;
    }
}
