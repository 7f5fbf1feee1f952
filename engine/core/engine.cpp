/*
 * Runs the frames and the lifetime of one engine. RunFrame advances the clock before handing its
 * values to the routines and scenes, then runs the passes in order. Once Shutdown has begun,
 * further frames and pause changes are ignored.
 */
#include "engine/core/engine.h"

namespace engine {

namespace {
Engine* current = nullptr;
}

// The engine that was current is remembered and restored on destruction, so nested engines must be
// destroyed in reverse order.
Engine::Engine() : world_(*this), scenes_(world_), templates_(world_), previous_(current) { current = this; }

Engine::~Engine() {
    // Runs before current is restored, so callbacks during teardown still see this engine as
    // current.
    Shutdown();
    current = previous_;
}

Engine* Engine::Current() { return current; }

void Engine::RunFrame(double unscaledDeltaSeconds) {
    if (shutDown_) return;
    const double unscaled = unscaledDeltaSeconds < 0 ? 0 : unscaledDeltaSeconds;
    inFrame_ = true;
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaled;
    // At a time scale of 0.5, a 0.02 s frame moves time by 0.01 and unscaledTime by 0.02.
    time_.deltaTime = unscaled * time_.timeScale;
    time_.unscaledTime += unscaled;
    time_.time += time_.deltaTime;

    RoutineScheduler& routines = world_.Routines();
    routines.BeginFrame(time_.frameCount, time_.time);
    scenes_.SetCurrentFrame(time_.frameCount);

    input_.BeginFrame();
    scenes_.CompletePendingLoad(time_.frameCount);
    world_.RunStartPass();
    world_.RunUpdatePass(time_.deltaTime);
    routines.RunRoutinePass();
    routines.RunEndOfFramePass();
    world_.RunDestructionPass();
    inFrame_ = false;
}

void Engine::SetAppPaused(bool paused) {
    if (paused == paused_ || shutDown_) return;
    paused_ = paused;
    world_.BroadcastAppPause(paused);
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set before the callbacks run, so one that calls Shutdown or RunFrame returns at once.
    shutDown_ = true;
    world_.BroadcastAppQuit();
    world_.DestroyEverything();
}

RoutineHandle StartRoutine(Routine routine) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return {};
    // No owner is passed, unlike in Component::StartRoutine, so the routine is not tied to a
    // component.
    return engine->Routines().Start(std::move(routine));
}

}  // namespace engine
