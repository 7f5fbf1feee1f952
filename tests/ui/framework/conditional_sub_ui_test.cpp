/*
 * Checks UI elements that are shown only while their stored conditions hold. A condition here
 * reads a named flag from a shared map, so a test can change the answer at will; WhileFlag
 * serialises such a condition into the form the elements store. The helper runs over a list of
 * elements, and probe elements journal the show and hide calls they get.
 */
#include "ui/framework/conditional_sub_ui.h"

#include <gtest/gtest.h>

#include "script/condition_registry.h"
#include "script/condition_util.h"
#include "widget_fixture.h"

#include <map>

namespace {

using Strings = std::vector<std::string>;

// A stored condition that holds while the flag of its name is set.
std::map<std::string, bool>& Flags() {
    // Shared by the tests in this file, so a test has to clear it before relying on a flag being
    // unset.
    static std::map<std::string, bool> flags;
    return flags;
}

class FlagCondition : public ICondition {
public:
    NullableString flag = std::string();

    static ScriptClassDefinition Definition() {
        return {"5B0A0000-0000-4000-8000-0000000000F1", "Test/Flag", "FlagCondition", 1, {{"flag", ScriptFieldType::String}}};
    }
    // Looking up an unknown name inserts it as false, so a flag nobody has set means that the
    // condition fails. A null name is read as the empty one.
    bool Evaluate() override { return Flags()[flag.value_or("")]; }
    void Serialize(DatastreamWithObjects& stream) override {
        stream.Write(std::int32_t{1});
        stream.Write(flag);
    }
    void Deserialize(DatastreamWithObjects& stream) override {
        // The leading number must match the one Serialize writes; with any other the flag keeps
        // its value and the rest is not read.
        if (stream.ReadInt() == 1) flag = stream.ReadString();
    }
};

ConditionList WhileFlag(const std::string& name) {
    // A function-local static, so the class is registered once however many lists are built, and
    // before the first list can be evaluated.
    static const bool registered = ConditionRegistry::Register<FlagCondition>();
    EXPECT_TRUE(registered);
    FlagCondition condition;
    condition.flag = name;
    ScriptObjects objects;
    ConditionList list;
    // The text and the object list filled while serialising are stored together, as the text alone
    // may refer to entries in that list.
    list.conditions.emplace_back(ConditionUtil::SerializeConditionBase64(condition, objects), objects);
    return list;
}

class ProbeSubUI : public ConditionalSubUI {
public:
    explicit ProbeSubUI(Strings& journal) : journal_(journal) {}
    void OnShow() override { journal_.push_back("show " + GetObject().Name()); }
    void OnHide() override { journal_.push_back("hide " + GetObject().Name()); }

private:
    Strings& journal_;
};

TEST(ConditionalSubUITest, OnlyElementsWhoseConditionsHoldAreShownButEveryElementIsHidden) {
    Flags().clear();
    Flags()["no_vip"] = true;
    WidgetScene scene;
    Strings journal;
    engine::Object* closedPanel = scene.MakeBox("ClosedPanel", nullptr, {0, 0, 10, 10});
    // Its child can be switched on itself and still not be showing, which is the case of the
    // fourth element.
    closedPanel->SetActive(false);
    auto add = [&](const char* name, engine::Object* parent, ConditionList conditions) {
        auto* element = scene.MakeBox(name, parent, {0, 0, 10, 10})->AddComponent<ProbeSubUI>(journal);
        element->conditions = std::move(conditions);
        return engine::ComponentHandle<ConditionalSubUI>(element);
    };
    const ConditionalSubUIList list = {
        add("Always", nullptr, {}),
        add("VipOffer", nullptr, WhileFlag("no_vip")),
        add("FirstBuyHint", nullptr, WhileFlag("first_buy")),
        add("InClosedPanel", closedPanel, {}),
    };

    // With no_vip set and first_buy unset, the first two elements are shown. The third is switched
    // off, and the fourth passes its empty conditions but gets no OnShow under the closed panel.
    ConditionalSubUIHelper::HandleOnShow(list);
    EXPECT_EQ(journal, (Strings{"show Always", "show VipOffer"}));
    EXPECT_FALSE(list[2]->GetObject().ActiveSelf()) << "a failing element is switched off";
    EXPECT_TRUE(list[3]->GetObject().ActiveSelf()) << "switched on, but its panel keeps it from showing";

    journal.clear();
    // Both flags are swapped before hiding, to show that the hide calls do not depend on the
    // conditions: all four elements get OnHide, even those that never got OnShow.
    Flags()["no_vip"] = false;
    Flags()["first_buy"] = true;
    ConditionalSubUIHelper::HandleOnHide(list);
    EXPECT_EQ(journal, (Strings{"hide Always", "hide VipOffer", "hide FirstBuyHint", "hide InClosedPanel"}));
    EXPECT_FALSE(list[1]->GetObject().ActiveSelf()) << "switched by the conditions at the time of hiding";
    EXPECT_TRUE(list[2]->GetObject().ActiveSelf());
}

TEST(ConditionalSubUITest, ShouldBeVisibleEvaluatesTheStoredConditionsAnew) {
    Flags().clear();
    WidgetScene scene;
    Strings journal;
    auto* element = scene.MakeBox("Hint", nullptr, {0, 0, 10, 10})->AddComponent<ProbeSubUI>(journal);
    EXPECT_TRUE(element->ShouldBeVisible()) << "no conditions hold";
    element->conditions = WhileFlag("tutorial_done");
    EXPECT_FALSE(element->ShouldBeVisible());
    // The list is not touched again; changing the flag alone turns the answer, so no earlier
    // result is cached.
    Flags()["tutorial_done"] = true;
    EXPECT_TRUE(element->ShouldBeVisible());
}

}  // namespace
