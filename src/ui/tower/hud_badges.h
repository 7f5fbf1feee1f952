#pragma once
// The small shapes the HUD and the reward screens share: a coloured dot (a currency or particle
// icon) and the reward widgets with their credits, SpaceCash and item badges.

#include <memory>

#include "engine/system/geometry.h"
#include "engine/render/color.h"
#include "game/balancing/item_config.h"

class UiKit;
class MiniRewardUI;
class RewardUI;

namespace engine {
class Object;
class Image;
}

namespace HudBadges {

engine::Image* Dot(const UiKit& kit, engine::Object* parent, engine::Rect box, engine::Color color);
// Badges over the top part of the box and the amount below them.
RewardUI* Reward(const UiKit& kit, engine::Object* parent, engine::Rect box, std::shared_ptr<const ItemListConfig> items);
// Badges filling the box.
MiniRewardUI* MiniReward(const UiKit& kit, engine::Object* parent, engine::Rect box,
                         std::shared_ptr<const ItemListConfig> items);

}  // namespace HudBadges
