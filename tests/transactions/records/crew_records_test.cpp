/*
 * Checks how crew members are hired, assigned to slots and resigned, across the versions of these
 * records. The tests apply records to a database and then read the tower's crew, the floor's
 * slots, the balances and the ad count. A member is stored in the crew of one tower and a slot
 * holds just the member's id, so an assignment needs an earlier hire, and emptying a slot leaves
 * the crew as it was.
 */
#include <functional>

#include "family_record_test.h"

namespace {

using family_records_test::AtJune1st;
using family_records_test::FamilyRecordTest;

// 0.25 and 2 have exact binary values, so the stored floats can be compared with EXPECT_EQ.
const PerkPair IncomePerks[] = {{CrewMemberPerkTypes::Income, 0.25f}, {CrewMemberPerkTypes::Duration, 2.0f}};

TowersTowerCrewMember Ann() { return TowersTowerCrewMember("c1", "Ann", "ch", 2, 1500.5, IncomePerks); }

TEST_F(FamilyRecordTest, HireStoresTheMemberSetsTheBalanceAndCountsAnAdOnlyWhereItsVersionSays) {
    struct Hire {
        const char* what;
        // Makes the record when its case runs and hides the different version classes behind
        // ITransaction.
        std::function<std::unique_ptr<ITransaction>()> make;
        std::int32_t expectedAds;
    };
    // Takes auto because the versions are separate classes: the balance is set on the concrete
    // type before the pointer is turned into one to ITransaction.
    auto withBalance = [](auto record) {
        record->SetCreditsBalance(99.5, AtJune1st());
        return std::unique_ptr<ITransaction>(std::move(record));
    };
    // The second argument changes with the version: v2 and v3 take a bool, v4 and v5 a number. Of
    // the v5 values tried here, 1 alone counts an ad; the unknown 9 counts none and still hires
    // the member.
    const Hire cases[] = {
        {"v1 counts nothing", [&] { return withBalance(std::make_unique<AddCrewMemberTransaction>("T1", Ann())); }, 0},
        {"v2 with ad", [&] { return withBalance(std::make_unique<AddCrewMemberTransaction_v2>("T1", true, Ann())); }, 1},
        {"v2 without ad", [&] { return withBalance(std::make_unique<AddCrewMemberTransaction_v2>("T1", false, Ann())); }, 0},
        {"v3 with ad", [&] { return withBalance(std::make_unique<AddCrewMemberTransaction_v3>("T1", true, Ann())); }, 1},
        {"v4 video ad", [&] { return withBalance(std::make_unique<AddCrewMemberTransaction_v4>("T1", 1, Ann())); }, 1},
        {"v5 video ad", [&] { return withBalance(std::make_unique<AddCrewMemberTransaction_v5>("T1", 1, Ann())); }, 1},
        {"v5 none", [&] { return withBalance(std::make_unique<AddCrewMemberTransaction_v5>("T1", 0, Ann())); }, 0},
        {"v5 premium", [&] { return withBalance(std::make_unique<AddCrewMemberTransaction_v5>("T1", 2, Ann())); }, 0},
        {"v5 vip", [&] { return withBalance(std::make_unique<AddCrewMemberTransaction_v5>("T1", 3, Ann())); }, 0},
        {"v5 no ads", [&] { return withBalance(std::make_unique<AddCrewMemberTransaction_v5>("T1", 4, Ann())); }, 0},
        {"v5 unknown value", [&] { return withBalance(std::make_unique<AddCrewMemberTransaction_v5>("T1", 9, Ann())); }, 0},
    };
    for (const Hire& c : cases) {
        SCOPED_TRACE(c.what);
        // A new database for each case keeps ads and balances from adding up.
        TransactionDB hireDb;
        hireDb.Inventory().currencies.AddSpaceCash(50);
        auto record = c.make();
        ASSERT_TRUE(ApplyTo(hireDb, *record));

        const TowersTowerCrewMember* member = hireDb.Towers().GetTower("T1").Crew().GetById("c1");
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->Name(), "Ann");
        EXPECT_EQ(member->CharacterId(), "ch");
        EXPECT_EQ(member->Tier(), 2);
        EXPECT_EQ(member->PurchaseCost(), 1500.5);
        ASSERT_EQ(member->Perks().size(), 2u);
        EXPECT_EQ(member->Perks()[1].Type(), CrewMemberPerkTypes::Duration);
        EXPECT_EQ(member->Perks()[1].Value(), 2.0f);
        // The record sets the credits to the balance it carries; the purchase cost of 1500.5 is
        // stored with the member but not subtracted here.
        EXPECT_EQ(hireDb.Inventory().currencies.Credits(), 99.5);
        EXPECT_EQ(hireDb.Inventory().currencies.CreditsTimestamp(), AtJune1st());
        EXPECT_EQ(hireDb.Statistics().ads.RewardedAds(), c.expectedAds);
        EXPECT_EQ(hireDb.Inventory().currencies.SpaceCash(), 50);  // no hire takes SpaceCash
    }
}

TEST_F(FamilyRecordTest, HireOfAKnownIdReplacesTheMemberAndAnEmptyPerkListGivesNoPerks) {
    AddCrewMemberTransaction_v5 first("T1", 0, Ann());
    ASSERT_TRUE(Apply(first));
    // The id c1 is the same, so Bob takes Ann's place and the count stays 1. The empty list clears
    // her two perks instead of keeping them.
    AddCrewMemberTransaction_v5 again("T1", 0, TowersTowerCrewMember("c1", "Bob", "ch2", 3, 10, {}));
    ASSERT_TRUE(Apply(again));

    const TowersTowerCrew& crew = db.Towers().GetTower("T1").Crew();
    EXPECT_EQ(crew.Count(), 1);
    EXPECT_EQ(crew.GetById("c1")->Name(), "Bob");
    EXPECT_EQ(crew.GetById("c1")->Tier(), 3);
    EXPECT_TRUE(crew.GetById("c1")->Perks().empty());
}

TEST_F(FamilyRecordTest, HireAppliedTwiceToOneCopyCountsItsAdTwice) {
    AddCrewMemberTransaction_v5 hire("T1", 1, Ann());
    ASSERT_TRUE(Apply(hire));
    // The member is stored by id and the ad is added to a counter, so a second application leaves
    // one member but two ads.
    ASSERT_TRUE(Apply(hire, /*reapply=*/true));
    EXPECT_EQ(db.Statistics().ads.RewardedAds(), 2);
    EXPECT_EQ(db.Towers().GetTower("T1").Crew().Count(), 1);
}

TEST_F(FamilyRecordTest, AssignNeedsAMemberOfTheTowersCrew) {
    AssignCrewMemberTransaction_v2 stranger("T9", 1, 0, 0, "c1");
    EXPECT_FALSE(stranger.CheckPreConditions(db));
    // The lookup registered the tower it looked in.
    EXPECT_EQ(db.Towers().GetTowerIds(), std::vector<std::string>{"T9"});

    AddCrewMemberTransaction_v5 hire("T1", 0, Ann());
    ASSERT_TRUE(Apply(hire));
    EXPECT_TRUE(AssignCrewMemberTransaction_v2("T1", 1, 0, 0, "c1").CheckPreConditions(db));
    EXPECT_TRUE(AssignCrewMemberTransaction("T1", 1, 0, 0, "c1").CheckPreConditions(db));
    EXPECT_FALSE(AssignCrewMemberTransaction_v2("T1", 1, 0, 0, "C1").CheckPreConditions(db));  // ordinal
    // T9 is registered by now, but c1 is in the crew of T1, and membership in another tower does
    // not count.
    EXPECT_FALSE(AssignCrewMemberTransaction("T9", 1, 0, 0, "c1").CheckPreConditions(db));
}

TEST_F(FamilyRecordTest, AssignReplacesTheOccupantWhoStaysHiredAndResignOnlyEmptiesTheSlot) {
    AddCrewMemberTransaction_v5 ann("T1", 0, Ann());
    AddCrewMemberTransaction_v5 bob("T1", 0, TowersTowerCrewMember("c2", "Bob", "ch", 1, 5, {}));
    // Ann is put in slots 0 and 1 of the same ship on floor 4, which is allowed; Bob then takes
    // slot 0 from her and she keeps slot 1.
    AssignCrewMemberTransaction_v2 annToSlot0("T1", 4, 1, 0, "c1");
    AssignCrewMemberTransaction_v2 annToSlot1("T1", 4, 1, 1, "c1");
    AssignCrewMemberTransaction bobToSlot0("T1", 4, 1, 0, "c2");
    for (ITransaction* record : std::initializer_list<ITransaction*>{&ann, &bob, &annToSlot0, &annToSlot1, &bobToSlot0}) {
        ASSERT_TRUE(Apply(*record));
    }
    // The reference is kept across the resign records, so the checks after them read the same
    // floor object.
    TowersTowerFloor& floor = db.Towers().GetTower("T1").GetFloor(4);
    EXPECT_EQ(floor.GetAssignedCrewMember(1, 0), "c2");
    EXPECT_EQ(floor.GetAssignedCrewMember(1, 1), "c1");  // the other assignment stays

    ResignCrewMemberTransaction_v2 resign("T1", 4, 1, 1);
    // Resigning from the empty slot 7, or from ship 5 where nobody was assigned, succeeds and
    // changes neither assignment made above.
    ResignCrewMemberTransaction resignEmpty("T1", 4, 1, 7);
    ResignCrewMemberTransaction_v2 resignNoShip("T1", 4, 5, 0);
    for (ITransaction* record : std::initializer_list<ITransaction*>{&resign, &resignEmpty, &resignNoShip}) {
        ASSERT_TRUE(Apply(*record));
    }
    EXPECT_FALSE(floor.GetAssignedCrewMember(1, 1).has_value());
    EXPECT_EQ(floor.GetAssignedCrewMember(1, 0), "c2");
    // Ann has lost both slots by now, yet she and Bob are still hired.
    EXPECT_EQ(db.Towers().GetTower("T1").Crew().Count(), 2);
}

}  // namespace
