#pragma once
// The hangar of one floor: the floor's number and level, what its crewed ships earn per second
// (or a warning when a bought ship has no pilot), and one entry per ship slot, where the player
// buys ships and opens the crew screen of a slot. The close button ("hangar_close"), a tap beside
// the panel and the back key answer whether a rewarded video was watched on a crew screen opened
// from here; the hub pops the screen.
//
//   hub->floorUpgradeScreen = FloorUpgradeScreen::Register(engine.Templates());

#include <memory>
#include <string>

#include "engine/core/object_handle.h"
#include "foundation/data_stream.h"
#include "foundation/sanity_check_logger.h"
#include "game/tower/tower_screen_configs.h"
#include "ui/framework/i_animated_screen.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/stateful_button.h"
#include "ui/tower/floor_upgrade_ships_ui.h"

namespace engine {
class TemplateRegistry;
}

class FloorUpgradeScreen : public IAnimatedScreen {
public:
    using Config = FloorUpgradeScreenConfig;
    static constexpr const char* TemplateName = "FloorUpgradeScreen";

    // Registers the hangar, its lists and entries and the popups it opens; answers the hangar's
    // template for the hub.
    static engine::ComponentHandle<IScreen> Register(engine::TemplateRegistry& templates);

    // Set by the template's builder.
    engine::ComponentHandle<SimpleButton> ClickCatcher;
    engine::ComponentHandle<StatefulButton> CloseButton;
    engine::ComponentHandle<StatefulButton> infoButton;
    engine::ComponentHandle<LocalizableText> FloorLabel;
    engine::ComponentHandle<LocalizableText> LevelLabel;
    NullableString infoLink;
    engine::ComponentHandle<LocalizableText> IdleIncome;
    engine::ObjectHandle NonPilotWarning;
    engine::ObjectHandle ShipContent;
    // The lists for floors of one to four ship slots.
    Poolable* Ship1 = nullptr;
    Poolable* Ship2 = nullptr;
    Poolable* Ship3 = nullptr;
    Poolable* Ship4 = nullptr;
    engine::ComponentHandle<IScreen> newShipScreen;
    engine::ComponentHandle<IScreen> crewMemberListScreen;

    // Anything but a FloorUpgradeScreen::Config leaves the screen without one.
    void Init(std::shared_ptr<ScreenData> data) override { config = std::dynamic_pointer_cast<Config>(std::move(data)); }
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;
    bool DoSanityCheck(ISanityCheckLogger& logger) const;

    std::shared_ptr<Config> config;
    bool AdWatched() const { return adWatched; }
    FloorUpgradeShipsUI* ShipList() const { return shipUI.Get(); }

protected:
    void OnDestroy() override;

private:
    void buildShipList();
    void releaseShipList();
    void updateUI();
    void onBuyShipClicked(int shipIdx);
    void onCrewClicked(int shipIdx, int crewIdx);
    void close();
    void onClose(StatefulButton&) { close(); }
    void onCatcher(SimpleButton&) { close(); }
    void onInfo(StatefulButton&);

    bool adWatched = false;
    engine::ComponentHandle<FloorUpgradeShipsUI> shipUI;
};
