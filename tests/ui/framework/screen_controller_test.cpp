/*
 * Pushes and pops probe screens on a menu controller and compares the journal of their calls, the
 * controller's events and the frame marks with the exact order expected. Requests go into a queue
 * that runs one at a time: a request starts when the fade of the previous one has ended, which
 * happens inside the call itself if there is no fade clip and in a later Step otherwise. The later
 * cases break into that flow by destroying or deactivating screens, or the controller, in the
 * middle of a request. The timing cases at the end listen to the shared screen events and check
 * how long a screen was up.
 */
#include "ui/framework/screen_controller.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "screen_fixture.h"
#include "support/recording_log.h"

namespace {

using ScreenType = AbstractScreenController::ScreenType;

// The fixture is a base class, so the tests use its menu, journal and Step by name. It is built
// anew for each test, so a test starts with an empty stack and its first step is "frame 1".
class ScreenQueueTest : public ::testing::Test, protected ScreenFixture {};

TEST_F(ScreenQueueTest, AScreenWithoutFadesIsPushedShownAndReportedBeforePushReturns) {
    // No frame counts means no fade clips, so the fade-in ends within the call that starts it and
    // the whole push can be checked without a Step.
    DefineScreen("A");
    menu->PushScreen(Template("A"), std::make_shared<ProbeConfig>());
    EXPECT_EQ(journal, (Journal{"A.init", "A.show(first)", "A.fadeIn", "changed", "pushed A"}));
    EXPECT_EQ(menu->ScreenCount(), 1u);
    EXPECT_EQ(menu->GetCurrentScreenId(), "A");
    EXPECT_FALSE(menu->IsProcessing());
    ASSERT_NE(Shown("A"), nullptr);
    EXPECT_EQ(Shown("A")->ScreenController(), menu);
    EXPECT_EQ(Shown("A")->GetObject().Parent(), &menu->GetObject()) << "screens are children of their layer";
}

TEST_F(ScreenQueueTest, RequestsRunOneAtATimeEachWaitingForThePreviousFade) {
    DefineScreen("A", 2, 1);
    DefineScreen("B", 1, 1);
    menu->PushScreen(Template("A"));
    menu->PushScreen(Template("B"));
    // The pop names B by its template while B has no instance yet. The request is matched against
    // the stack when its turn comes, after the push of B has finished.
    menu->PopScreen(Template("B"), [this] { journal.push_back("pop callback"); });
    Step(4);
    // A's two frame fade-in ends in frame 2, and the push of B starts in that same frame. B's one
    // frame fade-in then ends in frame 3 and its fade-out in frame 4. A comes back with "show",
    // not "show(first)", because it stayed on the stack below B.
    EXPECT_EQ(journal, (Journal{"A.init", "A.show(first)", "A.fadeIn",
                                "frame 1",
                                "frame 2", "changed", "pushed A", "A.hide", "B.init", "B.show(first)", "B.fadeIn",
                                "frame 3", "changed", "pushed B", "B.fadeOut",
                                "frame 4", "B.hide(last)", "A.show", "changed", "popped B", "pop callback"}));
    EXPECT_EQ(menu->GetCurrentScreenId(), "A");
}

TEST_F(ScreenQueueTest, PopTopScreenDuringAFadeInPopsTheScreenThatIsFadingIn) {
    DefineScreen("A", 2);
    menu->PushScreen(Template("A"));
    // A already counts as the top screen although its push has not been reported. The pop waits
    // for the fade-in to end in frame 2 and, as A has no fade-out clip, finishes in that frame
    // too.
    menu->PopTopScreen([this] { journal.push_back("pop callback"); });
    Step(2);
    EXPECT_EQ(journal, (Journal{"A.init", "A.show(first)", "A.fadeIn", "frame 1", "frame 2", "changed", "pushed A",
                                "A.fadeOut", "A.hide(last)", "changed", "popped A", "pop callback"}));
    EXPECT_EQ(menu->ScreenCount(), 0u);
    EXPECT_EQ(menu->GetCurrentScreenId(), std::nullopt);
}

TEST_F(ScreenQueueTest, PopTopScreenWhileAPushWaitsPopsTheScreenOnTopAtTheRequest) {
    DefineScreen("A", 2);
    DefineScreen("B");
    menu->PushScreen(Template("A"));
    menu->PushScreen(Template("B"));
    // The target is settled when the pop is requested, not when it runs. B is still waiting at
    // this point, so A is the one to go, even though B has been pushed on top of it by the time
    // the pop runs.
    menu->PopTopScreen();
    Step(2);
    EXPECT_EQ(journal, (Journal{"A.init", "A.show(first)", "A.fadeIn", "frame 1", "frame 2", "changed", "pushed A",
                                "A.hide", "B.init", "B.show(first)", "B.fadeIn", "changed", "pushed B",
                                "A.fadeOut", "A.hide(last)", "changed", "popped A"}));
    EXPECT_EQ(menu->GetCurrentScreenId(), "B") << "a screen popped from below leaves the top screen alone";
}

TEST_F(ScreenQueueTest, PushingTheScreenOnTopAgainIsDroppedButTheSameScreenMayStackBelowAnother) {
    DefineScreen("A");
    DefineScreen("B");
    bool droppedAnswered = false;
    auto dropped = std::make_shared<ProbeConfig>();
    dropped->ClosedCallback = [&droppedAnswered](int) { droppedAnswered = true; };
    menu->PushScreen(Template("A"), std::make_shared<ProbeConfig>());
    menu->PushScreen(Template("A"), dropped);
    EXPECT_EQ(menu->ScreenCount(), 1u);
    EXPECT_EQ(journal, (Journal{"A.init", "A.show(first)", "A.fadeIn", "changed", "pushed A"}));
    // The first config has no ClosedCallback, so this answer calls nothing. Had the second push
    // handed its config to the shown screen, the flag would now be set.
    Shown("A")->Answer(1);
    EXPECT_FALSE(droppedAnswered) << "the dropped config never reaches a screen";
    EXPECT_EQ(dropped.use_count(), 1) << "nothing keeps the dropped config";

    // With B in between, A is no longer the top screen when it is pushed again, so a second
    // instance goes on the stack and the count reaches 3.
    menu->PushScreen(Template("B"));
    menu->PushScreen(Template("A"));
    EXPECT_EQ(menu->ScreenCount(), 3u);
    EXPECT_EQ(menu->GetCurrentScreenId(), "A");
}

TEST_F(ScreenQueueTest, PoppingTheTopScreenShowsTheOneBelowBeforeReporting) {
    DefineScreen("A");
    DefineScreen("B");
    menu->PushScreen(Template("A"));
    menu->PushScreen(Template("B"));
    journal.clear();
    menu->PopTopScreen();
    EXPECT_EQ(journal, (Journal{"B.fadeOut", "B.hide(last)", "A.show", "changed", "popped B"}));
    EXPECT_EQ(menu->GetCurrentScreenId(), "A");
}

TEST_F(ScreenQueueTest, PoppingAScreenBelowTheTopLeavesTheTopScreenUntouched) {
    DefineScreen("A");
    DefineScreen("B");
    menu->PushScreen(Template("A"));
    menu->PushScreen(Template("B"));
    journal.clear();
    // Shown gives the live instance, where other tests name the screen by its template; PopScreen
    // takes either. B gets neither a hide nor a show, since it was on top before and after.
    menu->PopScreen(Shown("A"));
    EXPECT_EQ(journal, (Journal{"A.fadeOut", "A.hide(last)", "changed", "popped A"}));
    EXPECT_EQ(menu->ScreenCount(), 1u);
    EXPECT_EQ(menu->GetCurrentScreenId(), "B");
}

TEST_F(ScreenQueueTest, PopAllScreensPopsFromTheTopDownEachAfterThePreviousFadeOut) {
    menu->PopAllScreens();
    EXPECT_TRUE(journal.empty());

    DefineScreen("A", 0, 1);
    DefineScreen("B", 0, 1);
    DefineScreen("C", 0, 1);
    for (const char* id : {"A", "B", "C"}) menu->PushScreen(Template(id));
    journal.clear();
    menu->PopAllScreens();
    Step(3);
    // Each pop shows the screen below before the next pop fades that screen out, which is why B
    // gets "show" and "fadeOut" in the same frame. Three fade-outs of one frame, run one after the
    // other, take three frames.
    EXPECT_EQ(journal, (Journal{"C.fadeOut",
                                "frame 1", "C.hide(last)", "B.show", "changed", "popped C", "B.fadeOut",
                                "frame 2", "B.hide(last)", "A.show", "changed", "popped B", "A.fadeOut",
                                "frame 3", "A.hide(last)", "changed", "popped A"}));
    EXPECT_EQ(menu->ScreenCount(), 0u);
}

TEST_F(ScreenQueueTest, PopsOfScreensNotShownCompleteAtOnceWithTheirCallback) {
    DefineScreen("A");
    DefineScreen("B");
    menu->PopTopScreen([this] { journal.push_back("empty stack callback"); });
    menu->PushScreen(Template("A"));
    journal.clear();
    // B has a template but was never pushed. The callback must still run, or a caller that goes on
    // from it would wait forever.
    menu->PopScreen(Template("B"), [this] { journal.push_back("not shown callback"); });
    EXPECT_EQ(journal, (Journal{"not shown callback"})) << "no event for a pop that found nothing";
    EXPECT_EQ(menu->ScreenCount(), 1u);
}

TEST_F(ScreenQueueTest, ACallerPopsItsScreenFromTheAnswerAndPushesTheNextFromThePopCallback) {
    DefineScreen("A", 2, 1);
    DefineScreen("B");
    auto config = std::make_shared<ProbeConfig>();
    // The answer comes in frame 1, while A is still fading in, so the pop it requests waits until
    // frame 2. The fade-out then ends in frame 3, and the callback of the pop pushes B. The second
    // answer, 8, leaves no entry because a config answers once.
    config->ClosedCallback = [this](int answer) {
        journal.push_back("answer " + std::to_string(answer));
        menu->PopScreen(Template("A"), [this] {
            journal.push_back("A popped");
            // The pop counts as finished before its callback runs, so this push starts at once
            // and, having no fade, completes before "B requested" is written.
            menu->PushScreen(Template("B"));
            journal.push_back("B requested");
        });
    };
    menu->PushScreen(Template("A"), config);
    Step();
    Shown("A")->Answer(7);
    Shown("A")->Answer(8);
    Step(2);
    EXPECT_EQ(journal, (Journal{"A.init", "A.show(first)", "A.fadeIn",
                                "frame 1", "answer 7",
                                "frame 2", "changed", "pushed A", "A.fadeOut",
                                "frame 3", "A.hide(last)", "changed", "popped A", "A popped",
                                "B.init", "B.show(first)", "B.fadeIn", "changed", "pushed B", "B requested"}));
}

TEST(ScreenConfigTest, TheAnswerIsDeliveredAtMostOnce) {
    int plainCalls = 0;
    ScreenConfig plain;
    plain.CallClosedCallback();  // never set: nothing
    plain.ClosedCallback = [&plainCalls] { ++plainCalls; };
    plain.CallClosedCallback();
    plain.CallClosedCallback();
    EXPECT_EQ(plainCalls, 1);

    std::vector<bool> answers;
    auto typed = std::make_shared<TypedScreenConfig<bool>>();
    // The callback is stored in the config, so a shared pointer captured here would make the
    // config own itself and never be freed. The weak pointer still lets the callback answer a
    // second time from inside the first answer.
    typed->ClosedCallback = [&answers, weak = std::weak_ptr(typed)](bool answer) {
        answers.push_back(answer);
        // An answer given from inside the answer (a second button in the same frame) is dropped.
        if (auto config = weak.lock()) config->CallClosedCallback(!answer);
    };
    typed->CallClosedCallback(true);
    typed->CallClosedCallback(false);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
}

// A screen whose fades end only when it calls back, which it never does.
class StuckScreen : public IScreen {
public:
    void Init(std::shared_ptr<ScreenData>) override {}
    void OnShow(bool) override {}
    void OnHide(bool) override {}
    void FadeIn(engine::Action) override {}
    void FadeOut(engine::Action) override {}
};

TEST_F(ScreenQueueTest, AScreenDeactivatedOrDestroyedDuringItsFadeEndsItAndLaterRequestsRun) {
    struct Case {
        const char* what;
        bool fadeOut;
        bool destroy;
    };
    // The count afterwards depends on the fade that was cut short. An interrupted fade-in leaves A
    // on the stack below B, even when its object is destroyed, so the count is 2. An interrupted
    // fade-out completes the pop and leaves B alone.
    for (const Case c : {Case{"deactivated while fading in", false, false}, Case{"destroyed while fading in", false, true},
                         Case{"deactivated while fading out", true, false}, Case{"destroyed while fading out", true, true}}) {
        SCOPED_TRACE(c.what);
        // Fades of 50 frames cannot end by themselves in the single steps below, so only the
        // deactivation or the destruction can let B through.
        DefineScreen("A", 50, 50);
        DefineScreen("B");
        menu->PushScreen(Template("A"));
        if (c.fadeOut) {
            // Lets the whole fade-in run out, so that the pop starts its fade-out right away
            // instead of waiting in the queue.
            Step(50);
            menu->PopTopScreen();
        }
        menu->PushScreen(Template("B"));
        Step();
        ASSERT_TRUE(menu->IsProcessing());
        ProbeScreen* fading = Shown("A");
        ASSERT_NE(fading, nullptr);
        if (c.destroy) {
            engine.GetWorld().Destroy(&fading->GetObject());
        } else {
            fading->GetObject().SetActive(false);
        }
        Step();
        EXPECT_EQ(menu->GetCurrentScreenId(), "B");
        EXPECT_EQ(menu->ScreenCount(), c.fadeOut ? 1u : 2u);
        EXPECT_FALSE(menu->IsProcessing());

        // Empties the stack for the next case, which defines the same two screens again and
        // expects to start from nothing.
        menu->PopAllScreens();
        Step();
        ASSERT_EQ(menu->ScreenCount(), 0u);
    }
}

TEST_F(ScreenQueueTest, AScreenDestroyedOutsideTheControllerCountsAsFadedEvenWithoutCallingBack) {
    engine.Templates().Register("Stuck", [](engine::Object& root) { root.AddComponent<StuckScreen>()->screenId = "Stuck"; });
    DefineScreen("B");
    menu->PushScreen(Template("Stuck"));
    menu->PushScreen(Template("B"));
    Step();
    ASSERT_EQ(menu->GetCurrentScreenId(), "Stuck");
    // Shown looks for ProbeScreen components and would not find this screen, so the object is
    // looked up by name under the layer. Its callback will never come, so the controller has to
    // notice for itself that the screen is gone.
    engine.GetWorld().Destroy(menu->GetObject().FindChild("Stuck"));
    Step(2);
    EXPECT_EQ(menu->GetCurrentScreenId(), "B");
}

TEST_F(ScreenQueueTest, AQueuedPopOfAScreenDestroyedSinceCompletesHarmlessly) {
    DefineScreen("A");
    DefineScreen("B", 2);
    menu->PushScreen(Template("A"));
    menu->PushScreen(Template("B"));
    // B is fading in for two frames, so this pop has to wait, and its target is destroyed on the
    // next line before it can run. The stack entry must still be removed and reported, and the
    // caller still gets its callback.
    menu->PopScreen(Shown("A"), [this] { journal.push_back("pop callback"); });
    engine.GetWorld().Destroy(&Shown("A")->GetObject());
    Step(2);
    EXPECT_EQ(journal.back(), "pop callback");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "popped A"), journal.end()) << "the stale entry went";
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "A.hide(last)"), journal.end()) << "a destroyed screen gets no calls";
    EXPECT_EQ(menu->ScreenCount(), 1u);
    EXPECT_EQ(menu->GetCurrentScreenId(), "B");
    EXPECT_FALSE(menu->IsProcessing());
}

TEST_F(ScreenQueueTest, AControllerDestroyedWithItsSceneEndsNoRequestAndFreesItsLayer) {
    DefineScreen("A", 3);
    menu->PushScreen(Template("A"));
    menu->PushScreen(Template("A"));
    Step();
    engine.GetWorld().Destroy(&menu->GetObject());
    Step(3);
    // A's fade-in would have ended in frame 3. Neither "changed" nor "pushed A" follows, because
    // the controller that would report them went in frame 1 with its layer.
    EXPECT_EQ(journal, (Journal{"A.init", "A.show(first)", "A.fadeIn", "frame 1", "frame 2", "frame 3", "frame 4"}));
    EXPECT_EQ(ScreenController::MenuInstance(), nullptr);
    // The destroyed controller must have given up its place as the menu layer, otherwise the new
    // one would count as a second controller and remove itself.
    EXPECT_NE(AddController(ScreenType::Menu), nullptr);
    EXPECT_NE(ScreenController::MenuInstance(), nullptr);
}

TEST_F(ScreenQueueTest, EachLayerHasOneControllerAndASecondRemovesItself) {
    ScreenController* tutorial = AddController(ScreenType::Tutorial);
    ScreenController* effects = AddController(ScreenType::UI_FX);
    ScreenController* secondMenu = AddController(ScreenType::Menu);
    // A controller of type None belongs to no layer, so the lookup by that type below still finds
    // nothing.
    AddController(ScreenType::None);
    EXPECT_EQ(ScreenController::GetByType(ScreenType::Menu), menu);
    EXPECT_EQ(ScreenController::GetByType(ScreenType::Tutorial), tutorial);
    EXPECT_EQ(ScreenController::GetByType(ScreenType::UI_FX), effects);
    EXPECT_EQ(ScreenController::GetByType(ScreenType::None), nullptr);
    EXPECT_EQ(ScreenController::MenuInstance(), menu);
    EXPECT_TRUE(secondMenu->GetObject().IsDestroyed());
}

TEST_F(ScreenQueueTest, APushWithoutATemplateIsRefusedAndTheQueueGoesOn) {
    RecordingLog log;
    DefineScreen("A");
    // The refused push must not hold its place in the queue, or the valid push after it would
    // never start.
    menu->PushScreen(nullptr);
    menu->PushScreen(Template("A"));
    EXPECT_TRUE(log.Contains("Cannot push screen without a template"));
    EXPECT_EQ(menu->GetCurrentScreenId(), "A");
}

// Adds a list of the reported screen times to the queue fixture. The base constructor has already
// installed a new events instance, so this class subscribes to the one its own test will use.
class ScreenTimingTest : public ScreenQueueTest {
protected:
    ScreenTimingTest() {
        // The subscription joins the fixture's list, which the fixture's destructor clears before
        // the engine goes down. The reports are destroyed before that base destructor runs, so a
        // subscription that lived longer could write into a dead list.
        listening.push_back(ScreenControllerEvents::Instance().ScreenTiming.Subscribe(
            engine::Delegate<void(const std::string&, const std::string&, float)>::Lambda(
                [this](const std::string& name, const std::string& instanceId, float seconds) {
                    reports.push_back({name, instanceId, seconds});
                })));
    }

    struct Report {
        std::string name;
        std::string instanceId;
        float seconds;
    };
    std::vector<Report> reports;
};

TEST_F(ScreenTimingTest, AScreenIsTimedFromTheEndOfItsFadeInToTheEndOfItsFadeOut) {
    DefineScreen("A", 1, 1);
    menu->PushScreen(Template("A"));
    Step();  // the fade-in ends in this frame's routines, after the frame's time was counted
    ASSERT_EQ(ScreenControllerEvents::Instance().GetAllScreenTimings().size(), 1u);
    Step(2);
    // The two full frames since the fade-in ended count 2 * 0.25 = 0.5 seconds. The frame in which
    // it ended adds nothing.
    EXPECT_FLOAT_EQ(ScreenControllerEvents::Instance().GetAllScreenTimings()[0].duration, 0.5f);
    menu->PopTopScreen();
    Step();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, "A");
    EXPECT_EQ(reports[0].instanceId.size(), 36u);
    // The frame of the fade-out is counted before the fade ends in its routines, so it adds a
    // third 0.25 to the 0.5 from above.
    EXPECT_FLOAT_EQ(reports[0].seconds, 0.75f);
    EXPECT_TRUE(ScreenControllerEvents::Instance().GetAllScreenTimings().empty());
}

TEST_F(ScreenTimingTest, AScreenShownTwiceHasOneTimingEndedByItsFirstPop) {
    DefineScreen("A");
    DefineScreen("B");
    menu->PushScreen(Template("A"));
    menu->PushScreen(Template("B"));
    menu->PushScreen(Template("A"));
    Step(2);
    // Three screens are on the stack but only two timings run, because the second A shares the
    // timing of the first.
    EXPECT_EQ(ScreenControllerEvents::Instance().GetAllScreenTimings().size(), 2u);
    // The first pop takes the upper A and ends the shared timing after 2 * 0.25 = 0.5 seconds, the
    // second ends B's. The third pops the lower A, which has no timing left and so adds no report.
    menu->PopTopScreen();
    menu->PopTopScreen();
    menu->PopTopScreen();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].name, "A");
    EXPECT_FLOAT_EQ(reports[0].seconds, 0.5f);
    EXPECT_EQ(reports[1].name, "B");
}

}  // namespace
