/*
 * Checks when coroutine routines resume within a frame, how they nest, and how they end by
 * finishing, failing, being stopped or losing their owner. Each test starts routines through the
 * fixture's stepper or on a component, advances a few frames and compares the journal, whose
 * entries often carry the frame number. A routine runs inside the start call up to its first real
 * wait, so work done before any step is stamped with frame 0.
 */
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include "support/recording_log.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::FrameStepper;
using engine::Routine;
using Journal = std::vector<std::string>;

// Stamps an entry with the current frame: "update" in the first step becomes "update@1", and
// anything before that step ends in "@0".
std::string At(Engine& world, const std::string& what) { return what + "@" + std::to_string(world.Time().frameCount); }

// Notes the frame in which each pass of a frame runs, so routine waits can be placed in it.
struct FrameMarks : engine::Component {
    FrameMarks(Journal& j, Engine& w) : journal(j), world(w) {}
    void OnUpdate(double) override { journal.push_back(At(world, "update")); }
    Journal& journal;
    Engine& world;
};

class Routines : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine, whose shutdown still reports
    Engine world;
    // Each step lasts a quarter of a second, so a wait of 0.5 seconds spans two frames, and the
    // sums are exact in binary. The stepper refers to the engine and must be declared after it.
    FrameStepper stepper{world, 0.25};
};

TEST_F(Routines, EachWaitResumesInItsPlaceInTheFrame) {
    world.GetWorld().CreateObject("Marks")->AddComponent<FrameMarks>(journal, world);
    // The journal and the engine come in as parameters, not captures. A coroutine keeps its
    // parameters in its own frame but reaches captures through the lambda object, which would then
    // have to outlive it.
    auto body = [](Journal& j, Engine& w) -> Routine {
        j.push_back(At(w, "begin"));
        co_await engine::NextFrame{};
        j.push_back(At(w, "next frame"));
        co_await engine::EndOfFrame{};
        j.push_back(At(w, "end of frame"));
        // Asked for during the end of frame 1, this wait resumes at the end of frame 2, not again
        // in the same pass.
        co_await engine::EndOfFrame{};
        j.push_back(At(w, "next end of frame"));
        // Begins at the end of frame 2; frames 3 and 4 add 0.25 each, so it resumes in frame 4,
        // after that frame's update.
        co_await engine::WaitSeconds(0.5);
        j.push_back(At(w, "half a second"));
        // Even a wait of zero gives up the current frame: it is asked for in frame 4 and resumes
        // in frame 5.
        co_await engine::WaitSeconds(0);
        j.push_back(At(w, "zero seconds"));
    };
    const engine::RoutineHandle run = stepper.Start(body(journal, world));
    stepper.Step(6);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(journal, (Journal{"begin@0", "update@1", "next frame@1", "end of frame@1", "update@2", "next end of frame@2",
                                "update@3", "update@4", "half a second@4", "update@5", "zero seconds@5", "update@6"}));
}

TEST_F(Routines, WaitUntilContinuesAtOnceWhenTheConditionAlreadyHolds) {
    bool open = true;
    auto body = [](Journal& j, Engine& w, bool& gate) -> Routine {
        co_await engine::WaitUntil([&] { return gate; });
        j.push_back(At(w, "passed open gate"));
        // Closes the gate through the reference, so the second wait really suspends and the three
        // steps below pass without an entry.
        gate = false;
        co_await engine::WaitUntil([&] { return gate; });
        j.push_back(At(w, "passed closed gate"));
    };
    stepper.Start(body(journal, world, open));
    stepper.Step(3);
    EXPECT_EQ(journal, (Journal{"passed open gate@0"}));
    // The condition is looked at again during a step, so opening the gate after frame 3 lets the
    // routine through in frame 4.
    open = true;
    stepper.Step();
    EXPECT_EQ(journal.back(), "passed closed gate@4");
}

Routine Inner(Journal& j, Engine& w, std::string name) {
    j.push_back(At(w, name + " begins"));
    co_await engine::NextFrame{};
    j.push_back(At(w, name + " ends"));
}

Routine Outer(Journal& j, Engine& w) {
    j.push_back(At(w, "outer begins"));
    co_await Inner(j, w, "first");
    co_await Inner(j, w, "second");
    j.push_back(At(w, "outer ends"));
}

// Nesting costs no extra frame: "first ends" and "second begins" both fall in frame 1, so two
// single-frame waits bring the outer routine to its end in frame 2.
TEST_F(Routines, ANestedRoutineRunsToItsEndBeforeItsCallerGoesOn) {
    const engine::RoutineHandle run = stepper.Start(Outer(journal, world));
    stepper.Step(3);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(journal, (Journal{"outer begins@0", "first begins@0", "first ends@1", "second begins@1", "second ends@2",
                                "outer ends@2"}));
}

// "b" is started before "a" so that an order by name would show up as a failure.
TEST_F(Routines, RoutinesResumeInTheOrderTheyWereStarted) {
    auto ticker = [](Journal& j, std::string name) -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await engine::NextFrame{};
            j.push_back(name);
        }
    };
    stepper.Start(ticker(journal, "b"));
    stepper.Start(ticker(journal, "a"));
    stepper.Step(2);
    EXPECT_EQ(journal, (Journal{"b", "a", "b", "a"}));
}

TEST_F(Routines, ARoutineOwnedByAComponentEndsWithItAndItsNestedRoutineToo) {
    struct Owner : engine::Component {};
    struct Guard {
        Journal& journal;
        std::string name;
        // Runs when the coroutine's frame is destroyed, which makes the release of a suspended
        // routine visible in the journal.
        ~Guard() { journal.push_back(name + " frame released"); }
    };
    auto inner = [](Journal& j) -> Routine {
        Guard guard{j, "inner"};
        // Never finishes by itself, so the guard can be released only by ending the routine from
        // outside.
        for (;;) co_await engine::NextFrame{};
    };
    auto outer = [inner](Journal& j) -> Routine {
        Guard guard{j, "outer"};
        co_await inner(j);
        j.push_back("outer went on");
    };
    engine::Object* object = world.GetWorld().CreateObject("Owner");
    auto* owner = object->AddComponent<Owner>();
    // Started on the component rather than on the stepper; this is what ties the routine's life to
    // the owner.
    const engine::RoutineHandle run = owner->StartRoutine(outer(journal));
    stepper.Step(2);
    EXPECT_TRUE(run.IsRunning());

    world.GetWorld().Destroy(object);
    stepper.Step();
    EXPECT_FALSE(run.IsRunning());
    // The inner frame goes before the outer one, and "outer went on" is missing: the caller is
    // released, not resumed.
    EXPECT_EQ(journal, (Journal{"inner frame released", "outer frame released"}));
}

TEST_F(Routines, AFailureInANestedRoutineEndsTheChainAndIsNotSwallowedSilently) {
    auto failing = []() -> Routine {
        co_await engine::NextFrame{};
        throw std::runtime_error("bad step");
    };
    auto caller = [failing](Journal& j) -> Routine {
        try {
            // The nested routine's exception surfaces at this co_await, so an ordinary catch
            // handles it and the caller lives on. A failure caught this way is not logged.
            co_await failing();
        } catch (const std::runtime_error& e) {
            j.push_back(std::string("caught ") + e.what());
        }
        // Stands after the handler because C++ does not allow co_await inside a catch block.
        co_await engine::NextFrame{};
        // Nobody catches this one, so it ends the caller too and yields the single log entry
        // expected below.
        co_await failing();
        j.push_back("never");
    };
    RecordingLog log;
    const engine::RoutineHandle run = stepper.Start(caller(journal));
    stepper.Step(5);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(journal, (Journal{"caught bad step"}));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Routine failed: bad step"}));
}

TEST_F(Routines, StoppingARoutineFromItsOwnBodyEndsItAtItsNextWait) {
    engine::RoutineHandle self;
    auto body = [](Journal& j, engine::RoutineHandle& me) -> Routine {
        // This wait must come before the handle is used: the body runs up to here inside Start,
        // and self is assigned only once Start has returned.
        co_await engine::NextFrame{};
        // Does not unwind the body. The rest of this step still runs, and the next co_await is
        // where the routine ends.
        me.Stop();
        j.push_back("finished the step");
        co_await engine::NextFrame{};
        j.push_back("never");
    };
    self = stepper.Start(body(journal, self));
    stepper.Step(3);
    EXPECT_FALSE(self.IsRunning());
    EXPECT_EQ(journal, (Journal{"finished the step"}));
}

}  // namespace
