#pragma once
// The question before one game replaces the other: the cloud game over this device's
// (SyncFromCloud) or this device's over the cloud's. Its overwrite button ("syncconfirm_ok")
// answers true; its cancel button ("syncconfirm_cancel"), the dimmed background and the back key
// answer false. It answers once, also to several of them in one frame.

#include <memory>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/click_catcher.h"
#include "ui/framework/i_animated_screen.h"
#include "ui/framework/screen_config.h"
#include "ui/framework/stateful_button.h"

namespace engine {
class TemplateRegistry;
}

class SyncDownConfirmScreenConfig : public TypedScreenConfig<bool> {
public:
    bool SyncFromCloud = true;
};

class SyncDownConfirmScreen : public IAnimatedScreen {
public:
    using Config = SyncDownConfirmScreenConfig;
    static constexpr const char* TemplateName = "SyncDownConfirmScreen";

    // Set by the template's builder.
    engine::ObjectHandle cloudToLocalUI;
    engine::ObjectHandle localToCloudUI;
    engine::ComponentHandle<engine::ClickCatcher> clickCatcher;
    engine::ComponentHandle<StatefulButton> overwriteButton;
    engine::ComponentHandle<StatefulButton> cancelButton;

    void Init(std::shared_ptr<ScreenData> data) override;
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

    static void Register(engine::TemplateRegistry& templates);

protected:
    void OnDestroy() override;

private:
    void onOverwrite(StatefulButton&) { answer(true); }
    void onCancel(StatefulButton&) { answer(false); }
    void onBack() { answer(false); }
    void answer(bool overwrite);

    std::shared_ptr<Config> config;
    engine::Subscription overwriteClicks;
    engine::Subscription cancelClicks;
    engine::Subscription backgroundClicks;
};
