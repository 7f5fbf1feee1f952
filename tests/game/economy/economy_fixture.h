#pragma once
// The game's database ready over a scratch folder, a manual clock in UTC, a shop with the products
// a test gives it, fresh economy managers, and small hand-made towers.

#include <memory>
#include <string>
#include <vector>

#include "engine/system/clock.h"
#include "engine/system/date_time.h"
#include "game/balancing/tower_balancing.h"
#include "statedb/partitions/premium_purchase_config.h"
#include "statedb/transaction_db_manager.h"
#include "support/scratch_folder.h"

class FixedShop final : public IPremiumShopContext {
public:
    const PremiumPurchaseConfig* GetConfigById(std::string_view id) const override;
    std::vector<const PremiumPurchaseConfig*> Subscriptions() const override;

    std::vector<std::shared_ptr<PremiumPurchaseConfig>> products;
    std::vector<std::shared_ptr<PremiumPurchaseConfig>> subscriptions;
};

class EconomyTest {
public:
    // 2021-01-01T00:00:00Z.
    static constexpr engine::DateTime Start = engine::DateTime::Utc(637450560000000000);

    EconomyTest();
    ~EconomyTest();

    TransactionDBManager& Db() { return TransactionDBManager::Instance(); }
    Towers& LiveTowers() { return Db().Towers(); }
    engine::ManualClock& Clock() { return *clock; }
    // Puts this test's clock back in place, after a frame stepper installed its own.
    void InstallClock() { engine::SetClock(clock); }
    engine::DateTime Now() { return clock->UtcNow(); }

    // A product granting the boosts, recorded as bought; the premium boosts are rebuilt.
    void OwnProduct(const std::string& productId, std::vector<PremiumPurchaseConfigBoostEntry> boosts);
    // A stored global boost from `start` for `span`.
    void StoreBoost(GlobalBoostTypes type, engine::DateTime start, engine::TimeSpan span);

    FixedShop shop;

private:
    ScratchFolder folder;
    ScratchFolder secrets;
    std::shared_ptr<engine::ManualClock> clock;
};

engine::TimeSpan Seconds(double seconds);
engine::TimeSpan Minutes(double minutes);
engine::TimeSpan Hours(double hours);
engine::TimeSpan Days(double days);

// A floor whose level L (1-based) produces rates[L-1] credits per cycle in times[L-1] seconds,
// with `ships` docks at every level.
FloorBalancing MakeEconomyFloor(std::vector<double> rates, std::vector<double> times, std::int32_t ships);
TowerBalancing MakeEconomyTower(std::string id, std::vector<FloorBalancing> floors, float vipShipDuration = 0);

// Sets the floor's level, claims it and marks ships 1 ... bought - 1 as bought (ship 0 needs no
// purchase).
void ClaimFloor(Towers& towers, const std::string& towerId, std::int32_t floorId, std::int32_t level,
                std::int32_t bought = 1);
// Hires a member with the perks and assigns it to slot 0 of the ship.
void Crew(Towers& towers, const std::string& towerId, std::int32_t floorId, std::int32_t shipIdx,
          std::vector<PerkPair> perks);
