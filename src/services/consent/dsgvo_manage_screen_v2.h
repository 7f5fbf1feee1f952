#pragma once
// The consent choices: switches for personalised ads, analytics and being over 16, information
// dialogs for the first two, accept and back. Accept is enabled only while over 16 is on; with
// personalised ads off it first asks whether the player is sure. The switches start from the
// stored consent each time a new screen is pushed.
//
// The screen answers at most once per push and acts on each dialog's answer once: a second tap
// or back key while a dialog or the screen itself is fading out does nothing.

#include <memory>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "game/boot/consent_screen_configs.h"
#include "services/dialogs/yes_no_message_box.h"
#include "ui/framework/auto_init_screen.h"
#include "ui/framework/i_screen.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/slider_toggle_button.h"
#include "ui/framework/stateful_button.h"

namespace engine {
class TemplateRegistry;
}

class DSGVOManageScreen_v2 : public AutoInitScreen<ConsentChoicesScreenConfig> {
public:
    using Config = ConsentChoicesScreenConfig;
    using Result = ConsentChoices;

    static constexpr const char* TemplateName = "DSGVOManageScreen_v2";
    static constexpr const char* ConfirmDeclinePersonalTemplate = "DSGVOConfirmDeclinePersonal";
    static constexpr const char* InfoPersonalTemplate = "DSGVOInfoPersonal";
    static constexpr const char* InfoAnalyticsTemplate = "DSGVOInfoAnalytics";
    // Registers the screen and its three dialog templates.
    static void Register(engine::TemplateRegistry& templates);

    // Set by the template's builder.
    engine::ComponentHandle<SliderToggleButton> personalAds;
    engine::ComponentHandle<SliderToggleButton> analytics;
    engine::ComponentHandle<SliderToggleButton> overAge16;
    engine::ComponentHandle<StatefulButton> accept;
    engine::ComponentHandle<StatefulButton> back;
    engine::ComponentHandle<SimpleButton> infoPersonalAds;
    engine::ComponentHandle<SimpleButton> infoAnalytics;
    IScreen* ConfirmDeclinePersonalScreen = nullptr;
    IScreen* InfoPersonalScreen = nullptr;
    IScreen* InfoAnalyticsScreen = nullptr;

    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    void OnAccept(StatefulButton&);
    void OnBackButton(StatefulButton&) { OnBack(); }
    void OnBack();
    void OnInfoPersonalAds(SimpleButton&);
    void OnInfoAnalytics(SimpleButton&);
    void ConfirmAccept();
    void Answer(const Result& result);
    // Pushes a dialog whose answer reaches `onAnswer` once; later answers of that push only
    // repeat the pop request, which the menu layer ignores.
    void AskDialog(IScreen* dialog, void (DSGVOManageScreen_v2::*onAnswer)(YesNoScreenResult));
    void OnConfirmDeclineAnswer(YesNoScreenResult result);
    void OnInfoPersonalAnswer(YesNoScreenResult result);
    void OnInfoAnalyticsAnswer(YesNoScreenResult result);
    static void SetSwitch(const engine::ComponentHandle<SliderToggleButton>& toggle, bool on);
    static bool SwitchOn(const engine::ComponentHandle<SliderToggleButton>& toggle);

    bool answered = false;
    engine::Subscription acceptClicks;
    engine::Subscription backClicks;
    engine::Subscription infoPersonalClicks;
    engine::Subscription infoAnalyticsClicks;
};
