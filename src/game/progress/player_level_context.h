#pragma once
// The player's level in the tower scene. The level is derived, never stored: the experience is
// the sum of the levels of every claimed floor of every tower, and the player-level balancing
// turns it into a level, the progress towards the next one and each level's rewards. The value is
// recomputed when the component starts and, while a tower hub exists, after every floor upgrade,
// floor claim and acknowledged level posted on the hub's bus.
//
// One instance per scene: a second one destroys its own object. While it lives it is the game
// conditions' source of the current level. Main thread only.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/subscription.h"
#include "foundation/bus_messages.h"
#include "game/balancing/player_level_balancing.h"
#include "game/conditions/player_level_source.h"

class PlayerLevelContext final : public engine::Component, public IPlayerLevelSource {
public:
    // The live instance, or null outside the tower scene.
    static PlayerLevelContext* Instance() { return instance; }

    // Set by the scene's builder before the component is created. Without it every player is at
    // level 1, which is also the top level.
    std::shared_ptr<const PlayerLevelBalancing> playerLevelBalancing;

    std::int64_t XP() const { return xp; }
    std::int32_t Level() const { return level; }
    std::int32_t MaxLevel() const;
    // Progress from `baseLevel` towards the level after it, 0 ... 1.
    float GetPlayerLevelFraction(std::int32_t baseLevel) const;
    // The rewards of reaching `level`; null for level 1 and past the last level.
    const RewardList* GetRewardsForLevel(std::int32_t level) const;

    // Raised after every recomputation, changed or not.
    engine::Event<> PlayerLevelUpdated;

    // IPlayerLevelSource
    std::int32_t CurrentLevel() const override { return level; }

    // Reads the experience from the LIVE database again and raises PlayerLevelUpdated.
    void Recompute();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnFloorUpgrade(const FloorUpgradeMessage&) { Recompute(); }
    void OnFloorClaim(const FloorClaimMessage&) { Recompute(); }
    void OnLevelChanged(const PlayerLevelChangedMessage&) { Recompute(); }

    static PlayerLevelContext* instance;

    std::int64_t xp = 0;
    std::int32_t level = 1;
    engine::Subscription upgrades;
    engine::Subscription claims;
    engine::Subscription levelChanges;
};
