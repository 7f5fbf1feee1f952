#include "backend/sync_screens.h"

#include "engine/assets/asset_loader.h"
#include "engine/core/template_registry.h"
#include "engine/system/application.h"
#include "engine/system/engine_log.h"
#include "game/balancing/application_links.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/ui_kit.h"

void ConfirmOnlyScreen::Init(std::shared_ptr<ScreenData> data) { Accept(std::move(data)); }

void ConfirmOnlyScreen::Accept(std::shared_ptr<ScreenData> data) {
    config = std::dynamic_pointer_cast<ScreenConfig>(std::move(data));
}

void ConfirmOnlyScreen::OnShow(bool firstTime) {
    if (!firstTime) return;
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &ConfirmOnlyScreen::close));
    if (StatefulButton* ok = button.Get()) {
        ok->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &ConfirmOnlyScreen::onButton));
    }
}

void ConfirmOnlyScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &ConfirmOnlyScreen::close));
    if (StatefulButton* ok = button.Get()) {
        ok->Clicked.Remove(engine::Delegate<void(StatefulButton&)>::Bind(this, &ConfirmOnlyScreen::onButton));
    }
}

void ConfirmOnlyScreen::OnDestroy() {
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &ConfirmOnlyScreen::close));
    IAnimatedScreen::OnDestroy();
}

void ConfirmOnlyScreen::close() {
    // The config's callback runs at most once, so a second press or the back key in the same
    // frame finds nothing to do.
    if (config != nullptr) config->CallClosedCallback();
}

void SyncErrorScreen::Accept(std::shared_ptr<ScreenData> data) {
    config = std::dynamic_pointer_cast<Config>(std::move(data));
}

void SyncDownInfoScreen::Accept(std::shared_ptr<ScreenData> data) {
    config = std::dynamic_pointer_cast<Config>(std::move(data));
}

void SyncDownInfoScreen::OnShow(bool firstTime) {
    ConfirmOnlyScreen::OnShow(firstTime);
    const auto* info = static_cast<const Config*>(config.get());
    if (LocalizableText* label = text.Get(); label != nullptr && info != nullptr) label->SetText(info->text);
}

void OldVersionInfoScreen::OnShow(bool firstTime) {
    if (!firstTime) return;
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &OldVersionInfoScreen::ignoreBack));
    if (StatefulButton* update = updateButton.Get()) {
        update->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &OldVersionInfoScreen::onUpdate));
    }
}

void OldVersionInfoScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &OldVersionInfoScreen::ignoreBack));
    if (StatefulButton* update = updateButton.Get()) {
        update->Clicked.Remove(engine::Delegate<void(StatefulButton&)>::Bind(this, &OldVersionInfoScreen::onUpdate));
    }
}

void OldVersionInfoScreen::OnDestroy() {
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &OldVersionInfoScreen::ignoreBack));
    IAnimatedScreen::OnDestroy();
}

void OldVersionInfoScreen::onUpdate(StatefulButton&) {
    if (storeLink.empty() || !engine::App().OpenUrl(storeLink)) {
        engine::WriteLog(engine::LogChannel::Warning, "The store page could not be opened.");
    }
}

namespace {

constexpr float PanelWidth = 440;
constexpr float PanelHeight = 360;
constexpr float ButtonWidth = 200;

engine::Rect ButtonBox(const engine::Theme& theme) {
    return {(PanelWidth - ButtonWidth) / 2, PanelHeight - theme.buttonHeight - 24, ButtonWidth, theme.buttonHeight};
}

// The panel with its title and text; answers the panel.
engine::Object* BuildPanel(engine::Object& root, const UiKit& kit, const char* titleKey, const char* textKey,
                           LocalizableText** textLabel = nullptr) {
    const engine::Theme& theme = kit.Theme();
    const float inset = theme.padding;
    engine::Object* panel = &kit.ModalPanel(root, {PanelWidth, PanelHeight})->GetObject();
    kit.Label("Title", panel, {inset, 20, PanelWidth - 2 * inset, 44}, titleKey, theme.textSizes.title, theme.colors.text, true);
    LocalizableText* text = kit.Label("Text", panel, {inset, 80, PanelWidth - 2 * inset, 160}, textKey, theme.textSizes.body);
    if (textLabel != nullptr) *textLabel = text;
    return panel;
}

void BuildSyncError(engine::Object& root, const char* screenId, const char* textKey) {
    UiKit kit(root.GetWorld());
    engine::Object* panel = BuildPanel(root, kit, "sync.error.title", textKey);
    auto* screen = root.AddComponent<SyncErrorScreen>();
    screen->screenId = screenId;
    screen->button = engine::ComponentHandle<StatefulButton>(
        kit.DialogButton("Ok", panel, ButtonBox(kit.Theme()), kit.Theme().primaryButton, "sync.error.restore", "syncerror_ok"));
}

void BuildSyncDownInfo(engine::Object& root) {
    UiKit kit(root.GetWorld());
    LocalizableText* text = nullptr;
    engine::Object* panel = BuildPanel(root, kit, "sync.info.title", "sync.info.text", &text);
    auto* screen = root.AddComponent<SyncDownInfoScreen>();
    screen->screenId = SyncDownInfoScreen::TemplateName;
    screen->text = engine::ComponentHandle<LocalizableText>(text);
    screen->button = engine::ComponentHandle<StatefulButton>(
        kit.DialogButton("Ok", panel, ButtonBox(kit.Theme()), kit.Theme().primaryButton, "common.ok", "syncinfo_ok"));
}

void BuildOldVersion(engine::Object& root) {
    UiKit kit(root.GetWorld());
    engine::Object* panel = BuildPanel(root, kit, "sync.old_version.title", "sync.old_version.text");
    auto* screen = root.AddComponent<OldVersionInfoScreen>();
    screen->screenId = OldVersionInfoScreen::TemplateName;
    screen->updateButton = engine::ComponentHandle<StatefulButton>(kit.DialogButton(
        "Update", panel, ButtonBox(kit.Theme()), kit.Theme().primaryButton, "sync.old_version.update", "oldversion_update"));
    engine::AssetResult<ApplicationLinks> links = engine::Assets().Load<ApplicationLinks>("ApplicationLinks");
    if (links) {
        screen->storeLink = links.asset->StoreLink();
    } else {
        engine::WriteLog(engine::LogChannel::Error, "Application links not loaded: " + links.error);
    }
}

}  // namespace

void RegisterSyncScreens(engine::TemplateRegistry& templates) {
    if (templates.Has(SyncDownInfoScreen::TemplateName)) return;
    templates.Register(SyncErrorScreen::OldLocalDbTemplate, [](engine::Object& root) {
        BuildSyncError(root, SyncErrorScreen::OldLocalDbTemplate, "sync.error.old_local_db");
    });
    templates.Register(SyncErrorScreen::ServerDeniedTemplate, [](engine::Object& root) {
        BuildSyncError(root, SyncErrorScreen::ServerDeniedTemplate, "sync.error.server_denied");
    });
    templates.Register(SyncDownInfoScreen::TemplateName, BuildSyncDownInfo);
    templates.Register(OldVersionInfoScreen::TemplateName, BuildOldVersion);
}
