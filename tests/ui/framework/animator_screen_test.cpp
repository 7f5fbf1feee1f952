/*
 * Runs animated screens through a real screen controller and checks when a push or a pop counts as
 * finished. DefineScreen registers a template with an animator whose states have a length in whole
 * frames; the tests push and pop it through the menu and step frame by frame. IsProcessing and the
 * fixture's journal then show in which frame the fade event released the queue. The same screen
 * type also serves to check how a typed config is taken over.
 */
#include "ui/framework/animator_screen.h"

#include <gtest/gtest.h>

#include "support/recording_log.h"
#include "ui/framework/auto_init_screen.h"
#include "ui/framework/block_screen.h"
#include "screen_fixture.h"

namespace {

// Adds nothing to its base, but as a type of its own it makes a plain ScreenConfig the wrong type
// for the screen below.
class ThankYouConfig : public ScreenConfig {};

class ThankYouScreen : public AutoInitScreen<ThankYouConfig> {
public:
    void OnShow(bool) override {}
    void OnHide(bool) override {}
};

class AnimatorScreenTest : public ::testing::Test {
protected:
    // A screen whose fade states last `frames` frames each and raise the fade event at their end
    // (or not at all, for a state made without it). Empty names: no fade state; without
    // `statesExist` the screen names states its animator does not have.
    void DefineScreen(const std::string& id, const std::string& fadeIn, const std::string& fadeOut, int frames,
                      bool endEvent = true, bool statesExist = true) {
        // Captures by copy, because the template is built later, when DefineScreen has returned
        // and its reference parameters may be gone.
        f.engine.Templates().Register(id, [=](engine::Object& root) {
            auto* animator = root.AddComponent<engine::Animator>();
            engine::AnimatorController controller;
            // With the event at the very end of the clip, a value of 2 makes it due in the second
            // step after the fade starts.
            const float length = static_cast<float>(frames * ScreenFixture::FrameSeconds);
            auto state = [&](const std::string& name) {
                engine::AnimatorState made{.name = name, .clip = {.name = name, .length = length}};
                if (endEvent) made.clip.events.push_back({.time = length, .name = AnimatorScreen::FadeEventName});
                return made;
            };
            // Idle is present in all cases, so the controller has a state even when the fade
            // states are left out.
            controller.states = {state("Idle")};
            if (statesExist && !fadeIn.empty()) controller.states.push_back(state(fadeIn));
            if (statesExist && !fadeOut.empty()) controller.states.push_back(state(fadeOut));
            EXPECT_TRUE(animator->SetController(std::move(controller)));
            auto* screen = root.AddComponent<ThankYouScreen>();
            screen->screenId = id;
            screen->animator = engine::ComponentHandle<engine::Animator>(animator);
            // The names are set even if the states were left out above; that is how a screen comes
            // to ask for a state its animator lacks.
            screen->fadeIn = fadeIn;
            screen->fadeOut = fadeOut;
        });
    }

    IScreen* Template(const std::string& id) { return f.Template(id); }
    // Takes the last child not marked destroyed, which is the newest screen, and returns null when
    // there is none.
    ThankYouScreen* Shown() {
        const auto& children = f.menu->GetObject().Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (!(*child)->IsDestroyed()) return (*child)->GetComponent<ThankYouScreen>();
        }
        return nullptr;
    }

    ScreenFixture f;
};

TEST_F(AnimatorScreenTest, APushEndsWhenTheFadeInStateRaisesItsFadeEventAndAnEmptyFadeOutPopsAtOnce) {
    DefineScreen("ThankYou", "FadeIn", "", 2);
    f.menu->PushScreen(Template("ThankYou"), std::make_shared<ThankYouConfig>());
    ThankYouScreen* screen = Shown();
    ASSERT_NE(screen, nullptr);
    // Read before any step: the push itself has already switched the animator to the fade.
    EXPECT_EQ(screen->animator->CurrentState(), "FadeIn") << "the fade shows from its first frame";
    EXPECT_TRUE(screen->IsFading());
    EXPECT_TRUE(f.menu->IsProcessing());
    f.Step();
    EXPECT_TRUE(f.menu->IsProcessing());
    // The second of the two frames reaches the end of the clip, and its event ends the push.
    f.Step();
    EXPECT_FALSE(f.menu->IsProcessing());
    EXPECT_FALSE(screen->IsFading());

    // Drops what the push wrote, so the journal holds just the pop. No step follows, so both
    // entries were made inside PopScreen.
    f.journal.clear();
    f.menu->PopScreen(Template("ThankYou"));
    EXPECT_EQ(f.journal, (Journal{"changed", "popped ThankYou"})) << "no fade-out state: popped without waiting";
}

TEST_F(AnimatorScreenTest, APopWaitsForTheFadeOutStateAndAFadeThatCannotPlayEndsAtOnce) {
    DefineScreen("Consent", "", "FadeOut", 3);
    f.menu->PushScreen(Template("Consent"));
    // An empty fade-in name lets the push end inside the call, with no frame in between.
    EXPECT_FALSE(f.menu->IsProcessing());
    f.journal.clear();
    f.menu->PopScreen(Template("Consent"));
    f.Step(2);
    EXPECT_EQ(f.journal, (Journal{"frame 1", "frame 2"}));
    // The third frame completes the 3-frame fade-out: the frame is noted first, then the event it
    // raised lets the pop go through.
    f.Step();
    EXPECT_EQ(f.journal, (Journal{"frame 1", "frame 2", "frame 3", "changed", "popped Consent"}));

    // A state name the animator does not know would never raise its event.
    DefineScreen("Broken", "NoSuchState", "", 1, /*endEvent=*/true, /*statesExist=*/false);
    f.menu->PushScreen(Template("Broken"));
    EXPECT_FALSE(f.menu->IsProcessing());
}

TEST_F(AnimatorScreenTest, AScreenDestroyedMidFadeReleasesTheQueue) {
    DefineScreen("Stuck", "FadeIn", "", 2, /*endEvent=*/false);
    f.menu->PushScreen(Template("Stuck"));
    // Four frames are twice the length of the state, so the push is not merely still running: the
    // clip is over and nothing has ended the fade.
    f.Step(4);
    EXPECT_TRUE(f.menu->IsProcessing()) << "a state without the event holds the push";
    Shown()->OnFade();
    EXPECT_FALSE(f.menu->IsProcessing()) << "until something raises the fade event";

    // The fade-out name is empty, so this pop is done at once and the next push starts the same
    // endless fade again.
    f.menu->PopScreen(Template("Stuck"));
    f.menu->PushScreen(Template("Stuck"));
    EXPECT_TRUE(f.menu->IsProcessing());
    // Destroys the object behind the controller's back. The fade event can no longer come, so the
    // controller must let go of the push by itself, within one frame.
    f.engine.GetWorld().Destroy(&Shown()->GetObject());
    f.Step();
    EXPECT_FALSE(f.menu->IsProcessing());
}

TEST_F(AnimatorScreenTest, AnAutoInitScreenKeepsItsTypedConfigAndRefusesAnotherType) {
    DefineScreen("ThankYou", "", "", 1);
    auto config = std::make_shared<ThankYouConfig>();
    int answers = 0;
    config->ClosedCallback = [&] { ++answers; };
    f.menu->PushScreen(Template("ThankYou"), config);
    ThankYouScreen* screen = Shown();
    ASSERT_NE(screen, nullptr);
    // The pointers are equal: the screen shares the caller's config object and does not work on a
    // copy.
    EXPECT_EQ(screen->config, config);
    screen->config->CallClosedCallback();
    EXPECT_EQ(answers, 1);

    RecordingLog log;
    // A config of the wrong type also clears the one held before, so the screen does not go on
    // with a stale callback.
    screen->Init(std::make_shared<ScreenConfig>());
    EXPECT_EQ(screen->config, nullptr);
    EXPECT_TRUE(log.Contains("Screen ThankYou was pushed with a config of another type."));
    // A null config is accepted as well and leaves the field empty.
    screen->Init(nullptr);
    EXPECT_EQ(screen->config, nullptr);
}

TEST_F(AnimatorScreenTest, ABlockScreenIsPushedAndPoppedLikeAnyScreen) {
    // The template has no animator, and the counts below are read without a step: push and pop
    // both take effect inside their calls.
    f.engine.Templates().Register("Block", [](engine::Object& root) { root.AddComponent<BlockScreen>()->screenId = "Block"; });
    f.menu->PushScreen(Template("Block"));
    EXPECT_EQ(f.menu->ScreenCount(), 1u);
    f.menu->PopScreen(Template("Block"));
    EXPECT_EQ(f.menu->ScreenCount(), 0u);
}

}  // namespace
