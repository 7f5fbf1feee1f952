#include "backend/tower_error_screens.h"

#include "backend/google_conflict_screen.h"
#include "backend/sync_screens.h"
#include "engine/assets/asset_loader.h"
#include "game/economy/income_util.h"
#include "statedb/transaction_db_manager.h"
#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/system/engine_log.h"
#include "ui/framework/screen_controller.h"

namespace {

engine::ComponentHandle<IScreen> TemplateScreen(engine::TemplateRegistry& templates, const char* name) {
    engine::Object* asset = templates.Asset(name);
    return engine::ComponentHandle<IScreen>(asset != nullptr ? asset->GetComponent<IScreen>() : nullptr);
}

}  // namespace

TowerErrorScreens* TowerErrorScreens::AddTo(engine::World& world) {
    engine::TemplateRegistry& templates = world.GetEngine().Templates();
    RegisterSyncScreens(templates);
    auto* screens = world.CreateObject("ErrorScreenUI")->AddComponent<TowerErrorScreens>();
    screens->oldLocalDbErrorScreen = TemplateScreen(templates, SyncErrorScreen::OldLocalDbTemplate);
    screens->serverDeniedErrorScreen = TemplateScreen(templates, SyncErrorScreen::ServerDeniedTemplate);
    GoogleConflictScreen::Register(templates);
    screens->googleConflictScreen = TemplateScreen(templates, GoogleConflictScreen::TemplateName);
    engine::AssetResult<TowersList> towers = engine::Assets().Load<TowersList>("TowersList");
    if (towers) {
        screens->towers = towers.asset;
    } else {
        engine::WriteLog(engine::LogChannel::Error, "The towers list is not loaded: " + towers.error);
    }
    return screens;
}

void TowerErrorScreens::OnCreate() {
    if (ErrorScreenUI::Instance() != nullptr) {
        GetObject().GetWorld().Destroy(&GetObject());
        return;
    }
    ErrorScreenUI::SetInstance(this);
}

void TowerErrorScreens::OnDestroy() {
    if (ErrorScreenUI::Instance() == this) ErrorScreenUI::SetInstance(nullptr);
}

ScreenController* TowerErrorScreens::Controller() const {
    if (ScreenController* own = screenController.Get()) return own;
    return ScreenController::MenuInstance();
}

void TowerErrorScreens::ShowConflictScreen(ValidationErrorType type, std::function<void()> callback) {
    IScreen* screen = nullptr;
    switch (type) {
        case ValidationErrorType::ServerDenied: screen = serverDeniedErrorScreen.Get(); break;
        case ValidationErrorType::OldLocalDB: screen = oldLocalDbErrorScreen.Get(); break;
        case ValidationErrorType::None: break;
    }
    ScreenController* controller = Controller();
    if (screen == nullptr || controller == nullptr) return;
    auto config = std::make_shared<SyncErrorScreen::Config>();
    const engine::ComponentHandle<TowerErrorScreens> self(this);
    config->ClosedCallback = [self, screen, callback = std::move(callback)] {
        TowerErrorScreens* owner = self.Get();
        ScreenController* current = owner != nullptr ? owner->Controller() : nullptr;
        if (current == nullptr) return;
        current->PopScreen(screen, callback);
    };
    controller->PushScreen(screen, config);
}

void TowerErrorScreens::ShowGoogleConflictError(std::function<void(GoogleConflictAnswer)> callback) {
    GooglePlayServicesContext* games = GooglePlayServicesContext::Instance();
    IScreen* screen = googleConflictScreen.Get();
    ScreenController* controller = Controller();
    if (games == nullptr || !games->HasAccountConflict() || screen == nullptr || controller == nullptr) return;
    std::vector<std::shared_ptr<const TowerBalancing>> all;
    if (towers != nullptr) all = towers->AllTowers();
    auto config = std::make_shared<GoogleConflictScreen::Config>();
    config->LocalAccountProduction = IncomeUtil::GetIncomePerSecond(all, TransactionDBManager::Instance().Towers(), false, false);
    config->RemoteAccountLogin = games->ConflictingAccount().lastLogin;
    if (const std::optional<Towers>& remote = games->ConflictingAccountTowers()) {
        Towers copy = *remote;
        config->RemoteAccountProduction = IncomeUtil::GetIncomePerSecond(all, copy, false, false);
    }
    const engine::ComponentHandle<TowerErrorScreens> self(this);
    config->ClosedCallback = [self, screen, callback = std::move(callback)](GoogleConflictAnswer answer) {
        TowerErrorScreens* owner = self.Get();
        ScreenController* current = owner != nullptr ? owner->Controller() : nullptr;
        if (current == nullptr) return;
        current->PopScreen(screen, [callback, answer] {
            if (callback) callback(answer);
        });
    };
    controller->PushScreen(screen, config);
}
