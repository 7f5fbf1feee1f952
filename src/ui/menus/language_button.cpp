#include "ui/menus/language_button.h"

void LanguageButton::OnShow() {
    StatefulButton* target = button.Get();
    if (target == nullptr) return;
    buttonClicks = target->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Bind(this, &LanguageButton::ButtonOnClicked));
}

void LanguageButton::OnHide() { buttonClicks.End(); }

void LanguageButton::SetState(bool enabled) {
    if (StatefulButton* target = button.Get()) target->SetState(enabled);
}

void LanguageButton::ButtonOnClicked(StatefulButton&) {
    // The stateful button raises Clicked only while enabled, so the current language never answers.
    Clicked.Invoke(language);
}
