/*
 * Turns the database's upgrade count into the player's experience and level, and tells listeners
 * after each recomputation. Start computes the values once and then subscribes to the hub's
 * messages, all of which lead back to the same recomputation. The getters answer from the cached
 * values and the balancing, so they are only as fresh as the last recomputation.
 */
#include "game/progress/player_level_context.h"

#include <limits>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "game/tower/tower_context.h"
#include "statedb/partitions/towers.h"
#include "statedb/transaction_db_manager.h"

PlayerLevelContext* PlayerLevelContext::instance = nullptr;

std::int32_t PlayerLevelContext::MaxLevel() const {
    return playerLevelBalancing != nullptr ? playerLevelBalancing->MaxLevel() : 1;
}

float PlayerLevelContext::GetPlayerLevelFraction(std::int32_t baseLevel) const {
    if (playerLevelBalancing == nullptr) return 0;
    // The clamp in Recompute keeps xp from being negative, so this cast back to unsigned loses
    // nothing.
    return playerLevelBalancing->GetProgress(baseLevel, static_cast<std::uint64_t>(xp));
}

const RewardList* PlayerLevelContext::GetRewardsForLevel(std::int32_t forLevel) const {
    return playerLevelBalancing != nullptr ? playerLevelBalancing->GetRewards(forLevel) : nullptr;
}

void PlayerLevelContext::Recompute() {
    const std::uint64_t experience = TransactionDBManager::Instance().Towers().UpgradeCount();
    // The sum of stored levels is far below this; the clamp keeps a corrupted store from turning
    // the experience negative.
    constexpr std::uint64_t maxXp = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // A count of 40 is kept as 40, while 2^63 becomes 2^63 - 1. The level below is taken from the
    // unclamped count.
    xp = static_cast<std::int64_t>(experience < maxXp ? experience : maxXp);
    level = playerLevelBalancing != nullptr ? playerLevelBalancing->GetPlayerLevel(experience) : 1;
    // Raised last, so listeners read an experience and a level that belong together.
    PlayerLevelUpdated.Invoke();
}

void PlayerLevelContext::OnCreate() {
    if (instance != nullptr && instance != this) {
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    IPlayerLevelSource::SetInstance(this);
}

void PlayerLevelContext::OnStart() {
    // A duplicate stops here and never subscribes.
    if (instance != this) return;
    // Done before the hub is looked up, so the level is right even in a scene without one.
    Recompute();
    TowerContext* hub = TowerContext::Instance();
    if (hub == nullptr) return;
    EventBus& bus = hub->EventBus();
    upgrades = bus.Subscribe<FloorUpgradeMessage>(EventBus::Listener<FloorUpgradeMessage>::Bind(this, &PlayerLevelContext::OnFloorUpgrade));
    claims = bus.Subscribe<FloorClaimMessage>(EventBus::Listener<FloorClaimMessage>::Bind(this, &PlayerLevelContext::OnFloorClaim));
    levelChanges = bus.Subscribe<PlayerLevelChangedMessage>(
        EventBus::Listener<PlayerLevelChangedMessage>::Bind(this, &PlayerLevelContext::OnLevelChanged));
}

void PlayerLevelContext::OnDestroy() {
    if (instance != this) return;
    // The listeners are bound to this object, so its subscriptions are given up before it goes
    // away.
    upgrades = {};
    claims = {};
    levelChanges = {};
    instance = nullptr;
    // Withdraws only its own registration; a source installed since then stays in place.
    if (IPlayerLevelSource::Instance() == this) IPlayerLevelSource::SetInstance(nullptr);
}
