#pragma once
// The mini-game's modal screens. Each shows a few values of its config and turns its buttons and
// the back key into one answer; the scene's controller that pushed it pops it and acts. Only the
// video offer does work of its own: it starts the rewarded video.
//
//   auto config = std::make_shared<SymbolMatchStartScreen::Config>();
//   config->ClosedCallback = [](bool play) { ...pop, then start a round or leave... };
//   ScreenController::MenuInstance()->PushScreen(startScreen, config);

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "ui/framework/auto_init_screen.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/screen_config.h"
#include "ui/framework/stateful_button.h"

namespace engine {
class TemplateRegistry;
}

// What every mini-game screen shares: it hears the back key and its buttons from its first show
// to its last hide, and answers through its config at most once.
template <class C>
class SymbolMatchModalScreen : public AutoInitScreen<C> {
public:
    using Config = C;
    using AutoInitScreen<C>::config;

    void OnShow(bool firstTime) override {
        if (!firstTime) return;
        BackButtonStackAdd();
        SubscribeButtons();
    }
    void OnHide(bool lastTime) override {
        if (!lastTime) return;
        StopHearingBackKey();
        listeners.clear();
    }

protected:
    void OnDestroy() override {
        AutoInitScreen<C>::OnDestroy();
        StopHearingBackKey();
    }

    virtual void SubscribeButtons() = 0;
    virtual void OnBack() = 0;

    // The config's callback is cleared by its first call, so later answers go nowhere.
    template <class... Value>
    void Answer(Value... value) {
        if (config != nullptr) config->CallClosedCallback(value...);
    }

    template <class F>
    void OnClick(const engine::ComponentHandle<StatefulButton>& button, F handler) {
        if (StatefulButton* target = button.Get()) {
            listeners.push_back(target->Clicked.Subscribe(
                engine::Delegate<void(StatefulButton&)>::Lambda([handler](StatefulButton&) { handler(); }, this)));
        }
    }

    std::vector<engine::Subscription> listeners;

private:
    void BackButtonStackAdd() {
        BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &SymbolMatchModalScreen::CallBack));
        hearsBackKey = true;
    }
    // A screen still open when its scene ends is destroyed without being hidden; the back-key
    // stack outlives the scene and must not keep calling it.
    void StopHearingBackKey() {
        if (!hearsBackKey) return;
        hearsBackKey = false;
        BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &SymbolMatchModalScreen::CallBack));
    }
    void CallBack() { OnBack(); }

    bool hearsBackKey = false;
};

// A screen that answers yes or no; the back key answers no.
template <class C>
class SymbolMatchChoiceScreen : public SymbolMatchModalScreen<C> {
protected:
    void OnBack() override { this->Answer(false); }
};

// A screen that only acknowledges; the back key acknowledges too.
template <class C>
class SymbolMatchNoticeScreen : public SymbolMatchModalScreen<C> {
protected:
    void OnBack() override { this->Answer(); }
};

class SymbolMatchStartScreenConfig : public TypedScreenConfig<bool> {};
class SymbolMatchPauseScreenConfig : public TypedScreenConfig<bool> {};
class SymbolMatchContinueScreenConfig : public TypedScreenConfig<bool> {};
class SymbolMatchNoEnergyScreenConfig : public TypedScreenConfig<bool> {};

class SymbolMatchScoreScreenConfig : public ScreenConfig {
public:
    std::int32_t score = 0;
    std::int32_t bonus = 0;
    std::int32_t microchipReward = 0;
};

class SymbolMatchAdScreenConfig : public TypedScreenConfig<bool> {
public:
    std::int32_t microchipExtraReward = 0;
};

class SymbolMatchAdRewardScreenConfig : public ScreenConfig {
public:
    std::int32_t microchipReward = 0;
};

// Play answers true; close and the back key answer false.
class SymbolMatchStartScreen : public SymbolMatchChoiceScreen<SymbolMatchStartScreenConfig> {
public:
    static constexpr const char* TemplateName = "SymbolMatchStartScreen";
    engine::ComponentHandle<StatefulButton> closeButton;
    engine::ComponentHandle<StatefulButton> playButton;

protected:
    void SubscribeButtons() override;
};

// Leave answers true; continue, close and the back key answer false.
class SymbolMatchPauseScreen : public SymbolMatchChoiceScreen<SymbolMatchPauseScreenConfig> {
public:
    static constexpr const char* TemplateName = "SymbolMatchPauseScreen";
    engine::ComponentHandle<StatefulButton> closeButton;
    engine::ComponentHandle<StatefulButton> leaveButton;
    engine::ComponentHandle<StatefulButton> continueButton;

protected:
    void SubscribeButtons() override;
};

// Play answers true; leave and the back key answer false.
class SymbolMatchContinueScreen : public SymbolMatchChoiceScreen<SymbolMatchContinueScreenConfig> {
public:
    static constexpr const char* TemplateName = "SymbolMatchContinueScreen";
    engine::ComponentHandle<StatefulButton> leaveButton;
    engine::ComponentHandle<StatefulButton> playButton;

protected:
    void SubscribeButtons() override;
};

// Shows the round's score, bonus, their sum and the microchips won; take and the back key answer.
class SymbolMatchScoreScreen : public SymbolMatchNoticeScreen<SymbolMatchScoreScreenConfig> {
public:
    static constexpr const char* TemplateName = "SymbolMatchScoreScreen";
    engine::ComponentHandle<LocalizableText> score;
    engine::ComponentHandle<LocalizableText> bonus;
    engine::ComponentHandle<LocalizableText> finalScore;
    engine::ComponentHandle<LocalizableText> microchipReward;
    engine::ComponentHandle<StatefulButton> takeButton;

    void OnShow(bool firstTime) override;

protected:
    void SubscribeButtons() override;
};

// Shows the whole energy now; shop answers true, leave and the back key false.
class SymbolMatchNoEnergyScreen : public SymbolMatchChoiceScreen<SymbolMatchNoEnergyScreenConfig> {
public:
    static constexpr const char* TemplateName = "SymbolMatchNoEnergyScreen";
    engine::ComponentHandle<LocalizableText> energyAmount;
    engine::ComponentHandle<StatefulButton> leaveButton;
    engine::ComponentHandle<StatefulButton> shopButton;

    void OnShow(bool firstTime) override;

protected:
    void SubscribeButtons() override;
};

// Offers the visit's extra microchips for a rewarded video. The answer is whether a video paid
// out; take (and the back key) answer false unless a video has started, after which only the
// video's end answers.
class SymbolMatchAdScreen : public SymbolMatchModalScreen<SymbolMatchAdScreenConfig> {
public:
    static constexpr const char* TemplateName = "SymbolMatchAdScreen";
    static constexpr const char* Placement = "symbolmatch";
    engine::ComponentHandle<LocalizableText> microchipRewardAmount;
    engine::ComponentHandle<LocalizableText> microchipRewardButtonAmount;
    engine::ComponentHandle<StatefulButton> takeButton;
    engine::ComponentHandle<StatefulButton> watchButton;
    bool blockAdsButton = false;
    bool blockTakeButton = false;

    void OnShow(bool firstTime) override;
    void OnUpdate(double deltaSeconds) override;

protected:
    void OnDestroy() override;
    void SubscribeButtons() override;
    void OnBack() override { Take(); }

private:
    void Take();
    void Watch();
    void OnVideoEnded(bool paidOut);
    void ShowWatchAvailability();

    bool labelsFilled = false;
    // Cleared when the screen goes: the video's callback may arrive after it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// Shows the microchips the video paid; take and the back key answer.
class SymbolMatchAdRewardScreen : public SymbolMatchNoticeScreen<SymbolMatchAdRewardScreenConfig> {
public:
    static constexpr const char* TemplateName = "SymbolMatchAdRewardScreen";
    engine::ComponentHandle<LocalizableText> microchipReward;
    engine::ComponentHandle<StatefulButton> takeButton;

    void OnShow(bool firstTime) override;

protected:
    void SubscribeButtons() override;
};

namespace SymbolMatchScreens {
// Registers the seven screens' templates (once per registry).
void Register(engine::TemplateRegistry& templates);
}  // namespace SymbolMatchScreens
