/*
 * Polls the credits boost on every update, switches the active and idle objects, then picks what
 * the timer shows. The early returns in UpdateUI set the priority: hidden, then VIP, then no-ads,
 * then the countdown. ShowTimer remembers the last content and skips repeated writes.
 */
#include "shop/tower_boost_ui.h"

#include "game/boosts/global_boost_manager.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/economy/time_manager.h"
#include "game/conditions/vip_status.h"
#include "ui/framework/number_format_util.h"

namespace {

void SetActive(const engine::ObjectHandle& handle, bool active) {
    if (engine::Object* object = handle.Get()) object->SetActive(active);
}

}  // namespace

void TowerBoostUI::UpdateUI() {
    const engine::DateTime now = TimeManager::UtcNow();
    GlobalBoostEffectManager& credits = GlobalBoostManager::Instance().CreditsBoost;
    const bool active = itemBoosts ? credits.IsItemBoostActive(now) : credits.IsAdBoostActive(now);
    SetActive(NotActiveUI, !active);
    SetActive(ActiveUI, active);
    SetActive(ShineUI, !active);
    if (!active) {
        ShowTimer(TimerContent::Hidden, 0, {});
        return;
    }
    // Only the ad group has these fixed labels. VIP is tested first, so a member who also owns
    // no-ads sees "VIP".
    if (!itemBoosts) {
        const IVipStatus* vip = IVipStatus::Instance();
        if (vip != nullptr && vip->GetVipMemberStatus()) {
            ShowTimer(TimerContent::Vip, 0, {});
            return;
        }
        if (PremiumBoostManager::Instance().HasBoost(PremiumBoostTypes::NoAds)) {
            ShowTimer(TimerContent::NoAds, 0, {});
            return;
        }
    }
    const engine::TimeSpan left = itemBoosts ? credits.ItemBoostDuration() : credits.AdBoostDuration();
    // Whole seconds serve as the change key, while the text is formatted from the full time span:
    // 59.9 and 59.2 seconds left both count as 59 and cause one write.
    ShowTimer(TimerContent::Duration, left.ticks / engine::TicksPerSecond, left);
}

void TowerBoostUI::ShowTimer(TimerContent content, std::int64_t seconds, engine::TimeSpan left) {
    engine::Text* timer = Timer.Get();
    // Returning before anything is remembered means a timer that turns up later still gets its
    // first text.
    if (timer == nullptr) return;
    if (shown && content == shownContent && seconds == shownSeconds) return;
    shown = true;
    shownContent = content;
    shownSeconds = seconds;
    timer->GetObject().SetActive(content != TimerContent::Hidden);
    switch (content) {
        case TimerContent::Hidden: break;
        case TimerContent::Duration: timer->text = NumberFormatUtil::TimespanToShortFormatedString(left); break;
        case TimerContent::Vip: timer->text = "VIP"; break;
        case TimerContent::NoAds: timer->text = "No-Ads"; break;
    }
}
