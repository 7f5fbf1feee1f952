/*
 * Checks the tutorial manager's two jobs: deciding which button clicks get through, and applying
 * show, hide and highlight operations to elements by id. Buttons are clicked with InjectClick and
 * judged by the clicks the scene reports, while RecordingElement objects journal the operations
 * that reach them. The manager is a singleton shared by all these tests, so blocks and records
 * have to be reset between tests and between table rows.
 */
#include "tutorial/tutorial_ui_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tutorial_doubles.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/stateful_button.h"
#include "ui/framework/widget_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// The kinds of button a tutorial step meets. Each is registered as `id`.
enum class ButtonKind { Stateful, StatefulIgnoringTutorial, Simple };

IButton* MakeButton(WidgetScene& scene, ButtonKind kind, const std::string& id) {
    engine::Object* object = scene.MakeTappable(id.c_str(), {0, 0, 10, 10});
    // Switched off while the component is added, so that the id and the ignore flag are set before
    // the button first becomes active. An active object would start the button with neither of
    // them filled in.
    object->SetActive(false);
    IButton* button = nullptr;
    if (kind == ButtonKind::Simple) {
        auto* simple = object->AddComponent<SimpleButton>();
        simple->idPrefix = id;
        button = simple;
    } else {
        auto* stateful = object->AddComponent<StatefulButton>();
        stateful->idPrefix = id;
        stateful->ignoreTutorial = kind == ButtonKind::StatefulIgnoringTutorial;
        button = stateful;
    }
    object->SetActive(true);
    return button;
}

// One row of the gating table: `steps` puts the manager into a state, and the two flags say what a
// button that obeys the tutorial then does.
struct GatingCase {
    const char* name;
    std::function<void(TutorialUIManager&)> steps;
    // Whether a click of "allowed" and of "other" gets through, for a plain button.
    bool allowedActs;
    bool otherActs;
};

class TutorialButtonGatingTest : public ::testing::TestWithParam<ButtonKind> {
protected:
    // Runs after a failed assertion too, so a block cannot leak into the next test.
    void TearDown() override { TutorialUIManager::Instance().Reset(); }
    WidgetScene scene;
};

TEST_P(TutorialButtonGatingTest, BlockAllowAndUnblockDecideWhichClicksAreHeardAndABlockedClickVanishes) {
    const ButtonKind kind = GetParam();
    // One button exists before the manager is made, the other only after: both are gated.
    IButton* allowed = MakeButton(scene, kind, "allowed");
    TutorialUIManager& ui = TutorialUIManager::Instance();
    IButton* other = MakeButton(scene, kind, "other");

    // The rows turn on the order of calls. Blocking empties the allowed set, so an id has to be
    // allowed after the block; the same AllowButton made before it has no effect.
    const GatingCase cases[] = {
        {"nothing blocked", [](TutorialUIManager&) {}, true, true},
        {"blocked, one allowed", [](TutorialUIManager& m) { m.BlockButtons(); m.AllowButton("allowed"); }, true, false},
        {"blocked, none allowed", [](TutorialUIManager& m) { m.BlockButtons(); }, false, false},
        {"allow, then block clears the allowed",
         [](TutorialUIManager& m) { m.AllowButton("allowed"); m.BlockButtons(); }, false, false},
        {"unblocked after a block", [](TutorialUIManager& m) { m.BlockButtons(); m.AllowButton("allowed"); m.UnblockButtons(); },
         true, true},
        {"unblock keeps the allowed, so a later block without ids blocks everything",
         [](TutorialUIManager& m) { m.BlockButtons(); m.AllowButton("allowed"); m.UnblockButtons(); m.BlockButtons(); },
         false, false},
        {"reset lifts the block", [](TutorialUIManager& m) { m.BlockButtons(); m.Reset(); }, true, true},
    };
    for (const GatingCase& test : cases) {
        // Makes the rows independent; without it the block of one row would still hold in the
        // next.
        ui.Reset();
        test.steps(ui);
        scene.reportedClicks.clear();
        allowed->InjectClick();
        other->InjectClick();
        // Built in click order, \"allowed\" first. For the row \"blocked, one allowed\" a plain
        // button gives {\"allowed\"}, while the kind that ignores the tutorial gives both ids,
        // whatever the row's flags say.
        Strings expected;
        const bool ignores = kind == ButtonKind::StatefulIgnoringTutorial;
        if (test.allowedActs || ignores) expected.push_back("allowed");
        if (test.otherActs || ignores) expected.push_back("other");
        EXPECT_EQ(scene.reportedClicks, expected) << test.name;
    }
}

// Seven rows for three kinds of button make 21 combinations.
INSTANTIATE_TEST_SUITE_P(Buttons, TutorialButtonGatingTest,
                         ::testing::Values(ButtonKind::Stateful, ButtonKind::StatefulIgnoringTutorial, ButtonKind::Simple));

TEST(TutorialUIManagerTest, ABlockedStatefulButtonRaisesNoClickEventEither) {
    WidgetScene scene;
    TutorialUIManager& ui = TutorialUIManager::Instance();
    // The downcast is valid because ButtonKind::Stateful makes MakeButton build a StatefulButton;
    // another kind here would make it undefined behaviour.
    auto* button = static_cast<StatefulButton*>(MakeButton(scene, ButtonKind::Stateful, "upgrade_1"));
    int clicks = 0;
    button->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Lambda([&](StatefulButton&) { ++clicks; }));
    ui.BlockButtons();
    button->InjectClick();
    EXPECT_EQ(clicks, 0);
    ui.AllowButton("upgrade_1");
    // The count goes from 0 to 1 and not to 2: the click made during the block is lost, not held
    // back until the button is allowed.
    button->InjectClick();
    EXPECT_EQ(clicks, 1);
    ui.Reset();
}

TEST(TutorialUIManagerTest, StatesRecordedBeforeAnElementExistsReachItWhenItRegisters) {
    TutorialUIManager& ui = TutorialUIManager::Instance();
    ui.Reset();
    // No element with these ids exists yet, so the manager can do no more than record the wish.
    ui.HideUI("hangar_1");
    ui.HighlightUI("claim_2");

    RecordingElement hangar("hangar_1");
    RecordingElement claim("claim_2");
    RecordingElement untouched("upgrade_1");
    // A record holds both flags, and registration applies both, visibility first. Hiding leaves
    // the highlight at its default of off, hence \"hide\", \"unhighlight\"; highlighting leaves
    // visibility at its default of on, hence \"show\", \"highlight\".
    EXPECT_EQ(hangar.calls, (Strings{"hide", "unhighlight"}));
    EXPECT_EQ(claim.calls, (Strings{"show", "highlight"}));
    EXPECT_TRUE(untouched.calls.empty()) << "an id never touched is left alone";

    ui.Reset();
    // Takes an id that `hangar` still holds; several elements may share one id.
    RecordingElement afterReset("hangar_1");
    EXPECT_TRUE(afterReset.calls.empty()) << "a reset forgets every record";
}

TEST(TutorialUIManagerTest, AnOperationReachesEveryElementUnderTheIdAndOnlyThose) {
    TutorialUIManager& ui = TutorialUIManager::Instance();
    ui.Reset();
    RecordingElement first("ship_1_0");
    RecordingElement second("ship_1_0");
    RecordingElement elsewhere("ship_1_1");

    ui.HighlightUI("ship_1_0");
    ui.HideUI("ship_1_0");
    ui.UnhighlightUI("ship_1_0");
    ui.ShowUI("ship_1_0");
    const Strings expected{"highlight", "hide", "unhighlight", "show"};
    EXPECT_EQ(first.calls, expected);
    EXPECT_EQ(second.calls, expected);
    EXPECT_TRUE(elsewhere.calls.empty());
    // Null would mean that no record exists for the id, so this has to stop the test before the
    // two lines below dereference it.
    ASSERT_NE(ui.RecordedState("ship_1_0"), nullptr);
    // The record keeps the latest value of each flag: of the four operations, the last for
    // visibility was show and the last for the highlight was unhighlight.
    EXPECT_TRUE(ui.RecordedState("ship_1_0")->visible);
    EXPECT_FALSE(ui.RecordedState("ship_1_0")->highlighted);
    // There is no fixture here to do it, so the test itself removes its records from the shared
    // manager.
    ui.Reset();
}

}  // namespace
