// The VIP ship a bonus ad grants: the tower column shows the VIP floor while it flies and takes it
// out when it ends, as the bonus context reports it.

#include "tower_view_fixture.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/system/clock.h"
#include "game/balancing/global_balancing.h"
#include "game/boosts/global_boost_manager.h"
#include "game/offers/bonus_ads_context.h"
#include "statedb/partitions/towers.h"
#include "transactions/records/global_boost_records.h"
#include "ui/framework/ui_kit.h"
#include "ui/tower/tower_ui.h"

namespace {

// Builds the smallest tower the column can show: one floor, one ship. Ship_01 is named twice, as
// the config's own id and as the key of the floor's ship reference, and the two must agree.
TowerBalancing MakeOneFloorTower() {
    auto ship = std::make_shared<ShipConfig>();
    ship->id = "Ship_01";
    ship->ship = "FlyingShip_Shuttle";
    TowerBalancing tower;
    tower.id = "V";
    tower.maxFloorLevel = 5;
    tower.vipShipTemplate = "VipShip";
    tower.roofTemplate = "RoofFloorUI";
    tower.botTemplate = "BotFloorUI";
    tower.constructionTemplate = "ConstructionFloorUI";
    tower.vipTemplate = "VipFloorUI";
    tower.basementFloorTemplate = "BasementFloorUI";
    tower.floorTemplates.Add({"FloorUI_1Dock", 1});
    auto floor = std::make_shared<FloorBalancing>();
    floor->ship = {"Ship_01", ship};
    FloorBalancingEntry entry;
    entry.Set(10, 5, 4, 1);
    floor->balancing.Add(entry);
    floor->AddShipUnlock(1, 0);
    tower.floors.Add({"V_Floor_1", floor});
    return tower;
}

class BonusVipShipTest : public TowerViewTest {};

TEST_F(BonusVipShipTest, TheColumnShowsTheVipFloorWhileTheBonusShipFlies) {
    const TowerBalancing column = MakeOneFloorTower();
    LiveTowers().GetTower("V").GetFloor(1).SetClaimed();
    LiveTowers().GetTower("V").GetFloor(1).SetLevel(1);
    engine::Object* offers = World().CreateObject("Offers");
    BonusAdsContext* bonusAds = offers->AddComponent<BonusAdsContext>();
    bonusAds->balancing = std::make_shared<GlobalBalancing>();  // no condition: unlocked
    TowerUI* view = TowerUI::Build(UiKit(World()), canvas);
    // The view gets the address of the balancing, so column is a local that outlives every later
    // step of the test.
    view->SetBalancing(&column);
    view->updateFloorUI();
    Step();
    ASSERT_EQ(view->Vip(), nullptr);

    // The boost runs for 60 seconds from the current clock time. The clock is later moved by 61,
    // one second past its end.
    AddGlobalBoostTransaction bonus(GlobalBoostTypes::Boost_VipShip_BonusAd, engine::UtcNow(), engine::TimeSpan::FromSeconds(60), true);
    ASSERT_TRUE(TransactionDBManager::Instance().ApplyTransaction(bonus));
    // The transaction goes straight to the database, so the test itself marks the manager dirty
    // before stepping.
    GlobalBoostManager::Instance().SetDirty();
    Step(2);
    ASSERT_NE(view->Vip(), nullptr);
    EXPECT_TRUE(view->Vip()->GetObject().ActiveSelf());

    // Only a manual clock can be moved by hand. With another clock the cast gives null and the
    // assertion ends the test.
    auto* clock = dynamic_cast<engine::ManualClock*>(&engine::CurrentClock());
    ASSERT_NE(clock, nullptr);
    clock->Advance(engine::TimeSpan::FromSeconds(61));
    // Nothing is marked dirty this time: the floor has to disappear because time has passed.
    Step(2);
    EXPECT_EQ(view->Vip(), nullptr);
}

}  // namespace
