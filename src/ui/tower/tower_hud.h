#pragma once
// The HUD of the tower scene: the top bar (level, mini-game, currencies, energy, offer icons),
// the bottom bar (shop, inventory, boost, map), the player-level context they read, the level-up
// screen the hub pushes and the particle layer its rewards fly on. It goes under the menu layer,
// so screens cover it.
//
//   TowerHud::Build(kit, canvas, *hub);   // after the hub and the menu layer exist

class TowerContext;
class UiKit;

namespace engine {
class Object;
}

namespace TowerHud {

inline constexpr float TopBarHeight = 112;
// The level badge's clip while a reward waits.
inline constexpr const char* LevelBadgeClip = "levelBadgePulse";
inline constexpr float BottomBarHeight = 96;
// Built over the bars when registered: the boost indicators belong to the shop.
inline constexpr const char* BoostIndicatorsTemplate = "HudBoostIndicators";

void Build(const UiKit& kit, engine::Object* canvas, TowerContext& hub);

}  // namespace TowerHud
