#pragma once
// The popup after a ship was bought: the floor's ship and an OK button ("newship_ok"). The OK
// button and the back key answer once; the hangar that pushed it pops it.

#include <memory>

#include "engine/core/object_handle.h"
#include "engine/ui/image.h"
#include "game/balancing/floor_balancing.h"
#include "ui/framework/i_animated_screen.h"
#include "ui/framework/screen_config.h"
#include "ui/framework/stateful_button.h"

class NewShipScreenConfig : public ScreenConfig {
public:
    const FloorBalancing* floorBalancing = nullptr;
};

class NewShipScreen : public IAnimatedScreen {
public:
    using Config = NewShipScreenConfig;
    static constexpr const char* TemplateName = "NewShipScreen";

    // Set by the template's builder.
    engine::ComponentHandle<StatefulButton> button;
    engine::ComponentHandle<engine::Image> image;

    void Init(std::shared_ptr<ScreenData> data) override { config = std::dynamic_pointer_cast<Config>(std::move(data)); }
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

    std::shared_ptr<Config> config;

protected:
    void OnDestroy() override;

private:
    void onButton(StatefulButton&) { onBackButton(); }
    void onBackButton();
};
