#pragma once
// The tower's game menu: settings, language, support and social links, the games account, the
// legal links and the version line, as a column of sections each shown only while the
// conditions of the menu's data hold. The shown sections are stacked from the top every time the
// menu shows, so a hidden one leaves no gap.
//
// While the menu is open the journal upload runs in fast mode, so the version line's count of
// records not yet on the server falls quickly. The close button, a tap beside the panel and the
// back key answer the hub directly, which pops the menu; a second answer in the same frame only
// asks for a second pop, which finds nothing to pop.

#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "game/tower/tower_screen_configs.h"
#include "ui/framework/auto_init_screen.h"
#include "ui/framework/conditional_sub_ui.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/stateful_button.h"

namespace engine {
class TemplateRegistry;
}

class GameMenuScreen final : public AutoInitScreen<GameMenuScreenConfig> {
public:
    using Config = GameMenuScreenConfig;

    static constexpr const char* TemplateName = "GameMenuScreen";
    static constexpr float PanelWidth = 500;
    static constexpr float PanelHeight = 920;

    // Registers the menu's template (and the language picker's) once, from the asset
    // "GameMenuConfig"; answers the menu's template.
    static IScreen* Register(engine::TemplateRegistry& templates);

    // Set by the template's builder.
    engine::ComponentHandle<SimpleButton> clickCatcher;
    engine::ComponentHandle<StatefulButton> CloseButton;
    ConditionalSubUIList subUiList;
    // Where the shown sections start in the panel, and the gap between two of them.
    float sectionsTop = 0;
    float sectionGap = 0;

    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnDestroy() override;

private:
    void onCloseButton(StatefulButton&) { Answer(); }
    void onClickCatcher(SimpleButton&) { Answer(); }
    void onBackButton() { Answer(); }
    void Answer();
    void StackShownSections();
    void SetFastSync(bool on);
    void StopHearingBackKey();

    std::vector<engine::Subscription> listeners;
    bool hearsBackKey = false;
    bool fastSyncOn = false;
};
