/*
 * Builds the scene of the account move in code: it registers the four yes/no boxes as templates,
 * creates the canvas with its labels and menu layer, and wires them into a MigrateDbContext. The
 * boxes are looked up by name right after registration, so that order must hold. From then on the
 * context runs by itself; it writes to the labels and pushes the boxes onto the menu layer.
 */
#include "backend/migrate_db_screen.h"

#include "backend/migrate_db_context.h"
#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "services/dialogs/yes_no_message_box.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/ui_kit.h"

namespace {

// These names are used both to register and to look up the boxes.
constexpr const char* FailedSyncingBox = "MigrateFailedSyncingBox";
constexpr const char* NoConnectionBox = "MigrateNoConnectionBox";
constexpr const char* RetryBox = "MigrateRetryBox";
constexpr const char* SupportBox = "MigrateSupportBox";
constexpr const char* SupportAddress = "support@example.com";

// The four boxes are registered together, so finding the first means that the others are there
// too. This lets the scene be built more than once with the same registry.
void RegisterBoxes(engine::TemplateRegistry& templates) {
    if (templates.Has(FailedSyncingBox)) return;
    // The button order carries meaning: stepAskSkip takes Yes as skip and any other answer as
    // wait.
    YesNoMessageBox::Register(templates, {FailedSyncingBox, "migrate.title", "migrate.failed_sync.text", "migrate.skip",
                                          "migrate.wait", "box"});
    // Both buttons have the same label because updateTimeOut ignores which one was pressed. The
    // retry box below does the same.
    YesNoMessageBox::Register(templates, {NoConnectionBox, "migrate.title", "migrate.no_connection.text", "migrate.ok",
                                          "migrate.ok", "box"});
    YesNoMessageBox::Register(templates, {RetryBox, "migrate.title", "migrate.failed.text", "migrate.retry",
                                          "migrate.retry", "box"});
    // onStepFailed opens the mail link on Yes and retries on No, so these two labels must not be
    // swapped.
    YesNoMessageBox::Register(templates, {SupportBox, "migrate.title", "migrate.failed.text", "migrate.support",
                                          "migrate.retry", "box"});
}

// Returns the screen component of the template itself, not of a new instance, or null when the
// template or its screen is absent.
IScreen* TemplateScreen(engine::TemplateRegistry& templates, const char* name) {
    engine::Object* asset = templates.Asset(name);
    return asset != nullptr ? asset->GetComponent<IScreen>() : nullptr;
}

}  // namespace

MigrateDbContext* BuildMigrateDbScreen(engine::World& world) {
    engine::TemplateRegistry& templates = world.GetEngine().Templates();
    RegisterBoxes(templates);

    engine::Object* canvas = world.CreateObject("MigrateDbCanvas");
    canvas->AddComponent<engine::Canvas>();
    UiKit kit(world);
    LocalizableText* status =
        kit.Label("Status", canvas, {40, 330, 460, 60}, "migrate.connecting", kit.Theme().textSizes.body);
    LocalizableText* hint = kit.Label("WebConnectionInfo", canvas, {40, 400, 460, 90}, "migrate.hint",
                                      kit.Theme().textSizes.body, kit.Theme().colors.textMuted);
    // Hidden at first; the context shows it after 5 seconds without progress.
    hint->GetObject().SetActive(false);
    engine::Object* menuLayer = world.CreateObject("MenuLayer", canvas);
    engine::RectTransform::Ensure(*menuLayer).FillParent();
    // The context reaches its boxes' controller through ScreenController::MenuInstance() and can't
    // show a box without one.
    menuLayer->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);

    // The fields are filled in after the component is added. That is early enough, because
    // startRoutine first touches loadingText after waiting a frame.
    MigrateDbContext* move = world.CreateObject("MigrateDb")->AddComponent<MigrateDbContext>();
    move->supportEmail = SupportAddress;
    // The same key as the status label's first text, so the line reads the same before and after
    // the context takes over.
    move->connectingToCloudLoca = LocalizableTextProperty::FromKey("migrate.connecting");
    move->syncingToCloudLoca = LocalizableTextProperty::FromKey("migrate.syncing");
    move->downloadingFromCloudLoca = LocalizableTextProperty::FromKey("migrate.downloading");
    move->failedSyncingError = engine::ComponentHandle<IScreen>(TemplateScreen(templates, FailedSyncingBox));
    move->noConnectionError = engine::ComponentHandle<IScreen>(TemplateScreen(templates, NoConnectionBox));
    move->retryCopyUserError = engine::ComponentHandle<IScreen>(TemplateScreen(templates, RetryBox));
    move->askSendSupporTicket = engine::ComponentHandle<IScreen>(TemplateScreen(templates, SupportBox));
    move->webConnectionInfo = engine::ObjectHandle(&hint->GetObject());
    move->loadingText = engine::ComponentHandle<LocalizableText>(status);
    return move;
}
