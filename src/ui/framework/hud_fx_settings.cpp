/*
 * Holds the shared settings object behind a getter and a setter, with a texts-on default so that
 * the getter never returns null.
 */
#include "ui/framework/hud_fx_settings.h"

namespace {

class TextsAlwaysOn final : public IHudFxSettings {
public:
    bool TextsOn() const override { return true; }
};

std::shared_ptr<const IHudFxSettings>& Current() {
    // Built on the first call, so it is ready even for callers running during static
    // initialisation.
    static std::shared_ptr<const IHudFxSettings> current = std::make_shared<TextsAlwaysOn>();
    return current;
}

}  // namespace

std::shared_ptr<const IHudFxSettings> HudFxSettings() { return Current(); }

void SetHudFxSettings(std::shared_ptr<const IHudFxSettings> settings) {
    Current() = settings ? std::move(settings) : std::make_shared<TextsAlwaysOn>();
}
