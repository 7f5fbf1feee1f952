/*
 * Watches for the opening key or touch, pushes the menu on a screen layer of its own and carries a
 * chosen entry through confirm, action and result. Create builds the layer and fills in the
 * controller's handles; OnUpdate opens the menu only while that layer is empty. RunEntry pushes
 * the confirm screen that fits the action, whose callback pops it, runs the action and passes the
 * text to Finish. The menu's position is kept in CheatManager and goes back to the root on opening
 * and closing.
 */
#include "services/cheats/cheat_controller.h"

#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "services/cheats/cheat_manager.h"
#include "services/cheats/cheat_screens.h"
#include "services/cheats/cheats_build.h"
#include "ui/framework/ui_kit.h"

CheatController* CheatController::instance = nullptr;

namespace {

// Above the menu, tutorial and effect layers.
constexpr int CheatLayerSortOrder = 1000;

// Answers the screen component on the template asset itself. The same pointer is given to
// PushScreen and later to PopScreen to say which screen is meant; it is null when the asset or its
// screen component is missing.
IScreen* TemplateScreen(engine::TemplateRegistry& templates, const char* name) {
    engine::Object* asset = templates.Asset(name);
    return asset ? asset->GetComponent<IScreen>() : nullptr;
}

}  // namespace

CheatController* CheatController::Create(engine::World& world) {
    if constexpr (!CheatsBuiltIn) return nullptr;
    // A second call answers the live controller, so there is one cheat layer at a time.
    if (instance) return instance;
    engine::TemplateRegistry& templates = world.GetEngine().Templates();
    // Must come before the menu template is looked up for cheatScreen below.
    RegisterCheatScreens(templates);

    engine::Object* layer = world.CreateObject("CheatLayer");
    world.KeepAcrossSceneLoads(layer);
    layer->AddComponent<engine::Canvas>()->sortOrder = CheatLayerSortOrder;
    ScreenController* screens = layer->AddComponent<ScreenController>(AbstractScreenController::ScreenType::None);

    UiKit kit(world);
    LocalizableText* overlay = kit.Label("Overlay", layer, {8, 4, 400, 28}, CheatScreens::TextKey,
                                         kit.Theme().textSizes.small, kit.Theme().colors.accent);
    CheatController* controller = layer->AddComponent<CheatController>();
    controller->screenController = engine::ComponentHandle<ScreenController>(screens);
    controller->cheatScreen = TemplateScreen(templates, CheatScreens::MenuTemplate);
    controller->overlayText = engine::ComponentHandle<engine::Text>(overlay->GetComponent<engine::Text>());
    // The overlay stays blank until SetOverlayText fills it.
    overlay->SetText("");
    return controller;
}

void CheatController::OnCreate() {
    // A second controller removes its own object and leaves `instance` with the first.
    if (!CheatsBuiltIn || (instance && instance != this)) {
        GetObject().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
}

void CheatController::OnDestroy() {
    // The check matters for such a duplicate: its destruction must not clear the pointer to the
    // live controller.
    if (instance == this) instance = nullptr;
}

void CheatController::SetOverlayText(const std::string& text) {
    if (engine::Text* label = overlayText.Get()) label->text = text;
}

void CheatController::OnUpdate(double) {
    const engine::Input& input = GetEngine().GetInput();
    // Leaves unless one of the two triggers holds; three or five fingers do not count as four.
    if (!input.WasKeyPressed(engine::Key::C) && input.TouchCount() != OpeningTouchCount) return;
    ScreenController* screens = screenController.Get();
    // Four resting fingers match in each frame, so this check keeps one gesture from pushing menu
    // after menu. It also waits out a push or pop still being processed.
    if (screens == nullptr || screens->ScreenCount() != 0 || screens->IsProcessing()) return;
    OpenMenu();
}

void CheatController::OpenMenu() {
    ScreenController* screens = screenController.Get();
    if (screens == nullptr || cheatScreen == nullptr) return;
    // Chosen before the push, because the menu lists the current category when it is first shown.
    CheatManager::Instance().ChooseCategory(nullptr);
    auto config = std::make_shared<ScreenConfig>();
    // The menu screen does not pop itself; it reports through this callback and the whole layer is
    // emptied.
    config->ClosedCallback = [this] { CloseMenu(); };
    screens->PushScreen(cheatScreen, config);
}

void CheatController::CloseMenu() {
    CheatManager::Instance().ChooseCategory(nullptr);
    if (ScreenController* screens = screenController.Get()) screens->PopAllScreens();
}

void CheatController::RunEntry(CheatCategory& entry) {
    ScreenController* screens = screenController.Get();
    if (screens == nullptr) return;
    engine::TemplateRegistry& templates = GetEngine().Templates();
    // The entry lives in the process-wide tree, which outlives every screen of the menu.
    CheatCategory* chosen = &entry;
    switch (entry.Action()) {
        case CheatCategory::ActionKind::None:
            return;
        case CheatCategory::ActionKind::Plain: {
            IScreen* confirm = TemplateScreen(templates, CheatScreens::ConfirmVoidTemplate);
            auto config = std::make_shared<CheatConfirmVoidScreen::Config>();
            config->entry = chosen;
            // The confirm screen is popped before the action runs, so a result screen is pushed
            // after it has been taken off. Cancelling answers false and leaves the menu open. The
            // action must leave its own entry in the tree, since Finish reads the entry after the
            // call.
            config->ClosedCallback = [this, confirm, chosen](bool run) {
                if (ScreenController* layer = screenController.Get()) layer->PopScreen(confirm);
                if (run) Finish(*chosen, chosen->Call());
            };
            screens->PushScreen(confirm, config);
            return;
        }
        case CheatCategory::ActionKind::Switch: {
            IScreen* confirm = TemplateScreen(templates, CheatScreens::ConfirmBoolTemplate);
            auto config = std::make_shared<CheatConfirmBoolScreen::Config>();
            config->entry = chosen;
            // Three answers are possible: true and false are passed to the switch, while nullopt
            // means cancelled and calls nothing.
            config->ClosedCallback = [this, confirm, chosen](std::optional<bool> value) {
                if (ScreenController* layer = screenController.Get()) layer->PopScreen(confirm);
                if (value) Finish(*chosen, chosen->CallSwitch(*value));
            };
            screens->PushScreen(confirm, config);
            return;
        }
        case CheatCategory::ActionKind::Number:
        case CheatCategory::ActionKind::HexNumber: {
            IScreen* confirm = TemplateScreen(templates, CheatScreens::ConfirmStringTemplate);
            auto config = std::make_shared<CheatConfirmStringScreen::Config>();
            config->entry = chosen;
            // Both number kinds share one template; this flag decides which keys it offers.
            config->hexadecimal = entry.Action() == CheatCategory::ActionKind::HexNumber;
            config->ClosedCallback = [this, confirm, chosen](std::optional<std::string> text) {
                if (ScreenController* layer = screenController.Get()) layer->PopScreen(confirm);
                // No text means cancelled. An empty text is an answer, and ends in the "Not a
                // number" result below.
                if (!text) return;
                // A text that is no number calls nothing; the menu says so and stays open.
                if (const std::optional<std::string> result = chosen->CallWithNumber(*text)) {
                    Finish(*chosen, result);
                } else {
                    ShowResult(chosen->Name(), "Not a number: \"" + *text + "\"");
                }
            };
            screens->PushScreen(confirm, config);
            return;
        }
    }
}

// Both flags are independent: an entry can close the menu and still show its result, or stay open
// and show none. An empty text still counts as a result and is shown; only nullopt is not.
void CheatController::Finish(CheatCategory& entry, const std::optional<std::string>& result) {
    if (entry.ShouldClose()) CloseMenu();
    // Queued after the closing pops, so the result stays up alone.
    if (entry.ShowResult() && result) ShowResult(entry.Name(), *result);
}

void CheatController::ShowResult(const std::string& name, const std::string& result) {
    ScreenController* screens = screenController.Get();
    if (screens == nullptr) return;
    IScreen* resultScreen = TemplateScreen(GetEngine().Templates(), CheatScreens::ResultTemplate);
    auto config = std::make_shared<CheatResultScreen::Config>();
    config->name = name;
    config->result = result;
    config->ClosedCallback = [this, resultScreen] {
        // Pops the result screen alone, so a menu still open beneath it stays where it was.
        if (ScreenController* layer = screenController.Get()) layer->PopScreen(resultScreen);
    };
    screens->PushScreen(resultScreen, config);
}
