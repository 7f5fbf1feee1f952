#pragma once
// The developer tools' screen layer of a debug build: one instance, kept across scene loads. In
// a build without cheats it removes its own object as soon as it is made.

#include "engine/core/component.h"

class DebugScreenController final : public engine::Component {
public:
    // The live instance, or null (always null in a build without cheats).
    static DebugScreenController* Instance() { return instance; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static DebugScreenController* instance;
};
