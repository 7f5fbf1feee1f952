#pragma once
// Announces that a floor serves one more ship: a header and a text with the floor number, the
// floor's ship standing still, and an OK button ("shipunlocked_ok"). The button and the back key
// answer once.

#include <cstdint>
#include <memory>

#include "engine/core/object_handle.h"
#include "game/balancing/tower_balancing.h"
#include "ui/framework/i_animated_screen.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/screen_config.h"
#include "ui/framework/stateful_button.h"

class FlyingShipUI;

class AdditionalShipUnlockedScreenConfig : public ScreenConfig {
public:
    const TowerBalancing* balancing = nullptr;
    std::int32_t floorId = 0;
};

class AdditionalShipUnlockedScreen : public IAnimatedScreen {
public:
    using Config = AdditionalShipUnlockedScreenConfig;
    static constexpr const char* TemplateName = "AdditionalShipUnlockedScreen";

    // Set by the template's builder.
    engine::ComponentHandle<LocalizableText> header;
    engine::ComponentHandle<LocalizableText> description;
    engine::ObjectHandle shipContainer;
    engine::ComponentHandle<StatefulButton> button;

    void Init(std::shared_ptr<ScreenData> data) override { config = std::dynamic_pointer_cast<Config>(std::move(data)); }
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

    std::shared_ptr<Config> config;
    FlyingShipUI* Ship() const;

protected:
    void OnDestroy() override;

private:
    void onButton(StatefulButton&) { close(); }
    void close();

    engine::ComponentHandle<FlyingShipUI> ship;
};
