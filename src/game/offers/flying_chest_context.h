#pragma once
// The flying chest of the tower scene. Once the chest condition holds, and then again a while
// after each chest, a reward chest crosses the tower view; it comes only when the player can take
// it (a rewarded video is ready, or the player is a VIP member or owns the no-ads boost). A tap
// offers credits worth a stretch of the tower's income or, less often and at most once per
// cooldown, SpaceCash; a normal player earns it with a video, a VIP member or no-ads owner with a
// tap. The reward is booked as a flying-chest record, and only then paid.
//
// Schedule, cooldown, chance and amounts all come from the flying-chest section of the tower
// hub's global balancing; without a hub no chest comes. One live instance: a later one destroys
// itself. Main thread only.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/system/date_time.h"
#include "foundation/logger.h"
#include "foundation/poolable.h"
#include "game/balancing/global_flying_chest_balancing.h"
#include "transactions/stored_enums.h"
#include "ui/framework/i_screen.h"

class IFlyingChest;

class FlyingChestContext final : public engine::Component {
public:
    enum class State : std::int32_t { Disabled = 0, Scheduled = 1, Flying = 2 };

    static FlyingChestContext* Instance() { return instance; }

    // Set by the scene's builder before the component starts: the chest's pooled template (it
    // carries an IFlyingChest) and the parent it crosses, and the offer screens.
    Poolable* chestPrefab = nullptr;
    engine::ObjectHandle content;
    engine::ComponentHandle<IScreen> chestScreen;          // credits for a video
    engine::ComponentHandle<IScreen> chestVipScreen;       // credits, VIP member
    engine::ComponentHandle<IScreen> chestNoAdsScreen;     // credits, no-ads owner
    engine::ComponentHandle<IScreen> watchedScreen;        // credits handed out
    engine::ComponentHandle<IScreen> chestCashScreen;      // SpaceCash for a video
    engine::ComponentHandle<IScreen> chestCashScreenNoAds; // SpaceCash, VIP member or no-ads owner
    engine::ComponentHandle<IScreen> watchedCashScreen;    // SpaceCash handed out

    State GetState() const { return state; }
    // When the next chest is due; meaningful while Scheduled.
    engine::DateTime Schedule() const { return schedule; }
    // The chest on screen, or null.
    IFlyingChest* Chest() const;

protected:
    void OnCreate() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    // The hub's flying-chest section, or null without a hub or its balancing.
    static const GlobalFlyingChestBalancing* Balancing();

    bool TryStartChest();
    void RemoveChest();
    void ScheduleNext(engine::TimeSpan span);
    void OnChestGone();
    void OnChestTapped();
    void OfferCredits(const GlobalFlyingChestBalancing& chest);
    void OfferCash(const GlobalFlyingChestBalancing& chest, engine::DateTime rewardTime);
    void OnCreditsVideoAnswer(double amount, VideoResult answer);
    void OnCashVideoAnswer(std::int32_t amount, engine::DateTime rewardTime, VideoResult answer);
    // Books the reward first; the in-memory balance rises only for a record the database took.
    void PayCredits(double amount, VideoResult result);
    void PayCash(std::int32_t amount, engine::DateTime rewardTime, VideoResult result);

    static Logger log;
    static FlyingChestContext* instance;

    State state = State::Disabled;
    engine::DateTime schedule;
    engine::ComponentHandle<Poolable> chestInstance;
};
