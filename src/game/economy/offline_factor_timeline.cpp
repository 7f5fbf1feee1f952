/*
 * Takes the balancing's phases as a local list and multiplies the boost windows into it, first the
 * credits boosts and then one VIP window, giving a list in the form
 * TowerOfflineSimulator::SetTimeSetting reads.
 */
#include "game/economy/offline_factor_timeline.h"

#include "game/balancing/global_offline_earnings_balancing.h"
#include "game/boosts/global_boost_manager.h"
#include "game/vip/vip_context.h"

TimeList BuildOfflineFactorTimeline(const GlobalOfflineEarningsBalancing& offlineEarnings, engine::DateTime leave,
                                    engine::DateTime now) {
    TimeList list = offlineEarnings.GetPhases();
    GlobalBoostManager& boosts = GlobalBoostManager::Instance();
    list.Multiply(boosts.GetCreditsBoostTables(leave));
    const VipContext* vip = VipContext::Instance();
    // The branches exclude each other, so a member whose bonus ship is also active gets one VIP
    // factor, not both.
    if (vip && vip->GetVipMemberStatus()) {
        const VipContext::ShipBoostTable table = vip->GetShipBoostTables(now);
        list.Multiply(table.from, table.till, table.factor);
    } else {
        list.Multiply(boosts.GetVipBoostTables(now));
    }
    return list;
}
