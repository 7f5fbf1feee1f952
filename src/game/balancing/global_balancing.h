/*
 * Gathers the tuning of separate features into one asset, holding each section by value. Read
 * fills the sections through the reader, and the accessors then hand out const references into
 * this object, so those references must not outlive it. DoSanityCheck forwards to the offline
 * earnings section alone.
 */
#pragma once
// The game-wide tuning, one section per feature.

#include <string_view>

#include "engine/assets/asset_reader.h"
#include "foundation/sanity_check_logger.h"
#include "game/balancing/global_flying_chest_balancing.h"
#include "game/balancing/global_mini_game_balancing.h"
#include "game/balancing/global_notification_balancing.h"
#include "game/balancing/global_offer_balancing.h"
#include "game/balancing/global_offline_earnings_balancing.h"

struct GlobalBalancing {
    static constexpr std::string_view AssetFolder = "balancing/global";

    GlobalOfflineEarningsBalancing offlineEarnings;
    GlobalNotificationBalancing notifications;
    GlobalFlyingChestBalancing flyingChest_v2;  // an earlier tuning, kept in the asset and never read
    GlobalFlyingChestBalancing flyingChest_v3;
    GlobalMiniGameBalancing miniGame;
    GlobalPremiumAdsBalancing premiumAds;
    GlobalVipBalancing vip;
    GlobalNoAdsBalancing noAds;
    GlobalBonusAdsBalancing bonusAds;

    const GlobalOfflineEarningsBalancing& OfflineEarnings() const { return offlineEarnings; }
    const GlobalNotificationBalancing& Notifications() const { return notifications; }
    // Callers never name a tuning version, so which one is in force is decided here alone.
    const GlobalFlyingChestBalancing& FlyingChest() const { return flyingChest_v3; }
    const GlobalMiniGameBalancing& MiniGame() const { return miniGame; }
    const GlobalPremiumAdsBalancing& PremiumAds() const { return premiumAds; }
    const GlobalVipBalancing& Vip() const { return vip; }
    const GlobalNoAdsBalancing& NoAds() const { return noAds; }
    const GlobalBonusAdsBalancing& BonusAds() const { return bonusAds; }

    // The offline phases' check, reported with this asset as context.
    bool DoSanityCheck(ISanityCheckLogger& logger) const { return offlineEarnings.DoSanityCheck(logger, this); }

    // Each section is read under a key equal to its member name. A new section needs its own line
    // here, or it keeps its default values whatever the asset holds.
    void Read(engine::AssetReader& reader) {
        reader.Field("offlineEarnings", offlineEarnings);
        reader.Field("notifications", notifications);
        // Loaded into its own member, apart from v3, so changing these values does not affect what
        // FlyingChest() returns.
        reader.Field("flyingChest_v2", flyingChest_v2);
        reader.Field("flyingChest_v3", flyingChest_v3);
        reader.Field("miniGame", miniGame);
        reader.Field("premiumAds", premiumAds);
        reader.Field("vip", vip);
        reader.Field("noAds", noAds);
        reader.Field("bonusAds", bonusAds);
    }
};
