#pragma once
// The templates of the tower view's ships and effects, built in code under the names the
// balancing and ship configs use ("FlyingShip_Shuttle", "VipShip", ...), and the flight times the
// income rules read from them.
//
//   RegisterTowerTemplates(engine.Templates());
//   ShipTemplateFlightTimes flightTimes(engine.Templates());
//   IShipFlightTimes::SetInstance(&flightTimes);

#include "engine/core/template_registry.h"
#include "game/economy/economy_hooks.h"

#include <string>
#include <string_view>

namespace tower_templates {

inline constexpr std::string_view ProgressBar = "ShipProgressBar";
inline constexpr std::string_view TapIndicator = "ShipTapIndicator";
inline constexpr std::string_view ShipHighlight = "ShipHighlight";
inline constexpr std::string_view SpawnFlash = "ShipSpawnFlash";
inline constexpr std::string_view FloorUpgradeBurst = "FloorUpgradeBurst";
inline constexpr std::string_view FloorBonusText = "FloorBonusText";
inline constexpr std::string_view CreditsText = "FlyingCreditsText";
inline constexpr std::string_view DoubleCreditsText = "FlyingCreditsTextDouble";
inline constexpr std::string_view CritCreditsText = "FlyingCreditsTextCrit";
inline constexpr std::string_view FlyingChest = "FlyingChest";
inline constexpr std::string_view FloorDock = "FloorDock";

// The clip names every ship template plays.
inline constexpr std::string_view FlyInClip = "flyIn";
inline constexpr std::string_view HoverClip = "hover";
inline constexpr std::string_view FlyOutClip = "flyOut";

}  // namespace tower_templates

// Registers every ship template and the effects, docks and bars they use.
void RegisterTowerTemplates(engine::TemplateRegistry& templates);

// The flight times of the ship templates, read from their clips.
class ShipTemplateFlightTimes final : public IShipFlightTimes {
public:
    explicit ShipTemplateFlightTimes(engine::TemplateRegistry& templates) : templates(templates) {}

    // 0 for a name that is no ship template.
    float MinimumDuration(const std::string& shipTemplate) const override;

private:
    engine::TemplateRegistry& templates;
};
