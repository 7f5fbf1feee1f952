/*
 * Builds the world the economy tests run in and takes it down again. The constructor installs
 * scratch globals and the shop, drops leftover managers, then steps the database's start-up
 * routine until it finishes. After that, tests change stored state directly through the helpers,
 * which also tell the boost managers to recompute. The remaining functions turn plain numbers into
 * balancing data and tower state.
 */
#include "game/economy/economy_fixture.h"

#include <gtest/gtest.h>

#include "engine/core/routine_scheduler.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "engine/system/application.h"
#include "engine/system/time_zone.h"
#include "game/boosts/global_boost_manager.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/economy/currency_manager.h"
#include "platform/credential_store.h"
#include "statedb/transaction_manager.h"
#include "support/scratch_game_globals.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_registry.h"
#include "transactions/transaction_v1_manager.h"

// Searches products before subscriptions and returns the first config for which one of the three
// ids matches, or null when none does. The pointer is borrowed: the shop's lists keep the config
// alive.
const PremiumPurchaseConfig* FixedShop::GetConfigById(std::string_view id) const {
    for (const auto* list : {&products, &subscriptions}) {
        for (const auto& config : *list) {
            if (config->productId == id || config->androidProductId == id || config->iosPproductId == id) return config.get();
        }
    }
    return nullptr;
}

std::vector<const PremiumPurchaseConfig*> FixedShop::Subscriptions() const {
    std::vector<const PremiumPurchaseConfig*> list;
    for (const auto& config : subscriptions) list.push_back(config.get());
    return list;
}

namespace {

// The managers are singletons that outlive a single test, so cached boosts and credits would
// otherwise leak into the next one.
void ResetEconomy() {
    GlobalBoostManager::ResetInstance();
    PremiumBoostManager::ResetInstance();
    CurrencyManager::ResetInstance();
}

}  // namespace

EconomyTest::EconomyTest() : clock(std::make_shared<engine::ManualClock>(Start)) {
    // The globals share this clock object, so advancing it through Clock() moves the game's time
    // as well.
    InstallScratchGameGlobals(std::make_shared<engine::DiskFileSystem>(folder.Path()), folder.Path(), secrets.Path(), clock);
    IPremiumShopContext::SetInstance(&shop);
    ResetEconomy();

    engine::RoutineScheduler scheduler;
    engine::RoutineHandle start = scheduler.Start(Db().Initialize());
    // Initialize is a routine that advances only when frames are stepped. The bound of 999 frames
    // turns a start that never finishes into a failed expectation instead of a hang.
    for (std::int64_t frame = 1; start.IsRunning() && frame < 1000; ++frame) {
        scheduler.BeginFrame(frame, static_cast<double>(frame) / 60.0);
        scheduler.RunRoutinePass();
        scheduler.RunEndOfFramePass();
    }
    // GoogleTest's fatal ASSERT macros return from the function and cannot be used in a
    // constructor, hence EXPECT.
    EXPECT_TRUE(Db().IsReady());
}

// Runs before the members are destroyed, so the shop pointer is withdrawn while the shop still
// exists, and the managers go before the globals.
EconomyTest::~EconomyTest() {
    ResetEconomy();
    IPremiumShopContext::SetInstance(nullptr);
    ClearScratchGameGlobals();
}

void EconomyTest::OwnProduct(const std::string& productId, std::vector<PremiumPurchaseConfigBoostEntry> boosts) {
    auto config = std::make_shared<PremiumPurchaseConfig>();
    config->productId = productId;
    config->premiumBoosts.data = std::move(boosts);
    shop.products.push_back(config);
    Db().Inventory().premiumPurchases.AddNonConsumable(productId, "tid-" + productId, Now());
    // Comes last, so that the rebuild finds both the config in the shop and the purchase in the
    // inventory.
    PremiumBoostManager::Instance().Reset();
}

void EconomyTest::StoreBoost(GlobalBoostTypes type, engine::DateTime start, engine::TimeSpan span) {
    LiveTowers().GlobalBoosts().AddBoost(type, start, span);
    // The boost was written straight to the stored state, so the manager has to be told that its
    // computed factors are out of date.
    GlobalBoostManager::Instance().SetDirty();
}

engine::TimeSpan Seconds(double seconds) { return engine::TimeSpan::FromSeconds(seconds); }
engine::TimeSpan Minutes(double minutes) { return Seconds(minutes * 60); }
engine::TimeSpan Hours(double hours) { return Seconds(hours * 3600); }
engine::TimeSpan Days(double days) { return Seconds(days * 86400); }

// The length of rates sets the number of levels, and times must have at least as many entries
// because it is indexed without a check.
FloorBalancing MakeEconomyFloor(std::vector<double> rates, std::vector<double> times, std::int32_t ships) {
    FloorBalancing floor;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        FloorBalancingEntry entry;
        entry.Set(100.0 * static_cast<double>(i + 1), rates[i], times[i], ships);
        floor.balancing.Add(entry);
    }
    return floor;
}

TowerBalancing MakeEconomyTower(std::string id, std::vector<FloorBalancing> floors, float vipShipDuration) {
    TowerBalancing tower;
    tower.id = std::move(id);
    tower.vipShipDuration = vipShipDuration;
    for (std::size_t i = 0; i < floors.size(); ++i) {
        // Position gives the floor its number: the first entry becomes Floor_1, matching the
        // 1-based floor ids the tests pass.
        tower.floors.Add({"Floor_" + std::to_string(i + 1), std::make_shared<const FloorBalancing>(std::move(floors[i]))});
    }
    return tower;
}

void ClaimFloor(Towers& towers, const std::string& towerId, std::int32_t floorId, std::int32_t level, std::int32_t bought) {
    TowersTowerFloor& floor = towers.GetTower(towerId).GetFloor(floorId);
    floor.SetLevel(level);
    floor.SetClaimed();
    for (std::int32_t ship = 1; ship < bought; ++ship) floor.MarkShipBought(ship);
}

void Crew(Towers& towers, const std::string& towerId, std::int32_t floorId, std::int32_t shipIdx, std::vector<PerkPair> perks) {
    TowersTower& tower = towers.GetTower(towerId);
    // The id depends only on floor and ship, for example crew-1-0, so crewing the same ship again
    // reuses the id with the new perks.
    const std::string id = "crew-" + std::to_string(floorId) + "-" + std::to_string(shipIdx);
    tower.Crew().SetCrewMember(id, "Name", "character", 1, 0, perks);
    tower.GetFloor(floorId).AssignCrewMember(shipIdx, 0, id);
}
