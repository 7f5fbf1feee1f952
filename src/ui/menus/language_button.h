#pragma once
// One language of the language picker: a button that names the language and raises `Clicked`
// with it, only while the button is enabled (the current language's button is disabled).

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "ui/framework/stateful_button.h"
#include "ui/framework/supported_languages.h"

class LanguageButton final : public engine::Component {
public:
    // Set by the template's builder.
    SupportedLanguages language = SupportedLanguages::EN;
    engine::ComponentHandle<StatefulButton> button;

    engine::Event<SupportedLanguages> Clicked;

    SupportedLanguages Language() const { return language; }

    // Listens to the button while the picker is shown.
    void OnShow();
    void OnHide();
    // Enabled or disabled look; a disabled button raises nothing.
    void SetState(bool enabled);

protected:
    void OnDestroy() override { buttonClicks.End(); }

private:
    void ButtonOnClicked(StatefulButton& clicked);

    engine::Subscription buttonClicks;
};
