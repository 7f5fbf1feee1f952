#pragma once
// The floor above the construction floor: the factors of the running timed boosts and how long
// they last, or the player's lasting perks (VIP, no ads) when none runs. Its button opens the
// item inventory ("bot_inventory").

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/text.h"
#include "foundation/poolable.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/localizable_text_property.h"
#include "ui/framework/stateful_button.h"
#include "ui/framework/supported_languages.h"

class GlobalBoostManager;

class BotFloorUI : public Poolable {
public:
    engine::ObjectHandle botUI;
    engine::ComponentHandle<LocalizableText> factorLabel;
    engine::ComponentHandle<LocalizableText> speedFactorLabel;
    engine::ComponentHandle<engine::Text> timerLabel;
    LocalizableTextProperty vipTextAsset;
    LocalizableTextProperty noAdsTextAsset;
    engine::ComponentHandle<StatefulButton> button;

    void OnPooledInit() override;
    void OnPooledRelease() override;
    void UpdateUI();

protected:
    void OnUpdate(double) override { UpdateUI(); }
    void OnDestroy() override { OnPooledRelease(); }

private:
    // Sets the label's argument only when it changed, so a steady boost builds no text per frame.
    static void Show(LocalizableText* label, bool shown, const std::string& value, std::string& last);

    // What the timer shows: the boosts' time left, or a perk's text in place of it.
    enum class TimerContent { Duration, Vip, NoAds };
    void UpdateTimer(GlobalBoostManager& boosts);

    std::string shownFactor;
    std::string shownSpeed;
    // The timer is written only when its content, its whole second or the language changes, so a
    // frame formats no time and looks up no text that is already on show.
    std::optional<TimerContent> shownTimer;
    std::int64_t shownSeconds = 0;
    SupportedLanguages shownLanguage{};
    engine::Subscription click;
};
