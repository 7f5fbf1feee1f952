#pragma once
// Asks whether to leave the game: "yes" answers true, "no" and the back key answer false.

#include <memory>

#include "engine/core/object_handle.h"
#include "game/tower/tower_screen_configs.h"
#include "ui/framework/auto_init_screen.h"
#include "ui/framework/stateful_button.h"

namespace engine {
class TemplateRegistry;
}

class LeaveGameScreen : public AutoInitScreen<LeaveGameScreenConfig> {
public:
    using Config = LeaveGameScreenConfig;

    static constexpr const char* TemplateName = "LeaveGameScreen";
    static constexpr float PanelWidth = 420;
    static constexpr float PanelHeight = 280;

    static void Register(engine::TemplateRegistry& templates);

    // Set by the template's builder.
    engine::ComponentHandle<StatefulButton> yesButton;
    engine::ComponentHandle<StatefulButton> noButton;

    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnDestroy() override;

private:
    void OnYes(StatefulButton&) { Answer(true); }
    void OnNo(StatefulButton&) { Answer(false); }
    void OnBack() { Answer(false); }
    void Answer(bool leave);
    // A dialog still open when its scene ends is destroyed without being hidden; the back-key
    // stack outlives the scene and must not keep calling it.
    void StopHearingBackKey();

    bool hearsBackKey = false;
};
