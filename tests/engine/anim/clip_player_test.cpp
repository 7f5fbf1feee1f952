/*
 * Checks how a clip player advances clips, raises their events and hands over to queued clips,
 * using a frame clock fixed at a quarter second. The fixture gives one object two one-second clips
 * that meet at x 100, and logs events with the frame they came out in. Play, SetTime, SkipToEnd
 * and Rewind change the pose at once, while events wait for the next step. The expected event
 * frames fit a step that covers its start time but not its end time, except at the clip's end,
 * which is included.
 */
#include "engine/anim/clip_player.h"

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AnimationClip;
using engine::AnimationEvent;
using engine::Vec2;

// Frames of a quarter second, so clip times land on exact values.
class ClipPlayerTest : public ::testing::Test {
protected:
    ClipPlayerTest() : stepper(engine, 0.25) {
        ship = engine.GetWorld().CreateObject("Ship");
        player = ship->AddComponent<engine::ClipPlayer>();
        player->AddClip(Move("flyIn", 0, 100));
        player->AddClip(Move("flyOut", 100, 200));
        player->AnimationEventRaised.Add(engine::Delegate<void(const AnimationEvent&)>::Lambda([this](const AnimationEvent& e) {
            raised.push_back(e.name + "@" + std::to_string(engine.Time().frameCount));
        }));
    }

    // One second moving the object's x from `from` to `to`, with events at its start, middle
    // and end.
    static AnimationClip Move(std::string name, float from, float to) {
        // One second is four frames, so x changes by 25 a frame for both fixture clips.
        AnimationClip clip{.name = name, .length = 1};
        clip.tracks.push_back(engine::PositionTrack{"", {{0, {from, 0}}, {1, {to, 0}}}});
        clip.events = {{1, name + ".end"}, {0, name + ".start"}, {0.5f, name + ".middle"}};  // any order
        return clip;
    }

    float X() const { return ship->LocalPosition().x; }

    // The engine is declared before the stepper because the stepper is constructed from it.
    engine::Engine engine;
    engine::FrameStepper stepper;
    engine::Object* ship = nullptr;
    engine::ClipPlayer* player = nullptr;
    std::vector<std::string> raised;
};

TEST_F(ClipPlayerTest, PlaysOnceWithTheFrameClockRaisingItsEvents) {
    ASSERT_TRUE(player->Play("flyIn"));
    EXPECT_FLOAT_EQ(X(), 0) << "the first pose shows at once";
    std::vector<float> xs;
    for (int frame = 0; frame < 4; ++frame) {
        // Asked before stepping, because the fourth step already ends the clip.
        EXPECT_TRUE(player->IsPlaying("flyIn"));
        stepper.Step();
        xs.push_back(X());
    }
    EXPECT_EQ(xs, (std::vector<float>{25, 50, 75, 100}));
    EXPECT_FALSE(player->IsPlaying()) << "ended in the frame its time reached its length";
    EXPECT_EQ(player->Time("flyIn"), 0.0f);
    // The middle event at 0.5 s comes out at frame 3, not 2: step 2 covers 0.25 up to 0.5 without
    // including it, and step 3 starts on it. The end event has no later step to wait for, so frame
    // 4, which reaches 1 s, raises it.
    EXPECT_EQ(raised, (std::vector<std::string>{"flyIn.start@1", "flyIn.middle@3", "flyIn.end@4"}));

    stepper.Step();
    EXPECT_FLOAT_EQ(X(), 100) << "the last pose stays";
}

TEST_F(ClipPlayerTest, AQueuedClipStartsWhenThePlayingOneEnds) {
    player->Play("flyIn");
    ASSERT_TRUE(player->PlayQueued("flyOut"));
    // The fourth step both ends flyIn and starts flyOut at its time 0. Both poses there are x 100,
    // so IsPlaying is what proves the handover. Two more steps give 150, and two after that finish
    // it.
    stepper.Step(4);
    EXPECT_TRUE(player->IsPlaying("flyOut"));
    EXPECT_FLOAT_EQ(X(), 100);
    stepper.Step(2);
    EXPECT_FLOAT_EQ(X(), 150);
    stepper.Step(2);
    EXPECT_FALSE(player->IsPlaying());

    // Queued with nothing playing: plays at once. Play drops the queue.
    ASSERT_TRUE(player->PlayQueued("flyIn"));
    EXPECT_TRUE(player->IsPlaying("flyIn"));
    player->PlayQueued("flyOut");
    player->Play("flyIn");
    // Four steps finish flyIn; the fifth would show flyOut playing if the queue had survived.
    stepper.Step(5);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ClipPlayerTest, SkipToEndEndsTheClipInThisFrameWithItsEndEventsOnly) {
    player->Play("flyIn");
    stepper.Step();
    // Clears the start event from frame 1, leaving just what the skip brings about.
    raised.clear();
    ASSERT_TRUE(player->SkipToEnd("flyIn"));
    EXPECT_FLOAT_EQ(X(), 100);
    EXPECT_TRUE(player->IsPlaying()) << "still playing until the next animation step";
    stepper.Step();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(raised, (std::vector<std::string>{"flyIn.end@2"})) << "the middle was jumped over";
}

TEST_F(ClipPlayerTest, RewindRestartsAndStopHaltsWhereItIs) {
    player->Play("flyIn");
    stepper.Step(2);
    // Rewind puts the time and pose back to the start but keeps the clip playing, so the next step
    // gives 25 again.
    player->Rewind();
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(player->Time("flyIn"), 0.0f);
    stepper.Step();
    EXPECT_FLOAT_EQ(X(), 25);

    // Playing the clip that plays goes on where it is.
    player->Play("flyIn");
    stepper.Step();
    EXPECT_FLOAT_EQ(X(), 50);

    player->PlayQueued("flyOut");
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Time("flyIn"), 0.0f);
    // Eight steps would be ample for the queued clip to run its full second and leave x at 200.
    // After Stop the time reads 0 although the pose still belongs to 0.5 s.
    stepper.Step(8);
    EXPECT_FLOAT_EQ(X(), 50) << "the pose stays and the dropped queue never starts";
}

TEST_F(ClipPlayerTest, SetTimePositionsTheClipWithoutRaisingTheEventsJumpedOver) {
    player->Play("flyOut");
    // The clip runs from 100 to 200, so 0.75 s gives 175. One quarter second is left, and the next
    // step ends the clip with its end event alone.
    ASSERT_TRUE(player->SetTime("flyOut", 0.75f));
    EXPECT_FLOAT_EQ(X(), 175);
    EXPECT_EQ(player->Length("flyOut"), 1.0f);
    EXPECT_EQ(player->Time("flyOut"), 0.75f);
    stepper.Step();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(raised, (std::vector<std::string>{"flyOut.end@1"}));
}

TEST_F(ClipPlayerTest, UnknownClipsAndAMissingDefaultAreRefused) {
    EXPECT_FALSE(player->Play("land"));
    EXPECT_FALSE(player->PlayQueued("land"));
    EXPECT_FALSE(player->SetTime("land", 1));
    EXPECT_EQ(player->Length("land"), std::nullopt);
    // Play without a name goes by defaultClip, which the test fills in further down.
    EXPECT_FALSE(player->Play()) << "no default clip";
    EXPECT_FALSE(player->IsPlaying());

    player->defaultClip = "flyOut";
    EXPECT_TRUE(player->Play());
    EXPECT_TRUE(player->IsPlaying("flyOut"));
}

TEST_F(ClipPlayerTest, ALoopRaisesItsEventsEachPassAndKeepsClipsQueuedBehindItWaiting) {
    AnimationClip hover{.name = "hover", .length = 0.5f, .wrapMode = engine::WrapMode::Loop};
    hover.tracks.push_back(engine::PositionTrack{"", {{0, {0, 0}}, {0.5f, {0, 10}}}});
    hover.events = {{0, "bob"}};
    player->AddClip(hover);
    player->Play("hover");
    player->PlayQueued("flyOut");
    // Five frames are 1.25 s, two full passes of 0.5 s and half of a third, so y is 5. The event
    // at time 0 returns as each pass begins, at frames 1, 3 and 5. A loop has no end, so flyOut
    // never gets its turn.
    stepper.Step(5);
    EXPECT_TRUE(player->IsPlaying("hover"));
    EXPECT_FLOAT_EQ(ship->LocalPosition().y, 5);
    EXPECT_EQ(raised, (std::vector<std::string>{"bob@1", "bob@3", "bob@5"}));
}

TEST_F(ClipPlayerTest, AClipStartedDuringAFrameMovesFromTheNextFrame) {
    stepper.Step();
    // The player is a parameter and not a capture: a coroutine copies its parameters into its own
    // frame, while captures would die with this temporary lambda before the routine resumes.
    engine::RoutineHandle starter = stepper.Start([](engine::ClipPlayer* p) -> engine::Routine {
        co_await engine::NextFrame{};
        p->Play("flyIn");
    }(player));
    // The routine calls Play during this step, yet x stays 0: the clip gets no time from the frame
    // it was started in.
    stepper.Step();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FLOAT_EQ(X(), 0);
    stepper.Step();
    EXPECT_FLOAT_EQ(X(), 25);
}

TEST_F(ClipPlayerTest, TracksMoveScaleTurnFadeAndTintTheirObjects) {
    // The nesting builds Ship, Panel, Icon, matching the track path Panel/Icon, which is resolved
    // from the player's object.
    engine::Object* icon = engine.GetWorld().CreateObject("Icon", engine.GetWorld().CreateObject("Panel", ship));
    engine::Image* image = icon->AddComponent<engine::Image>();
    engine::RectTransform& rect = engine::RectTransform::Ensure(*icon);
    engine::CanvasGroup* group = ship->AddComponent<engine::CanvasGroup>();

    AnimationClip pop{.name = "pop", .length = 1};
    // One track per kind, plus one whose path leads nowhere; that one must not keep the others
    // from being applied.
    pop.tracks = {
        engine::PositionTrack{"Panel/Icon", {{0, {0, 0}}, {1, {40, -20}}}},
        engine::ScaleTrack{"Panel/Icon", {{0, {0, 0}}, {1, {2, 2}}}},
        engine::RotationTrack{"Panel/Icon", {{0, 0}, {1, 90}}},
        engine::ColorTrack{"Panel/Icon", {{0, engine::Color::Rgb(0x000000)}, {1, engine::Color::Rgb(0xFF0080)}}},
        engine::AlphaTrack{"", {{0, 0}, {1, 1}}},
        engine::AlphaTrack{"Missing/Child", {{0, 0}, {1, 1}}},
    };
    player->AddClip(pop);
    player->Play("pop");
    // Two steps are half of the clip. With a rect transform present the position goes to its
    // anchored position. The color channels go halfway too: 255 to 127.5, rounded to 128, and 128
    // to 64.
    stepper.Step(2);
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{20, -10}));
    EXPECT_EQ(icon->LocalScale(), (Vec2{1, 1}));
    EXPECT_FLOAT_EQ(icon->LocalRotation(), 45);
    EXPECT_EQ(image->color, (engine::Color{128, 0, 64, 255}));
    EXPECT_FLOAT_EQ(group->alpha, 0.5f) << "alpha goes to the canvas group when there is one";
}

}  // namespace
