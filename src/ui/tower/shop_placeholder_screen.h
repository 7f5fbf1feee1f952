#pragma once
// The premium shop as far as this build has it: its title and a close button (also the back key
// and a tap beside the panel). The shop's sections and entries come with the shop itself.
//
//   ShopPlaceholderScreen::Register(engine.Templates());

#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "game/tower/tower_screen_configs.h"
#include "ui/framework/auto_init_screen.h"
#include "ui/framework/stateful_button.h"

namespace engine {
class TemplateRegistry;
}

class ShopPlaceholderScreen : public AutoInitScreen<PremiumShopScreenConfig> {
public:
    static constexpr const char* TemplateName = "PremiumShopScreen";
    static constexpr float PanelWidth = 440;
    static constexpr float PanelHeight = 260;

    static void Register(engine::TemplateRegistry& templates);

    engine::ComponentHandle<StatefulButton> closeButton;

    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnDestroy() override;

private:
    void Close();
    void StopHearingBackKey();

    std::vector<engine::Subscription> listeners;
    bool hearsBackKey = false;
};
