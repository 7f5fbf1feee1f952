/*
 * Brings the boost floor up to date each frame by comparing freshly read boost state with what was
 * last written. UpdateUI reads the two factors, passes each to Show with its remembered string,
 * then lets UpdateTimer pick between the remaining time and a perk text. The inventory click is
 * subscribed in OnPooledInit and ended on release or destruction.
 */
#include "ui/tower/bot_floor_ui.h"

#include <cmath>

#include "game/boosts/global_boost_manager.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/conditions/vip_status.h"
#include "game/economy/time_manager.h"
#include "game/tower/tower_context.h"
#include "ui/framework/language_manager.h"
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

// Hiding clears `last`, so a label that comes back is written again even when its value is the
// same as before.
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
    // A factor of exactly 1 leaves the label hidden; 2 shows as "2", and 2.5 rounds away from zero
    // to "3".
    const bool creditsShown = credits > 1;
    Show(speedFactorLabel.Get(), speedShown, speedShown ? std::to_string(std::lround(speed * 100)) : std::string(), shownSpeed);
    Show(factorLabel.Get(), creditsShown, creditsShown ? std::to_string(std::lround(credits)) : std::string(), shownFactor);
    if (engine::Object* container = botUI.Get()) container->SetActive(speedShown || creditsShown);

    UpdateTimer(boosts);
}

void BotFloorUI::UpdateTimer(GlobalBoostManager& boosts) {
    engine::Text* timer = timerLabel.Get();
    if (timer == nullptr) return;
    TimerContent content = TimerContent::Duration;
    const engine::DateTime now = TimeManager::UtcNow();
    if (!boosts.IsBonusBoostActive(now) && !boosts.IsItemBoostActive(now)) {
        const IVipStatus* vip = IVipStatus::Instance();
        if (vip != nullptr && vip->GetVipMemberStatus()) content = TimerContent::Vip;
        // Checked after VIP and overwrites it, so a player with both perks sees the no-ads text.
        if (PremiumBoostManager::Instance().HasBoost(PremiumBoostTypes::NoAds)) content = TimerContent::NoAds;
    }
    // A perk text counts as zero time, so a passing second cannot cause a rewrite while a perk is
    // shown.
    const engine::TimeSpan left = content == TimerContent::Duration ? boosts.BoostDuration() : engine::TimeSpan{};
    const std::int64_t seconds = left.ticks / engine::TicksPerSecond;
    const SupportedLanguages language = LanguageManager::Instance().Language();
    // shownTimer starts empty, so the first pass writes the text even at zero seconds in the
    // default language.
    if (shownTimer == content && seconds == shownSeconds && language == shownLanguage) return;
    shownTimer = content;
    shownSeconds = seconds;
    shownLanguage = language;
    switch (content) {
        case TimerContent::Duration: timer->text = NumberFormatUtil::TimespanToShortFormatedString(left); break;
        case TimerContent::Vip: timer->text = vipTextAsset.LocalizedText(); break;
        case TimerContent::NoAds: timer->text = noAdsTextAsset.LocalizedText(); break;
    }
}
