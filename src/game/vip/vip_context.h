#pragma once
// VIP membership: a store subscription whose recorded periods make the player a VIP member while
// one runs and the balancing's VIP unlock condition holds. A member's towers gain the VIP ship, a
// Boost_x2_Vip_Ad credits boost runs until the VIP expiry, offline earnings double over the VIP
// period, and each day of membership deposits the subscription's daily SpaceCash for collection:
// while any is deposited, a collect icon waits in the top bar's icon row, and its popup moves the
// deposits into the player's SpaceCash when it is taken.
//
// A scene component with one live instance. At start, each frame and on resume it keeps the VIP
// boost in line with membership and makes the daily deposits; it raises VipStatusChanged when
// membership starts or ends. All changes go through records applied to
// TransactionDBManager::Instance().

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "engine/system/date_time.h"
#include "game/conditions/vip_status.h"
#include "statedb/partitions/inventory_premium_purchases.h"
#include "ui/framework/i_screen.h"

struct GlobalBalancing;
class StatefulButton;

class VipContext final : public engine::Component, public IVipStatus {
public:
    struct ShipBoostTable {
        engine::TimeSpan from;
        engine::TimeSpan till;
        float factor = 0;
    };

    // The live instance, or null.
    static VipContext* Instance() { return instance; }

    // The game-wide balancing; its VIP section's unlock condition gates membership. Without one
    // no condition gates it.
    std::shared_ptr<const GlobalBalancing> globalBalancing;
    // The collect popup and the name of the collect icon's template (a StatefulButton in it); set
    // by the scene's builder. Without either no icon is shown and the deposits keep waiting.
    engine::ComponentHandle<IScreen> dailyRewardPopup;
    std::string dailyRewardButton;

    // A subscription period runs at the current UTC time and the unlock condition holds.
    bool GetVipMemberStatus() const override;
    // (VIP start - time, VIP expiry - time, 2): the window the VIP period doubles offline earnings
    // over, measured from `time`.
    ShipBoostTable GetShipBoostTables(engine::DateTime time) const;
    // The latest expiry and the earliest start of the periods running now; tick 0 when none runs.
    engine::DateTime VipExpiry() const;
    engine::DateTime VipStart() const;

    // The SpaceCash deposited for all subscription products and not yet collected.
    std::int32_t TotalDeposit() const;
    // Moves every subscription product's deposit into the player's SpaceCash, one record per
    // product with a deposit. False when a record was refused.
    bool WithdrawDeposits();

    // Raised with the new membership when it flips.
    engine::Event<bool> VipStatusChanged;

    // Keeps the Boost_x2_Vip_Ad in line with the membership last seen: present from now until the
    // VIP expiry for a member, absent otherwise; a running Boost_x2_Ad gives way to it.
    void updateVipBoosts();
    // Deposits the SpaceCash of every whole day of membership since each product's last check.
    void updateDeposit();

    // Puts the collect icon into the top bar's icon row when SpaceCash is deposited and no icon is
    // shown yet; nothing without the row.
    void pushDailyRewardButton();
    // The collect icon shown, or null.
    StatefulButton* ActiveDailyRewardButton() const;

    bool CachedVipStatus() const { return cachedVipStatus; }
    engine::DateTime CachedVipExpireDate() const { return cachedVipExpireDate; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate(double deltaSeconds) override;
    void OnAppPause(bool paused) override;
    void OnDestroy() override;

private:
    std::vector<PremiumSubscriptionPeriode> ActivePeriods(engine::DateTime time) const;
    void DepositFor(const PremiumPurchaseConfig& product, const std::vector<PremiumSubscriptionPeriode>& periods,
                    engine::DateTime now);

    void onDailyRewardButton(StatefulButton&);
    void onDailyRewardTaken();
    void removeDailyRewardButton();

    static VipContext* instance;

    engine::ComponentHandle<StatefulButton> activeDailyRewardButton;
    engine::ObjectHandle activeDailyRewardIcon;
    engine::Subscription dailyRewardClicks;
    bool dailyRewardPopupOpen = false;

    bool cachedVipStatus = false;
    engine::DateTime cachedVipExpireDate{};
};
