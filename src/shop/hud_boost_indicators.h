#pragma once
// The boost indicators the tower HUD shows over its bars: the ad-boost indicator on the boost
// button, the item-boost indicator on the inventory button, and the income multiplier and the
// ship-speed percentage above the bottom bar. One template; the HUD builds it when it is
// registered.
//
//   HudBoostIndicators::Register(engine.Templates());

namespace engine {
class TemplateRegistry;
}

namespace HudBoostIndicators {

void Register(engine::TemplateRegistry& templates);

}  // namespace HudBoostIndicators
