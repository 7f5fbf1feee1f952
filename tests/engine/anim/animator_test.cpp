/*
 * Drives an animator through a small three-state controller in quarter-second frames and checks
 * its state, the object's x and the events that come out. One helper builds sliding clips, another
 * assembles them into the controller, and the fixture installs that on a fresh object and logs
 * raised events as name@frame. Since the clips move x linearly, x tells how far a clip has run.
 * Parameters set between steps are acted on by the next step, so the tests set first, step, then
 * look.
 */
#include "engine/anim/animator.h"

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::AnimatorController;
using Kind = engine::AnimatorCondition::Kind;

AnimationClip Slide(std::string name, float from, float to, float length, engine::WrapMode wrap = engine::WrapMode::Once) {
    AnimationClip clip{.name = std::move(name), .length = length, .wrapMode = wrap};
    // The empty path aims the track at the animated object itself, which is why X() can read the
    // result from the runner.
    clip.tracks.push_back(engine::PositionTrack{"", {{0, {from, 0}}, {length, {to, 0}}}});
    return clip;
}

// Idle and Run loop; Jump plays once, raises "Landed" at its end and returns to Idle.
AnimatorController Runner() {
    AnimatorController controller;
    // At 0.5 s the jump lasts two quarter-second frames, and its event sits exactly on the clip's
    // end.
    AnimationClip jump = Slide("jump", 0, 50, 0.5f);
    jump.events = {{0.5f, "Landed"}};
    // The trailing 2 on Run is its playback speed: one 0.25 s frame covers half of the one-second
    // clip, so x moves by 50.
    controller.states = {{"Idle", Slide("idle", 0, 0, 1, engine::WrapMode::Loop)},
                         {"Run", Slide("run", 0, 100, 1, engine::WrapMode::Loop), 2},
                         {"Jump", jump}};
    controller.defaultState = "Idle";
    controller.triggers = {"jump"};
    controller.bools = {{"running", false}};
    // Tests break entries by index, [0] being Idle to Run and [2] the jump, so keep the order. The
    // empty from lets the jump start without naming a source state. The last entry has no
    // conditions, so its exit time of 1, one full pass, is what holds Jump back.
    controller.transitions = {
        {.from = "Idle", .to = "Run", .conditions = {{Kind::If, "running"}}},
        {.from = "Run", .to = "Idle", .conditions = {{Kind::IfNot, "running"}}},
        {.from = "", .to = "Jump", .conditions = {{Kind::Trigger, "jump"}}},
        {.from = "Jump", .to = "Idle", .conditions = {}, .exitTime = 1},
    };
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() : stepper(engine, 0.25) {
        runner = engine.GetWorld().CreateObject("Runner");
        animator = runner->AddComponent<engine::Animator>();
        EXPECT_TRUE(animator->SetController(Runner()));
        animator->AnimationEventRaised.Add(engine::Delegate<void(const engine::AnimationEvent&)>::Lambda(
            [this](const engine::AnimationEvent& e) { raised.push_back(e.name + "@" + std::to_string(engine.Time().frameCount)); }));
    }

    float X() const { return runner->LocalPosition().x; }

    // The engine must stay above the stepper, whose constructor takes it; members are built in
    // declaration order.
    engine::Engine engine;
    engine::FrameStepper stepper;
    engine::Object* runner = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<std::string> raised;
};

TEST_F(AnimatorTest, ATriggerIsUsedOnceAndTheStateLeavesAtItsExitTime) {
    EXPECT_TRUE(animator->IsInState("Idle"));
    ASSERT_TRUE(animator->SetTrigger("jump"));
    stepper.Step();
    EXPECT_TRUE(animator->IsInState("Jump"));
    EXPECT_FLOAT_EQ(X(), 0);
    stepper.Step();
    EXPECT_FLOAT_EQ(X(), 25);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    stepper.Step();
    EXPECT_TRUE(animator->IsInState("Idle")) << "left in the frame the clip ended";
    EXPECT_EQ(raised, (std::vector<std::string>{"Landed@3"}));
    stepper.Step(4);
    EXPECT_TRUE(animator->IsInState("Idle")) << "the trigger was used up";
}

// The first step only switches state. After that Run gains half a pass per frame: x goes 50, 0,
// 50, while the normalized time keeps counting passes and reads 1.5 instead of wrapping.
TEST_F(AnimatorTest, BoolsDriveTransitionsBothWays) {
    ASSERT_TRUE(animator->SetBool("running", true));
    EXPECT_EQ(animator->GetBool("running"), true);
    stepper.Step();
    EXPECT_TRUE(animator->IsInState("Run"));
    stepper.Step();
    EXPECT_FLOAT_EQ(X(), 50) << "Run plays at twice the speed";
    stepper.Step();
    EXPECT_FLOAT_EQ(X(), 0) << "and loops";
    stepper.Step();
    EXPECT_FLOAT_EQ(X(), 50);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.5f);

    animator->SetBool("running", false);
    stepper.Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, AResetTriggerNoLongerFires) {
    animator->SetTrigger("jump");
    ASSERT_TRUE(animator->ResetTrigger("jump"));
    // Two steps are enough to catch a leftover trigger: the first would enter Jump and the second
    // would still be halfway through it.
    stepper.Step(2);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
    ASSERT_TRUE(animator->Play("Jump", 1));
    EXPECT_FLOAT_EQ(X(), 50) << "shown at once";
    // No frame has been stepped yet, so the event is logged with frame 0. Playing at normalized
    // time 1 leaves the end event pending for this update.
    animator->Update(0);
    EXPECT_TRUE(animator->IsInState("Idle")) << "a zero step still looks at the transitions";
    EXPECT_EQ(raised, (std::vector<std::string>{"Landed@0"}));

    ASSERT_TRUE(animator->Play("Run", 0.25f));
    EXPECT_FLOAT_EQ(X(), 25);
    EXPECT_FALSE(animator->Play("Fly"));
    EXPECT_TRUE(animator->IsInState("Run"));
}

TEST_F(AnimatorTest, UnknownParametersAndBrokenControllersAreRefused) {
    EXPECT_FALSE(animator->SetTrigger("fly"));
    EXPECT_FALSE(animator->SetBool("flying", true));
    EXPECT_EQ(animator->GetBool("flying"), std::nullopt);

    // Builds a fresh valid controller per case and spoils one thing in it, so a refusal can be put
    // down to that change.
    const auto broken = [](auto change) {
        AnimatorController controller = Runner();
        change(controller);
        return controller;
    };
    EXPECT_FALSE(animator->SetController(broken([](AnimatorController& c) { c.defaultState = "Fly"; })));
    EXPECT_FALSE(animator->SetController(broken([](AnimatorController& c) { c.transitions[0].to = "Fly"; })));
    EXPECT_FALSE(animator->SetController(broken([](AnimatorController& c) { c.transitions[2].conditions[0].parameter = "fly"; })));
    // A second state called Idle would make the name ambiguous for transitions and Play.
    EXPECT_FALSE(animator->SetController(broken([](AnimatorController& c) { c.states.push_back(c.states[0]); })));
    EXPECT_FALSE(animator->SetController(AnimatorController{}));
    EXPECT_TRUE(animator->IsInState("Idle")) << "the old controller still runs";
}

}  // namespace
