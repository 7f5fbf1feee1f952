/*
 * Keeps a label's arguments apart from the finished string, so the text can be built again at any
 * time. Each setter stores its arguments and renders at once, and a language change triggers the
 * same rendering without the caller having to set anything again.
 */
#include "ui/framework/localizable_text.h"

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "ui/framework/language_manager.h"

void LocalizableText::OnCreate() {
    Listen(LanguageManager::Instance().LanguageChanged, engine::Action::Bind(this, &LocalizableText::Render));
    // Shows the text right away, even if no setter is ever called.
    Render();
}

void LocalizableText::SetText(std::string first) {
    arguments.SetText(std::move(first));
    Render();
}

void LocalizableText::SetText(std::string first, std::string second) {
    arguments.SetText(std::move(first), std::move(second));
    Render();
}

void LocalizableText::SetText(std::string first, std::string second, std::string third) {
    arguments.SetText(std::move(first), std::move(second), std::move(third));
    Render();
}

void LocalizableText::SetText(std::string first, std::string second, std::string third, std::string fourth) {
    arguments.SetText(std::move(first), std::move(second), std::move(third), std::move(fourth));
    Render();
}

void LocalizableText::SetText(int number) {
    arguments.SetText(number);
    Render();
}

void LocalizableText::SetText(int first, int second) {
    arguments.SetText(first, second);
    Render();
}

void LocalizableText::Render() {
    // The result is kept in `shown` as well, so it is up to date even when the object has no
    // label; with several labels, all get the same string.
    shown = arguments.Render(Property());
    // Both kinds of label: a rich-text label is a text that reads its markup.
    for (engine::Text* label : GetObject().GetComponents<engine::Text>()) label->text = shown;
}
