#pragma once
// The language picker: one button per offered language, the current one disabled. It changes
// nothing itself: a language button answers its language, and the background, the close button
// and the back key answer the language it was opened with. The game menu makes the answer
// current and pops the picker.

#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "ui/framework/auto_init_screen.h"
#include "ui/framework/screen_config.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/stateful_button.h"
#include "ui/framework/supported_languages.h"
#include "ui/menus/language_button.h"

namespace engine {
class TemplateRegistry;
}

class LanguageSelectScreenConfig : public TypedScreenConfig<SupportedLanguages> {
public:
    SupportedLanguages currentLanguage = SupportedLanguages::EN;
};

class LanguageSelectScreen final : public AutoInitScreen<LanguageSelectScreenConfig> {
public:
    using Config = LanguageSelectScreenConfig;

    static constexpr const char* TemplateName = "LanguageSelectScreen";

    // Registers the template once, with a button per language of the language config's list;
    // answers it.
    static IScreen* Register(engine::TemplateRegistry& templates);

    // Set by the template's builder.
    engine::ComponentHandle<SimpleButton> clickCatcher;
    engine::ComponentHandle<StatefulButton> closeButton;
    std::vector<engine::ComponentHandle<LanguageButton>> languageButtonList;

    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnDestroy() override;

private:
    void onLanguageButtonClicked(SupportedLanguages language);
    void onClickCatcherClicked(SimpleButton&) { AnswerOpenedLanguage(); }
    void onCloseButtonClicked(StatefulButton&) { AnswerOpenedLanguage(); }
    void onBackButtonClicked() { AnswerOpenedLanguage(); }
    void AnswerOpenedLanguage();
    void StopHearingBackKey();

    std::vector<engine::Subscription> listeners;
    bool hearsBackKey = false;
};
