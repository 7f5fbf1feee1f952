/*
 * Evaluates the game conditions against live game state and checks both when they hold and when
 * they must be false. Tests on GameConditionTest start from a running database, an installed
 * current tower and reset credits; they change that state, fill in a condition's fields and call
 * Evaluate. Evaluate takes no arguments, so conditions reach the state through shared instances,
 * which a test has to leave as the next one expects them. Fakes install themselves on
 * construction, so the place where a test declares one decides from which line on that source
 * exists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/world.h"
#include "game/balancing/balancing_fixtures.h"
#include "game/conditions/ab_group_condition.h"
#include "game/conditions/condition_doubles.h"
#include "game/conditions/condition_test_support.h"
#include "game/conditions/credit_condition.h"
#include "game/conditions/crew_condition.h"
#include "game/conditions/floor_condition.h"
#include "game/conditions/install_version_condition.h"
#include "game/conditions/lifecycle_state_condition.h"
#include "game/conditions/menu_condition.h"
#include "game/conditions/microchip_condition.h"
#include "game/conditions/player_level_condition.h"
#include "game/conditions/premium_purchase_condition.h"
#include "game/conditions/survey_condition.h"
#include "game/conditions/tower_condition.h"
#include "game/conditions/tower_floor_condition.h"
#include "game/conditions/tutorial_id_condition.h"
#include "game/conditions/ui_manager_condition.h"
#include "game/conditions/vip_condition.h"
#include "game/economy/currency_manager.h"
#include "game/support/live_game_database.h"
#include "script/comparators.h"
#include "ui/framework/block_screen.h"
#include "ui/framework/highlightable_ui.h"
#include "ui/framework/screen_controller.h"

namespace {

// Comparators as conditions store them. Two sets share the same numbers: 0 is isTrue for a yes/no
// value but less for a number. The field's name does not tell which applies: comp is a yes/no
// comparator in SurveyCondition and a numeric one in CreditCondition.
constexpr std::int32_t isTrue = 0;
constexpr std::int32_t isFalse = 1;
constexpr std::int32_t less = 0;
constexpr std::int32_t equals = 2;
constexpr std::int32_t greaterOrEqual = 3;
constexpr std::int32_t greater = 4;

// A started, empty game database, a fresh in-memory credits balance and a tower "Tower_01" of four
// floors whose levels cost 10, 20, 30 (floor 1 has only those three levels).
class GameConditionTest : public ::testing::Test {
protected:
    GameConditionTest()
        : tower(MakeTower("Tower_01", {MakeFloor({{10, 1}, {20, 2}, {30, 3}}), MakeFloor({{10, 1}, {20, 2}}),
                                       MakeFloor({{10, 1}}), MakeFloor({{10, 1}})})) {
        // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(database.Start());
        current.balancing = &tower;
        // Credits left by an earlier test would otherwise decide what a floor can be paid with.
        CurrencyManager::ResetInstance();
    }
    ~GameConditionTest() override { CurrencyManager::ResetInstance(); }

    // Leads into the live database, so the next Evaluate sees a change made through the reference.
    TowersTower& StoredTower(const std::string& id = "Tower_01") { return database.Manager().Towers().GetTower(id); }
    static void SetCredits(double balance) {
        // AddCredits adds to what is there; without the reset, the cases with 19 and 20 would end
        // at 39.
        CurrencyManager::ResetInstance();
        CurrencyManager::Instance().AddCredits(balance);
    }

    // Members are destroyed in reverse order: the fake leaves its slot first, then the tower it
    // points to goes, and the database last.
    LiveGameDatabase database;
    TowerBalancing tower;
    FakeCurrentTower current;
};

TEST_F(GameConditionTest, FloorConditionTellsLevelsClaimsAndWhatTheBalanceCanPay) {
    // Each floor serves another path: floor 1 is claimed at level 1, floor 2 is unbuilt with
    // research 9, floor 3 has research 10 and floor 4 stands above its balancing. Floor 9, used in
    // two rows, is not part of the tower.
    TowersTowerFloor& floor = StoredTower().GetFloor(1);
    floor.SetLevel(1);
    floor.SetClaimed();
    StoredTower().GetFloor(2).SetResearchLevel(9);
    StoredTower().GetFloor(3).SetResearchLevel(10);
    StoredTower().GetFloor(4).SetLevel(3);  // beyond the floor's only balancing level

    using T = FloorCondition::Types;
    struct Case {
        const char* what;
        std::int32_t floorId;
        T type;
        std::int32_t comp;
        std::int32_t boolComp;
        std::int32_t intValue;
        double balance;
        bool holds;
    };
    // Two situations without a price end differently. Floor 4 has balancing but no next level, so
    // it counts as not affordable and isFalse holds. Floor 9 has no balancing, so the condition is
    // false even with isFalse. The balance of 1e12 rules out a lack of credits as the reason.
    const Case cases[] = {
        {"level compared", 1, T::Level, equals, 0, 1, 0, true},
        {"never-built floor reads level 0", 2, T::Level, less, 0, 1, 0, true},
        {"research level compared", 2, T::ReserchLevel, greaterOrEqual, 0, 9, 0, true},
        {"claimed", 1, T::IsClaimed, 0, isTrue, 0, 0, true},
        {"not claimed", 2, T::IsClaimed, 0, isFalse, 0, 0, true},
        {"next level (2) costs 20: 19 is short", 1, T::CanUpgradeLevel, 0, isTrue, 0, 19, false},
        {"next level (2) costs 20: 20 pays", 1, T::CanUpgradeLevel, 0, isTrue, 0, 20, true},
        {"claim costs level 1 (10)", 2, T::CanClaim, 0, isTrue, 0, 10, true},
        {"claim short of level 1", 2, T::CanClaim, 0, isFalse, 0, 9.5, true},
        {"research 9 pays the level-1 cost", 2, T::CanUpgradeResearchLevel, 0, isTrue, 0, 10, true},
        {"research 9 short of the level-1 cost", 2, T::CanUpgradeResearchLevel, 0, isTrue, 0, 9, false},
        {"research 10 holds whatever the comparator", 3, T::CanUpgradeResearchLevel, 0, isFalse, 0, 0, true},
        {"no next level: not affordable", 4, T::CanUpgradeLevel, 0, isFalse, 0, 1e12, true},
        {"no next level: never upgradable", 4, T::CanUpgradeLevel, 0, isTrue, 0, 1e12, false},
        {"floor without balancing: no claim", 9, T::CanClaim, 0, isFalse, 0, 1e12, false},
        {"an untouched balance pays nothing", 2, T::CanClaim, 0, isFalse, 0, -1, true},
        {"floor without balancing: no upgrade", 9, T::CanUpgradeLevel, 0, isFalse, 0, 1e12, false},
        {"type out of range", 1, static_cast<T>(6), 0, 0, 0, 0, false},
        {"level comparator out of range", 1, T::Level, 5, 0, 1, 0, false},
        {"boolean comparator out of range", 1, T::IsClaimed, 0, 2, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A negative balance stands for one nothing has touched yet.
        if (c.balance < 0) {
            // Nothing is added after the reset, unlike the rows with balance 0, which still go
            // through AddCredits.
            CurrencyManager::ResetInstance();
        } else {
            SetCredits(c.balance);
        }
        FloorCondition condition;
        condition.floorId = c.floorId;
        // The field is a plain int32, so it can hold numbers beyond the enum; 6 must end in false
        // and not in some default type.
        condition.type = static_cast<std::int32_t>(c.type);
        condition.comp = c.comp;
        condition.boolComp = c.boolComp;
        condition.intValue = c.intValue;
        EXPECT_EQ(condition.Evaluate(), c.holds);
    }
}

TEST_F(GameConditionTest, FloorConditionStoredInVersion1ComparesWithIsTrue) {
    // Version 1: floorId 2, type CanClaim (5), comp 0, intValue 0; no boolComp.
    const auto decoded = Decode(String("6C4D4442-9D29-428B-B504-4C5793DB59AB") +
                                Hex("01000000 02000000 05000000 00000000 00000000"));
    ASSERT_NE(decoded, nullptr);
    // The first level of floor 2 costs 10, so 10 pays and 9 does not. If the absent boolComp were
    // read as isFalse, both results would be reversed.
    SetCredits(10);
    EXPECT_TRUE(decoded->Evaluate());
    SetCredits(9);
    EXPECT_FALSE(decoded->Evaluate());
}

TEST_F(GameConditionTest, TowerConditionCountsOnlyTheConsecutiveBuiltFloorsFromTheFirst) {
    StoredTower().GetFloor(1).SetLevel(3);
    StoredTower().GetFloor(2).SetLevel(1);
    // Floor 3 stays unbuilt, so the count ends at 2 although three floors have a level. The levels
    // 3, 1 and 5 do not matter beyond being above 0.
    StoredTower().GetFloor(4).SetLevel(5);
    TowerCondition condition;
    condition.type = static_cast<std::int32_t>(TowerCondition::Types::FloorCount);
    condition.comp = equals;
    condition.intValue = 2;
    EXPECT_TRUE(condition.Evaluate());
    condition.intValue = 3;
    EXPECT_FALSE(condition.Evaluate());
}

TEST_F(GameConditionTest, TowerConditionComparesTheCurrentTowerWithTheReferencedBalancing) {
    struct Case {
        const char* what;
        ObjectReference reference;
        std::int32_t boolcomp;
        bool holds;
    };
    // The references name the game's own tower assets.
    const Case cases[] = {
        {"the current tower", ObjectReference("Tower_01"), isTrue, true},
        {"another tower", ObjectReference("Tower_02"), isFalse, true},
        {"another tower, isTrue", ObjectReference("Tower_02"), isTrue, false},
        {"a reference that is no tower balancing", ObjectReference("CrewDrop_Tower_01"), isFalse, false},
        {"no reference", ObjectReference(), isFalse, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TowerCondition condition;
        condition.type = static_cast<std::int32_t>(TowerCondition::Types::CurrentTower);
        condition.boolcomp = c.boolcomp;
        condition.towerBalancing = c.reference;
        EXPECT_EQ(condition.Evaluate(), c.holds);
    }

    // A version 1 payload (type CurrentTower) carries no reference.
    const auto fromVersion1 =
        Decode(String("FF68C52D-0470-4FE9-B25F-C58C250E9224") + Hex("01000000 01000000 00000000 00000000"));
    // The absent boolcomp reads as isTrue, so together with the last row above this covers a null
    // reference under both comparators.
    ASSERT_NE(fromVersion1, nullptr);
    EXPECT_FALSE(fromVersion1->Evaluate());
}

TEST_F(GameConditionTest, ConditionsOfTheCurrentTowerAreFalseOutsideATower) {
    // All three conditions are picked to hold on zeros, so a false result further down comes from
    // the absent tower and not from the values.
    StoredTower().GetFloor(1).SetLevel(0);
    FloorCondition level;  // Level less 1: would hold in the tower
    level.floorId = 1;
    level.comp = less;
    level.intValue = 1;
    CrewCondition crew;  // SpawnCount equals 0: would hold in the tower
    crew.comp = equals;
    TowerCondition floors;  // FloorCount equals 0: would hold in the tower
    floors.comp = equals;
    ICondition* const conditions[] = {&level, &crew, &floors};

    // Without this check the loops below would also pass for conditions that are false everywhere.
    for (ICondition* condition : conditions) EXPECT_TRUE(condition->Evaluate());
    // There are two ways to be outside a tower: a source that returns no balancing, and no source
    // at all.
    current.balancing = nullptr;
    for (ICondition* condition : conditions) EXPECT_FALSE(condition->Evaluate()) << "no balancing";
    current.balancing = &tower;
    {
        ICurrentTower::SetInstance(nullptr);
        for (ICondition* condition : conditions) EXPECT_FALSE(condition->Evaluate()) << "no tower scene";
        // The fixture's fake is still alive and goes back into its slot.
        ICurrentTower::SetInstance(&current);
    }
}

TEST_F(GameConditionTest, CrewConditionCountsTheCrewOfTheCurrentTowerOnly) {
    const PerkPair perks[] = {{CrewMemberPerkTypes::Income, 0.1f}};
    StoredTower().Crew().SetCrewMember("a", "Ann", "c1", 1, 100, perks);
    StoredTower().Crew().SetCrewMember("b", "Bob", "c1", 1, 200, perks);
    StoredTower("Tower_02").Crew().SetCrewMember("c", "Cid", "c1", 1, 100, perks);
    CrewCondition condition;
    condition.comp = equals;
    // Three crew members are stored in all; 2 is right only if the one in Tower_02 is left out.
    condition.intValue = 2;
    EXPECT_TRUE(condition.Evaluate());
    condition.type = 1;
    EXPECT_FALSE(condition.Evaluate()) << "no such type";
}

TEST_F(GameConditionTest, CreditConditionComparesTheInMemoryBalance) {
    // Its value keeps the default, which must equal a balance nobody has added to.
    CreditCondition nothing;
    nothing.comp = equals;
    EXPECT_TRUE(nothing.Evaluate()) << "the balance starts at 0 before anything touched it";

    SetCredits(100.0);
    CreditCondition condition;
    // At exactly 100, greaterOrEqual holds and greater does not, so the limit itself is tested.
    condition.comp = greaterOrEqual;
    condition.value = 100;
    EXPECT_TRUE(condition.Evaluate());
    condition.comp = greater;
    EXPECT_FALSE(condition.Evaluate());
    condition.comp = 5;
    EXPECT_FALSE(condition.Evaluate()) << "comparator out of range";
}

TEST_F(GameConditionTest, TowerFloorConditionReadsANamedTowerWithoutATowerScene) {
    // Clears the slot the fixture filled: towerId names the tower, so the result must not depend
    // on a current one.
    ICurrentTower::SetInstance(nullptr);
    StoredTower("Tower_02").GetFloor(3).SetLevel(12);
    StoredTower("Tower_02").GetFloor(3).SetResearchLevel(4);
    StoredTower("Tower_02").GetFloor(3).SetClaimed();

    using T = TowerFloorCondition::Types;
    struct Case {
        const char* what;
        NullableString towerId;
        std::int32_t floorId;
        T type;
        std::int32_t comp;
        std::int32_t boolComp;
        std::int32_t intValue;
        bool holds;
    };
    // The last two rows would hold if something stood in for the bad input: without an id, level 0
    // equals 0, and type 3 taken as Level gives 12 equals 12.
    const Case cases[] = {
        {"level", "Tower_02", 3, T::Level, greater, 0, 11, true},
        {"research level", "Tower_02", 3, T::ReserchLevel, equals, 0, 4, true},
        {"claimed", "Tower_02", 3, T::IsClaimed, 0, isTrue, 0, true},
        {"a tower not stored yet reads as never built", "Tower_03", 1, T::Level, equals, 0, 0, true},
        {"a tower not stored yet is not claimed", "Tower_03", 1, T::IsClaimed, 0, isFalse, 0, true},
        {"no tower id", std::nullopt, 1, T::Level, equals, 0, 0, false},
        {"type out of range", "Tower_02", 3, static_cast<T>(3), equals, 0, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TowerFloorCondition condition;
        condition.towerId = c.towerId;
        condition.floorId = c.floorId;
        condition.type = static_cast<std::int32_t>(c.type);
        condition.comp = c.comp;
        condition.boolComp = c.boolComp;
        condition.intValue = c.intValue;
        EXPECT_EQ(condition.Evaluate(), c.holds);
    }
    ICurrentTower::SetInstance(&current);
}

TEST_F(GameConditionTest, StatisticsConditionsReadTheLiveCopy) {
    Statistics& statistics = database.Manager().Statistics();
    // Version parts compare as numbers, so 1.10 is above 1.9; compared as text, "1.10" would come
    // first.
    statistics.meta.SetInstallVersion(std::string("1.10"));
    statistics.surveyIds.SetId("survey_7");
    database.Manager().Inventory().currencies.AddMicroChips(250);

    InstallVersionCondition version;
    version.comp = greater;
    version.value = "1.9";
    EXPECT_TRUE(version.Evaluate());
    // Read only as far as it parses, this would be 1.2, which is below 1.10, and the condition
    // would hold. One bad part makes the whole comparison false.
    version.value = "1.2.x";
    EXPECT_FALSE(version.Evaluate()) << "a version that does not parse";

    SurveyCondition survey;
    survey.value = "survey_7";
    EXPECT_TRUE(survey.Evaluate());
    survey.comp = isFalse;
    survey.value = "survey_8";
    EXPECT_TRUE(survey.Evaluate());

    MicrochipCondition chips;
    chips.comp = equals;
    chips.value = 250;
    EXPECT_TRUE(chips.Evaluate());
    // Negative comparators are out of range too, not just those past the last one.
    chips.comp = -1;
    EXPECT_FALSE(chips.Evaluate()) << "comparator out of range";
}

// A missing version is not treated as the oldest one; there is nothing to compare, so the result
// is false.
TEST_F(GameConditionTest, InstallVersionConditionIsFalseWithoutAStoredInstallVersion) {
    InstallVersionCondition version;
    version.comp = 0;  // less: any version would be below "99.0"
    version.value = "99.0";
    EXPECT_FALSE(version.Evaluate());
}

TEST_F(GameConditionTest, PlayerLevelConditionNeedsThePlayerLevelContextForBothTypes) {
    // The acknowledged level is stored in the statistics, yet the condition still wants a
    // player-level source installed before it compares.
    PlayerLevelCondition ack;
    ack.type = static_cast<std::int32_t>(PlayerLevelCondition::Type::AckLevel);
    ack.comp = equals;
    ack.value = 1;
    EXPECT_FALSE(ack.Evaluate()) << "no player-level context";

    FakePlayerLevel levels;
    // Differs from the acknowledged level, so that mixing up the two types would show: 7 is not 1.
    levels.level = 7;
    EXPECT_TRUE(ack.Evaluate()) << "a stored acknowledged level of 0 reads as 1";
    database.Manager().Statistics().player.SetAcknowledgedLevel(5);
    EXPECT_FALSE(ack.Evaluate());

    // Hides the fixture's member of the same name. Its type keeps the default, which compares the
    // level given by the fake.
    PlayerLevelCondition current;
    current.comp = equals;
    current.value = 7;
    EXPECT_TRUE(current.Evaluate());
    current.type = 2;
    EXPECT_FALSE(current.Evaluate()) << "no such type";
}

TEST_F(GameConditionTest, PremiumPurchaseConditionFollowsOverwritesAndTestsOnlyTheFirstProduct) {
    PremiumPurchaseConfig vipPack;
    vipPack.productId = "vip_pack";
    PremiumPurchaseConfig vipPackNew;
    vipPackNew.productId = "vip_pack_new";
    // Only vip_pack_new is stored as bought, so vip_pack can count as bought only by way of this
    // overwrite.
    vipPack.overwrites.push_back({&vipPackNew});
    PremiumPurchaseConfig noAds;
    noAds.productId = "no_ads";
    FakePremiumShop shop;
    // The shop holds plain pointers; the configs are declared before it and so outlive it.
    shop.configs = {&vipPack, &vipPackNew, &noAds};
    database.Manager().Inventory().premiumPurchases.AddNonConsumable(std::string("vip_pack_new"), std::string("t1"),
                                                                     engine::DateTime::Utc(637450560000000000));

    struct Case {
        const char* what;
        std::int32_t type;
        std::vector<ObjectReference> purchases;
        std::int32_t comp;
        bool holds;
    };
    // What cannot be resolved counts as not bought, so isFalse holds, whereas TowerCondition and
    // TutorialIdCondition are false for an unresolved reference under either comparator. An
    // unknown type works the same way: vip_pack was bought, yet type 1 compares as not bought.
    const Case cases[] = {
        {"only the overwrite was bought", 0, {ObjectReference("vip_pack")}, isTrue, true},
        {"not bought", 0, {ObjectReference("no_ads")}, isFalse, true},
        {"entries after the first are not tested", 0, {ObjectReference("no_ads"), ObjectReference("vip_pack")}, isTrue, false},
        {"empty list: nothing bought", 0, {}, isFalse, true},
        {"a product the shop does not know: not bought", 0, {ObjectReference("gone")}, isFalse, true},
        {"a product the shop does not know, isTrue", 0, {ObjectReference("gone")}, isTrue, false},
        {"an empty reference: not bought", 0, {ObjectReference()}, isFalse, true},
        {"another type compares false", 1, {ObjectReference("vip_pack")}, isFalse, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PremiumPurchaseCondition condition;
        condition.type = c.type;
        condition.purchases = c.purchases;
        condition.comp = c.comp;
        EXPECT_EQ(condition.Evaluate(), c.holds);
    }
}

TEST_F(GameConditionTest, PremiumPurchaseConditionSeesNothingBoughtWithoutAShop) {
    database.Manager().Inventory().premiumPurchases.AddNonConsumable(std::string("vip_pack"), std::string("t1"),
                                                                     engine::DateTime::Utc(637450560000000000));
    PremiumPurchaseCondition condition;
    // The inventory has this very id, but the reference is looked up through the shop. Without a
    // shop nothing is found, which compares as not bought.
    condition.purchases = {ObjectReference("vip_pack")};
    condition.comp = isFalse;
    EXPECT_TRUE(condition.Evaluate());
    condition.comp = isTrue;
    EXPECT_FALSE(condition.Evaluate());
}

TEST_F(GameConditionTest, TutorialIdConditionResolvesTheTutorialConfigsId) {
    // The statistics keep the tutorial's own id while the condition refers to an asset. The lookup
    // joins the two: tutorial_intro_asset gives intro.
    database.Manager().Statistics().tutorialIds.SetId("intro");
    TutorialIdCondition condition;
    condition.tutorial = ObjectReference("tutorial_intro_asset");
    EXPECT_FALSE(condition.Evaluate()) << "no tutorial lookup";

    // Declared after the check above, which needs the slot to be empty.
    FakeTutorialConfigs tutorials;
    tutorials.tutorials = {{"tutorial_intro_asset", "intro"}, {"tutorial_shop_asset", "shop"}};
    EXPECT_TRUE(condition.Evaluate());
    condition.tutorial = ObjectReference("tutorial_shop_asset");
    condition.comp = isFalse;
    EXPECT_TRUE(condition.Evaluate());
    // With comp still at isFalse, "not stored" would hold; a reference that names no tutorial is
    // false before anything is compared.
    condition.tutorial = ObjectReference("not_a_tutorial");
    EXPECT_FALSE(condition.Evaluate());
    condition.tutorial = ObjectReference();
    EXPECT_FALSE(condition.Evaluate());
}

TEST(GameConditionServices, ConditionsOnLaterPartsOfTheGameAskTheirInstalledSource) {
    VipCondition vip;
    LifecycleStateCondition inSymbolMatch;
    inSymbolMatch.state = static_cast<std::int32_t>(LifecycleState::SymbolMatch);
    // Both keep their default comparator, isTrue, so once a source is installed they follow its
    // answer directly.
    ICondition* const needsASource[] = {&vip, &inSymbolMatch};
    for (ICondition* condition : needsASource) EXPECT_FALSE(condition->Evaluate()) << "nothing installed";

    // Declared after the first loop, because constructing the fakes fills the slots that loop
    // needs empty.
    FakeVip member;
    member.member = true;
    FakeLifecycle lifecycle;
    lifecycle.state = LifecycleState::SymbolMatch;
    for (ICondition* condition : needsASource) EXPECT_TRUE(condition->Evaluate());

    member.member = false;
    lifecycle.state = LifecycleState::Tower;
    for (ICondition* condition : needsASource) EXPECT_FALSE(condition->Evaluate());
    vip.boolcomp = 3;
    EXPECT_FALSE(vip.Evaluate()) << "comparator out of range";
}

TEST(GameConditionServices, UIManagerConditionAsksTheUIRegistry) {
    engine::Engine engine;
    engine::FrameStepper stepper(engine);
    engine::Object* panel = engine.GetWorld().CreateObject("Panel");
    // Inactive while the element is added and given its id, so that it is not registered until
    // SetActive(true) below.
    panel->SetActive(false);
    auto* element = panel->AddComponent<HighlightableUI>();
    element->interfaceId = "hud_shop";
    engine::Object* look = engine.GetWorld().CreateObject("Look", panel);
    element->container = engine::ObjectHandle(look);

    UIManagerCondition registered;
    registered.interfaceId = "hud_shop";
    UIManagerCondition hidden = registered;
    hidden.type = static_cast<std::int32_t>(UIManagerCondition::Type::IsVisible);
    hidden.comp = isFalse;
    EXPECT_FALSE(registered.Evaluate()) << "not made yet";
    // An element that is not registered counts as not visible, so isFalse holds.
    EXPECT_TRUE(hidden.Evaluate());

    panel->SetActive(true);
    EXPECT_TRUE(registered.Evaluate());
    EXPECT_FALSE(hidden.Evaluate());
    // The panel stays active and only the container is switched off, so it is the container that
    // decides visibility here.
    look->SetActive(false);
    EXPECT_TRUE(hidden.Evaluate());

    UIManagerCondition noId;
    EXPECT_FALSE(noId.Evaluate()) << "no interface id";
    UIManagerCondition otherType = registered;
    otherType.type = 2;
    EXPECT_FALSE(otherType.Evaluate()) << "no such type";

    engine.GetWorld().Destroy(panel);
    // A frame is run after Destroy before the registry is asked again.
    stepper.Step();
    EXPECT_FALSE(registered.Evaluate());
}

TEST(GameConditionServices, MenuConditionCountsTheScreensOfTheMenuLayer) {
    MenuCondition twoScreens;
    twoScreens.comp = equals;
    twoScreens.intValue = 2;
    MenuCondition none = twoScreens;
    none.intValue = 0;
    EXPECT_TRUE(none.Evaluate()) << "no menu layer counts no screens";

    engine::Engine engine;
    engine::FrameStepper stepper(engine);
    for (const char* id : {"Shop", "Confirm"}) {
        // Each template builds a screen whose screenId is the name it is registered under. The
        // lambda keeps only a pointer, but to a string literal, so it stays valid after the loop.
        engine.Templates().Register(id, [id](engine::Object& root) { root.AddComponent<BlockScreen>()->screenId = id; });
    }
    engine::Object* layer = engine.GetWorld().CreateObject("Menu");
    auto* menu = layer->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);
    // Checked after each push: one screen does not equal 2, the second one does.
    menu->PushScreen(engine.Templates().Asset("Shop")->GetComponent<IScreen>());
    EXPECT_FALSE(twoScreens.Evaluate());
    menu->PushScreen(engine.Templates().Asset("Confirm")->GetComponent<IScreen>());
    EXPECT_TRUE(twoScreens.Evaluate());
    twoScreens.type = 1;
    EXPECT_FALSE(twoScreens.Evaluate()) << "no such type";

    engine.GetWorld().Destroy(layer);
    stepper.Step();
    EXPECT_TRUE(none.Evaluate()) << "the menu layer is gone";
}

TEST(GameConditionDatabase, ABGroupConditionSeesNoGroupUntilTheDatabaseIsReady) {
    LiveGameDatabase database;
    ABGroupCondition notReference;
    notReference.comp = isFalse;
    notReference.value = "gameplay_v22_ref";
    ABGroupCondition none;
    none.value = "<none>";
    EXPECT_TRUE(notReference.Evaluate());
    EXPECT_TRUE(none.Evaluate());

    ASSERT_TRUE(database.Start());
    // With a group stored in the started database, both answers turn around.
    database.Manager().Statistics().meta.SetABGroup(std::string("gameplay_v22_ref"));
    EXPECT_FALSE(notReference.Evaluate());
    EXPECT_FALSE(none.Evaluate());
}

TEST_F(GameConditionTest, StoredGameConditionsEvaluateInsideAConditionList) {
    SetCredits(500);
    StoredTower().GetFloor(1).SetLevel(2);
    CreditCondition rich;
    rich.comp = greaterOrEqual;
    rich.value = 100;
    FloorCondition built;
    built.floorId = 1;
    built.comp = equals;
    built.intValue = 2;
    // Stored puts each condition into its serialized form, so the list works from stored data and
    // not from the two objects above.
    ConditionList list = ListOf({Stored(rich), Stored(built)});
    EXPECT_TRUE(list.Evaluate());
    // The floor still matches and only the credits fall short, 50 against 100, so one failing
    // entry makes the list false. The list itself is unchanged: the balance is read anew at each
    // evaluation.
    SetCredits(50);
    EXPECT_FALSE(list.Evaluate());
}

}  // namespace
