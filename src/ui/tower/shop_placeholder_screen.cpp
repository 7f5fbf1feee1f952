/*
 * Builds the premium shop popup as a template and closes it on request. The builder makes a titled
 * panel with one button; the first OnShow connects that button and the back key to Close, which
 * tells the config's closed callback. The last OnHide and OnDestroy release what OnShow took.
 */
#include "ui/tower/shop_placeholder_screen.h"

#include "engine/core/template_registry.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/ui_kit.h"
#include "ui/tower/tower_interface_ids.h"

void ShopPlaceholderScreen::Register(engine::TemplateRegistry& templates) {
    if (templates.Has(TemplateName)) return;
    templates.Register(TemplateName, [](engine::Object& root) {
        UiKit kit(root.GetWorld());
        const engine::Theme& theme = kit.Theme();
        const float w = PanelWidth, h = PanelHeight, inset = theme.padding;
        engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();
        // The component goes on the root and is made before the button, because the button's
        // handle is stored in it.
        auto* screen = root.AddComponent<ShopPlaceholderScreen>();
        screen->screenId = TemplateName;
        kit.Label("Title", panel, {inset, 24, w - 2 * inset, 48}, "shop.title", theme.textSizes.title, theme.colors.text, true);
        const float buttonWidth = 220;
        // Centred: (440 - 220) / 2 leaves 110 on each side. The 28 is the gap between the button
        // and the panel's lower edge.
        screen->closeButton = engine::ComponentHandle<StatefulButton>(
            kit.Button("Close", panel, {(w - buttonWidth) / 2, h - theme.buttonHeight - 28, buttonWidth, theme.buttonHeight},
                       theme.secondaryButton, "common.close", TowerInterfaceIds::ShopClose));
    });
}

void ShopPlaceholderScreen::OnShow(bool firstTime) {
    // Listeners last from the first show to the last hide, so shows in between must not add them
    // again.
    if (!firstTime) return;
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &ShopPlaceholderScreen::Close));
    hearsBackKey = true;
    if (StatefulButton* close = closeButton.Get()) {
        listeners.push_back(close->Clicked.Subscribe(
            engine::Delegate<void(StatefulButton&)>::Lambda([this](StatefulButton&) { Close(); }, this)));
    }
}

void ShopPlaceholderScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    StopHearingBackKey();
    listeners.clear();
}

// Covers a screen destroyed without a last hide; otherwise the back button stack would keep an
// action bound to a dead object.
void ShopPlaceholderScreen::OnDestroy() {
    AutoInitScreen::OnDestroy();
    StopHearingBackKey();
}

// Does not hide the screen itself; the owner of the config does what closing needs.
void ShopPlaceholderScreen::Close() {
    if (config != nullptr) config->CallClosedCallback();
}

// Cleared before the removal and checked first, so hide followed by destroy removes the callback
// once. The action must bind the same method as in OnShow to match it.
void ShopPlaceholderScreen::StopHearingBackKey() {
    if (!hearsBackKey) return;
    hearsBackKey = false;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &ShopPlaceholderScreen::Close));
}
