/*
 * Compares one process-wide platform value with the stored code and lets the stored comparator
 * decide which outcome holds. No instance keeps a copy of that value, so SetRunning affects every
 * condition from its next evaluation.
 */
#include "script/platform_condition.h"

#include "script/comparators.h"
#include "script/script_objects.h"

namespace {
RuntimePlatform runningPlatform = RuntimePlatform::Linux;
}

ScriptClassDefinition PlatformCondition::Definition() {
    return {"74EE7796-1507-41E4-9798-1BDC34117EDC", "Platform Condition", "PlatformCondition", 1,
            {{"comp", ScriptFieldType::Int32}, {"platform", ScriptFieldType::Int32}}};
}

RuntimePlatform PlatformCondition::Running() {
    return runningPlatform;
}

void PlatformCondition::SetRunning(RuntimePlatform platform) {
    runningPlatform = platform;
}

bool PlatformCondition::Evaluate() {
    // With Linux (1) running, a stored 1 passes true to the comparator and a stored 2 passes
    // false.
    return BooleanComparatorExtension::eval(comp, static_cast<std::int32_t>(Running()) == platform);
}

void PlatformCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(comp);
    stream.Write(platform);
}

void PlatformCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed() || version != 1) return;
    comp = stream.ReadInt();
    platform = stream.ReadInt();
}
