#pragma once
// The first consent screen: accept all answers true, manage data answers false. The back key is
// swallowed, so the player cannot leave without answering. Answers arrive at most once per push.

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "game/boot/consent_screen_configs.h"
#include "ui/framework/auto_init_screen.h"
#include "ui/framework/stateful_button.h"

namespace engine {
class TemplateRegistry;
}

class DSGVOScreen_v2 : public AutoInitScreen<ConsentScreenConfig> {
public:
    using Config = ConsentScreenConfig;

    static constexpr const char* TemplateName = "DSGVOScreen_v2";
    static void Register(engine::TemplateRegistry& templates);

    // Set by the template's builder.
    engine::ComponentHandle<StatefulButton> AcceptButton;
    engine::ComponentHandle<StatefulButton> ManageData;

    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnDestroy() override;

private:
    void OnAccept(StatefulButton&) { Answer(true); }
    void OnManage(StatefulButton&) { Answer(false); }
    void OnBack() {}
    void Answer(bool acceptAll);

    engine::Subscription acceptClicks;
    engine::Subscription manageClicks;
};
