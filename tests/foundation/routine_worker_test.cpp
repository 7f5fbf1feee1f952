/*
 * Checks that RoutineWorker runs queued routines strictly one at a time, goes on after one that
 * throws, and outlives a scene load. Routines write to a shared journal, and EndMarks adds a line
 * at each frame's end, so the journal's order shows in which frame each step ran. Routines advance
 * only as the test steps frames.
 */
#include "foundation/routine_worker.h"

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Notes where each frame's end falls between the routines' steps.
struct EndMarks : engine::Component {
    // Keeps references only, so the journal and the engine have to outlive the component. The case
    // declares its journal before the engine for that reason: locals are destroyed in reverse
    // order.
    EndMarks(Journal& j, engine::Engine& w) : journal(j), world(w) {}
    void OnStart() override { StartRoutine(Mark()); }
    // Never finishes by itself. Each pass waits for a frame's end, so it adds exactly one mark per
    // frame.
    engine::Routine Mark() {
        for (;;) {
            co_await engine::EndOfFrame{};
            journal.push_back("end " + std::to_string(world.Time().frameCount));
        }
    }
    Journal& journal;
    engine::Engine& world;
};

// The name is taken by value because the coroutine keeps it across the suspension. A reference to
// the caller's temporary string would dangle by the second push_back.
engine::Routine TwoFrames(Journal& j, std::string name) {
    j.push_back(name + " begins");
    co_await engine::NextFrame{};
    j.push_back(name + " ends");
}

TEST(RoutineWorker, ThreeQueuedRoutinesRunOneAfterAnotherWithAFrameEndBetween) {
    Journal journal;
    engine::Engine world;
    engine::FrameStepper stepper(world);
    world.GetWorld().CreateObject("Marks")->AddComponent<EndMarks>(journal, world);
    RoutineWorker::QueueRoutine(TwoFrames(journal, "first"));
    RoutineWorker::QueueRoutine(TwoFrames(journal, "second"));
    RoutineWorker::QueueRoutine(TwoFrames(journal, "third"));
    // The last routine ends in frame 4. The three frames after it show that an empty queue adds
    // nothing more.
    stepper.Step(7);
    // A routine that starts at a frame's end takes its next step in the following frame's routine
    // pass, before that frame ends.
    EXPECT_EQ(journal, (Journal{"first begins", "end 1", "first ends", "end 2", "second begins", "second ends", "end 3",
                                "third begins", "third ends", "end 4", "end 5", "end 6", "end 7"}));
    EXPECT_EQ(RoutineWorker::Instance()->QueuedCount(), 0u);
}

TEST(RoutineWorker, AFailingRoutineDoesNotStopTheOnesQueuedAfterIt) {
    Journal journal;
    engine::Engine world;
    engine::FrameStepper stepper(world);
    auto failing = []() -> engine::Routine {
        co_await engine::NextFrame{};
        // Thrown after the first suspension, so the error comes up while a frame is being stepped
        // and not in the code that queued the routine.
        throw std::runtime_error("switch failed");
    };
    RoutineWorker::QueueRoutine(failing());
    RoutineWorker::QueueRoutine(TwoFrames(journal, "next"));
    stepper.Step(5);
    EXPECT_EQ(journal, (Journal{"next begins", "next ends"}));
}

TEST(RoutineWorker, SurvivesSceneLoads) {
    engine::Engine world;
    engine::FrameStepper stepper(world);
    world.Scenes().Register("empty", [](engine::World&) {});
    RoutineWorker* worker = RoutineWorker::Instance();
    ASSERT_TRUE(world.Scenes().LoadScene("empty"));
    stepper.Step();
    EXPECT_EQ(RoutineWorker::Instance(), worker);
    EXPECT_FALSE(worker->IsDestroyed());
}

}  // namespace
