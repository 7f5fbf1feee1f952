/*
 * Pins which balancing mistakes the sanity checks report, in which words and in which order. The
 * tests build small sound or faulty assets, run a check with a RecordingCheckLogger, and compare
 * both the returned bool and the recorded messages. ElementsAre matches the full list in order, so
 * rewording a message or reordering the checks breaks these tests. A check carries on after a
 * finding, so one run can record several messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/balancing/achievement_balancing.h"
#include "game/balancing/balancing_fixtures.h"
#include "game/balancing/global_balancing.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(FloorSanityCheck, AGoodFloorPassesSilentlyAndTheClaimPriceMayExceedLevelTwo) {
    RecordingCheckLogger logger;
    // The claim price (level 1) is above level 2's cost: only costs from level 2 on must rise.
    FloorBalancing floor = MakeFloor({{500, 1}, {20, 2}, {30, 3}});
    // Unlock levels must rise from entry to entry, as 10 and 25 do here.
    floor.unlocks.Add({10, FloorUnlockType::Auto_Unload});
    floor.unlocks.Add({25, FloorUnlockType::New_Ship});
    EXPECT_TRUE(floor.DoSanityCheck(logger));
    EXPECT_THAT(logger.Messages(), IsEmpty());
}

TEST(FloorSanityCheck, ReportsUnsortedAndNoneUnlocks) {
    RecordingCheckLogger logger;
    FloorBalancing floor = MakeFloor({{1, 1}});
    floor.unlocks.Add({10, FloorUnlockType::Auto_Unload});
    floor.unlocks.Add({10, FloorUnlockType::None});
    floor.unlocks.Add({5, FloorUnlockType::New_Ship});
    EXPECT_FALSE(floor.DoSanityCheck(logger));
    // The unlock levels are 10, 10 and 5. The second entry yields two messages, since an equal
    // level already counts as unsorted and its type is None; the third yields one, since 5 is
    // below 10.
    EXPECT_THAT(logger.Messages(), ElementsAre("Floor unlocks are not sorted correctly!",
                                               "Floor unlocks contains a None-Entry.",
                                               "Floor unlocks are not sorted correctly!"));
    // The context is the address of the checked asset, which ties a message to its source.
    EXPECT_EQ(logger.entries[0].context, &floor);
}

TEST(FloorSanityCheck, ReportsEachLevelThatBreaksTheCurvesWithItsIndex) {
    RecordingCheckLogger logger;
    // idx 1: rate equal to idx 0; idx 2: cost not above idx 1 and fewer ships; idx 3 is fine.
    FloorBalancing floor = MakeFloor({{10, 5}, {20, 5}, {20, 6}, {30, 7}});
    // Ship counts of 2, 2, 1, 1 may stay equal but not fall, so only the drop at idx 2 is
    // reported, whereas an equal rate or cost is already a finding. The idx counts from zero, so
    // idx 1 is level 2.
    floor.balancing.data[0].shipCount = 2;
    floor.balancing.data[1].shipCount = 2;
    floor.balancing.data[2].shipCount = 1;
    floor.balancing.data[3].shipCount = 1;
    EXPECT_FALSE(floor.DoSanityCheck(logger));
    EXPECT_THAT(logger.Messages(),
                ElementsAre("Floor Balancing Production is not strictly monotonic increasing. idx: 1",
                            "Floor Balancing Ship Count is not monotonic increasing. idx: 2",
                            "Floor Balancing Cost is not strictly monotonic increasing. idx: 2"));
}

TEST(TowerSanityCheck, ReportsMissingFloorsNullFloorsMissingAndDoubledTemplates) {
    RecordingCheckLogger logger;
    const TowerBalancing empty = MakeTower("Empty", {});
    // The list pairs asset names with pointers and includes the checked tower itself, as the
    // search for doubled ids compares the entries with each other.
    const std::vector<SanityCheckUtil::Asset<TowerBalancing>> justEmpty{{"Empty", &empty}};
    EXPECT_FALSE(empty.DoSanityCheck(logger, justEmpty));
    EXPECT_THAT(logger.Messages(), ElementsAre("Tower has no Floors defined!"));

    // The logger keeps adding to its entries, so the first half's message has to go before the
    // next comparison.
    logger.entries.clear();
    FloorBalancing fourDocks = MakeFloor({{1, 1}});
    fourDocks.balancing.data[0].shipCount = 4;
    TowerBalancing tower = MakeTower("T", {MakeFloor({{1, 1}}), fourDocks});
    // An empty reference stands for the null floor. It is the third floor and is reported by its
    // zero-based idx 2, while the ship count message numbers floors from one.
    tower.floors.Add({});
    tower.floorTemplates.Add({"One", 1});
    // The names differ on purpose: a template is doubled by its dock count, not by its name.
    tower.floorTemplates.Add({"OtherOne", 1});
    const std::vector<SanityCheckUtil::Asset<TowerBalancing>> justTower{{"T", &tower}};
    EXPECT_FALSE(tower.DoSanityCheck(logger, justTower));
    EXPECT_THAT(logger.Messages(), ElementsAre("Tower has no Floor Template for Ship Count 4 of Floor 2!",
                                               "Tower contains a null Floor (idx: 2) !",
                                               "Tower has more than one Floor Template for Dock Count 1!"));
}

TEST(TowerSanityCheck, ReportsTowersSharingAnId) {
    RecordingCheckLogger logger;
    TowerBalancing first = MakeTower("Tower_01", {MakeFloor({{1, 1}})});
    // With this template the floor draws no message of its own, leaving only the duplicate id. It
    // has to be added before the copy below is made.
    first.floorTemplates.Add({"One", 1});
    const TowerBalancing second = first;
    const TowerBalancing other = MakeTower("Tower_02", {});
    const std::vector<SanityCheckUtil::Asset<TowerBalancing>> all{
        {"Tower_01", &first}, {"Tower_02", &other}, {"Tower_01 copy", &second}};
    // Only the first tower's own content is checked; Tower_02 has no floors, yet adds no message.
    // The duplicate is found by id, and the messages then name the assets, which is how the two
    // can be told apart.
    EXPECT_FALSE(first.DoSanityCheck(logger, all));
    EXPECT_THAT(logger.Messages(), ElementsAre("Found duplicate id of type: TowerBalancing  id: Tower_01",
                                               "First occurence: Tower_01", "Second occurence: Tower_01 copy"));
}

TEST(GlobalSanityCheck, ReportsEveryPhaseThatDoesNotEndAfterTheOneBefore) {
    RecordingCheckLogger logger;
    GlobalBalancing global;
    auto phase = [](int hours) {
        OfflineEarningsPhase p;
        p.phaseTime.hours = hours;
        return p;
    };
    global.offlineEarnings.phases.Add(phase(1));
    global.offlineEarnings.phases.Add(phase(3));
    EXPECT_TRUE(global.DoSanityCheck(logger));
    EXPECT_THAT(logger.Messages(), IsEmpty());

    // The phase times are now 1, 3, 3 and 2 hours. The second 3 merely equals the one before and
    // the 2 is smaller, and both are findings. The logger needs no clearing because the first run
    // recorded nothing.
    global.offlineEarnings.phases.Add(phase(3));
    global.offlineEarnings.phases.Add(phase(2));
    EXPECT_FALSE(global.DoSanityCheck(logger));
    EXPECT_THAT(logger.Messages(), ElementsAre("Phase 2 Time is shorter than Phase 1 Time!",
                                               "Phase 2 Time is shorter than Phase 1 Time!"));
    EXPECT_EQ(logger.entries[0].context, &global);
}

TEST(AchievementSanityCheck, ReportsAchievementsSharingAnId) {
    RecordingCheckLogger logger;
    AchievementBalancing a;
    a.id = "claim_floor_3";
    AchievementBalancing b;
    b.id = "crew_5";
    const std::vector<SanityCheckUtil::Asset<AchievementBalancing>> unique{{"a", &a}, {"b", &b}};
    EXPECT_TRUE(AchievementBalancing::CheckDuplicateAchievementIds(unique, logger));
    // The same object is listed twice under two asset names, with another entry in between, so the
    // check has to find duplicates that are not neighbours.
    const std::vector<SanityCheckUtil::Asset<AchievementBalancing>> doubled{{"a", &a}, {"b", &b}, {"a again", &a}};
    EXPECT_FALSE(AchievementBalancing::CheckDuplicateAchievementIds(doubled, logger));
    EXPECT_THAT(logger.Messages(), ElementsAre("Found duplicate id of type: AchievementBalancing  id: claim_floor_3",
                                               "First occurence: a", "Second occurence: a again"));
}

}  // namespace
