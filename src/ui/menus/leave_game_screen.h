#pragma once
// Asks whether to leave the game. The leave button answers true; the stay button, a tap beside
// the panel and the back key answer false. Each push answers once, whichever came first, so a
// second tap on leave records nothing twice. Its fades end at once.

#include <memory>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "game/tower/tower_screen_configs.h"
#include "ui/framework/i_screen.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/stateful_button.h"

namespace engine {
class TemplateRegistry;
}

class LeaveGameScreen : public IScreen {
public:
    using Config = LeaveGameScreenConfig;

    static constexpr const char* TemplateName = "LeaveGameScreen";
    static constexpr float PanelWidth = 420;
    static constexpr float PanelHeight = 280;

    static void Register(engine::TemplateRegistry& templates);

    // Set by the template's builder.
    engine::ComponentHandle<SimpleButton> ClickCatcher;
    engine::ComponentHandle<StatefulButton> LeaveButton;
    engine::ComponentHandle<StatefulButton> StayButton;

    void Init(std::shared_ptr<ScreenData> data) override;
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;
    void FadeIn(engine::Action callback) override { callback(); }
    void FadeOut(engine::Action callback) override { callback(); }

protected:
    void OnDestroy() override;

private:
    void OnBack() { Answer(false); }
    void Answer(bool leave);
    // A dialog still open when its scene ends is destroyed without being hidden; the back-key
    // stack outlives the scene and must not keep calling it.
    void StopHearingBackKey();

    std::shared_ptr<Config> config;
    std::vector<engine::Subscription> listeners;
    bool hearsBackKey = false;
};
