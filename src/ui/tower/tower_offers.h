#pragma once
// The offers of the tower scene: the bonus-ad and no-ads buttons of the top bar with the bonus
// offer screens, and the flying chest with its offer and reward screens. Built after the HUD, so
// the buttons find the top bar's offer row, and after the tower view, whose column the chest
// crosses.
//
//   TowerOffers::Build(kit, canvas, *hub);

class TowerContext;
class UiKit;

namespace engine {
class Object;
}

namespace TowerOffers {

inline constexpr const char* NoAdsButtonTemplate = "NoAdsButton";

void Build(const UiKit& kit, engine::Object* canvas, TowerContext& hub);

}  // namespace TowerOffers
