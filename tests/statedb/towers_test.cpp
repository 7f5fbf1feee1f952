/*
 * Checks the byte layout, the JSON reading and the rules of the Towers partition with its floors,
 * boosts, crew and offline state, and of the separate TowerDataEntry. PopulatedTowers() fills one
 * partition and a hand-written hex text gives its bytes, so writing and reading are each held
 * against a fixed answer and not only against each other. TowersJson, TowerJson and FloorJson nest
 * text fragments into one document for Towers::FromJson. GetTower and GetFloor register an id they
 * do not know yet, so in several tests the lookup itself is the step that creates data.
 */
#include "statedb/partitions/towers.h"
#include "statedb/partitions/tower_data_entry.h"

#include <gtest/gtest.h>

#include "statedb/partition_test_support.h"
#include "transactions/json_fields.h"

namespace {

using engine::TicksPerSecond;

// The values set here reappear in the hex text below, so a change on one side needs the matching
// change on the other. GetTower and both GetFloor calls create their entries on the spot.
Towers PopulatedTowers() {
    Towers towers;
    towers.SetSequenceToken(std::string("t"));
    // The third argument is a length in ticks, not an end time: start 10 s plus 10 s gives end 20
    // s, which the blob holds as 0a and 14.
    towers.GlobalBoosts().AddBoost(GlobalBoostTypes::Boost_x2_Ad, Seconds(10), {10 * TicksPerSecond});
    auto& tower = towers.GetTower("T");
    tower.SuspendState().SetPendingIdleReward();
    tower.SuspendState().SetLeaveTime(Seconds(5));
    // This floor entry belongs to the offline state and is a different object from the tower's own
    // floor 1 fetched next. They share the id but are written at different places in the blob.
    tower.SuspendState().GetFloor(1).SetProgress({0.5f});
    auto& floor = tower.GetFloor(1);
    floor.SetLevel(2);
    floor.SetClaimed();
    floor.AssignCrewMember(3, 0, "c");
    floor.MarkShipBought(3);
    // 0.25 and the 0.5 above are exact in binary floating point, so the hex and the plain equality
    // checks hold without a tolerance.
    const PerkPair perks[] = {{CrewMemberPerkTypes::Income, 0.25f}};
    tower.Crew().SetCrewMember("c", "N", "K", 2, 50.0, perks);
    return towers;
}

// Derived by hand from the Towers blob tables (Parts on towers, floors, boosts and crew) for
// PopulatedTowers().
const char* const PopulatedTowersHex =
    "03000000 01 01000000 74"                                 // v3, token "t"
    "01000000 01000000 01000000 01000000 0a000000 14000000"   // globalBoosts: type 1 from 10 to 20
    "01000000"                                                // one tower
    "03000000 01 01000000 54"                                 // tower v3 "T"
    "01000000 01 05000000 01000000"                           //   suspendState: pending, left at 5, 1 floor
    "01000000 01000000 01000000 0000003f"                     //     floor 1, progress [0.5]
    "01000000"                                                //   one floor
    "03000000 01000000 02000000 01 00000000"                  //     floor v3: id 1, level 2, claimed, research 0
    "01000000 03000000 01000000 00000000 01 01000000 63"      //     ship 3: slot 0 = "c"
    "01000000 03000000"                                       //     bought ships [3]
    "01000000 00000000"                                       //   tower boosts: none
    "01000000 01000000"                                       //   crew: one member
    "01000000 01 01000000 63 01 01000000 4e 01 01000000 4b"   //     "c", "N", "K"
    "02000000 0000000000004940"                               //     tier 2, cost 50.0
    "01000000 01000000 01000000 0000803e";                    //     one perk: Income 0.25

TEST(Towers, PopulatedPartitionWritesTheGoldenBlobAndReadsItBack) {
    const Towers towers = PopulatedTowers();
    // The expected text goes through FromHex and ToHex to get the spelling HexOf uses. The spaces
    // between the groups serve the reader and must not count in the comparison.
    EXPECT_EQ(HexOf(towers), ToHex(FromHex(PopulatedTowersHex)));

    // Reading starts from the hand-written bytes and not from the output compared above, so the
    // reader is tested on its own even when the writer differs.
    Towers readBack;
    ASSERT_TRUE(ReadBlob(readBack, FromHex(PopulatedTowersHex)));
    auto& tower = readBack.GetTower("T");
    EXPECT_EQ(tower.GetFloor(1).GetAssignedCrewMember(3, 0), "c");
    EXPECT_TRUE(tower.SuspendState().PendingIdleReward());
    EXPECT_EQ(tower.SuspendState().GetFloor(1).GetProgress(), std::vector<float>{0.5f});
    // Stops the test on null, because the next line dereferences the pointer.
    ASSERT_NE(tower.Crew().GetById("c"), nullptr);
    EXPECT_EQ(tower.Crew().GetById("c")->GetPerkValue(CrewMemberPerkTypes::Income), 0.25f);
    // The getters used above would register entries they did not find. Equal bytes with a newly
    // built partition show that they found the stored ones and added nothing.
    EXPECT_EQ(HexOf(readBack), HexOf(PopulatedTowers()));
}

TEST(Towers, GetTowerCreatesOnceAndTheBlobCarriesIt) {
    Towers towers;
    auto& first = towers.GetTower("Tower_05");
    auto& second = towers.GetTower("Tower_05");
    // Equal addresses, not just equal content, show that the second call hands out the stored
    // tower, so a change through one reference is seen through the other.
    EXPECT_EQ(&first, &second);
    EXPECT_FALSE(first.IsClaimed());
    Towers readBack;
    ASSERT_TRUE(ReadBlob(readBack, BlobOf(towers)));
    // A tower that was only asked for is written as well: looking up a new id changes what gets
    // saved.
    EXPECT_EQ(readBack.GetTowerIds(), std::vector<std::string>{"Tower_05"});
}

// `towerList` is pasted in unchanged, so it must be a whole JSON array with its brackets.
std::string TowersJson(const std::string& towerList) {
    return R"({"sequenceToken":null,"gameVersion":"0.0","v":{"h":0,"l":0,"u":1},)"
           R"("globalBoosts":{"boostData":[]},"towers":)" + towerList + "}";
}

// Takes two floor lists, both complete arrays: `floors` for the tower itself and `suspendFloors`
// for its offline state, where an entry has `progress` instead of a level.
std::string TowerJson(const std::string& id, const std::string& floors, const std::string& suspendFloors = "[]") {
    return R"({"towerId":")" + id + R"(","boosts":{"boostData":[]},)"
           R"("suspendState":{"pendingIdleReward":false,"leaveTime":0,"floors":)" + suspendFloors + "},"
           R"("crew":{"member":[]},"floors":)" + floors + "}";
}

std::string FloorJson(int id, int level, const std::string& assignments = "[]") {
    return R"({"floorId":)" + std::to_string(id) + R"(,"level":)" + std::to_string(level) +
           R"(,"isClaimed":true,"researchLevel":0,"boughtShips":[],"assignedCrewMembers":)" + assignments + "}";
}

// One document repeats an id on three levels: tower "A" twice, floor 1 twice inside the first "A",
// and offline floor 1 twice.
TEST(Towers, JsonRepeatsKeepTheFirstTowerFloorAndOfflineFloor) {
    const std::string json = TowersJson(
        "[" + TowerJson("A", "[" + FloorJson(1, 7) + "," + FloorJson(1, 9) + "]",
                        R"([{"floorId":1,"progress":[0.25]},{"floorId":1,"progress":[0.75]}])") +
        "," + TowerJson("A", "[" + FloorJson(1, 3) + "]") + "]");
    std::string error;
    auto towers = Towers::FromJson(json, error);
    ASSERT_TRUE(towers) << error;
    auto& tower = towers->GetTower("A");
    // Level 7 is the first floor 1 of the first "A". A 9 would mean that the later floor had won,
    // a 3 that the second tower had replaced the first or been merged into it.
    EXPECT_EQ(tower.GetFloor(1).Level(), 7);
    EXPECT_EQ(tower.SuspendState().GetFloor(1).GetProgress(), std::vector<float>{0.25f});
    EXPECT_EQ(towers->GetTowerIds().size(), 1u);
}

// Assignments follow the opposite rule to towers and floors: the last entry for a ship and slot
// wins, here "new" over "old".
TEST(Towers, JsonAssignmentOfOneShipAndSlotTwiceKeepsTheLater) {
    std::string error;
    auto towers = Towers::FromJson(
        TowersJson("[" + TowerJson("A", "[" + FloorJson(1, 1, R"([{"shipId":2,"slot":0,"id":"old"},)"
                                                              R"({"shipId":2,"slot":0,"id":"new"}])") + "]") + "]"),
        error);
    ASSERT_TRUE(towers) << error;
    EXPECT_EQ(towers->GetTower("A").GetFloor(1).GetAssignedCrewMember(2, 0), "new");
}

// Ship 0 needs no MarkShipBought, only a claimed floor. Other ships need both, and the purchase is
// remembered: ship 4, marked while the floor is unclaimed, counts as soon as it is claimed.
TEST(Towers, ShipZeroNeedsAClaimedFloorAndBoughtShipsStayUnique) {
    TowersTowerFloor floor(1);
    EXPECT_FALSE(floor.HasBoughtShip(0));
    floor.MarkShipBought(4);
    EXPECT_FALSE(floor.HasBoughtShip(4));  // unclaimed
    floor.SetClaimed();
    EXPECT_TRUE(floor.HasBoughtShip(0));
    EXPECT_TRUE(floor.HasBoughtShip(4));
    EXPECT_FALSE(floor.HasBoughtShip(5));
    // Marking ship 4 again must not add a second entry, since the list below is compared whole.
    floor.MarkShipBought(4);
    EXPECT_EQ(floor.BoughtShips(), std::vector<std::int32_t>{4});
}

// Three measures over the same floors give three answers. UpgradeCount adds the levels of claimed
// floors (5, without floor 2's 3), HighestFloor takes floor 2 despite its missing claim but not
// level 0 floor 9, and GetHighestFloorId takes the highest registered id, 9.
TEST(Towers, UnclaimedLevelsCountForHighestFloorButNotForUpgrades) {
    Towers towers;
    auto& tower = towers.GetTower("Tower_01");
    tower.GetFloor(1).SetClaimed();
    tower.GetFloor(1).SetLevel(5);
    tower.GetFloor(2).SetLevel(3);  // not claimed
    tower.GetFloor(9);              // registered by a read, level 0
    EXPECT_EQ(tower.UpgradeCount(), 5u);
    EXPECT_EQ(tower.HighestFloor(), 2);
    EXPECT_EQ(tower.GetHighestFloorId(), 9);
    EXPECT_TRUE(tower.IsClaimed());
    towers.GetTower("Tower_02").GetFloor(1).SetClaimed();
    towers.GetTower("Tower_02").GetFloor(1).SetLevel(2);
    // The partition adds up its towers: 5 from the first and 2 from the second.
    EXPECT_EQ(towers.UpgradeCount(), 7u);
}

// SetLeaveTime ignores a time that is earlier or lies within the stored second. From 100 s, one
// tick less than a second more changes nothing, while a full second is stored.
TEST(Towers, LeaveTimeMovesOnlyForwardInWholeSeconds) {
    struct Case {
        std::int64_t ticksAfterStored;
        bool stored;
    };
    const Case cases[] = {
        {-TicksPerSecond, false}, {0, false}, {TicksPerSecond - 1, false}, {TicksPerSecond, true}};
    for (const auto& c : cases) {
        TowersTowerSuspendState state;
        // This setter stores without comparing, which gives each case the same start of 100 s. The
        // end of the loop relies on that again by going back to 3 s.
        state.SetLeaveTime_deprectaed(Seconds(100));
        const engine::DateTime next = engine::DateTime::Utc(Seconds(100).ticks + c.ticksAfterStored);
        state.SetLeaveTime(next);
        EXPECT_EQ(state.LeaveTime() != Seconds(100), c.stored) << c.ticksAfterStored;
        state.SetLeaveTime_deprectaed(Seconds(3));
        EXPECT_EQ(state.LeaveTime(), Seconds(3));
    }
}

// HasAssignedCrewMember goes by filled slots, not by whether the ship has an entry: after the
// resignation it answers false although ship 6 is still written, with a slot count of 0.
TEST(Towers, ResigningTheOnlySlotKeepsAnEmptyShipInTheBlob) {
    TowersTowerFloor floor(1);
    floor.AssignCrewMember(6, 1, "m");
    EXPECT_TRUE(floor.HasAssignedCrewMember(6));
    floor.ResignCrewMember(6, 1);
    EXPECT_FALSE(floor.HasAssignedCrewMember(6));
    EXPECT_TRUE(floor.GetAssignedCrewMembers(6).empty());
    EXPECT_EQ(HexOf(floor), ToHex(FromHex("03000000 01000000 00000000 00 00000000"
                                          "01000000 06000000 00000000"  // ship 6 with no slots
                                          "00000000")));
}

// Each part begins with its own version number, and a lower one means that the later fields are
// not in the bytes. A reader expecting them would run past the end of these short blobs.
TEST(Towers, OlderFloorAndTowerBlobsLeaveLaterPartsEmpty) {
    // Floor version 1: scalars only; version 2 adds the assignments but no bought ships.
    TowersTowerFloor v1;
    ASSERT_TRUE(ReadBlob(v1, FromHex("01000000 04000000 02000000 01 03000000")));
    EXPECT_EQ(v1.FloorId(), 4);
    EXPECT_EQ(v1.ResearchLevel(), 3);
    EXPECT_TRUE(v1.GetAssignedCrewMembers().empty());
    EXPECT_TRUE(v1.BoughtShips().empty());

    TowersTowerFloor v2;
    ASSERT_TRUE(ReadBlob(v2, FromHex("02000000 04000000 02000000 01 00000000"
                                     "01000000 02000000 01000000 00000000 01 01000000 7a")));
    EXPECT_EQ(v2.GetAssignedCrewMember(2, 0), "z");
    EXPECT_TRUE(v2.BoughtShips().empty());

    // Tower version 1: id, offline state and floors; boosts and crew stay empty.
    TowersTower tower;
    ASSERT_TRUE(ReadBlob(tower, FromHex("01000000 01 01000000 41 01000000 00 00000000 00000000 00000000")));
    EXPECT_EQ(tower.TowerId(), "A");
    EXPECT_TRUE(tower.Boosts().Entries().empty());
    EXPECT_EQ(tower.Crew().Count(), 0);
}

// The second call asks for 100 s to 150 s, long after the first boost ended at 5 s, yet the old
// entry stays. A caller that wants a new run has to remove the type first.
TEST(TowersBoosts, AddingAnExistingTypeLeavesItEvenWhenEnded) {
    TowersBoosts boosts;
    boosts.AddBoost(GlobalBoostTypes::Boost_x5_Item, Seconds(0), {5 * TicksPerSecond});
    boosts.AddBoost(GlobalBoostTypes::Boost_x5_Item, Seconds(100), {50 * TicksPerSecond});
    ASSERT_NE(boosts.GetBoost(GlobalBoostTypes::Boost_x5_Item), nullptr);
    EXPECT_EQ(boosts.GetBoost(GlobalBoostTypes::Boost_x5_Item)->EndTime(), Seconds(5));
    boosts.RemoveBoost(GlobalBoostTypes::Boost_x5_Item);
    // Removing a type that is no longer there has no effect.
    boosts.RemoveBoost(GlobalBoostTypes::Boost_x5_Item);
    EXPECT_EQ(boosts.GetBoost(GlobalBoostTypes::Boost_x5_Item), nullptr);
}

TEST(TowersBoosts, ActiveIncludesBothEndsToTheTick) {
    const TowersBoostsEntry entry(GlobalBoostTypes::Boost_x2_Ad, Seconds(10), Seconds(20));
    EXPECT_FALSE(entry.IsActive(engine::DateTime::Utc(Seconds(10).ticks - 1)));
    EXPECT_TRUE(entry.IsActive(Seconds(10)));
    EXPECT_TRUE(entry.IsActive(Seconds(20)));
    EXPECT_FALSE(entry.IsActive(engine::DateTime::Utc(Seconds(20).ticks + 1)));
}

// Fractions of a second are dropped: 90.9 extends the end from 100 s to 190 s, and 30.5 moves the
// start from 10 s to 40 s. Reduce shortens from the front, leaves the end alone and stops there,
// so 1000 s gives a start of 190 s and not 1040 s.
TEST(TowersBoosts, ExtendAndReduceMoveWholeSeconds) {
    TowersBoostsEntry entry(GlobalBoostTypes::Boost_x2_Ad, Seconds(10), Seconds(100));
    entry.Extend(engine::TimeSpan::FromSeconds(90.9));
    EXPECT_EQ(entry.EndTime(), Seconds(190));
    entry.Reduce(engine::TimeSpan::FromSeconds(30.5));
    EXPECT_EQ(entry.StartTime(), Seconds(40));
    entry.Reduce(engine::TimeSpan::FromSeconds(1000));
    EXPECT_EQ(entry.StartTime(), Seconds(190));
    EXPECT_EQ(entry.EndTime(), Seconds(190));
}

TEST(TowersBoosts, JsonRepeatOfATypeKeepsTheFirstAndOperationsWorkOnTheList) {
    std::string error;
    auto towers = Towers::FromJson(
        R"({"sequenceToken":null,"gameVersion":"0.0","v":{"h":0,"l":0,"u":1},"globalBoosts":{"boostData":[)"
        R"({"type":1,"start":10,"end":20},{"type":1,"start":30,"end":40},{"type":3,"start":0,"end":5}]},"towers":[]})",
        error);
    ASSERT_TRUE(towers) << error;
    EXPECT_EQ(towers->GlobalBoosts().GetBoost(GlobalBoostTypes::Boost_x2_Ad)->StartTime(), Seconds(10));
    towers->GlobalBoosts().RemoveBoost(GlobalBoostTypes::Boost_x5_Item);
    // The repeated type 1 was already dropped while reading, so two entries were left and the
    // removal leaves one.
    EXPECT_EQ(towers->GlobalBoosts().Entries().size(), 1u);

    // A boost added to a tower that GetTower has just made is written with the tower.
    towers->GetTower("Tower_03").Boosts().AddBoost(GlobalBoostTypes::Boost_x2_Item, Seconds(0), {TicksPerSecond});
    Towers readBack;
    ASSERT_TRUE(ReadBlob(readBack, BlobOf(*towers)));
    EXPECT_NE(readBack.GetTower("Tower_03").Boosts().GetBoost(GlobalBoostTypes::Boost_x2_Item), nullptr);
}

// SetCrewMember overwrites by id, so "m1" becomes Bob and the count stays 1. An unknown id gives
// null, and a perk the member lacks counts as 0.
TEST(TowersCrew, ReplacingAMemberKeepsTheCount) {
    TowersTowerCrew crew;
    const PerkPair none[] = {{CrewMemberPerkTypes::BonusLevel, 1.0f}};
    crew.SetCrewMember("m1", "Ann", "char_a", 1, 10.0, none);
    crew.SetCrewMember("m1", "Bob", "char_b", 2, 20.0, none);
    EXPECT_EQ(crew.Count(), 1);
    EXPECT_EQ(crew.GetById("m1")->Name(), "Bob");
    EXPECT_EQ(crew.GetById("m2"), nullptr);
    EXPECT_EQ(crew.GetById("m1")->GetPerkValue(CrewMemberPerkTypes::Income), 0.0f);
}

// A higher tier comes first whatever the perks are; only within a tier does the stronger perk
// decide. So "t4" with weak perks leads, and in tier 3 Income 7.0 comes before 2.0.
TEST(TowersCrew, MembersSortByTierThenPerkStrength) {
    const PerkPair weak[] = {{CrewMemberPerkTypes::Duration, -0.1f}, {CrewMemberPerkTypes::BonusLevel, 3.0f}};
    const PerkPair strong[] = {{CrewMemberPerkTypes::Income, 7.0f}};
    const PerkPair middle[] = {{CrewMemberPerkTypes::Income, 2.0f}};
    // The sort value is not the plain sum of the perks: -0.1 and 3.0 would add up to 2.9, but the
    // result is 0.4.
    EXPECT_FLOAT_EQ(TowersTowerCrewMember("x", "n", "c", 1, 0, weak).GetPerkSortValue(), 0.4f);
    // With one string less the other constructor is chosen, which makes up an id of 36 characters
    // itself.
    EXPECT_TRUE(TowersTowerCrewMember("n", "c", 1, 0, weak).Id()->size() == 36);

    Towers towers;
    auto& tower = towers.GetTower("T");
    tower.Crew().SetCrewMember("t3-low", "n", "c", 3, 0, middle);
    tower.Crew().SetCrewMember("t4", "n", "c", 4, 0, weak);
    tower.Crew().SetCrewMember("t3-high", "n", "c", 3, 0, strong);
    std::vector<std::string> order;
    for (const auto& member : tower.Crew().GetAllCrewMembers()) order.push_back(*member.Id());
    EXPECT_EQ(order, (std::vector<std::string>{"t4", "t3-high", "t3-low"}));

    // The floor holds just the member's id. GetUnassignedCrewMembers leaves out ids in use on the
    // tower's floors and keeps the sorted order for the rest.
    tower.GetFloor(2).AssignCrewMember(1, 0, "t3-high");
    order.clear();
    for (const auto& member : tower.GetUnassignedCrewMembers()) order.push_back(*member.Id());
    EXPECT_EQ(order, (std::vector<std::string>{"t4", "t3-low"}));
}

// Reading an unknown version still returns true but empties the crew, so the member set beforehand
// must be gone and not mixed with the data being read.
TEST(TowersCrew, UnknownCrewVersionLeavesTheTowerWithoutCrew) {
    TowersTowerCrew crew;
    const PerkPair perks[] = {{CrewMemberPerkTypes::Income, 1.0f}};
    crew.SetCrewMember("m", "n", "c", 1, 0, perks);
    ASSERT_TRUE(ReadBlob(crew, FromHex("07000000")));
    EXPECT_EQ(crew.Count(), 0);
}

// Levels count from 1. Setting level 3 fills 1 and 2 with zeros, so the blob holds three numbers,
// 0, 0 and 7, then an empty list of unlock counts. Index 0 and indexes past the end read as 0.
TEST(TowerDataEntry, LevelsPadWithZerosAndVersion1LacksUnlockCounts) {
    TowerDataEntry entry;
    entry.SetTowerId(std::string("T"));
    entry.SetLevel(3, 7);
    EXPECT_EQ(entry.GetLevel(1), 0);
    EXPECT_EQ(entry.GetLevel(3), 7);
    EXPECT_EQ(entry.GetLevel(4), 0);
    EXPECT_EQ(entry.GetLevel(0), 0);
    EXPECT_EQ(HexOf(entry), ToHex(FromHex("02000000 01 01000000 54 03000000 00000000 00000000 07000000 00000000")));

    TowerDataEntry old;
    ASSERT_TRUE(ReadBlob(old, FromHex("01000000 01 01000000 41 01000000 05000000")));
    EXPECT_EQ(old.TowerId(), "A");
    EXPECT_EQ(old.GetLevel(1), 5);
    EXPECT_EQ(old.GetUnlockUpgradeCount(1), 0);
}

}  // namespace
