/*
 * Drives the tower's top bar: the level badge with its progress, the mini-game button and the row
 * that other code adds icons to. OnCreate claims the single instance, and OnStart connects the
 * buttons and follows level updates. The badge works from the acknowledged level, not the reached
 * one, so a waiting reward shows as the gap between the two. Clicks are passed on to the tower
 * context or the lifecycle.
 */
#include "ui/tower/top_hud_ui.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "game/economy/time_manager.h"
#include "game/lifecycle/lifecycle.h"
#include "game/progress/player_level_context.h"
#include "game/tower/tower_context.h"
#include "statedb/partitions/statistics.h"
#include "statedb/transaction_db_manager.h"

Logger TopHudUI::log("TopHudUI");
TopHudUI* TopHudUI::instance = nullptr;

namespace {

std::int32_t AcknowledgedLevel() { return TransactionDBManager::Instance().Statistics().player.AcknowledgedLevel(); }

}  // namespace

void TopHudUI::AddToIconList(engine::Object& icon) {
    if (engine::Object* row = iconList.Get()) icon.SetParent(row, false);
}

// With level 7 reached and 6 acknowledged a reward waits; once 7 is acknowledged it no longer
// does. Without a level context nothing waits.
bool TopHudUI::RewardWaits() const {
    const PlayerLevelContext* levels = PlayerLevelContext::Instance();
    return levels != nullptr && AcknowledgedLevel() < levels->Level();
}

void TopHudUI::OnCreate() {
    if (instance != nullptr && instance != this) {
        log.Error("Found duplicate TopHudUI.");
        // The duplicate removes its whole object and leaves the registered instance in place.
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    IHudIconRow::SetInstance(this);
}

void TopHudUI::OnStart() {
    // A duplicate may still get here before its destruction takes effect, and must not listen to
    // anything.
    if (instance != this) return;
    if (StatefulButton* button = levelUpButton.Get()) {
        Listen(button->Clicked, engine::Delegate<void(StatefulButton&)>::Bind(this, &TopHudUI::OnLevelUpClicked));
    }
    // Called once by hand, because the subscription below only reports later changes.
    UpdateLevel();
    if (PlayerLevelContext* levels = PlayerLevelContext::Instance()) {
        levelUpdates = levels->PlayerLevelUpdated.Subscribe(engine::Action::Bind(this, &TopHudUI::UpdateLevel));
    }
    if (StatefulButton* button = miniGameButton.Get()) {
        Listen(button->Clicked, engine::Delegate<void(StatefulButton&)>::Bind(this, &TopHudUI::OnMiniGameClicked));
    }
    UpdateMiniGameButton();
}

void TopHudUI::OnDestroy() {
    // A duplicate never registered, so its end must not clear the real HUD's registration.
    if (instance != this) return;
    levelUpdates = {};
    instance = nullptr;
    // The icon row is a separate registration and may have been taken over by another row, which
    // then stays.
    if (IHudIconRow::Instance() == this) IHudIconRow::SetInstance(nullptr);
}

void TopHudUI::UpdateLevel() {
    const std::int32_t acknowledged = AcknowledgedLevel();
    if (LocalizableText* label = userLevel.Get()) label->SetText(acknowledged);
    const PlayerLevelContext* levels = PlayerLevelContext::Instance();
    if (SimpleProgressBar* bar = userProgressBar.Get()) {
        // Measured from the acknowledged level. At the top level, or without a level context, the
        // bar is empty.
        const float progress =
            levels == nullptr || acknowledged >= levels->MaxLevel() ? 0.0f : levels->GetPlayerLevelFraction(acknowledged);
        // The flag is true only for a growing bar: going from 0.4 to 0.6 passes true, falling from
        // 1.0 to 0.2 after an acknowledged level passes false.
        bar->SetProgress(progress, progress > bar->Progress());
    }
    const bool waits = RewardWaits();
    RunBadgeAnimation(waits);
    if (engine::Object* shine = userLevelShine.Get()) shine->SetActive(waits);
    if (engine::Object* shine = userProgressShine.Get()) shine->SetActive(waits);
    // A level update also rechecks the mini-game's unlock, which is otherwise read only in
    // OnStart.
    UpdateMiniGameButton();
}

void TopHudUI::RunBadgeAnimation(bool run) {
    engine::ClipPlayer* player = userLevelAnim.Get();
    if (player == nullptr) return;
    if (run) {
        // The player is switched off whenever no reward waits, so it has to be enabled before it
        // can play.
        player->SetEnabled(true);
        player->Play();
        return;
    }
    // Back to the clip's first pose before it stops, so the badge does not freeze mid-pulse.
    if (player->IsPlaying()) player->SetTime(player->defaultClip, 0);
    player->Stop();
    player->SetEnabled(false);
}

void TopHudUI::UpdateMiniGameButton() {
    StatefulButton* button = miniGameButton.Get();
    if (button == nullptr) return;
    // Without balancing the button stays hidden, as for a mini-game not yet unlocked.
    button->GetObject().SetActive(balancing != nullptr && balancing->MiniGame().IsUnlocked());
}

// One button with two uses: the level-up screen while a reward waits, otherwise the game menu.
void TopHudUI::OnLevelUpClicked(StatefulButton&) {
    TowerContext* hub = TowerContext::Instance();
    if (hub == nullptr) return;
    if (RewardWaits()) {
        hub->ShowLevelUpScreen();
    } else {
        hub->ShowGameMenu();
    }
}

void TopHudUI::OnMiniGameClicked(StatefulButton&) {
    const engine::DateTime now = TimeManager::UtcNow();
    // Energy is computed for this moment, so the click decides on the current amount. At 0 or
    // below the popup opens instead of the mini-game; nothing is spent here.
    if (TransactionDBManager::Instance().Inventory().currencies.GetEnergy(now) <= 0) {
        if (TowerContext* hub = TowerContext::Instance()) hub->ShowNoEnergyScreen();
        return;
    }
    if (Lifecycle* lifecycle = Lifecycle::Instance()) lifecycle->SwitchToSymbolMatch();
}
