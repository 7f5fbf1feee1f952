#include "ui/framework/hud_fx_layer.h"

#include "hud_fx_fixture.h"
#include "ui/framework/hud_flying_text.h"
#include "ui/framework/hud_fx_settings.h"

#include <vector>

namespace {

// A flying text that remembers what it was asked to show.
class ProbeFlyingText : public Poolable, public IHudFlyingText {
public:
    void PlayAnim(const std::string& text) override { shown.push_back(text); }
    void OnPooledInit() override {}
    void OnPooledRelease() override {}

    std::vector<std::string> shown;
};

class SwitchableTexts final : public IHudFxSettings {
public:
    bool TextsOn() const override { return on; }
    bool on = true;
};

class HudFxLayerTest : public HudFxFixture {
protected:
    HudFxLayerTest() {
        SetHudFxSettings(settings);
        for (const char* name : {"TextDefault", "TextDouble", "TextCrit"}) {
            engine.Templates().Register(name, [name](engine::Object& root) {
                root.AddComponent<ProbeFlyingText>()->poolingId = name;
            });
        }
        engine::Object* object = World().CreateObject("HudFx");
        object->SetActive(false);
        layer = object->AddComponent<HudFxLayer>();
        layer->defaultTemplate = TemplateOf("TextDefault");
        layer->doubleTemplate = TemplateOf("TextDouble");
        layer->critTemplate = TemplateOf("TextCrit");
        textLayer = World().CreateObject("CreditsFXLayer", object);
        textLayer->SetPosition({20, 30});
        layer->creditsFLayer = engine::ObjectHandle(textLayer);
        object->SetActive(true);
    }
    ~HudFxLayerTest() override { SetHudFxSettings(nullptr); }

    std::shared_ptr<SwitchableTexts> settings = std::make_shared<SwitchableTexts>();
    HudFxLayer* layer = nullptr;
    engine::Object* textLayer = nullptr;
};

TEST_F(HudFxLayerTest, EachTypeFliesItsOwnTextAtTheShip) {
    struct Case {
        HudFxLayer::CreditsFXType type;
        const char* templateName;
    };
    const Case cases[] = {
        {HudFxLayer::CreditsFXType::Default, "TextDefault"},
        {HudFxLayer::CreditsFXType::Double, "TextDouble"},
        {HudFxLayer::CreditsFXType::Crit, "TextCrit"},
        {static_cast<HudFxLayer::CreditsFXType>(7), "TextDefault"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(layer->StartCreditsFX(c.type, {250, 400, 0}, "+1.5K"));
        engine::Object* shown = textLayer->Children().back();
        EXPECT_EQ(shown->TemplateName(), c.templateName);
        EXPECT_EQ(shown->Position(), (engine::Vec2{250, 400}));
        EXPECT_EQ(shown->GetComponent<ProbeFlyingText>()->shown, std::vector<std::string>{"+1.5K"});
    }
    EXPECT_EQ(textLayer->Children().size(), 4u);
}

TEST_F(HudFxLayerTest, TextsSwitchedOffShowNothing) {
    settings->on = false;
    EXPECT_FALSE(layer->StartCreditsFX(HudFxLayer::CreditsFXType::Crit, {250, 400, 0}, "+10"));
    EXPECT_TRUE(textLayer->Children().empty());
    EXPECT_EQ(PooledObjectManager::Instance()->FindPool("TextCrit"), nullptr) << "no copy was even made";

    settings->on = true;
    EXPECT_TRUE(layer->StartCreditsFX(HudFxLayer::CreditsFXType::Crit, {250, 400, 0}, "+10"));
    EXPECT_EQ(textLayer->Children().size(), 1u);
}

TEST_F(HudFxLayerTest, WithoutSettingsInstalledTextsAreOn) {
    SetHudFxSettings(nullptr);
    EXPECT_TRUE(HudFxSettings()->TextsOn());
}

}  // namespace
