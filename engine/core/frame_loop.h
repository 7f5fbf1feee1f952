#pragma once
// Runs frames in real time: measures each frame's length on a steady clock, lets the platform
// feed its input before each frame, and sleeps to the engine's target frame rate. Ends when the
// engine or the app (engine/system/application.h) is asked to quit, or after a given number of
// frames.

#include "engine/core/engine.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

class FrameLoop {
public:
    // Called before each frame; feeds input and app pause changes. False ends the loop (the
    // window was closed).
    using PlatformPump = std::function<bool(Engine&)>;

    explicit FrameLoop(Engine& engine, PlatformPump pump = {});

    // Returns the number of frames run.
    std::int64_t Run(std::optional<std::int64_t> maxFrames = std::nullopt);

private:
    Engine& engine_;
    PlatformPump pump_;
};

}  // namespace engine
