#include "backend/message_screens.h"

#include "engine/core/template_registry.h"
#include "engine/ui/click_catcher.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/block_screen.h"
#include "ui/framework/ui_kit.h"

void MessageScreen::Accept(std::shared_ptr<ScreenData> data) {
    config = std::dynamic_pointer_cast<Config>(std::move(data));
}

void MessageScreen::OnShow(bool firstTime) {
    ConfirmOnlyScreen::OnShow(firstTime);
    const auto* message = static_cast<const Config*>(config.get());
    if (LocalizableText* text = popupText.Get(); text != nullptr && message != nullptr) text->SetText(message->MessageText);
}

void MessageIconUI::SetMessageId(const std::string& id) {
    messageId = id;
    if (StatefulButton* icon = button.Get()) icon->SetButtonId(id);
}

void MessageIconUI::OnShow() {
    if (StatefulButton* icon = button.Get()) {
        clicks = icon->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Bind(this, &MessageIconUI::onClicked));
    }
}

namespace {

constexpr float PanelWidth = 460;
constexpr float PanelHeight = 420;
constexpr float IconSize = 64;
// Right of the three offer icons, left of the no-ads icon.
constexpr float IconX = 3 * (IconSize + 8);

void BuildMessageScreen(engine::Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float inset = theme.padding;
    engine::Object* panel = &kit.ModalPanel(root, {PanelWidth, PanelHeight})->GetObject();
    auto* screen = root.AddComponent<MessageScreen>();
    screen->screenId = MessageScreen::TemplateName;
    kit.Label("Title", panel, {inset, 20, PanelWidth - 2 * inset, 44}, "message.title", theme.textSizes.title,
              theme.colors.text, true);
    screen->popupText = engine::ComponentHandle<LocalizableText>(
        kit.Label("Text", panel, {inset, 80, PanelWidth - 2 * inset, 220}, "message.text", theme.textSizes.body));
    const float buttonWidth = 200;
    screen->button = engine::ComponentHandle<StatefulButton>(
        kit.Button("Ok", panel, {(PanelWidth - buttonWidth) / 2, PanelHeight - theme.buttonHeight - 24, buttonWidth, theme.buttonHeight},
                   theme.primaryButton, "common.ok", "message_ok"));
}

void BuildMessageIcon(engine::Object& root) {
    UiKit kit(root.GetWorld());
    engine::RectTransform& rect = engine::RectTransform::Ensure(root);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({IconX, 0});
    rect.SetSizeDelta({IconSize, IconSize});
    auto* icon = root.AddComponent<MessageIconUI>();
    icon->button = engine::ComponentHandle<StatefulButton>(
        kit.Button("Button", &root, {0, 0, IconSize, IconSize}, kit.Theme().premiumButton, "message.icon", "message_"));
}

void BuildBlockScreen(engine::Object& root) {
    engine::RectTransform::Ensure(root).FillParent();
    root.AddComponent<engine::ClickCatcher>();
    auto* screen = root.AddComponent<BlockScreen>();
    screen->screenId = MessageBlockScreenTemplate;
}

}  // namespace

void PlaceMessageIcon(engine::Object& icon, int slot) {
    engine::RectTransform::Ensure(icon).SetAnchoredPosition({IconX + static_cast<float>(slot) * (IconSize + 8), 0});
}

void RegisterMessageScreens(engine::TemplateRegistry& templates) {
    if (templates.Has(MessageScreen::TemplateName)) return;
    templates.Register(MessageScreen::TemplateName, BuildMessageScreen);
    templates.Register("MessageIcon", BuildMessageIcon);
    templates.Register(MessageBlockScreenTemplate, BuildBlockScreen);
}
