/*
 * Pins the stored bytes of the game conditions in both directions. CurrentVersionBlobs holds
 * hand-written blobs with a check of the decoded fields; one test decodes them and serializes them
 * again, and the registration test takes its uuids and class names from the same table. The other
 * tests feed input outside that table: older versions, which are rewritten in the current one,
 * unknown versions, which leave the defaults, and payloads cut short, which decode to null.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/conditions/ab_group_condition.h"
#include "game/conditions/condition_test_support.h"
#include "game/conditions/credit_condition.h"
#include "game/conditions/crew_condition.h"
#include "game/conditions/floor_condition.h"
#include "game/conditions/game_conditions.h"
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
#include "script/condition_registry.h"
#include "script/condition_util.h"

namespace {

// Every payload below is written out from the stored layout: int32 four little-endian bytes, a
// double its eight little-endian IEEE bytes (150.5 is 0x4062D00000000000), a string marker 01,
// its int32 byte length and its bytes. A blob is the uuid as such a string (36 = 0x24 bytes)
// followed by the payload; references travel in the side list and add no bytes.
struct GoldenBlob {
    // Labels failures, but is data as well: the text before the first space must be the registered
    // class name, so "FloorCondition 2" stands for "FloorCondition".
    const char* what;
    const char* uuid;
    Bytes payload;
    // References in the order the payload uses them; the side list written back must equal this
    // one too.
    ScriptObjects objects;
    // Checks every field of the decoded instance.
    std::function<void(ICondition&)> check;
};

// Turns a check on a concrete condition into one on ICondition, so that checks for different
// classes fit one field. T has to be named at the call, since it cannot be deduced from a lambda.
template <class T>
std::function<void(ICondition&)> As(std::function<void(const T&)> check) {
    return [check](ICondition& decoded) {
        const T* typed = dynamic_cast<const T*>(&decoded);
        // Ends only this lambda when the class is wrong; the calling test still goes on to compare
        // the rewritten bytes.
        ASSERT_NE(typed, nullptr) << "decoded as another class";
        check(*typed);
    };
}

// Each payload starts with its version, which is no field and so is missing from the checks.
// Differing values expose fields read in the wrong order: FloorCondition stores 3, 5, 2, 1, 7, so
// swapping type and comp would give a type of 2.
std::vector<GoldenBlob> CurrentVersionBlobs() {
    return {
        {"ABGroupCondition 1", "BA41B2D1-441F-4016-9D97-0BCEA4D2AD6B",
         Hex("01000000 01000000") + String("gameplay_v22_ref"), {},
         As<ABGroupCondition>([](const ABGroupCondition& c) {
             EXPECT_EQ(c.comp, 1);
             EXPECT_EQ(c.value, "gameplay_v22_ref");
         })},
        {"CreditCondition 1", "10FFDDFA-84F1-411A-9BC2-30235F257F29", Hex("01000000 03000000 0000000000D06240"), {},
         As<CreditCondition>([](const CreditCondition& c) {
             EXPECT_EQ(c.comp, 3);
             // 150.5 has an exact binary form, so plain equality is enough.
             EXPECT_EQ(c.value, 150.5);
         })},
        {"CrewCondition 1", "75D515A9-10B3-4BA8-94E8-EFA565068F20", Hex("01000000 00000000 04000000 05000000"), {},
         As<CrewCondition>([](const CrewCondition& c) {
             EXPECT_EQ(c.type, 0);
             EXPECT_EQ(c.comp, 4);
             EXPECT_EQ(c.intValue, 5);
         })},
        {"FloorCondition 2", "6C4D4442-9D29-428B-B504-4C5793DB59AB",
         Hex("02000000 03000000 05000000 02000000 01000000 07000000"), {},
         As<FloorCondition>([](const FloorCondition& c) {
             EXPECT_EQ(c.floorId, 3);
             EXPECT_EQ(c.type, 5);
             EXPECT_EQ(c.comp, 2);
             EXPECT_EQ(c.boolComp, 1);
             EXPECT_EQ(c.intValue, 7);
         })},
        {"InstallVersionCondition 1", "CA66789B-EBDF-4F3F-A0A3-3317D48676D0",
         Hex("01000000 04000000") + String("1.2.0"), {},
         As<InstallVersionCondition>([](const InstallVersionCondition& c) {
             EXPECT_EQ(c.comp, 4);
             EXPECT_EQ(c.value, "1.2.0");
         })},
        {"LifecycleStateCondition 1 (state before boolComp)", "2CCFC943-1EEA-4961-AEF4-5160C8131803",
         Hex("01000000 04000000 01000000"), {},
         As<LifecycleStateCondition>([](const LifecycleStateCondition& c) {
             EXPECT_EQ(c.state, 4);
             EXPECT_EQ(c.boolComp, 1);
         })},
        {"MenuCondition 1", "E8EA7D64-4A54-4CC3-A1FB-910EF68BEB4D", Hex("01000000 00000000 01000000 02000000"), {},
         As<MenuCondition>([](const MenuCondition& c) {
             EXPECT_EQ(c.type, 0);
             EXPECT_EQ(c.comp, 1);
             EXPECT_EQ(c.intValue, 2);
         })},
        {"MicrochipCondition 1", "A08D5974-B591-402C-9A66-6BECF0885A13", Hex("01000000 03000000 FA000000"), {},
         As<MicrochipCondition>([](const MicrochipCondition& c) {
             EXPECT_EQ(c.comp, 3);
             // FA000000 is lowest byte first: 0xFA is 250.
             EXPECT_EQ(c.value, 250);
         })},
        {"PlayerLevelCondition 1", "61052323-82AF-48D1-9622-21E7914C9E88", Hex("01000000 01000000 02000000 0A000000"), {},
         As<PlayerLevelCondition>([](const PlayerLevelCondition& c) {
             EXPECT_EQ(c.type, 1);
             EXPECT_EQ(c.comp, 2);
             EXPECT_EQ(c.value, 10);
         })},
        {"PremiumPurchaseCondition 1 (count, then comp after the references)", "4571C8A2-43D8-44C6-AEB8-7D47B2287DDD",
         Hex("01000000 00000000 02000000 01000000"), {ObjectReference("vip_pack"), ObjectReference("no_ads")},
         As<PremiumPurchaseCondition>([](const PremiumPurchaseCondition& c) {
             // After the version come type 0, count 2 and comp 1. The count says how many
             // references to take from the side list, so reading comp in its place would take one
             // instead of two.
             EXPECT_EQ(c.type, 0);
             EXPECT_EQ(c.comp, 1);
             EXPECT_EQ(c.purchases, (std::vector{ObjectReference("vip_pack"), ObjectReference("no_ads")}));
         })},
        {"SurveyCondition 1", "DEF7B477-DA94-4DB9-B40E-7217DE29176B", Hex("01000000 01000000") + String("survey_7"), {},
         As<SurveyCondition>([](const SurveyCondition& c) {
             EXPECT_EQ(c.comp, 1);
             EXPECT_EQ(c.value, "survey_7");
         })},
        {"TowerCondition 2", "FF68C52D-0470-4FE9-B25F-C58C250E9224",
         Hex("02000000 01000000 03000000 01000000 04000000"), {ObjectReference("Tower_02")},
         As<TowerCondition>([](const TowerCondition& c) {
             EXPECT_EQ(c.type, 1);
             EXPECT_EQ(c.comp, 3);
             EXPECT_EQ(c.boolcomp, 1);
             EXPECT_EQ(c.intValue, 4);
             EXPECT_EQ(c.towerBalancing, ObjectReference("Tower_02"));
         })},
        {"TowerFloorCondition 1", "B3EDB74E-DA46-4A92-9D87-8A9D946703DE",
         Hex("01000000") + String("Tower_01") + Hex("02000000 02000000 00000000 01000000 06000000"), {},
         As<TowerFloorCondition>([](const TowerFloorCondition& c) {
             // The string sits between the version and the numbers and takes 13 bytes here:
             // marker, four length bytes and eight characters. The fields behind it are only right
             // if exactly that many are consumed.
             EXPECT_EQ(c.towerId, "Tower_01");
             EXPECT_EQ(c.floorId, 2);
             EXPECT_EQ(c.type, 2);
             EXPECT_EQ(c.comp, 0);
             EXPECT_EQ(c.boolComp, 1);
             EXPECT_EQ(c.intValue, 6);
         })},
        {"TutorialIdCondition 1 (reference first)", "296EE1B4-FF11-4844-99D5-47D4A5B6AFB7", Hex("01000000 01000000"),
         {ObjectReference("tutorial_intro")},
         As<TutorialIdCondition>([](const TutorialIdCondition& c) {
             EXPECT_EQ(c.tutorial, ObjectReference("tutorial_intro"));
             EXPECT_EQ(c.comp, 1);
         })},
        {"UIManagerCondition 1", "9FBA565D-E04D-41DC-9A4A-3D7FABDE829D",
         Hex("01000000 01000000 00000000") + String("hud_shop"), {},
         As<UIManagerCondition>([](const UIManagerCondition& c) {
             EXPECT_EQ(c.type, 1);
             EXPECT_EQ(c.comp, 0);
             EXPECT_EQ(c.interfaceId, "hud_shop");
         })},
        {"VipCondition 1", "5B5D3A97-9604-4EA3-A385-4D87BC3B7392", Hex("01000000 01000000"), {},
         As<VipCondition>([](const VipCondition& c) { EXPECT_EQ(c.boolcomp, 1); })},
    };
}

// A reader and a writer that are wrong in the same way would still agree with each other; the
// fixed bytes and the field checks catch that.
TEST(GameConditionBlob, EveryCurrentPayloadDecodesFieldByFieldAndIsWrittenBackByteForByte) {
    const std::vector<GoldenBlob> blobs = CurrentVersionBlobs();
    // Without the count, a row lost from the table would go unnoticed. A new condition type needs
    // a row there and a higher number here.
    ASSERT_EQ(blobs.size(), 16u);
    for (const GoldenBlob& golden : blobs) {
        SCOPED_TRACE(golden.what);
        // The uuid takes 1 + 4 + 36 = 41 bytes ahead of the payload.
        const Bytes blob = String(golden.uuid) + golden.payload;
        const std::unique_ptr<ICondition> decoded = Decode(blob, golden.objects);
        ASSERT_NE(decoded, nullptr);
        golden.check(*decoded);

        // Starts empty; serializing collects the references here in the order it writes them.
        ScriptObjects written;
        EXPECT_EQ(ConditionUtil::SerializeCondition(*decoded, written), blob);
        EXPECT_EQ(written, golden.objects);
    }
}

// Reading goes by the version in the blob, writing uses the current layout. Each payload therefore
// grows by one int32: FloorCondition from five to six, TowerCondition from four to five.
TEST(GameConditionBlob, OlderFloorAndTowerPayloadsDecodeAndAreRewrittenInTheCurrentVersion) {
    struct OldBlob {
        const char* what;
        Bytes oldBlob;
        ScriptObjects oldObjects;
        Bytes currentBlob;
        ScriptObjects currentObjects;
    };
    const OldBlob cases[] = {
        // Version 1 has no boolComp; it reads as isTrue (0) and is written as the fourth field.
        {"FloorCondition 1", String("6C4D4442-9D29-428B-B504-4C5793DB59AB") + Hex("01000000 03000000 01000000 02000000 07000000"),
         {},
         String("6C4D4442-9D29-428B-B504-4C5793DB59AB") +
             Hex("02000000 03000000 01000000 02000000 00000000 07000000"),
         {}},
        // Version 1 has neither boolcomp nor a tower reference; version 2 writes boolcomp 0 and a
        // null reference.
        {"TowerCondition 1", String("FF68C52D-0470-4FE9-B25F-C58C250E9224") + Hex("01000000 00000000 03000000 04000000"),
         {},
         String("FF68C52D-0470-4FE9-B25F-C58C250E9224") + Hex("02000000 00000000 03000000 00000000 04000000"),
         {ObjectReference()}},
    };
    for (const OldBlob& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<ICondition> decoded = Decode(c.oldBlob, c.oldObjects);
        ASSERT_NE(decoded, nullptr);
        ScriptObjects written;
        EXPECT_EQ(ConditionUtil::SerializeCondition(*decoded, written), c.currentBlob);
        // For TowerCondition the side list goes from no entry to one null entry, which is not
        // equal to an empty list.
        EXPECT_EQ(written, c.currentObjects);
    }
}

TEST(GameConditionBlob, AnUnknownPayloadVersionDecodesWithTheDefaults) {
    // Version 9 of a FloorCondition followed by what would be its fields: nothing more is read.
    const auto decoded = Decode(String("6C4D4442-9D29-428B-B504-4C5793DB59AB") + Hex("09000000 03000000 05000000"));
    // The uuid still picks the class, so the result is a FloorCondition with defaults and not
    // null; the 3 and 5 in the payload must not reach floorId and type.
    const auto* floor = dynamic_cast<FloorCondition*>(decoded.get());
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->floorId, 0);
    EXPECT_EQ(floor->type, 0);

    // Versions count per class: 2 is current for FloorCondition but unknown here. The offered
    // reference stays unused, so purchases is empty.
    const auto premium = Decode(String("4571C8A2-43D8-44C6-AEB8-7D47B2287DDD") + Hex("02000000 01000000"),
                                {ObjectReference("vip_pack")});
    const auto* purchase = dynamic_cast<PremiumPurchaseCondition*>(premium.get());
    ASSERT_NE(purchase, nullptr);
    EXPECT_TRUE(purchase->purchases.empty());
}

// Unlike an unknown version, a known version with too little data gives no instance at all, rather
// than one that is half filled.
TEST(GameConditionBlob, APayloadCutShortDoesNotDecode) {
    // A CreditCondition whose double stops after four bytes.
    EXPECT_EQ(Decode(String("10FFDDFA-84F1-411A-9BC2-30235F257F29") + Hex("01000000 03000000 00000000")), nullptr);
    // A PremiumPurchaseCondition that claims more references than the side list holds.
    EXPECT_EQ(Decode(String("4571C8A2-43D8-44C6-AEB8-7D47B2287DDD") + Hex("01000000 00000000 03000000 01000000"),
                     {ObjectReference("vip_pack")}),
              nullptr);
}

TEST(GameConditionBlob, RegistrationAddsAllSixteenTypesOnceUnderTheirNames) {
    RegisterGameConditions();
    // Taken after a first call, because earlier tests in the same process may have registered the
    // types already. Only the difference between two calls is compared, not a fixed total.
    const std::size_t registered = ConditionRegistry::Classes().size();
    RegisterGameConditions();
    EXPECT_EQ(ConditionRegistry::Classes().size(), registered) << "a second call adds nothing";

    for (const GoldenBlob& golden : CurrentVersionBlobs()) {
        SCOPED_TRACE(golden.what);
        const ConditionClass* type = ConditionRegistry::GetType(golden.uuid);
        ASSERT_NE(type, nullptr);
        const std::string className = golden.what;
        EXPECT_EQ(className.substr(0, className.find(' ')), type->definition.className);
    }
    // The loop above has looked up both uuids and would have ended the test on a null, so the
    // results are used without another check.
    EXPECT_EQ(ConditionRegistry::GetType("6C4D4442-9D29-428B-B504-4C5793DB59AB")->definition.name, "Tower/Floor Condition");
    EXPECT_EQ(ConditionRegistry::GetType("2CCFC943-1EEA-4961-AEF4-5160C8131803")->definition.name, "Lifecycle/State");
}

}  // namespace
