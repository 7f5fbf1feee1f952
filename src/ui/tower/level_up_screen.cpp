/*
 * Shows the reward of the level after the last acknowledged one and records it when taken. The
 * acknowledged level in the statistics is the state that drives the screen: updateUI and Take both
 * read it afresh and add one, so a recorded take moves the screen on without a counter of its own.
 * Take applies the transaction, flies particles towards the HUD, and then either refreshes for the
 * next waiting level or closes. Build wires the widgets, item list and particle targets that these
 * steps rely on.
 */
#include "ui/tower/level_up_screen.h"

#include <algorithm>

#include "engine/assets/asset_loader.h"
#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/ui/canvas_group.h"
#include "foundation/logger.h"
#include "game/economy/time_manager.h"
#include "game/progress/player_level_context.h"
#include "statedb/partitions/statistics.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/level_and_vip_records.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/hud_particle.h"
#include "ui/framework/hud_particle_manager.h"
#include "ui/framework/ui_kit.h"
#include "ui/tower/hud_badges.h"
#include "ui/tower/tower_interface_ids.h"

namespace {

// Only the first entry of a level's list is used, both for display and for the record made by
// Take. The result is null without a level context or a reward list, and callers must check it.
const RewardEntry* FirstReward(std::int32_t level) {
    const PlayerLevelContext* levels = PlayerLevelContext::Instance();
    const RewardList* rewards = levels != nullptr ? levels->GetRewardsForLevel(level) : nullptr;
    return rewards != nullptr ? rewards->Item(0) : nullptr;
}

std::int32_t AcknowledgedLevel() { return TransactionDBManager::Instance().Statistics().player.AcknowledgedLevel(); }

// Accepts null, so a handle's Get() can be passed straight in.
void Show(engine::Component* component, bool shown) {
    if (component != nullptr) component->GetObject().SetActive(shown);
}

void RegisterParticle(engine::TemplateRegistry& templates, const char* name, engine::Color color) {
    // A template already registered under this name is kept, which also lets Register run more
    // than once.
    if (templates.Has(name)) return;
    // The name is captured as a bare pointer, so it must outlive the registry's use of it; the
    // callers pass static constants.
    templates.Register(name, [name, color](engine::Object& root) {
        UiKit kit(root.GetWorld());
        engine::RectTransform::Ensure(root).SetSizeDelta({24, 24});
        root.AddComponent<engine::CanvasGroup>();
        // Starting at -12 with a size of 24, the dot reaches from -12 to 12 and is centred on the
        // root's origin, the point that flies.
        HudBadges::Dot(kit, &root, {-12, -12, 24, 24}, color);
        root.AddComponent<HudParticle>()->poolingId = name;
    });
}

void Build(engine::Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float w = LevelUpScreen::PanelWidth, h = LevelUpScreen::PanelHeight, inset = theme.padding;
    engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();

    auto* screen = root.AddComponent<LevelUpScreen>();
    screen->screenId = LevelUpScreen::TemplateName;
    engine::AssetResult<ItemListConfig> items = engine::Assets().Load<ItemListConfig>("ItemList");
    // A failed load is logged and the screen is still built with the asset as returned, so code
    // using allItems has to allow for null.
    if (!items) Logger("LevelUpScreen").Error(items.error);
    screen->allItems = items.asset;
    engine::TemplateRegistry& templates = root.GetEngine().Templates();
    // If the template is absent, cashParticle stays null and taking SpaceCash flies nothing.
    if (engine::Object* particle = templates.Asset(LevelUpScreen::CashParticleName)) {
        screen->cashParticle = particle->GetComponent<Poolable>();
    }
    screen->cashParticleTargetId = TowerInterfaceIds::HudSpaceCash;
    screen->itemParticleTargetId = TowerInterfaceIds::HudInventory;

    const float content = w - 2 * inset;
    kit.Label("Title", panel, {inset, 20, content, 40}, "levelup.title", theme.textSizes.title, theme.colors.text, true);
    LocalizableText* bigLevel =
        kit.Label("BigLevel", panel, {inset, 64, content, 56}, "levelup.level", theme.textSizes.headline, theme.colors.accent, true);
    screen->bigLevelLabel = engine::ComponentHandle<LocalizableText>(bigLevel);
    // Each level shown fades in.
    engine::ClipPlayer* pop = panel->AddComponent<engine::ClipPlayer>();
    // The track finds its target by object name, so "BigLevel" must match the name given to the
    // label above. Alpha goes from 0 to 1 in 0.3 seconds.
    pop->AddClip({.name = LevelUpScreen::ShowLevelClip, .length = 0.3f, .tracks = {engine::AlphaTrack{"BigLevel", {{0, 0}, {0.3f, 1}}}}});
    screen->animComp = engine::ComponentHandle<engine::ClipPlayer>(pop);
    screen->animClip = LevelUpScreen::ShowLevelClip;
    kit.Label("RewardCaption", panel, {inset, 128, content, 28}, "levelup.reward", theme.textSizes.body, theme.colors.textMuted);

    // Centred: (460 - 160) / 2 = 150, so the widget spans 150 to 310 across. It ends at 310 down,
    // 16 above the row at 326.
    RewardUI* reward = HudBadges::Reward(kit, panel, {(w - 160) / 2, 160, 160, 150}, screen->allItems);
    screen->currentLevelReward = engine::ComponentHandle<RewardUI>(reward);

    // The step from the previous level to this one, then this level's and the next level's icons.
    const float rowY = 326;
    screen->previousLevelLabel = engine::ComponentHandle<LocalizableText>(
        kit.Label("PreviousLevel", panel, {inset, rowY, 60, 40}, "hud.amount", theme.textSizes.title, theme.colors.textMuted));
    screen->currentLevelMiniReward = engine::ComponentHandle<MiniRewardUI>(
        HudBadges::MiniReward(kit, panel, {inset + 64, rowY, 64, 40}, screen->allItems));
    screen->currentLevelLabel = engine::ComponentHandle<LocalizableText>(kit.Label(
        "CurrentLevel", panel, {inset + 132, rowY, 60, 40}, "hud.amount", theme.textSizes.title, theme.colors.text, true));
    // The row uses fixed offsets from the inset: 0, 64, 132 and 196. This label takes what
    // remains, less 68 for the 64 wide icon at the right edge and a gap of 4. With a padding of 20
    // the content is 420 wide and the label 156.
    screen->nextLevelLabel = engine::ComponentHandle<LocalizableText>(kit.Label(
        "NextLevel", panel, {inset + 196, rowY, content - 196 - 68, 40}, "levelup.next", theme.textSizes.small, theme.colors.textMuted));
    screen->nextLevelMiniReward = engine::ComponentHandle<MiniRewardUI>(
        HudBadges::MiniReward(kit, panel, {w - inset - 64, rowY, 64, 40}, screen->allItems));

    const float buttonWidth = 220;
    StatefulButton* take = kit.DialogButton("Take", panel, {(w - buttonWidth) / 2, h - theme.buttonHeight - 28, buttonWidth, theme.buttonHeight},
                                      theme.primaryButton, "common.take", TowerInterfaceIds::LevelUpTake);
    screen->takeButton = engine::ComponentHandle<StatefulButton>(take);
}

}  // namespace

void LevelUpScreen::Register(engine::TemplateRegistry& templates) {
    const engine::Theme& theme = engine::CurrentTheme();
    // The colours are copied into the builders here, so the particles keep the theme current at
    // registration.
    RegisterParticle(templates, CashParticleName, theme.colors.premium);
    RegisterParticle(templates, ItemParticleName, theme.colors.accent);
    if (!templates.Has(TemplateName)) templates.Register(TemplateName, Build);
}

// An amount of 5 gives 5 particles, 250 gives 20, and a negative amount gives 0.
int LevelUpScreen::ParticleCount(const RewardEntry& reward) { return std::clamp(reward.Amount(), 0, MaxParticles); }

void LevelUpScreen::OnShow(bool firstTime) {
    // A later show neither registers the callbacks again nor refreshes the content.
    if (!firstTime) return;
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &LevelUpScreen::Take));
    if (StatefulButton* take = takeButton.Get()) {
        Hold(take->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Bind(this, &LevelUpScreen::OnTake)));
    }
    updateUI();
}

void LevelUpScreen::OnHide(bool lastTime) {
    if (lastTime) BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &LevelUpScreen::Take));
}

void LevelUpScreen::OnDestroy() {
    AutoInitScreen::OnDestroy();
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &LevelUpScreen::Take));
}

// With 4 as the acknowledged level, the big and current labels read 5, the previous one 4 and the
// next one 6.
void LevelUpScreen::updateUI() {
    const std::int32_t level = AcknowledgedLevel() + 1;
    if (LocalizableText* label = bigLevelLabel.Get()) label->SetText(level);
    if (LocalizableText* label = currentLevelLabel.Get()) label->SetText(level);
    if (LocalizableText* label = previousLevelLabel.Get()) label->SetText(level - 1);

    const RewardEntry* reward = FirstReward(level);
    // Visibility is set both ways on each refresh, so a level without a reward hides the widgets
    // and does not leave the previous level's reward standing.
    Show(currentLevelMiniReward.Get(), reward != nullptr);
    Show(currentLevelReward.Get(), reward != nullptr);
    if (reward != nullptr) {
        if (MiniRewardUI* mini = currentLevelMiniReward.Get()) mini->SetReward(*reward);
        if (RewardUI* big = currentLevelReward.Get()) big->SetReward(*reward);
    }

    const PlayerLevelContext* levels = PlayerLevelContext::Instance();
    // At the top level there is no next one: with MaxLevel 50, level 49 still shows 50 as next,
    // while level 50 hides the label and the icon.
    const bool hasNext = levels != nullptr && level < levels->MaxLevel();
    // The label and the icon are decided apart: a next level that exists but has no reward shows
    // its number without an icon.
    const RewardEntry* next = hasNext ? FirstReward(level + 1) : nullptr;
    Show(nextLevelLabel.Get(), hasNext);
    if (LocalizableText* label = nextLevelLabel.Get(); label != nullptr && hasNext) label->SetText(level + 1);
    Show(nextLevelMiniReward.Get(), next != nullptr);
    if (MiniRewardUI* mini = nextLevelMiniReward.Get(); mini != nullptr && next != nullptr) mini->SetReward(*next);
    if (engine::ClipPlayer* player = animComp.Get()) {
        // The clip may have played to its end for the previous level; rewinding first makes the
        // fade start from its beginning again.
        player->Rewind();
        player->Play(animClip);
    }
}

void LevelUpScreen::Take() {
    // Checked before anything is recorded, so no reward is taken when nobody would receive the
    // answer.
    if (config == nullptr || !config->ClosedCallback) return;
    const PlayerLevelContext* levels = PlayerLevelContext::Instance();
    const std::int32_t level = AcknowledgedLevel() + 1;
    const std::int32_t current = levels != nullptr ? levels->Level() : 0;
    // A level is paid only once the player has reached it. With 3 acknowledged and the player at
    // 5, the first take records 4 and shows 5; the second records 5, finds 5 < 5 false, and
    // closes.
    const RewardEntry* reward = current >= level ? FirstReward(level) : nullptr;
    bool applied = false;
    if (reward != nullptr) {
        PlayerLevelUpTransaction record(level, TimeManager::UtcNow(), *reward);
        applied = TransactionDBManager::Instance().ApplyTransaction(record);
        // Comes before updateUI, while the reward widget still shows the reward being taken;
        // nothing flies for a transaction that was not applied.
        if (applied) FlyParticles(*reward);
    }
    // Without a record the acknowledged level stays where it was, and showing it again would
    // offer the same level for good: the reward waits for the next visit instead.
    if (applied && level < current) {
        updateUI();
    } else {
        config->CallClosedCallback();
    }
}

void LevelUpScreen::FlyParticles(const RewardEntry& reward) {
    HudParticleManager* particles = HudParticleManager::Instance();
    if (particles == nullptr) return;
    Poolable* particle = nullptr;
    const std::string* target = nullptr;
    if (reward.Type() == RewardEntry::RewardType::Currency) {
        // Of the currencies only SpaceCash flies particles.
        if (reward.Currency() != CurrencyTypes::SpaceCash) return;
        particle = cashParticle;
        target = &cashParticleTargetId;
    } else {
        // An item leads from its config to a particle template name and on to that template's
        // Poolable. A gap at any step leaves particle null and the flight is skipped, while the
        // reward is already recorded.
        const ItemConfig* item = allItems != nullptr ? allItems->GetConfig(reward.Item()) : nullptr;
        engine::Object* itemTemplate = item != nullptr ? GetEngine().Templates().Asset(item->Particle()) : nullptr;
        particle = itemTemplate != nullptr ? itemTemplate->GetComponent<Poolable>() : nullptr;
        target = &itemParticleTargetId;
    }
    if (particle == nullptr) return;
    // Particles start at the big reward widget, or at the screen itself if that widget is gone.
    engine::Object* from = currentLevelReward.Get() != nullptr ? &currentLevelReward->GetObject() : &GetObject();
    const engine::Vec2 at = from->Position();
    particles->SpawnParticles(particle, Vector3{at.x, at.y, 0}, ParticleCount(reward), *target, nullptr);
}
