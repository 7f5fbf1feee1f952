/*
 * Feeds Escape presses through the engine's input and checks who hears them: the top screen, the
 * scene contexts beneath, or nobody. The listener turns a key release into one notification, the
 * stack picks the receiver, and probe screens answer and are popped by their config's callback.
 * Receivers write to the fixture's journal, and Presses reduces it to back-key lines. The stack
 * and the listener outlast a single test, so the fixture compares against counts taken at the
 * start and removes its contexts at the end.
 */
#include "ui/framework/back_button_stack.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "screen_fixture.h"
#include "support/recording_log.h"
#include "ui/framework/back_button_listener.h"

namespace {

class BackKeyTest : public ::testing::Test, protected ScreenFixture {
protected:
    ~BackKeyTest() override {
        stack.SetIgnoreBackButtonOnScreen(false);
        // The stack lives for the whole run: leave it as the test found it.
        for (const engine::Action& context : contexts) {
            // Repeats the removal because one removal takes a single registration and a context
            // may have been added twice: for \"twice\" the count drops by one on each pass. The
            // starting count bounds the loop.
            for (std::size_t left = stack.ContextCallbackCount(); left > 0; --left) {
                const std::size_t count = stack.ContextCallbackCount();
                stack.RemoveContextCallback(context);
                // An unchanged count means that this context is no longer registered.
                if (stack.ContextCallbackCount() == count) break;
            }
        }
    }

    // A scene context that notes each press it gets.
    engine::Action AddContext(const std::string& name) {
        engine::Action context = engine::Action::Lambda([this, name] { journal.push_back(name + ".back"); }, this);
        // Remembered for the destructor, which is what takes the context off the stack again. The
        // returned copy equals the stored one and can be used to remove it.
        contexts.push_back(context);
        stack.SetContextCallback(context);
        return context;
    }

    // The press counts on release, so this takes two frames: one with the key down and one in
    // which it goes up.
    void PressBack() {
        engine.GetInput().FeedKeyDown(engine::Key::Escape);
        Step();
        engine.GetInput().FeedKeyUp(engine::Key::Escape);
        Step();
    }

    // Shows a screen whose back key answers -1; the caller pops it on any answer.
    void ShowScreen(const std::string& id, int fadeOutFrames = 0) {
        // With no fade-out frames the screen is popped within the press that closed it; a larger
        // value keeps it on the stack for that many frames.
        DefineScreen(id, 0, fadeOutFrames, true);
        auto config = std::make_shared<ProbeConfig>();
        config->ClosedCallback = [this, id](int answer) {
            journal.push_back(id + " answered " + std::to_string(answer));
            menu->PopScreen(Template(id));
        };
        menu->PushScreen(Template(id), config);
    }

    // Only what the back key did: presses and answers.
    Journal Presses() const {
        Journal presses;
        for (const std::string& line : journal) {
            if (line.find("back") != std::string::npos || line.find("answered") != std::string::npos) presses.push_back(line);
        }
        return presses;
    }

    // Must be declared before `before`, whose initialiser reads the counts from it.
    BackButtonStack& stack = BackButtonStack::Instance();
    struct Counts {
        std::size_t screens;
        std::size_t contexts;
    } before{stack.ScreenCallbackCount(), stack.ContextCallbackCount()};
    // May hold an action that was never put on the stack; the clean-up then stops after one try.
    std::vector<engine::Action> contexts;
};

TEST_F(BackKeyTest, EachPressGoesToTheTopScreenOnlyWhichAnswersOnceAndIsPopped) {
    AddContext("tower");
    ShowScreen("A", 2);
    ShowScreen("B");
    PressBack();
    EXPECT_EQ(Presses(), (Journal{"B.back", "B answered -1"}));
    EXPECT_EQ(menu->GetCurrentScreenId(), "A");

    journal.clear();
    PressBack();  // A answers and its fade-out begins; it holds the key until the fade has ended
    // A has already answered -1 and is fading out, so this 5 is swallowed and does not show up in
    // the list below.
    Shown("A")->Answer(5);
    PressBack();
    // Lets the 2-frame fade-out run to its end, after which no screen is left and the next press
    // falls through to the scene.
    Step(2);
    PressBack();
    EXPECT_EQ(Presses(), (Journal{"A.back", "A answered -1", "A.back", "tower.back"}))
        << "one answer for a button and two presses; a popped screen gives the key back to the scene";
    EXPECT_EQ(menu->ScreenCount(), 0u);
    EXPECT_EQ(stack.ScreenCallbackCount(), before.screens);
}

TEST_F(BackKeyTest, APressInTheFrameOfATapThatClosedTheTopScreenGoesNowhere) {
    AddContext("tower");
    ShowScreen("A");
    ShowScreen("B");
    Step();
    // The key goes down while B is on top but counts when it is released, and by then B has been
    // closed. The release must not reach A, which the player was not yet looking at when pressing.
    engine.GetInput().FeedKeyDown(engine::Key::Escape);
    Step();
    Shown("B")->Answer(1);  // the tap, handled before the frame of the release
    engine.GetInput().FeedKeyUp(engine::Key::Escape);
    Step();
    EXPECT_EQ(Presses(), (Journal{"B answered 1"})) << "the press went on to the screen beneath";
    EXPECT_EQ(menu->GetCurrentScreenId(), "A");

    journal.clear();
    PressBack();
    EXPECT_EQ(Presses(), (Journal{"A.back", "A answered -1"})) << "the next frame's press is heard again";
    // The previous press closed A itself, in its own frame. That must not block the next press,
    // which now finds no screen and goes to the context.
    PressBack();
    EXPECT_EQ(Presses(), (Journal{"A.back", "A answered -1", "tower.back"}))
        << "a screen the press itself closed drops no later press";
}

TEST_F(BackKeyTest, WhileTheTutorialMakesScreensIgnoreTheKeyItGoesToEveryContextInOrder) {
    AddContext("tower");
    AddContext("minigame");
    ShowScreen("A");
    stack.SetIgnoreBackButtonOnScreen(true);
    // A is on top but is skipped, and the contexts are called in the order they were added, not
    // just the latest one.
    PressBack();
    EXPECT_EQ(Presses(), (Journal{"tower.back", "minigame.back"}));

    journal.clear();
    stack.SetIgnoreBackButtonOnScreen(false);
    PressBack();
    EXPECT_EQ(Presses(), (Journal{"A.back", "A answered -1"}));
}

TEST_F(BackKeyTest, AContextAddedDuringAPressIsCalledInTheSamePressAndATwiceAddedOneTwice) {
    const engine::Action late = engine::Action::Lambda([this] { journal.push_back("late.back"); }, this);
    // Listed before it is registered, so the destructor finds it whether or not a press ever adds
    // it.
    contexts.push_back(late);
    bool added = false;
    const engine::Action adding = engine::Action::Lambda(
        [this, &added, late] {
            journal.push_back("first.back");
            // exchange returns the old value, so the context is added in the first press and not
            // again in the second.
            if (!std::exchange(added, true)) stack.SetContextCallback(late);
        },
        this);
    contexts.push_back(adding);
    stack.SetContextCallback(adding);
    engine::Action twice = AddContext("twice");
    stack.SetContextCallback(twice);
    PressBack();
    // While the first callback runs, the list grows from three entries to four, and the loop over
    // it still reaches the new last one. Code that walks the list must therefore cope with its
    // growing.
    EXPECT_EQ(Presses(), (Journal{"first.back", "twice.back", "twice.back", "late.back"}));

    journal.clear();
    stack.RemoveContextCallback(twice);
    PressBack();
    EXPECT_EQ(Presses(), (Journal{"first.back", "twice.back", "late.back"})) << "a removal takes one of the two";
}

TEST_F(BackKeyTest, ScreenCallbacksAreKeptOnceAndEveryChangeAndMissIsLogged) {
    RecordingLog log;
    const engine::Action screen = engine::Action::Lambda([this] { journal.push_back("screen.back"); }, this);
    const std::string count = std::to_string(before.screens + 1);
    // Six calls follow, but four log lines: the repeated add and the empty action change nothing
    // and log nothing, while the repeated removal logs the unchanged count. From a starting count
    // of 0 the numbers read 1, 0, 0.
    stack.AddCallback(screen);
    stack.AddCallback(screen);
    stack.AddCallback({});
    EXPECT_EQ(stack.ScreenCallbackCount(), before.screens + 1);
    stack.RemoveCallback(screen);
    stack.RemoveCallback(screen);
    Step();  // a press in the frame of the removal would be dropped
    stack.Notify();
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "[INF] [BackButtonStack] Added screen callback: " + count,
                               "[INF] [BackButtonStack] Removed screen callback: " + std::to_string(before.screens),
                               "[INF] [BackButtonStack] Removed screen callback: " + std::to_string(before.screens),
                               "[WRN] [BackButtonStack] Notify back button called, but no callbacks available.",
                           }));
    EXPECT_TRUE(Presses().empty());
}

TEST_F(BackKeyTest, OneListenerSurvivesSceneLoadsAndNotifiesOncePerRelease) {
    AddContext("tower");
    BackButtonListener* listener = BackButtonListener::Instance();
    ASSERT_NE(listener, nullptr);
    // A second listener would notify twice for one release, so it destroys its own object as soon
    // as it is added.
    engine::Object* second = engine.GetWorld().CreateObject("Second");
    second->AddComponent<BackButtonListener>();
    EXPECT_TRUE(second->IsDestroyed());

    engine.Scenes().Register("other", [](engine::World&) {});
    // Loading a scene replaces the world's content; the same pointer afterwards shows that the
    // listener was carried over and not made anew.
    ASSERT_TRUE(engine.Scenes().LoadScene("other"));
    EXPECT_EQ(BackButtonListener::Instance(), listener);

    engine.GetInput().FeedKeyDown(engine::Key::Escape);
    Step(3);  // held: no press yet
    engine.GetInput().FeedKeyUp(engine::Key::Escape);
    // Extra frames after the release, in which a listener that read the key's state instead of the
    // change would notify again.
    Step(3);
    EXPECT_EQ(Presses(), (Journal{"tower.back"}));
}

}  // namespace
