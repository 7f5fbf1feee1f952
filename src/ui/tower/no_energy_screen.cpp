/*
 * Builds the no-energy popup as a template and runs it while it is shown. The template's builder
 * creates the widgets and stores handles to them on the screen component, and the first OnShow
 * hooks up the buttons and the back key. Each of these ends in Answer, which passes one bool to
 * the config's closed callback. The last OnHide undoes the hooks, and OnDestroy takes the back key
 * off again in case no last hide came first.
 */
#include "ui/tower/no_energy_screen.h"

#include "engine/core/template_registry.h"
#include "engine/ui/image.h"
#include "game/economy/time_manager.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/ui_kit.h"
#include "ui/tower/tower_interface_ids.h"

// Registering again is harmless: a template already known under this name is kept and the call
// returns.
void NoEnergyScreen::Register(engine::TemplateRegistry& templates) {
    if (templates.Has(TemplateName)) return;
    templates.Register(TemplateName, [](engine::Object& root) {
        UiKit kit(root.GetWorld());
        const engine::Theme& theme = kit.Theme();
        const float w = PanelWidth, h = PanelHeight, inset = theme.padding;
        // Taps beside the panel land on this surface under it.
        engine::Object* outside = root.GetWorld().CreateObject("Outside", &root);
        // Fills the whole root, so wherever the panel is not, a tap finds this object.
        engine::RectTransform::Ensure(*outside).FillParent();
        // The image draws nothing visible; it gives the surface an area for the button on it.
        outside->AddComponent<engine::Image>()->color = engine::colors::Transparent;
        auto* catcher = outside->AddComponent<SimpleButton>();
        catcher->idPrefix = TowerInterfaceIds::NoEnergyOutside;
        engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();

        // The screen component sits on the root, while its widgets are children reached through
        // the handles set below.
        auto* screen = root.AddComponent<NoEnergyScreen>();
        screen->screenId = TemplateName;
        screen->ClickCatcher = engine::ComponentHandle<SimpleButton>(catcher);
        kit.Label("Title", panel, {inset, 24, w - 2 * inset, 48}, "minigame.no_energy.title", theme.textSizes.title,
                  theme.colors.text, true);
        kit.Label("Text", panel, {inset, 80, w - 2 * inset, 72}, "minigame.no_energy.text", theme.textSizes.body,
                  theme.colors.textMuted);
        screen->energyAmount = engine::ComponentHandle<LocalizableText>(kit.Label(
            "Energy", panel, {inset, 156, w - 2 * inset, 36}, "minigame.no_energy.amount", theme.textSizes.body, theme.colors.text, true));
        // Two equal buttons share the row with three insets: left, middle and right. With an inset
        // of 24, each is (420 - 72) / 2 = 174 wide. The shop button then starts at 48 + 174 = 222
        // and ends at 396, one inset from the panel's edge.
        const float buttonWidth = (w - 3 * inset) / 2, y = h - theme.buttonHeight - 28;
        screen->closeButton = engine::ComponentHandle<StatefulButton>(kit.Button("Close", panel, {inset, y, buttonWidth, theme.buttonHeight},
                                                                                 theme.secondaryButton, "common.close",
                                                                                 TowerInterfaceIds::NoEnergyClose));
        screen->shopButton = engine::ComponentHandle<StatefulButton>(
            kit.Button("Shop", panel, {2 * inset + buttonWidth, y, buttonWidth, theme.buttonHeight}, theme.primaryButton,
                       "minigame.no_energy.shop", TowerInterfaceIds::NoEnergyShop));
    });
}

// Only the first show subscribes. A later show of the same screen would otherwise add every
// listener a second time.
void NoEnergyScreen::OnShow(bool firstTime) {
    if (!firstTime) return;
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &NoEnergyScreen::OnBack));
    // Remembers that a callback is on the stack, so that it is taken off exactly once.
    hearsBackKey = true;
    using ClickListener = engine::Delegate<void(StatefulButton&)>;
    if (StatefulButton* shop = shopButton.Get()) {
        listeners.push_back(shop->Clicked.Subscribe(ClickListener::Lambda([this](StatefulButton&) { Answer(true); }, this)));
    }
    if (StatefulButton* close = closeButton.Get()) {
        listeners.push_back(close->Clicked.Subscribe(ClickListener::Lambda([this](StatefulButton&) { Answer(false); }, this)));
    }
    if (SimpleButton* catcher = ClickCatcher.Get()) {
        listeners.push_back(
            catcher->Clicked.Subscribe(engine::Delegate<void(SimpleButton&)>::Lambda([this](SimpleButton&) { Answer(false); }, this)));
    }
    if (LocalizableText* label = energyAmount.Get()) {
        // The energy is read once, for the moment of showing; the label does not follow it while
        // the popup stays open.
        label->SetText(TransactionDBManager::Instance().Inventory().currencies.GetEnergy(TimeManager::UtcNow()));
    }
}

// A hide that is not the last one keeps the listeners, because the next OnShow will not be a first
// one and would not restore them.
void NoEnergyScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    StopHearingBackKey();
    listeners.clear();
}

void NoEnergyScreen::OnDestroy() {
    AutoInitScreen::OnDestroy();
    StopHearingBackKey();
}

// Both the last hide and the destruction come here; the flag makes the second call do nothing. The
// action is bound anew, so it must name the same object and method as the one added in OnShow.
void NoEnergyScreen::StopHearingBackKey() {
    if (!hearsBackKey) return;
    hearsBackKey = false;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &NoEnergyScreen::OnBack));
}

// Only reports the choice. Closing the popup or opening the shop is left to whoever set the
// callback.
void NoEnergyScreen::Answer(bool openShop) {
    if (config != nullptr) config->CallClosedCallback(openShop);
}
