/*
 * Checks how the registry files elements under their ids, answers questions about a whole group
 * and announces arrivals and departures, and then how a live element keeps its own entry up to
 * date. The registry tests use their own UIManager with fakes, and collect its events as texts.
 * The element tests run a real engine against the process-wide instance, where an element
 * registers itself, moves when its id changes and leaves when destroyed. The registry holds plain
 * pointers, so an element has to leave before it is freed.
 */
#include "ui/framework/ui_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/world.h"
#include "support/recording_log.h"
#include "ui/framework/highlightable_ui.h"
#include "ui/framework/stateful_button.h"

namespace {

// An element, or a button, whose id, visibility and position the test sets.
template <class Kind>
class Fake : public Kind {
public:
    // The default position is the zero vector, which is also what a failed lookup returns, so a
    // test about positions has to pass its own values to tell the two apart.
    Fake(std::string id, bool visible, Vector3 position = {}) : id_(std::move(id)), visible_(visible), position_(position) {}

    std::string InterfaceId() const override { return id_; }
    void EnableHighlight() override {}
    void DisableHighlight() override {}
    void ShowUI() override { visible_ = true; }
    void HideUI() override { visible_ = false; }
    bool IsVisible() const override { return visible_; }
    Vector3 Position() const override { return position_; }
    // Button operations; the registry never calls them.
    void InjectClick() {}
    // Neither button operation is marked override, since that would not compile for a Kind whose
    // base declares no such virtual function. Where the base has one with the same signature, it
    // is overridden all the same.
    void SetCheckDelegate(ButtonCheckDelegate) {}

private:
    std::string id_;
    bool visible_;
    Vector3 position_;
};
using FakeElement = Fake<IHighlightableUI>;
using FakeButton = Fake<IButton>;

class UIRegistryTest : public ::testing::Test {
protected:
    // All four events write into one list, so a test can check the order between different events
    // as well as their content.
    UIRegistryTest() {
        listening.push_back(registry.UIRegistered.Subscribe(engine::Delegate<void(IHighlightableUI*)>::Lambda(
            [this](IHighlightableUI* object) { events.push_back("registered " + object->InterfaceId()); })));
        listening.push_back(registry.UIUnregistered.Subscribe(engine::Delegate<void(IHighlightableUI*)>::Lambda(
            [this](IHighlightableUI* object) { events.push_back("unregistered " + object->InterfaceId()); })));
        listening.push_back(registry.ButtonRegistered.Subscribe(engine::Delegate<void(IButton*)>::Lambda(
            [this](IButton* button) { events.push_back("button registered " + button->InterfaceId()); })));
        listening.push_back(registry.ButtonUnregistered.Subscribe(engine::Delegate<void(IButton*)>::Lambda(
            [this](IButton* button) { events.push_back("button unregistered " + button->InterfaceId()); })));
    }

    UIManager registry;
    std::vector<std::string> events;
    // Declared last and so destroyed first, while the registry and the list that the listeners
    // write to still exist.
    std::vector<engine::Subscription> listening;
};

TEST_F(UIRegistryTest, AnElementIsFiledOnceUnderItsIdAndLeavesAnEmptyGroupBehind) {
    RecordingLog log;
    FakeElement unnamed("", true);
    FakeElement info("floor_info", true);
    registry.RegisterUI(&unnamed);
    registry.RegisterUI(&info);
    // The repeated call is logged like the first and then refused with an error. The group keeps
    // one pointer, and no second "registered" event follows.
    registry.RegisterUI(&info);
    EXPECT_TRUE(registry.IsRegistered(""));
    EXPECT_EQ(registry.GetUIObjects(""), (std::vector<IHighlightableUI*>{&unnamed}));
    EXPECT_EQ(registry.GetUIObjects("floor_info"), (std::vector<IHighlightableUI*>{&info}));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[DBG] [UIManager] Registering UI Object with Id: ",
                                                     "[DBG] [UIManager] Registering UI Object with Id: floor_info",
                                                     "[DBG] [UIManager] Registering UI Object with Id: floor_info",
                                                     "[ERR] [UIManager] Trying to add UI Object twice: floor_info"}));

    registry.UnregisterUI(&info);
    registry.UnregisterUI(&info);  // no longer in its group: still reported as gone
    // The group for this id still exists but is empty, and an empty group does not count as
    // registered. That known id is why the second removal still raised an event, unlike an id
    // never seen.
    EXPECT_FALSE(registry.IsRegistered("floor_info"));
    EXPECT_TRUE(registry.GetUIObjects("floor_info").empty());
    EXPECT_EQ(events, (std::vector<std::string>{"registered ", "registered floor_info", "unregistered floor_info",
                                                "unregistered floor_info"}));
}

TEST_F(UIRegistryTest, RemovingAnElementOfAnUnknownIdOnlyWarns) {
    RecordingLog log;
    FakeElement stranger("never_registered", true);
    registry.UnregisterUI(&stranger);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[WRN] [UIManager] Trying to remove unknown UI Object: never_registered"}));
    // With no group under the id, the call stops at the warning: listeners hear nothing, and the
    // id does not become registered by being asked for.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(registry.IsRegistered("never_registered"));
    EXPECT_TRUE(registry.GetUIObjects("never_registered").empty());
}

TEST_F(UIRegistryTest, AGroupIsVisibleAndPlacedByItsFirstVisibleElement) {
    FakeElement hidden("ship_3_0", false, {1, 2, 0});
    FakeElement shown("ship_3_0", true, {30, 40, 0});
    FakeElement later("ship_3_0", true, {99, 99, 0});
    // Filled with sevens so that a failed lookup can be seen to overwrite the caller's value with
    // zero rather than leave it alone.
    Vector3 position{7, 7, 7};
    EXPECT_FALSE(registry.GetPosition("ship_3_0", position));
    EXPECT_EQ(position, (Vector3{})) << "an id never registered gives the zero vector";
    EXPECT_FALSE(registry.IsVisible("ship_3_0"));

    registry.RegisterUI(&hidden);
    EXPECT_FALSE(registry.IsVisible("ship_3_0"));
    position = {7, 7, 7};
    EXPECT_FALSE(registry.GetPosition("ship_3_0", position));
    EXPECT_EQ(position, (Vector3{})) << "a hidden element is not a position";

    registry.RegisterUI(&shown);
    registry.RegisterUI(&later);
    EXPECT_TRUE(registry.IsVisible("ship_3_0"));
    EXPECT_TRUE(registry.GetPosition("ship_3_0", position));
    // Registration order decides: the hidden element at (1, 2) is skipped, the next one at (30,
    // 40) is taken, and the later one at (99, 99) is never reached.
    EXPECT_EQ(position, (Vector3{30, 40, 0}));
}

TEST_F(UIRegistryTest, ButtonsAreAnnouncedAndFoundOverAllIds) {
    FakeButton buy("hangar_buy", true);
    FakeButton buyInList("hangar_buy", true);
    FakeButton close("close", true);
    FakeElement label("hangar_buy", true);
    // The vector type is spelled out because a bare list of button and element pointers has no
    // common type for the loop to deduce.
    for (IHighlightableUI* object : std::vector<IHighlightableUI*>{&buy, &label, &buyInList, &close}) registry.RegisterUI(object);
    EXPECT_EQ(registry.GetButtons("hangar_buy"), (std::vector<IButton*>{&buy, &buyInList}));
    // "close" comes first although it was registered last: groups follow the order of their ids,
    // and registration order counts only within a group. The label shares an id with two buttons
    // but is left out.
    EXPECT_EQ(registry.GetButtons(), (std::vector<IButton*>{&close, &buy, &buyInList}));
    EXPECT_EQ(registry.GetUIObjects("hangar_buy").size(), 3u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "button registered hangar_buy"), 2);

    std::vector<std::string> clicked;
    auto listeningToClicks = registry.ButtonClicked.Subscribe(
        engine::Delegate<void(const std::string&)>::Lambda([&clicked](const std::string& id) { clicked.push_back(id); }));
    registry.NotifyButtonClicked("close");
    EXPECT_EQ(clicked, (std::vector<std::string>{"close"}));

    // Only the standard button announces that it left; other buttons leave as plain elements.
    engine::Engine engine;
    engine::Object* holder = engine.GetWorld().CreateObject("Holder");
    holder->SetActive(false);  // not created: the button stays out of the process-wide registry
    auto* standard = holder->AddComponent<StatefulButton>();
    standard->SetButtonId("hud_shop");
    registry.RegisterUI(standard);
    // Drops the arrivals so that only departures are compared. For the standard button the plain
    // departure comes first and the button departure second.
    events.clear();
    registry.UnregisterUI(&close);
    registry.UnregisterUI(standard);
    EXPECT_EQ(events, (std::vector<std::string>{"unregistered close", "unregistered hud_shop", "button unregistered hud_shop"}));
}

TEST(HighlightableUITest, AnElementIsRegisteredWhileItLivesAndShowsThroughItsContainer) {
    engine::Engine engine;
    engine::FrameStepper stepper(engine);
    // Live elements file themselves with the process-wide instance, so the test must look there.
    // It outlives the test, which is why the panel is destroyed before the end.
    UIManager& registry = UIManager::Instance();
    engine.Templates().Register("Panel", [](engine::Object& root) {
        auto* element = root.AddComponent<HighlightableUI>();
        element->interfaceId = "tutorial_panel";
        // The container is a child, not the panel itself, so hiding the element switches off its
        // content and leaves the object that carries the component active.
        element->container = engine::ObjectHandle(root.GetWorld().CreateObject("Content", &root));
    });
    ASSERT_NE(engine.Templates().Asset("Panel"), nullptr);
    EXPECT_FALSE(registry.IsRegistered("tutorial_panel")) << "a template is no live element";
    engine::Object* panel = engine.Templates().Instantiate("Panel");
    panel->SetLocalPosition({10, 20});
    engine::Object* container = panel->FindChild("Content");

    EXPECT_TRUE(registry.IsVisible("tutorial_panel"));
    Vector3 position;
    EXPECT_TRUE(registry.GetPosition("tutorial_panel", position));
    EXPECT_EQ(position, (Vector3{10, 20, 0}));

    registry.GetUIObjects("tutorial_panel")[0]->HideUI();
    EXPECT_FALSE(container->ActiveSelf());
    EXPECT_FALSE(registry.IsVisible("tutorial_panel"));
    registry.GetUIObjects("tutorial_panel")[0]->ShowUI();
    // Switching off the parent leaves the container's own flag on, so the element still counts as
    // visible. It also stays registered: being inactive is not leaving.
    panel->SetActive(false);
    EXPECT_TRUE(registry.IsVisible("tutorial_panel")) << "only the container's own switch counts";

    engine.GetWorld().Destroy(panel);
    stepper.Step();
    EXPECT_FALSE(registry.IsRegistered("tutorial_panel"));
}

// An element made on a live object registers at once, before its builder can name it; the new id
// must move it, and it must leave from where it is filed, or the registry keeps a freed pointer.
TEST(HighlightableUITest, AnElementMovesToItsNewIdAndLeavesFromTheIdItIsFiledUnder) {
    engine::Engine engine;
    engine::FrameStepper stepper(engine);
    UIManager& registry = UIManager::Instance();
    engine::Object* panel = engine.GetWorld().CreateObject("Panel");
    auto* element = panel->AddComponent<HighlightableUI>();
    element->container = engine::ObjectHandle(panel);
    element->interfaceId = "info_line_old";
    // AddComponent on an active object filed the element while its id was still unset. Writing the
    // field afterwards does not reach the registry, so the old entry stands until the next frame.
    EXPECT_EQ(registry.GetUIObjects(""), (std::vector<IHighlightableUI*>{element}));

    // The update in this frame sees that the field differs from the id the element is filed under,
    // and moves it from one group to the other.
    stepper.Step();
    EXPECT_TRUE(registry.GetUIObjects("").empty());
    EXPECT_EQ(registry.GetUIObjects("info_line_old"), (std::vector<IHighlightableUI*>{element}));
    EXPECT_EQ(element->InterfaceId(), "info_line_old");

    element->interfaceId = "info_line_new";
    // At this point the field says "info_line_new" while the entry is under "info_line_old".
    // Leaving by the field would meet an unknown id, which only warns, and the old entry would
    // remain.
    engine.GetWorld().Destroy(panel);  // before the update that would move it
    stepper.Step();
    EXPECT_FALSE(registry.IsRegistered("info_line_old"));
    EXPECT_FALSE(registry.IsRegistered("info_line_new"));
    // Visibility is answered by asking the filed elements, so a leftover pointer would be used
    // here after its element is gone.
    EXPECT_FALSE(registry.IsVisible("info_line_old"));
    EXPECT_TRUE(registry.GetUIObjects("").empty());
}

}  // namespace
