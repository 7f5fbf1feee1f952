#pragma once
// The frame clock as the game reads it. Scaled values follow `timeScale`; unscaled ones follow
// the real (or stepped) passing of time.

#include <cstdint>

namespace engine {

struct FrameTime {
    double deltaTime = 0;          // scaled seconds since the previous frame
    double unscaledDeltaTime = 0;  // seconds since the previous frame
    double time = 0;               // scaled seconds since the first frame began
    double unscaledTime = 0;
    double timeScale = 1;
    std::int64_t frameCount = 0;   // frames begun so far; the first frame is 1
};

}  // namespace engine
