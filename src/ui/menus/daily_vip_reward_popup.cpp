/*
 * Registers the reward popup and the icon button that belongs to it, and connects the popup's take
 * button to its owner. Register has to run before either template is created. The config from Init
 * supplies the amount on the first showing, and a tap goes back through the config's closed
 * callback. The subscription lasts from the first showing to the last hiding, so the popup answers
 * taps only between the two.
 */
#include "ui/menus/daily_vip_reward_popup.h"

#include "engine/core/template_registry.h"
#include "ui/framework/ui_kit.h"
#include "ui/menus/dialog_interface_ids.h"

namespace {

constexpr float PanelWidth = 420;
constexpr float PanelHeight = 300;
constexpr float IconSize = 64;

}  // namespace

void DailyVipRewardPopup::Register(engine::TemplateRegistry& templates) {
    // Each name is checked on its own, so a repeated call registers nothing twice, and one
    // template already there does not keep the other out.
    if (!templates.Has(TemplateName)) {
        templates.Register(TemplateName, [](engine::Object& root) {
            UiKit kit(root.GetWorld());
            const engine::Theme& theme = kit.Theme();
            const float w = PanelWidth, h = PanelHeight, inset = theme.padding;
            engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();
            auto* popup = root.AddComponent<DailyVipRewardPopup>();
            popup->screenId = TemplateName;
            kit.Label("Title", panel, {inset, 24, w - 2 * inset, 48}, "vip.daily.title", theme.textSizes.title, theme.colors.text, true);
            popup->amountText = engine::ComponentHandle<LocalizableText>(kit.Label(
                "Amount", panel, {inset, 90, w - 2 * inset, 96}, "reward.daily_vip.amount", theme.textSizes.body, theme.colors.premium, true));
            const float buttonWidth = 200;
            popup->takeButton = engine::ComponentHandle<StatefulButton>(
                kit.Button("Take", panel, {(w - buttonWidth) / 2, h - theme.buttonHeight - 28, buttonWidth, theme.buttonHeight},
                           theme.premiumButton, "common.take", DialogInterfaceIds::VipRewardTake));
        });
    }
    if (!templates.Has(ButtonTemplateName)) {
        templates.Register(ButtonTemplateName, [](engine::Object& root) {
            UiKit kit(root.GetWorld());
            engine::RectTransform& rect = engine::RectTransform::Ensure(root);
            // With anchor and pivot in the same corner the position is a plain offset: x is 540 -
            // 32 - 64 = 444, and the icon ends at 508.
            rect.SetAnchors({0, 0}, {0, 0});
            rect.SetPivot({0, 0});
            // The no-ads icon's place at the row's right end: members never see that one.
            rect.SetAnchoredPosition({540 - 2 * 16 - IconSize, 0});
            rect.SetSizeDelta({IconSize, IconSize});
            kit.Button("Button", &root, {0, 0, IconSize, IconSize}, kit.Theme().premiumButton, "hud.vip_collect",
                       DialogInterfaceIds::HudVipCollect);
        });
    }
}

void DailyVipRewardPopup::OnShow(bool firstTime) {
    // Later showings keep the text and the subscription of the first.
    if (!firstTime) return;
    // Data of another type leaves the config null; the button is still connected, but a tap then
    // does nothing.
    if (config != nullptr) {
        if (LocalizableText* label = amountText.Get()) label->SetText(config->Amount);
    }
    if (StatefulButton* button = takeButton.Get()) {
        take = button->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Bind(this, &DailyVipRewardPopup::TakeButtonOnClicked));
    }
}

void DailyVipRewardPopup::OnHide(bool lastTime) {
    // Assigning an empty subscription drops the connection to the button.
    if (lastTime) take = {};
}

void DailyVipRewardPopup::TakeButtonOnClicked(StatefulButton&) {
    if (config != nullptr) config->CallClosedCallback();
}
