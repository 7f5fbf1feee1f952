/*
 * Keeps a label in step with the strength of one kind of boost. Each update reads the premium
 * amount and the timed factor, merges them in CombinedValue and, when the result differs from
 * cachedValue, has FormatValue turn it into text.
 */
#include "shop/premium_boost_ui.h"

#include <cmath>
#include <cstdlib>

#include "game/boosts/global_boost_manager.h"
#include "game/boosts/premium_boost_manager.h"

namespace {

// Rounds to the nearest whole number, halves to the even one (the default rounding mode).
long long RoundHalfEven(double value) { return std::llrint(value); }

}  // namespace

std::optional<std::string> PremiumBoostUI::FormatValue(PremiumBoostTypes type, float v) {
    switch (type) {
        case PremiumBoostTypes::OfflineIncome:
        case PremiumBoostTypes::OnlineIncome: {
            // Zero means no boost at all, which as a multiplier is x1.
            if (v <= 0) return std::string("x1");
            // Works in whole tenths: 1.5 gives 15 and "x1.5", 2 gives 20 and "x2", and 1.25 gives
            // 12.5, which rounds to the even 12 and shows "x1.2".
            const long long tenths = RoundHalfEven(static_cast<double>(v) * 10);
            std::string shown = "x" + std::to_string(tenths / 10);
            if (tenths % 10 != 0) shown += "." + std::to_string(std::llabs(tenths % 10));
            return shown;
        }
        case PremiumBoostTypes::ShipSpeed: return std::to_string(RoundHalfEven(static_cast<double>(v) * 100)) + "%";
        default: return std::nullopt;
    }
}

float PremiumBoostUI::CombinedValue(PremiumBoostTypes type, float premium, float timed) {
    switch (type) {
        case PremiumBoostTypes::OfflineIncome:
        case PremiumBoostTypes::OnlineIncome:
            if (premium == 0) return timed;
            // Multipliers multiply: premium 1.5 with timed 2 gives 3. A timed factor of 1 or less
            // changes nothing.
            return timed > 1 ? premium * timed : premium;
        case PremiumBoostTypes::ShipSpeed:
            if (premium == 0) return timed;
            // Speed changes add up: -0.2 with -0.5 gives -0.7, shown as "-70%".
            return timed < 0 ? premium + timed : premium;
        default: return premium;
    }
}

void PremiumBoostUI::OnStart() {
    // Shows the premium part alone; the first update adds a running timed boost.
    cachedValue = PremiumBoostManager::Instance().GetBoostAmount(type);
    Show(cachedValue);
}

void PremiumBoostUI::OnUpdate(double) {
    const float premium = PremiumBoostManager::Instance().GetBoostAmount(type);
    GlobalBoostManager& boosts = GlobalBoostManager::Instance();
    float timed = 0;
    if (type == PremiumBoostTypes::OfflineIncome || type == PremiumBoostTypes::OnlineIncome) {
        timed = boosts.CreditsBoost.BoostFactor();
    } else if (type == PremiumBoostTypes::ShipSpeed) {
        timed = boosts.ShipSpeedBoost.BoostFactor();
    }
    const float value = CombinedValue(type, premium, timed);
    if (value == cachedValue) return;
    cachedValue = value;
    Show(value);
}

void PremiumBoostUI::Show(float value) {
    engine::Text* label = text.Get();
    if (label == nullptr) return;
    if (std::optional<std::string> shown = FormatValue(type, value)) label->text = std::move(*shown);
}
