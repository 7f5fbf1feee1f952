/*
 * Pins the lookups and prices of towers, floors, ship slots and unlock lists, above all at the
 * edges of their ranges. Floor ids and levels count from one, while ship slots and the underlying
 * data count from zero. Where a price cannot be determined the answer is infinity, and where a
 * floor, level, template or tower is not found it is nullptr. MakeFloor takes one pair per level,
 * the cost first and the production rate second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "game/balancing/balancing_fixtures.h"
#include "game/balancing/towers_list.h"

namespace {

// Infinity is greater than any finite amount of cash and stays infinite when finite costs are
// added, so one missing level makes a whole sum unaffordable. It also equals itself, so EXPECT_EQ
// works on it.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(TowerBalancing, FloorsAreFoundByOneBasedIdAndNothingOutsideTheList) {
    const TowerBalancing tower = MakeTower("T", {MakeFloor({{1, 1}}), MakeFloor({{2, 2}}), MakeFloor({{3, 3}})});
    ASSERT_EQ(tower.FloorCount(), 3);
    EXPECT_EQ(tower.GetFloor(0), nullptr);
    EXPECT_EQ(tower.GetFloor(-1), nullptr);
    EXPECT_EQ(tower.GetFloor(4), nullptr);
    EXPECT_EQ(tower.GetFloor(1), tower.floors.data[0].Get());
    // The claim price of 3 belongs to the third floor alone, which shows that id 3 reaches index
    // 2.
    EXPECT_EQ(tower.GetFloor(3)->GetUnlockUpgradeCost(), 3);
}

TEST(FloorBalancing, LevelsAreOneBasedAndUpgradeCostsAddUpOverARange) {
    const FloorBalancing floor = MakeFloor({{10, 1}, {20, 2}, {30, 3}, {40, 4}});
    EXPECT_EQ(floor.GetBalancing(0), nullptr);
    EXPECT_EQ(floor.GetBalancing(5), nullptr);
    // Comparing addresses shows that the level's own entry is returned, not a copy.
    EXPECT_EQ(floor.GetBalancing(4), &floor.balancing.data.back());
    EXPECT_EQ(floor.GetUnlockUpgradeCost(), 10);
    EXPECT_EQ(floor.GetUpgradeCost(3), 30);
    // The second argument is a number of levels, not the last level: three levels from level 2 are
    // levels 2, 3 and 4, so 90. Read as an end level it would give 50.
    EXPECT_EQ(floor.GetUpgradeCost(2, 3), 20 + 30 + 40);
    EXPECT_EQ(floor.GetUpgradeCost(2, 0), 0);
    // A level the floor does not have is never affordable, alone or inside a range.
    EXPECT_EQ(floor.GetUpgradeCost(5), kInfinity);
    EXPECT_EQ(floor.GetUpgradeCost(0), kInfinity);
    // Levels 3 and 4 exist, but the third one asked for would be level 5, so the sum is infinite
    // instead of a partial 70.
    EXPECT_EQ(floor.GetUpgradeCost(3, 3), kInfinity);
}

TEST(FloorBalancing, MaxShipCountIsTheLastLevelsShipCount) {
    FloorBalancing floor = MakeFloor({{1, 1}, {2, 2}});
    EXPECT_EQ(FloorBalancing{}.MaxShipCount(), 0);
    floor.balancing.data[1].shipCount = 3;
    // The last level can stand for the maximum because the floor's sanity check reports ship
    // counts that fall from one level to the next.
    EXPECT_EQ(floor.MaxShipCount(), 3);
}

TEST(FloorBalancing, ShipSlotsClampTheIndexToTheUnlockList) {
    FloorBalancing floor;
    floor.AddShipUnlock(1, 0);
    floor.AddShipUnlock(10, 500);
    floor.AddShipUnlock(25, 9000);
    const struct {
        int slot;
        int level;
        double cost;
    } cases[] = {{-1, 1, 0}, {0, 1, 0}, {1, 10, 500}, {2, 25, 9000}, {3, 25, 9000}, {100, 25, 9000}};
    // Slots below zero read as the first entry and slots past the end as the last, so slot 100
    // costs 9000 just like slot 2.
    for (const auto& c : cases) {
        EXPECT_EQ(floor.GetUnlockLevelForShip(c.slot), c.level) << "slot " << c.slot;
        EXPECT_EQ(floor.GetPurchaseCostForShip(c.slot), c.cost) << "slot " << c.slot;
    }
}

TEST(FloorBalancing, OnlyTheShipUnlocksCanBeAddedTheLevelAndUnlockTablesStayAsLoaded) {
    FloorBalancing floor = MakeFloor({{10, 1}, {20, 2}});
    floor.unlocks.Add({10, FloorUnlockType::Auto_Unload});
    // This call and the two after it are expected to change nothing. If clearing and adding took
    // effect there would be one level, and if only adding did there would be three; the count
    // stays at 2.
    floor.ClearBalancing();
    floor.AddBalancing(30, 3, 3, 1);
    floor.AddUnlock(25, FloorUnlockType::New_Ship);
    floor.AddShipUnlock(5, 250);
    ASSERT_EQ(floor.LevelCount(), 2);
    EXPECT_EQ(floor.GetBalancing(2)->cost, 20);
    EXPECT_EQ(floor.unlocks.Count(), 1u);
    EXPECT_EQ(floor.unlocks.data[0].type, FloorUnlockType::Auto_Unload);
    EXPECT_EQ(floor.GetPurchaseCostForShip(0), 250);
}

TEST(FloorBalancing, WithoutShipUnlocksNoShipCanBeBought) {
    const FloorBalancing floor;
    // An empty list has no entry to clamp to, so both getters need an answer of their own: the
    // highest int as the level and an infinite price.
    EXPECT_EQ(floor.GetUnlockLevelForShip(0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(floor.GetPurchaseCostForShip(0), kInfinity);
}

TEST(FloorUnlockList, NextUnlockGivesTheFeatureAheadAndTheSpanTowardsIt) {
    FloorUnlockList unlocks;
    unlocks.Add({10, FloorUnlockType::Auto_Unload});
    unlocks.Add({25, FloorUnlockType::New_Ship});
    const struct {
        int level;
        FloorUnlockType type;
        int min;
        int max;
    } cases[] = {
        {0, FloorUnlockType::Auto_Unload, 1, 10},
        {5, FloorUnlockType::Auto_Unload, 1, 10},
        {9, FloorUnlockType::Auto_Unload, 1, 10},
        {10, FloorUnlockType::New_Ship, 10, 25},
        {24, FloorUnlockType::New_Ship, 10, 25},
        {25, FloorUnlockType::None, 0, 0},
        {99, FloorUnlockType::None, 0, 0},
    };
    for (const auto& c : cases) {
        // No row expects -7, so an output that GetNextUnlock leaves unwritten fails the check,
        // also when there is no next unlock and both must be 0.
        int min = -7;
        int max = -7;
        // An unlock at the current level counts as reached, so level 10 already looks ahead to 25
        // with a span of 10 to 25. Before the first unlock the span starts at 1, even for level 0.
        EXPECT_EQ(unlocks.GetNextUnlock(c.level, min, max), c.type) << "level " << c.level;
        EXPECT_EQ(min, c.min) << "level " << c.level;
        EXPECT_EQ(max, c.max) << "level " << c.level;
    }
}

TEST(FloorUnlockList, AFeatureIsUnlockedFromItsLevelOn) {
    FloorUnlockList unlocks;
    unlocks.Add({10, FloorUnlockType::Auto_Unload});
    unlocks.Add({25, FloorUnlockType::New_Ship});
    EXPECT_FALSE(unlocks.IsUnlocked(FloorUnlockType::New_Ship, 24));
    EXPECT_TRUE(unlocks.IsUnlocked(FloorUnlockType::New_Ship, 25));
    EXPECT_TRUE(unlocks.IsUnlocked(FloorUnlockType::Auto_Unload, 25));
    EXPECT_FALSE(unlocks.IsUnlocked(FloorUnlockType::Auto_Unload, 9));
    // A feature missing from the list stays locked however high the level is.
    EXPECT_FALSE(unlocks.IsUnlocked(FloorUnlockType::Bonus_50, 100));
}

TEST(FloorUnlockList, SortOrdersByLevelAndKeepsEqualLevelsInPlace) {
    FloorUnlockList unlocks;
    unlocks.Add({25, FloorUnlockType::New_Ship});
    unlocks.Add({10, FloorUnlockType::Bonus_50});
    // Shares level 10 with the entry before it. The sort has to be stable, or these two could
    // change places.
    unlocks.Add({10, FloorUnlockType::Auto_Unload});
    unlocks.Sort();
    ASSERT_EQ(unlocks.Count(), 3u);
    EXPECT_EQ(unlocks.data[0].type, FloorUnlockType::Bonus_50);
    EXPECT_EQ(unlocks.data[1].type, FloorUnlockType::Auto_Unload);
    EXPECT_EQ(unlocks.data[2].level, 25);
}

TEST(TowerBalancing, FloorTemplatesAreLookedUpByDockCount) {
    TowerBalancing tower;
    tower.floorTemplates.Add({"Two", 2});
    tower.floorTemplates.Add({"Three", 3});
    tower.floorTemplates.Add({"AnotherTwo", 2});
    // Two templates have two docks, and the one added first wins.
    EXPECT_EQ(tower.GetFloorTemplate(2)->templateName, "Two");
    EXPECT_EQ(tower.GetFloorTemplate(3)->templateName, "Three");
    EXPECT_EQ(tower.GetFloorTemplate(4), nullptr);
}

TEST(TowerBalancing, UnlockCostIsZeroWhenFreeElseTheClaimPriceOfTheNamedFloor) {
    // The claim price of a floor is its level 1 cost, so these two floors cost 10 and 5000 to
    // claim.
    auto previous = std::make_shared<const TowerBalancing>(
        MakeTower("Tower_01", {MakeFloor({{10, 1}, {20, 2}}), MakeFloor({{5000, 3}, {6000, 4}})}));
    TowerBalancing tower;
    tower.unlockBalancing.previousTower = {"Tower_01", previous};
    // Despite its name, costLevel picks a floor of the previous tower by its one-based id. With 2
    // the price is 5000, not floor 1's level 2 cost of 20 or floor 2's level 2 cost of 6000.
    tower.unlockBalancing.costLevel = 2;
    EXPECT_EQ(tower.UnlockCost(), 5000);

    // The free flag wins over the price, which is still set and would otherwise give 5000.
    tower.unlockBalancing.isFree = true;
    EXPECT_EQ(tower.UnlockCost(), 0);

    // A price that names no floor, or no previous tower, cannot be paid rather than being free.
    tower.unlockBalancing.isFree = false;
    tower.unlockBalancing.costLevel = 3;
    EXPECT_EQ(tower.UnlockCost(), kInfinity);
    tower.unlockBalancing.previousTower = {};
    // Floor 1 did exist in the previous tower, so the missing tower alone makes the price infinite
    // here.
    tower.unlockBalancing.costLevel = 1;
    EXPECT_EQ(tower.UnlockCost(), kInfinity);
}

TEST(TowersList, LookupTakesTheFirstTowerOfAnIdAndAllTowersDropsLaterDuplicates) {
    auto a = std::make_shared<const TowerBalancing>(MakeTower("A", {}));
    auto b = std::make_shared<const TowerBalancing>(MakeTower("B", {}));
    // A separate object with the same id as the first one. Its entry is listed as A2, but the id
    // inside the tower decides.
    auto secondA = std::make_shared<const TowerBalancing>(MakeTower("A", {}));
    TowersList list;
    list.towers.Add({"A", a});
    list.towers.Add({});  // an empty slot in the list is skipped
    list.towers.Add({"B", b});
    list.towers.Add({"A2", secondA});

    EXPECT_EQ(list.GetById("A"), a.get());
    EXPECT_EQ(list.GetById("B"), b.get());
    // Ids are matched with their case.
    EXPECT_EQ(list.GetById("a"), nullptr);
    EXPECT_EQ(list.GetById("C"), nullptr);

    const auto all = list.AllTowers();
    // The empty slot and the second A drop out, so four entries give two towers in list order.
    // This is an ASSERT because the lines below index into the result.
    ASSERT_EQ(all.size(), 2u);
    // Comparing the shared pointers shows that the result refers to the listed towers themselves,
    // not to copies.
    EXPECT_EQ(all[0], a);
    EXPECT_EQ(all[1], b);
}

}  // namespace
