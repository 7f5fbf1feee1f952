#pragma once
// The engine: the object tree, scenes, templates, routines, input and the frame clock of one run.
// One engine at a time is current (`Engine::Current`); making one makes it current, destroying
// it tears down every object and clears it.
//
// A frame (`RunFrame`) runs these passes in this order:
//   1. the clock moves on (frame count, delta, time);
//   2. input fed since the last frame is taken in and its pointer events raised;
//   3. an asynchronous scene load asked for in an earlier frame completes;
//   4. start pass: OnStart of components enabled but not yet started;
//   5. update pass: OnUpdate of started, enabled components, in the order they were made;
//   6. routine pass: routines whose next-frame, condition, time or operation wait is over;
//   7. end of frame: routines waiting for the end of the frame;
//   8. destruction pass: objects whose destruction was asked for are torn down and released.
// Components and routines made during a pass take part from the next pass that looks at them.
//
// `FrameLoop` (frame_loop.h) drives frames in real time; `FrameStepper` (frame_stepper.h) steps
// them exactly for tests.

#include "engine/core/frame_time.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {

class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // The engine of this run, or null when none exists.
    static Engine* Current();

    World& GetWorld() { return world_; }
    SceneManager& Scenes() { return scenes_; }
    TemplateRegistry& Templates() { return templates_; }
    RoutineScheduler& Routines() { return world_.Routines(); }
    Input& GetInput() { return input_; }

    const FrameTime& Time() const { return time_; }
    void SetTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    // Frames per second the real frame loop paces to; 0 or less: as fast as it can.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    // Runs one frame of the given real length (negative counts as 0).
    void RunFrame(double unscaledDeltaSeconds);
    bool InFrame() const { return inFrame_; }

    // The app going to the background (true) or coming back (false): OnAppPause reaches every
    // live component. Repeating the current state does nothing.
    void SetAppPaused(bool paused);
    bool IsAppPaused() const { return paused_; }
    // A full-screen activity of the device (an ad) is in front of the app. The app counts as
    // paused meanwhile, yet the frame loop goes on running frames so the activity, which the
    // engine draws, can count down and be closed; it runs on unscaled time while the game's
    // scaled time stands still.
    void SetActivityInFront(bool inFront) { activityInFront_ = inFront; }
    bool HasActivityInFront() const { return activityInFront_; }

    // Asks the frame loop to stop after the current frame.
    void Quit() { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }
    // OnAppQuit to every live component, then every object is torn down. Once only.
    void Shutdown();

private:
    World world_;
    SceneManager scenes_;
    TemplateRegistry templates_;
    Input input_;
    FrameTime time_;
    int targetFrameRate_ = 60;
    bool inFrame_ = false;
    bool paused_ = false;
    bool activityInFront_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
