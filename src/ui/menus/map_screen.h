#pragma once
// The tower map: one tile per tower (map_tower_ui.h). A tile's enter button answers its tower,
// the current one included; close ("map_close") and the back key answer no choice. The tower hub
// pops the map and, for another tower, passes through the transit scene to it.

#include <memory>
#include <vector>

#include "engine/core/object_handle.h"
#include "game/tower/tower_screen_configs.h"
#include "ui/framework/i_screen.h"
#include "ui/framework/stateful_button.h"
#include "ui/menus/map_tower_ui.h"

class MapScreen : public IScreen {
public:
    using Config = MapScreenConfig;
    using Result = MapScreenResult;
    static constexpr const char* TemplateName = "MapScreen";

    // Set by the template's builder.
    engine::ComponentHandle<StatefulButton> closeButton;
    std::vector<engine::ComponentHandle<MapTowerUI>> towerUI;

    // Anything but a Config leaves the map without one: it then answers nothing.
    void Init(std::shared_ptr<ScreenData> data) override { config = std::dynamic_pointer_cast<Config>(std::move(data)); }
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;
    // The map has no fades.
    void FadeIn(engine::Action callback) override { callback(); }
    void FadeOut(engine::Action callback) override { callback(); }

protected:
    void OnDestroy() override;

private:
    void onTowerClicked(MapTowerUI& tile);
    void onCloseButton(StatefulButton&) { onBackButton(); }
    void onBackButton();

    std::shared_ptr<Config> config;
};
