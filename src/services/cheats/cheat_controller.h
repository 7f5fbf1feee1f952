#pragma once
// Opens the cheat menu on its own screen layer: in a frame in which the C key goes down, or in
// which exactly four fingers are on the screen, while the layer shows nothing. Runs the chosen
// entry's action after its confirm screen and shows the result. In a build without cheats it
// removes its own object as soon as it is made. Main thread only.
//
//   CheatController::Create(world);   // once, where the app starts; survives scene loads

#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/ui/text.h"
#include "services/cheats/cheat_category.h"
#include "ui/framework/i_screen.h"
#include "ui/framework/screen_controller.h"

namespace engine {
class World;
}

class CheatController final : public engine::Component {
public:
    static constexpr int OpeningTouchCount = 4;

    // The live controller, or null (always null in a build without cheats).
    static CheatController* Instance() { return instance; }
    // Builds the cheat layer (a canvas above every other layer, its screen controller, the
    // overlay label and this controller) on an object kept across scene loads, and registers the
    // menu's screen templates. Null in a build without cheats.
    static CheatController* Create(engine::World& world);

    // Set by Create.
    engine::ComponentHandle<ScreenController> screenController;
    IScreen* cheatScreen = nullptr;
    engine::ComponentHandle<engine::Text> overlayText;

    void SetOverlayText(const std::string& text);

    // Asks for the entry's action through its confirm screen, runs it and shows its result
    // unless hidden; a final entry then closes the menu. An entry without an action does nothing.
    void RunEntry(CheatCategory& entry);
    // Pops every cheat screen and puts the menu back at its root.
    void CloseMenu();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate(double deltaSeconds) override;

private:
    void OpenMenu();
    void Finish(CheatCategory& entry, const std::optional<std::string>& result);
    void ShowResult(const std::string& name, const std::string& result);

    static CheatController* instance;
};
