/*
 * Builds the picker's object tree under its template name and runs its input while it is shown.
 * The builder leaves handles on the screen component; the first OnShow turns them into
 * subscriptions in `listeners` plus one back-key callback, and the last OnHide drops both. A tap
 * on a language travels from the stateful button through its LanguageButton to the screen, and
 * each way out ends in the config's closed callback, so a picker without a config answers nothing.
 * Destruction also removes the back-key callback, for a picker that never got its last OnHide.
 */
#include "ui/menus/language_select_screen.h"

#include <string>

#include "engine/core/template_registry.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/language_manager.h"
#include "ui/framework/ui_kit.h"
#include "ui/menus/menu_interface_ids.h"

namespace {

constexpr float PanelWidth = 460;
constexpr float RowHeight = 72;
constexpr float Top = 96;

}  // namespace

IScreen* LanguageSelectScreen::Register(engine::TemplateRegistry& templates) {
    if (!templates.Has(TemplateName)) {
        templates.Register(TemplateName, [](engine::Object& root) {
            UiKit kit(root.GetWorld());
            const engine::Theme& theme = kit.Theme();
            // Taken as a local copy, so the row count, the panel height and the buttons all come
            // from the same list.
            const std::vector<SupportedLanguages> offered = LanguageManager::Instance().SupportedLanguageList();
            // Two buttons share a row and the division rounds up: 5 languages give (5 + 1) / 2 = 3
            // rows, 4 give 2.
            const int rows = (static_cast<int>(offered.size()) + 1) / 2;
            const float w = PanelWidth, inset = theme.padding;
            // The two insets go above and below the close button. Three rows take 96 + 3 * 72 =
            // 312 before the button and insets are added.
            const float h = Top + rows * RowHeight + theme.buttonHeight + 2 * inset;
            SimpleButton* catcher = kit.ClickCatcher(root, MenuInterfaceIds::LanguageOutside);
            engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();

            auto* screen = root.AddComponent<LanguageSelectScreen>();
            screen->screenId = TemplateName;
            screen->clickCatcher = engine::ComponentHandle<SimpleButton>(catcher);
            kit.Label("Title", panel, {inset, 24, w - 2 * inset, 48}, "menu.language.title", theme.textSizes.title,
                      theme.colors.text, true);
            // Three insets are taken off: left edge, middle gap and right edge. An inset of 20
            // would give (460 - 60) / 2 = 200.
            const float buttonWidth = (w - 3 * inset) / 2;
            for (std::size_t i = 0; i < offered.size(); ++i) {
                const SupportedLanguages language = offered[i];
                // The name serves as object name, text key suffix and interface id suffix, so two
                // languages need different names to be told apart, and each needs a "language."
                // text.
                const std::string name(LanguageName(language));
                // The index runs along the rows: i = 3 gives column 1 and row 1, so y = 96 + 72 =
                // 168.
                const float x = inset + static_cast<float>(i % 2) * (buttonWidth + inset);
                const float y = Top + static_cast<float>(i / 2) * RowHeight;
                StatefulButton* button = kit.Button(name.c_str(), panel, {x, y, buttonWidth, RowHeight - theme.spacing},
                                                    theme.secondaryButton, "language." + name,
                                                    MenuInterfaceIds::LanguagePrefix + name);
                auto* entry = button->GetObject().AddComponent<LanguageButton>();
                entry->language = language;
                entry->button = engine::ComponentHandle<StatefulButton>(button);
                screen->languageButtonList.emplace_back(entry);
            }
            screen->closeButton = engine::ComponentHandle<StatefulButton>(
                kit.Button("Close", panel, {inset, h - theme.buttonHeight - inset, w - 2 * inset, theme.buttonHeight},
                           theme.primaryButton, "common.close", MenuInterfaceIds::LanguageClose));
        });
    }
    // Outside the check above, so a repeated call skips the building and still looks up the
    // registered asset.
    engine::Object* asset = templates.Asset(TemplateName);
    return asset != nullptr ? asset->GetComponent<IScreen>() : nullptr;
}

void LanguageSelectScreen::OnShow(bool firstTime) {
    // Later shows keep what the first one set up; running on would add a second back-key callback
    // and a second set of listeners.
    if (!firstTime) return;
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &LanguageSelectScreen::onBackButtonClicked));
    hearsBackKey = true;
    if (SimpleButton* catcher = clickCatcher.Get()) {
        listeners.push_back(catcher->Clicked.Subscribe(
            engine::Delegate<void(SimpleButton&)>::Bind(this, &LanguageSelectScreen::onClickCatcherClicked)));
    }
    if (StatefulButton* close = closeButton.Get()) {
        listeners.push_back(close->Clicked.Subscribe(
            engine::Delegate<void(StatefulButton&)>::Bind(this, &LanguageSelectScreen::onCloseButtonClicked)));
    }
    const SupportedLanguages current = LanguageManager::Instance().Language();
    for (const auto& handle : languageButtonList) {
        LanguageButton* entry = handle.Get();
        if (entry == nullptr) continue;
        // The entry must listen to its own button as well: without this its Clicked, which the
        // screen subscribes to next, would not be raised by a tap.
        entry->OnShow();
        listeners.push_back(entry->Clicked.Subscribe(
            engine::Delegate<void(SupportedLanguages)>::Bind(this, &LanguageSelectScreen::onLanguageButtonClicked)));
        // Set at showing time, since the language may have changed after the template was built.
        // This compares with the language manager, while a dismissal answers
        // config->currentLanguage, so the opener should fill the config from the same source.
        entry->SetState(entry->Language() != current);
    }
}

void LanguageSelectScreen::OnHide(bool lastTime) {
    // A hide that is not the last leaves the listeners in place, because the next OnShow will not
    // add them again.
    if (!lastTime) return;
    StopHearingBackKey();
    listeners.clear();
    for (const auto& handle : languageButtonList) {
        // Clearing `listeners` covers only the screen's own subscriptions; the one each entry
        // holds on its button ends here.
        if (LanguageButton* entry = handle.Get()) entry->OnHide();
    }
}

void LanguageSelectScreen::OnDestroy() {
    AutoInitScreen::OnDestroy();
    StopHearingBackKey();
}

// Callable from both OnHide and OnDestroy: the flag lets one call through for each AddCallback.
// The action is built anew, so it must name the same object and method as the one added in OnShow.
void LanguageSelectScreen::StopHearingBackKey() {
    if (!hearsBackKey) return;
    hearsBackKey = false;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &LanguageSelectScreen::onBackButtonClicked));
}

void LanguageSelectScreen::onLanguageButtonClicked(SupportedLanguages language) {
    if (config != nullptr) config->CallClosedCallback(language);
}

void LanguageSelectScreen::AnswerOpenedLanguage() {
    if (config != nullptr) config->CallClosedCallback(config->currentLanguage);
}
