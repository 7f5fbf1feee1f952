#pragma once
// Tests which platform the game runs on.

#include <cstdint>

#include "script/icondition.h"
#include "script/script_class.h"

// The platform codes stored in platform conditions. 0 names no platform.
enum class RuntimePlatform : std::int32_t { Linux = 1, Android = 2 };

class PlatformCondition : public ICondition {
public:
    std::int32_t comp = 0;      // BooleanComparator: isTrue asks for this platform, isFalse for any other
    std::int32_t platform = 0;  // RuntimePlatform

    static ScriptClassDefinition Definition();

    // The platform this build runs on; tests may pretend to be another one.
    static RuntimePlatform Running();
    static void SetRunning(RuntimePlatform platform);

    bool Evaluate() override;
    // Payload version 1: int32 comp, int32 platform. An unknown version reads nothing more and
    // keeps the defaults.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
};
