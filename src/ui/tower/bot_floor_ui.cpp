#include "ui/tower/bot_floor_ui.h"

#include <cmath>

#include "game/boosts/global_boost_manager.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/conditions/vip_status.h"
#include "game/economy/time_manager.h"
#include "game/tower/tower_context.h"
#include "ui/framework/number_format_util.h"

void BotFloorUI::OnPooledInit() {
    if (StatefulButton* inventory = button.Get()) {
        click = inventory->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Lambda(
            [](StatefulButton&) {
                if (TowerContext* hub = TowerContext::Instance()) hub->ShowInventroyScreen();
            },
            this));
    }
    UpdateUI();
}

void BotFloorUI::OnPooledRelease() { click.End(); }

void BotFloorUI::Show(LocalizableText* label, bool shown, const std::string& value, std::string& last) {
    if (label == nullptr) return;
    label->GetObject().SetActive(shown);
    if (shown && value != last) label->SetText(value);
    last = shown ? value : std::string();
}

void BotFloorUI::UpdateUI() {
    GlobalBoostManager& boosts = GlobalBoostManager::Instance();
    const float speed = boosts.ShipSpeedBoost.BoostFactor();
    const float credits = boosts.CreditsBoost.BoostFactor();
    // Whole numbers, as the "0" number format gives them: -0.2 shows -20.
    const bool speedShown = speed < 0;
    const bool creditsShown = credits > 1;
    Show(speedFactorLabel.Get(), speedShown, speedShown ? std::to_string(std::lround(speed * 100)) : std::string(), shownSpeed);
    Show(factorLabel.Get(), creditsShown, creditsShown ? std::to_string(std::lround(credits)) : std::string(), shownFactor);
    if (engine::Object* container = botUI.Get()) container->SetActive(speedShown || creditsShown);

    engine::Text* timer = timerLabel.Get();
    if (timer == nullptr) return;
    std::string text = NumberFormatUtil::TimespanToShortFormatedString(boosts.BoostDuration());
    const engine::DateTime now = TimeManager::UtcNow();
    if (!boosts.IsBonusBoostActive(now) && !boosts.IsItemBoostActive(now)) {
        const IVipStatus* vip = IVipStatus::Instance();
        if (vip != nullptr && vip->GetVipMemberStatus()) text = vipTextAsset.LocalizedText();
        if (PremiumBoostManager::Instance().HasBoost(PremiumBoostTypes::NoAds)) text = noAdsTextAsset.LocalizedText();
    }
    if (timer->text != text) timer->text = std::move(text);
}
