#include "backend/sync_down_confirm_screen.h"

#include "engine/core/template_registry.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/ui_kit.h"

void SyncDownConfirmScreen::Init(std::shared_ptr<ScreenData> data) {
    config = std::dynamic_pointer_cast<Config>(std::move(data));
}

void SyncDownConfirmScreen::OnShow(bool firstTime) {
    if (firstTime) {
        using ClickListener = engine::Delegate<void(StatefulButton&)>;
        BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &SyncDownConfirmScreen::onBack));
        if (StatefulButton* overwrite = overwriteButton.Get()) {
            overwriteClicks = overwrite->Clicked.Subscribe(ClickListener::Bind(this, &SyncDownConfirmScreen::onOverwrite));
        }
        if (StatefulButton* cancel = cancelButton.Get()) {
            cancelClicks = cancel->Clicked.Subscribe(ClickListener::Bind(this, &SyncDownConfirmScreen::onCancel));
        }
        if (engine::ClickCatcher* background = clickCatcher.Get()) {
            backgroundClicks = background->Clicked.Subscribe(engine::Action::Bind(this, &SyncDownConfirmScreen::onBack));
        }
    }
    if (config == nullptr) return;
    if (engine::Object* cloudToLocal = cloudToLocalUI.Get()) cloudToLocal->SetActive(config->SyncFromCloud);
    if (engine::Object* localToCloud = localToCloudUI.Get()) localToCloud->SetActive(!config->SyncFromCloud);
}

void SyncDownConfirmScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &SyncDownConfirmScreen::onBack));
    overwriteClicks.End();
    cancelClicks.End();
    backgroundClicks.End();
}

void SyncDownConfirmScreen::OnDestroy() {
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &SyncDownConfirmScreen::onBack));
    IAnimatedScreen::OnDestroy();
}

void SyncDownConfirmScreen::answer(bool overwrite) {
    if (config != nullptr) config->CallClosedCallback(overwrite);
}

namespace {

constexpr float PanelWidth = 460;
constexpr float PanelHeight = 380;

}  // namespace

void SyncDownConfirmScreen::Register(engine::TemplateRegistry& templates) {
    if (templates.Has(TemplateName)) return;
    templates.Register(TemplateName, [](engine::Object& root) {
        UiKit kit(root.GetWorld());
        const engine::Theme& theme = kit.Theme();
        const float w = PanelWidth, h = PanelHeight, inset = theme.padding;
        engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();
        auto* screen = root.AddComponent<SyncDownConfirmScreen>();
        screen->screenId = TemplateName;
        screen->clickCatcher = engine::ComponentHandle<engine::ClickCatcher>(root.GetComponent<engine::ClickCatcher>());
        kit.Label("Title", panel, {inset, 20, w - 2 * inset, 48}, "syncconfirm.title", theme.textSizes.title,
                  theme.colors.text, true);
        const engine::Rect textBox{inset, 80, w - 2 * inset, 180};
        engine::Object* cloudToLocal = kit.Box("CloudToLocal", panel, textBox);
        kit.Label("Text", cloudToLocal, {0, 0, textBox.w, textBox.h}, "syncconfirm.cloud_to_local",
                  theme.textSizes.body);
        engine::Object* localToCloud = kit.Box("LocalToCloud", panel, textBox);
        kit.Label("Text", localToCloud, {0, 0, textBox.w, textBox.h}, "syncconfirm.local_to_cloud",
                  theme.textSizes.body);
        screen->cloudToLocalUI = engine::ObjectHandle(cloudToLocal);
        screen->localToCloudUI = engine::ObjectHandle(localToCloud);
        const float buttonWidth = (w - 3 * inset) / 2, y = h - theme.buttonHeight - 24;
        screen->cancelButton = engine::ComponentHandle<StatefulButton>(kit.DialogButton(
            "Cancel", panel, {inset, y, buttonWidth, theme.buttonHeight}, theme.secondaryButton, "syncconfirm.cancel",
            "syncconfirm_cancel"));
        screen->overwriteButton = engine::ComponentHandle<StatefulButton>(kit.DialogButton(
            "Overwrite", panel, {2 * inset + buttonWidth, y, buttonWidth, theme.buttonHeight}, theme.primaryButton,
            "syncconfirm.overwrite", "syncconfirm_ok"));
    });
}
