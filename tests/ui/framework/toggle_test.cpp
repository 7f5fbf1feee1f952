/*
 * Drives the toggle widgets with taps and pointer events in a small scene, then checks what they
 * show, what they select and which events they raise. Buttons, the toggle and the slider are built
 * on a switched-off object, given their fields and only then switched on, so they start complete.
 * Listeners on the widgets' events record states or count calls, and the tests compare those
 * records after each action. The widgets differ on silent changes: setting the toggle or the group
 * from code raises nothing, while the slider raises its event for every SetState shown here.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "ui/framework/slider_toggle_button.h"
#include "ui/framework/toggle_button.h"
#include "ui/framework/toggle_group.h"
#include "widget_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// A stateful button built as a template would build it: fields first, then created.
StatefulButton* MakeStatefulButton(WidgetScene& scene, const char* name, engine::Rect box) {
    engine::Object* object = scene.MakeTappable(name, box);
    // Switched off before the component is added, so creation waits for SetActive(true) below and
    // finds the prefix and both images already set.
    object->SetActive(false);
    auto* button = object->AddComponent<StatefulButton>();
    button->idPrefix = name;
    button->enabledImage = engine::Sprite::FromShape(std::string(name) + " normal", {box.w, box.h}, {});
    button->enabledPressedImage = engine::Sprite::FromShape(std::string(name) + " pressed", {box.w, box.h}, {});
    object->SetActive(true);
    return button;
}

TEST(ToggleButtonTest, ATapFlipsTheToggleAndRaisesToggeledOnceWhileSetStateRaisesNothing) {
    WidgetScene scene;
    StatefulButton* button = MakeStatefulButton(scene, "music", {0, 0, 100, 50});
    engine::Object* on = scene.MakeBox("On", &button->GetObject(), {0, 0, 10, 10});
    engine::Object* off = scene.MakeBox("Off", &button->GetObject(), {0, 0, 10, 10});
    engine::Object* holder = scene.MakeBox("Toggle", nullptr, {0, 0, 1, 1});
    holder->SetActive(false);
    auto* toggle = holder->AddComponent<ToggleButton>();
    toggle->button = engine::ComponentHandle<StatefulButton>(button);
    toggle->OnContent = engine::ObjectHandle(on);
    toggle->OffContent = engine::ObjectHandle(off);
    holder->SetActive(true);
    scene.Step();  // the toggle listens to its button from its start on
    EXPECT_TRUE(toggle->State()) << "a toggle starts on";
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());

    std::vector<bool> toggled;
    toggle->Toggeled.Add(engine::Delegate<void(ToggleButton&)>::Lambda([&](ToggleButton& t) { toggled.push_back(t.State()); }));
    // Hides the On content by hand as a marker. The toggle is already on, so if SetState(true)
    // applied the contents again, this object would come back active.
    on->SetActive(false);
    toggle->SetState(true);
    EXPECT_FALSE(on->ActiveSelf()) << "setting the current state touches nothing";

    scene.Tap({50, 25});
    // One entry, and it is false: the listener reads State() while the event is raised, so the new
    // state is in place before anyone is told.
    EXPECT_EQ(toggled, (std::vector<bool>{false}));
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());

    toggle->SetState(true);
    EXPECT_EQ(toggled.size(), 1u);
    EXPECT_TRUE(on->ActiveSelf());
    // This disables the button, not the toggle, which keeps its own state. The count must stay at
    // the 1 left by the first tap.
    button->SetState(false);
    scene.Tap({50, 25});
    EXPECT_EQ(toggled.size(), 1u) << "a disabled button does not toggle";
}

class ToggleGroupTest : public ::testing::Test {
protected:
    ToggleGroupTest() {
        const char* names[] = {"tab_ships", "tab_crew", "tab_items"};
        for (int i = 0; i < 3; ++i) {
            // Tabs are 100 wide and stand side by side from x = 0, so a tap at x = 150 lands on
            // index 1 and one at x = 250 on index 2.
            tabs.push_back(MakeStatefulButton(scene, names[i], {static_cast<float>(i) * 100, 0, 100, 50}));
            group->buttons.emplace_back(tabs.back());
        }
        group->Changed.Add(engine::Action::Lambda([this] { ++changes; }));
    }

    // Reads the selection from the tabs themselves: the selected one is held in its pressed look
    // and the others are not, which can be compared with the group's own index.
    std::vector<bool> Locked() const {
        std::vector<bool> locked;
        for (const StatefulButton* tab : tabs) locked.push_back(tab->IsPressedStateLocked());
        return locked;
    }

    // Members are initialised in declaration order, so scene must stand before group, whose
    // initialiser builds an object in it.
    WidgetScene scene;
    ToggleGroup* group = scene.MakeBox("Tabs", nullptr, {0, 0, 1, 1})->AddComponent<ToggleGroup>();
    std::vector<StatefulButton*> tabs;
    int changes = 0;
};

TEST_F(ToggleGroupTest, ShowingSelectsTheFirstTabAndATapSelectsAnotherWithOneChange) {
    group->OnShow();
    EXPECT_EQ(group->SelectedButton(), 0);
    EXPECT_EQ(Locked(), (std::vector<bool>{true, false, false}));
    // Showing the group locks tab 0 but does not count as a change; the first change comes from
    // the tap below.
    EXPECT_EQ(changes, 0);

    scene.Tap({150, 25});
    EXPECT_EQ(group->SelectedButton(), 1);
    EXPECT_EQ(Locked(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(changes, 1);

    group->OnHide();
    scene.Tap({250, 25});
    EXPECT_EQ(group->SelectedButton(), 1) << "a hidden group ignores its tabs";
    EXPECT_EQ(changes, 1);
}

TEST_F(ToggleGroupTest, SelectingByIndexClampsIntoTheListAndRaisesNothing) {
    group->OnShow();
    const struct {
        int index;
        // The cases run in turn on one group, each starting from the selection before it. With
        // three tabs the last index is 2, so 99 becomes 2 and -3 becomes 0.
        int selected;
    } cases[] = {{2, 2}, {-3, 0}, {99, 2}, {1, 1}};
    for (const auto& c : cases) {
        group->SelectButtonIdx(c.index);
        EXPECT_EQ(group->SelectedButton(), c.selected) << "index " << c.index;
        EXPECT_TRUE(Locked()[static_cast<std::size_t>(c.selected)]) << "index " << c.index;
    }
    EXPECT_EQ(changes, 0);

    ToggleGroup* empty = scene.MakeBox("None", nullptr, {0, 0, 1, 1})->AddComponent<ToggleGroup>();
    empty->OnShow();
    // With no buttons there is no last index to clamp to, so the index 3 must end as 0 without
    // reaching into the list.
    empty->SelectButtonIdx(3);
    EXPECT_EQ(empty->SelectedButton(), 0) << "an empty group selects nothing and does not fail";
}

class SliderTest : public ::testing::Test {
protected:
    SliderTest() {
        engine::Object* object = scene.MakeTappable("Slider", {100, 100, 120, 60});
        object->SetActive(false);
        auto* animator = object->AddComponent<engine::Animator>();
        engine::AnimatorController controller;
        controller.states = {{.name = "SliderDeactivation", .clip = {.name = "off", .length = 0.25f}},
                             {.name = "SliderActivation", .clip = {.name = "on", .length = 0.25f}}};
        controller.bools = {{"activated", false}};
        // The "activated" bool alone moves the knob between the two states, one transition for
        // each direction. It starts false, matching the first state listed.
        controller.transitions = {
            {.from = "SliderDeactivation", .to = "SliderActivation", .conditions = {{engine::AnimatorCondition::Kind::If, "activated"}}},
            {.from = "SliderActivation", .to = "SliderDeactivation", .conditions = {{engine::AnimatorCondition::Kind::IfNot, "activated"}}},
        };
        EXPECT_TRUE(animator->SetController(std::move(controller)));
        slider = object->AddComponent<SliderToggleButton>();
        slider->animator = engine::ComponentHandle<engine::Animator>(animator);
        slider->Toggeled.Add(engine::Delegate<void(SliderToggleButton&)>::Lambda(
            [this](SliderToggleButton& s) { toggled.push_back(s.State()); }));
        object->SetActive(true);
    }

    engine::Animator& Knob() const { return *slider->animator.Get(); }

    WidgetScene scene;
    SliderToggleButton* slider = nullptr;
    std::vector<bool> toggled;
};

TEST_F(SliderTest, ATapOrADragFlipsTheSliderOnceAndSetStateAlwaysRaisesToggeled) {
    scene.Tap({150, 120});
    EXPECT_EQ(toggled, (std::vector<bool>{true}));
    EXPECT_EQ(Knob().GetBool("activated"), true);
    // The bool is checked right after the tap, but the state only after more frames, because the
    // animator changes state as time advances.
    scene.Step(6);
    EXPECT_EQ(Knob().CurrentState(), "SliderActivation") << "the knob animates over";

    // Across the slider and back: one flip at the start of the drag, none on release.
    scene.engine.GetInput().FeedPointerDown({110, 120});
    scene.engine.GetInput().FeedPointerMove({200, 120});
    scene.Step();
    EXPECT_TRUE(slider->IsDragging());
    // The slider spans x from 100 to 220, so the release at 112 is still inside it and could pass
    // for a tap. A single added false shows that the drag used up its one flip.
    scene.engine.GetInput().FeedPointerMove({112, 120});
    scene.engine.GetInput().FeedPointerUp({112, 120});
    scene.Step();
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(toggled, (std::vector<bool>{true, false}));

    slider->SetState(false);
    EXPECT_EQ(toggled, (std::vector<bool>{true, false, false})) << "the same value is raised again";
    EXPECT_TRUE(scene.reportedClicks.empty()) << "the slider stays out of the registry";
    EXPECT_FALSE(UIManager::Instance().IsRegistered(slider->InterfaceId()));
}

TEST_F(SliderTest, TheTutorialDelegateRefusesTapsAndDragsButNotTheOwnersSetState) {
    int asked = 0;
    slider->SetTutorialCheckDelegate([&](IButton&) {
        ++asked;
        return false;
    });
    slider->SetCheckDelegate([](IButton&) { return true; });  // ignored by the slider
    scene.Tap({150, 120});
    scene.engine.GetInput().FeedPointerDown({110, 120});
    scene.engine.GetInput().FeedPointerMove({200, 120});
    scene.engine.GetInput().FeedPointerUp({200, 120});
    scene.Step();
    // One question for the tap and one for the whole drag, however far the pointer moves. Both are
    // refused, so nothing is raised until the owner calls SetState.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(toggled.empty());
    slider->SetState(true);
    EXPECT_EQ(toggled, (std::vector<bool>{true}));
}

TEST_F(SliderTest, ShownAgainTheSwitchStandsAtTheEndOfItsStateWithoutAnimating) {
    slider->SetState(true);
    slider->GetObject().SetActive(false);
    slider->GetObject().SetActive(true);
    EXPECT_EQ(Knob().CurrentState(), "SliderActivation");
    // A normalized time of 1 or more means the clip has reached its end. No frame is stepped in
    // this test, so the knob can only have been placed there when the object was shown again.
    EXPECT_GE(Knob().NormalizedTime(), 1.0f);

    slider->SetState(false);
    slider->GetObject().SetActive(false);
    slider->GetObject().SetActive(true);
    EXPECT_EQ(Knob().CurrentState(), "SliderDeactivation");
    EXPECT_GE(Knob().NormalizedTime(), 1.0f);
}

}  // namespace
