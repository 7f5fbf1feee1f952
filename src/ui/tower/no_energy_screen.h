#pragma once
// The tower's answer to opening the mini-game without energy: shows the whole energy now; the shop
// button answers true, the close button, a tap beside the panel and the back key false.

#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "game/tower/tower_screen_configs.h"
#include "ui/framework/auto_init_screen.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/stateful_button.h"

namespace engine {
class TemplateRegistry;
}

class NoEnergyScreen : public AutoInitScreen<NoEnergyScreenConfig> {
public:
    using Config = NoEnergyScreenConfig;

    static constexpr const char* TemplateName = "NoEnergyScreen";
    static constexpr float PanelWidth = 420;
    static constexpr float PanelHeight = 300;

    static void Register(engine::TemplateRegistry& templates);

    // Set by the template's builder.
    engine::ComponentHandle<SimpleButton> ClickCatcher;
    engine::ComponentHandle<LocalizableText> energyAmount;
    engine::ComponentHandle<StatefulButton> closeButton;
    engine::ComponentHandle<StatefulButton> shopButton;

    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnDestroy() override;

private:
    void OnBack() { Answer(false); }
    void Answer(bool openShop);
    void StopHearingBackKey();

    std::vector<engine::Subscription> listeners;
    bool hearsBackKey = false;
};
