#include "ui/framework/fx_layer_manager.h"

#include "engine/anim/clip_player.h"
#include "hud_fx_fixture.h"
#include "ui/framework/fx_layer_combo_effect.h"
#include "ui/framework/fx_layer_full_screen_fx.h"

namespace {

class ProbeCombo : public Poolable, public IFxLayerComboEffect {
public:
    void SetFast(bool value) override { fast = value; }
    void OnPooledInit() override { fast = false; }
    void OnPooledRelease() override {}

    bool fast = false;
};

// A full-screen effect whose clip lasts `seconds`.
void RegisterEffect(engine::TemplateRegistry& templates, const char* name, float seconds) {
    templates.Register(name, [name, seconds](engine::Object& root) {
        auto* player = root.AddComponent<engine::ClipPlayer>();
        player->AddClip({.name = "play", .length = seconds});
        auto* effect = root.AddComponent<FullScreenFX>();
        effect->poolingId = name;
        effect->animationClip = "play";
    });
}

class FXLayerManagerTest : public HudFxFixture {
protected:
    FXLayerManagerTest() {
        RegisterEffect(engine.Templates(), "Boost", 0.05f);  // three frames
        RegisterEffect(engine.Templates(), "MissionFinished", 0.05f);
        engine.Templates().Register("Combo", [](engine::Object& root) {
            root.AddComponent<ProbeCombo>()->poolingId = "Combo";
        });
        fx = World().CreateObject("FxLayer")->AddComponent<FXLayerManager>();
        fx->boostAnimation = TemplateOf("Boost");
        fx->missionFinishedAnimation = TemplateOf("MissionFinished");
        fx->symbolMatchComboScreenFx = TemplateOf("Combo");
    }

    engine::Object* LastEffect() { return fx->GetObject().Children().back(); }

    FXLayerManager* fx = nullptr;
};

TEST_F(FXLayerManagerTest, AnEffectWhoseClipEndedRunsItsCallbackOnceAndGoesBackInTheSameFrame) {
    int finished = 0;
    ASSERT_TRUE(fx->PlayMissionFinishedAnimation(engine::Action::Lambda([&finished] { ++finished; })));
    engine::Object* effect = LastEffect();
    const engine::ClipPlayer* player = effect->GetComponent<engine::ClipPlayer>();
    EXPECT_TRUE(player->IsPlaying());

    stepper.StepUntil([&] { return !player->IsPlaying(); }, 10);
    ASSERT_FALSE(player->IsPlaying());
    EXPECT_EQ(finished, 0) << "the clip stopped after the effect's update of this frame";
    EXPECT_TRUE(effect->ActiveSelf());

    stepper.Step();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(effect->ActiveSelf()) << "back in its pool";
    EXPECT_TRUE(fx->GetObject().Children().empty());
    stepper.Step(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(FXLayerManagerTest, ACopyTakenAgainForgetsTheCallbacksOfItsLastUse) {
    int first = 0;
    int second = 0;
    fx->PlayMissionFinishedAnimation(engine::Action::Lambda([&first] { ++first; }));
    engine::Object* effect = LastEffect();
    // Back to the pool without having played to the end, as when its scene moves on.
    PooledObjectManager::Instance()->ReleaseObject(effect->GetComponent<FullScreenFX>());
    EXPECT_EQ(effect->GetComponent<FullScreenFX>()->PendingCallbackCount(), 1u);

    fx->PlayMissionFinishedAnimation(engine::Action::Lambda([&second] { ++second; }));
    EXPECT_EQ(LastEffect(), effect) << "the pooled copy is reused";
    stepper.Step(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(FXLayerManagerTest, EffectsHangUnderTheLayerWithTheirOwnLayout) {
    fx->GetObject().SetPosition({100, 100});
    ASSERT_TRUE(fx->PlayBoostAnimation());
    engine::Object* boost = LastEffect();
    EXPECT_EQ(boost->TemplateName(), "Boost");
    EXPECT_EQ(boost->LocalPosition(), (engine::Vec2{0, 0}));

    ASSERT_TRUE(fx->PlayComboAnimation(true));
    EXPECT_TRUE(LastEffect()->GetComponent<ProbeCombo>()->fast);
    ASSERT_TRUE(fx->PlayComboAnimation(false));
    EXPECT_FALSE(LastEffect()->GetComponent<ProbeCombo>()->fast);
}

TEST_F(FXLayerManagerTest, AnEffectWithoutATemplateDoesNotStart) {
    fx->boostAnimation = nullptr;
    EXPECT_FALSE(fx->PlayBoostAnimation());
    EXPECT_TRUE(fx->GetObject().Children().empty());
}

TEST_F(FXLayerManagerTest, TheMissionFinishedEffectAnswersFalseAndNeverCallsBackWhenItCannotPlay) {
    // No template, and a pooled template that is no full-screen effect and so would never end.
    for (Poolable* effect : {static_cast<Poolable*>(nullptr), TemplateOf("Combo")}) {
        fx->missionFinishedAnimation = effect;
        int finished = 0;
        EXPECT_FALSE(fx->PlayMissionFinishedAnimation(engine::Action::Lambda([&finished] { ++finished; })));
        stepper.Step(10);
        EXPECT_EQ(finished, 0);
        EXPECT_TRUE(fx->GetObject().Children().empty());
    }
}

}  // namespace
