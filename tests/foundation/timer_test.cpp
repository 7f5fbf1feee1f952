/*
 * Checks when Timer runs its three sorts of callbacks: on the next frame, on every frame, and at a
 * scheduled time. Each noted callback writes its name and frame number to the journal, so one
 * comparison covers order, frame and number of runs. Time moves only through the stepper, half a
 * second per frame, which makes due times exact.
 */
#include "foundation/timer.h"

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Action;
using engine::TimeSpan;
using Journal = std::vector<std::string>;

class TimerTest : public ::testing::Test {
protected:
    std::string Frame() const { return "@" + std::to_string(world.Time().frameCount); }
    // The frame number is read when the callback runs, not when it is made. Every call wraps a new
    // lambda, so two actions made from the same text are still different callbacks.
    Action Note(const std::string& what) {
        return Action::Lambda([this, what] { journal.push_back(what + Frame()); });
    }

    // Declared before the engine and therefore destroyed after it, as callbacks held there write
    // to it.
    Journal journal;
    engine::Engine world;
    engine::FrameStepper stepper{world, 0.5};
};

TEST_F(TimerTest, InstanceIsOneSurvivingObjectAndADuplicateRemovesItself) {
    Timer* timer = Timer::Instance();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(Timer::Instance(), timer);
    EXPECT_EQ(timer->GetObject().Name(), "Timer");
    EXPECT_EQ(timer->GetObject().GetScene(), &world.GetWorld().SurvivorScene());

    engine::Object* duplicate = world.GetWorld().CreateObject("Other");
    // The second Timer destroys its object while being added, without a frame being stepped, and
    // the first stays the instance.
    duplicate->AddComponent<Timer>();
    EXPECT_TRUE(duplicate->IsDestroyed());
    EXPECT_EQ(Timer::Instance(), timer);
}

TEST_F(TimerTest, NextFrameEveryFrameAndScheduledCallbacksRunInThatOrder) {
    Timer* timer = Timer::Instance();
    // Added in the reverse of the expected order, so the journal shows fixed phases within a frame
    // and not the order of the calls.
    timer->ScheduleCallback(TimeSpan::FromSeconds(0), Note("scheduled"));
    timer->OnEveryFrame(Note("every"));
    timer->OnNextFrame(Note("next"));
    stepper.Step(2);
    EXPECT_EQ(journal, (Journal{"next@1", "every@1", "scheduled@1", "every@2"}));
    timer->RemoveOnEveryFrameCallback(Note("every"));  // a fresh lambda is another callback
    timer->RemoveOnEveryFrameCallback(Action());
    stepper.Step();
    EXPECT_EQ(journal.back(), "every@3");
}

TEST_F(TimerTest, ScheduledCallbacksRunOnceInDueOrderInTheFirstFrameAtOrAfterTheirTime) {
    Timer* timer = Timer::Instance();
    timer->ScheduleCallback(TimeSpan::FromSeconds(2), Note("two seconds"));
    timer->ScheduleCallback(TimeSpan::FromSeconds(1), Note("one second"));
    timer->ScheduleCallback(TimeSpan::FromSeconds(-5), Note("overdue"));
    // Frame 2 is at 1.0 s and frame 4 at 2.0 s, so a callback due exactly at a frame's time runs
    // in that frame. The two extra frames would reveal a second run.
    stepper.Step(6);  // half a second each
    EXPECT_EQ(journal, (Journal{"overdue@1", "one second@2", "two seconds@4"}));
    EXPECT_EQ(timer->ScheduledCount(), 0u);
}

TEST_F(TimerTest, ACallbackScheduledFromAScheduledCallbackRunsInALaterFrame) {
    Timer* timer = Timer::Instance();
    timer->ScheduleCallback(TimeSpan::FromSeconds(0), Action::Lambda([&] {
        journal.push_back("outer" + Frame());
        // Already overdue when it is added, yet it waits for frame 2. Running it in the same walk
        // would let a callback that reschedules itself keep one frame going forever.
        timer->ScheduleCallback(TimeSpan::FromSeconds(-1), Note("inner"));
    }));
    stepper.Step(2);
    EXPECT_EQ(journal, (Journal{"outer@1", "inner@2"}));
}

TEST_F(TimerTest, AFailingScheduledCallbackEndsThatFramesWalkOnly) {
    Timer* timer = Timer::Instance();
    timer->ScheduleCallback(TimeSpan::FromSeconds(0), Action::Lambda([] { throw std::runtime_error("bad"); }));
    // Due at 0.1 s, so frame 1 at 0.5 s would have run it. The throw ends that frame's walk, and
    // it moves to frame 2. The failed callback is removed and not tried again, which leaves the
    // count at 0.
    timer->ScheduleCallback(TimeSpan::FromSeconds(0.1), Note("after"));
    stepper.Step(2);
    EXPECT_EQ(journal, (Journal{"after@2"}));
    EXPECT_EQ(timer->ScheduledCount(), 0u);
}

}  // namespace
