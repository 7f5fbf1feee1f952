#pragma once
// A question with two buttons: the ok button answers Yes, the cancel button No, the back key
// Back. Each answer goes to the config's callback directly; the caller pops the dialog and decides
// what a repeated answer means. A message or header given in the config fills the first
// placeholder of the template's text; empty ones leave the template's texts alone.

#include <memory>
#include <string>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "ui/framework/auto_init_screen.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/screen_config.h"
#include "ui/framework/stateful_button.h"

namespace engine {
class TemplateRegistry;
}

enum class YesNoScreenResult { Yes = 0, No = 1, Back = 2 };

class YesNoMessageBoxConfig : public TypedScreenConfig<YesNoScreenResult> {
public:
    std::string message;
    std::string headerMessage;
};

class YesNoMessageBox : public AutoInitScreen<YesNoMessageBoxConfig> {
public:
    using ScreenResult = YesNoScreenResult;
    using Config = YesNoMessageBoxConfig;

    // The texts of one dialog template, by localisation key, and the interface id prefix of its
    // buttons (prefix + "_yes", prefix + "_no").
    struct Template {
        const char* name;
        const char* headerKey;
        const char* messageKey;
        const char* okKey;
        const char* cancelKey;
        const char* interfaceIdPrefix;
    };
    static void Register(engine::TemplateRegistry& templates, const Template& look);

    // Set by the template's builder; the texts may be left empty.
    engine::ComponentHandle<StatefulButton> okButton;
    engine::ComponentHandle<StatefulButton> cancelButton;
    engine::ComponentHandle<LocalizableText> headerText;
    engine::ComponentHandle<LocalizableText> messageText;

    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnDestroy() override;

private:
    void OnOk(StatefulButton&) { Answer(ScreenResult::Yes); }
    void OnCancel(StatefulButton&) { Answer(ScreenResult::No); }
    void OnBack() { Answer(ScreenResult::Back); }
    void Answer(ScreenResult result);

    engine::Subscription okClicks;
    engine::Subscription cancelClicks;
};
