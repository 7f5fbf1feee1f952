#pragma once
// The rewards of the player levels reached but not taken yet, one level at a time: the level, the
// reward of this level and the reward of the next. Take records the level's reward; the screen
// then shows the next waiting level or, when none waits, answers. A take that records nothing
// answers too, so the reward keeps waiting for the next visit. The back key takes as well.
//
//   LevelUpScreen::Register(engine.Templates());

#include <memory>
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/core/object_handle.h"
#include "game/balancing/item_config.h"
#include "game/tower/tower_screen_configs.h"
#include "ui/framework/auto_init_screen.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/stateful_button.h"
#include "ui/tower/reward_ui.h"

class Poolable;

namespace engine {
class TemplateRegistry;
}

class LevelUpScreen : public AutoInitScreen<LevelUpScreenConfig> {
public:
    using Config = LevelUpScreenConfig;

    static constexpr const char* TemplateName = "LevelUpScreen";
    static constexpr const char* CashParticleName = "HudParticle_SpaceCash";
    static constexpr const char* ItemParticleName = "HudParticle_Item";
    static constexpr const char* ShowLevelClip = "levelPop";
    static constexpr int MaxParticles = 20;
    static constexpr float PanelWidth = 460;
    static constexpr float PanelHeight = 520;

    // Registers the screen's template and the particle templates it flies.
    static void Register(engine::TemplateRegistry& templates);

    // Set by the template's builder.
    engine::ComponentHandle<LocalizableText> bigLevelLabel;
    engine::ComponentHandle<LocalizableText> previousLevelLabel;
    engine::ComponentHandle<LocalizableText> currentLevelLabel;
    engine::ComponentHandle<LocalizableText> nextLevelLabel;
    engine::ComponentHandle<MiniRewardUI> currentLevelMiniReward;
    engine::ComponentHandle<MiniRewardUI> nextLevelMiniReward;
    engine::ComponentHandle<RewardUI> currentLevelReward;
    engine::ComponentHandle<StatefulButton> takeButton;
    std::shared_ptr<const ItemListConfig> allItems;
    Poolable* cashParticle = nullptr;
    std::string cashParticleTargetId;
    std::string itemParticleTargetId;
    // Played from its start each time a level is shown.
    engine::ComponentHandle<engine::ClipPlayer> animComp;
    std::string animClip;

    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

    // The particles flown for a reward: its amount, at most MaxParticles.
    static int ParticleCount(const RewardEntry& reward);

protected:
    // A screen destroyed while shown (the scene ends under it) never hears its last OnHide.
    void OnDestroy() override;

private:
    void updateUI();
    void OnTake(StatefulButton&) { Take(); }
    void Take();
    void FlyParticles(const RewardEntry& reward);
};
