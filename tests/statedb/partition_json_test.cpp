/*
 * Reads partitions from JSON text, writes them back and compares the result with texts written out
 * by hand. Patched and Without make variants of these texts by JSON pointer. Three outcomes are
 * told apart: a text that is taken as it is, one with missing keys, whose fields stay at their
 * defaults, and one that is refused with a reason in the error string. HexOf serves as a second
 * measure, because it compares contents whatever the JSON looks like. The last test covers the
 * defaults of a new partition and the order of game versions.
 */
#include <gtest/gtest.h>

#include "statedb/partition_test_support.h"
#include "statedb/partitions/inventory.h"
#include "statedb/partitions/statistics.h"
#include "statedb/partitions/towers.h"
#include "transactions/json_fields.h"

namespace {

// The JSON forms of new partitions, written by hand from the field tables: the base's keys first,
// then each record's JSON fields in declaration order, times and enums as int32, null strings as
// null, the database version as a jsonlong.
const char* const FreshStatisticsJson =
    R"({"sequenceToken":null,"gameVersion":"0.0","v":{"h":0,"l":0,"u":1},)"
    R"("meta":{"installVersion":null,"abGroup":null,"platform":null,"appsFlyerId":null,"idfa":null,)"
    R"("zvid":null,"firstStart":0,"isPreviewUser":false},)"
    R"("sessions":{"count":0,"sessionStart":0,"playTime":0},"ads":{"rewardedAds":0},)"
    R"("achievements":{"entries":[]},"rating":{"lastPopup":0,"showCount":0,"hasRated":false},)"
    R"("player":{"ackLevel":0},"tutorialIds":{"entries":[]},"messageIds":{"entries":[]},)"
    R"("surveyIds":{"entries":[]},"vip":{"dailyRewardChecks":[],"lastPopup":0,"showCount":0},)"
    R"("flyingChest":{"lastCashReward":0}})";
const char* const FreshTowersJson =
    R"({"sequenceToken":null,"gameVersion":"0.0","v":{"h":0,"l":0,"u":1},"globalBoosts":{"boostData":[]},"towers":[]})";
// The two values are written as 0.0 and the whole numbers as 0. The comparison is by text, so this
// difference counts.
const char* const FreshInventoryJson =
    R"({"sequenceToken":null,"gameVersion":"0.0","v":{"h":0,"l":0,"u":1},)"
    R"("currencies":{"creditsValue":0.0,"creditsTimestamp":0,"spaceCash":0,"microChips":0,"energyValue":0.0,)"
    R"("energyTimestamp":0,"spaceCashDepositEntries":[]},)"
    R"("premiumPurchases":{"nonConsumables":[],"consumables":[],"subscriptions":[]},"items":{"entries":[]}})";

TEST(PartitionJson, FreshPartitionsWriteTheirKeysInDeclarationOrder) {
    // Compared as text, so the order of the keys matters as much as the values. A field added to a
    // record has to be added to the constants above as well.
    EXPECT_EQ(Statistics().ToJson(), FreshStatisticsJson);
    EXPECT_EQ(Towers().ToJson(), FreshTowersJson);
    EXPECT_EQ(Inventory().ToJson(), FreshInventoryJson);
}

// A partition sent by the backend, every keyed list with content and the base stamped.
const char* const BackendTowersJson =
    R"({"sequenceToken":"tok","gameVersion":"1.10.2","v":{"h":1,"l":5,"u":1},)"
    R"("globalBoosts":{"boostData":[{"type":2,"start":100,"end":200}]},)"
    R"("towers":[{"towerId":"Tower_01","boosts":{"boostData":[]},)"
    R"("suspendState":{"pendingIdleReward":true,"leaveTime":77,"floors":[{"floorId":1,"progress":[0.1,0.75]}]},)"
    R"("crew":{"member":[{"id":"m1","name":"Ann","characterId":"c1","tier":3,"purchaseCost":1.5e+20,)"
    R"("perks":[{"type":1,"value":0.1},{"type":5,"value":2.0}]}]},)"
    R"("floors":[{"floorId":1,"level":12,"isClaimed":true,"researchLevel":2,"boughtShips":[1,4],)"
    R"("assignedCrewMembers":[{"shipId":4,"slot":0,"id":"m1"}]}]}]})";

// The value is JSON itself, so a string needs its own quotes, as in "\"3\"". A key that is not
// there is created, and an array index equal to the size appends an element, which is how one case
// below gets its second crew member.
std::string Patched(const char* base, const std::string& pointer, const std::string& value) {
    OrderedJson json = OrderedJson::parse(base);
    json[OrderedJson::json_pointer(pointer)] = OrderedJson::parse(value);
    return json.dump();
}

// Removes the last step of the pointer from its parent, so it works on object keys and not on
// array elements. For a top-level key such as /v the parent is the whole document. A key that does
// not exist is passed over without an error, so a misspelt pointer leaves the text unchanged.
std::string Without(const char* base, const std::string& pointer) {
    OrderedJson json = OrderedJson::parse(base);
    const OrderedJson::json_pointer at(pointer);
    json[at.parent_pointer()].erase(at.back());
    return json.dump();
}

TEST(PartitionJson, BackendPartitionRoundTripsThroughJsonAndBlobUnchanged) {
    std::string error;
    auto towers = Towers::FromJson(BackendTowersJson, error);
    ASSERT_TRUE(towers) << error;
    EXPECT_EQ(towers->ToJson(), BackendTowersJson);
    // h holds the upper and l the lower 32 bits: 1 * 4294967296 + 5 = 4294967301.
    EXPECT_EQ(towers->DBVersion(), 4294967301u);
    // `u` is informational: a version without it reads the same.
    const auto withoutU = Towers::FromJson(Without(BackendTowersJson, "/v/u"), error);
    ASSERT_TRUE(withoutU) << error;
    EXPECT_EQ(withoutU->DBVersion(), 4294967301u);
    EXPECT_EQ(towers->GameVersionText(), "1.10.2");

    // Through the blob (which keeps the token but not the backend's stamps) and back.
    Towers fromBlob;
    ASSERT_TRUE(ReadBlob(fromBlob, BlobOf(*towers)));
    // Compared by blob and not by ToJson, because the game version and v did not come through the
    // blob and the texts would differ.
    EXPECT_EQ(HexOf(fromBlob), HexOf(*towers));
    auto again = Towers::FromJson(fromBlob.ToJson(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(HexOf(*again), HexOf(*towers));
    // The vectors are compared without tolerance, so the 0.1 of the text has to arrive as exactly
    // the float 0.1f.
    EXPECT_EQ(fromBlob.GetTower("Tower_01").SuspendState().GetFloor(1).GetProgress(),
              (std::vector<float>{0.1f, 0.75f}));
}

TEST(PartitionJson, JsonReflectsChangesMadeAfterReading) {
    std::string error;
    auto towers = Towers::FromJson(BackendTowersJson, error);
    ASSERT_TRUE(towers) << error;
    // ToJson has to write the fields as they are now, not the text they were read from.
    towers->GetTower("Tower_01").GetFloor(1).SetLevel(13);
    // Asking for an unknown tower creates it behind the existing ones; the list of ids checked
    // below depends on that.
    towers->GetTower("Tower_02");
    towers->GlobalBoosts().RemoveBoost(GlobalBoostTypes::Boost_x2_Item);
    auto readBack = Towers::FromJson(towers->ToJson(), error);
    ASSERT_TRUE(readBack) << error;
    EXPECT_EQ(readBack->GetTower("Tower_01").GetFloor(1).Level(), 13);
    EXPECT_EQ(readBack->GetTowerIds(), (std::vector<std::string>{"Tower_01", "Tower_02"}));
    EXPECT_EQ(readBack->GlobalBoosts().GetBoost(GlobalBoostTypes::Boost_x2_Item), nullptr);
}

TEST(PartitionJson, PopulatedStatisticsAndInventoryRoundTrip) {
    Statistics s;
    s.SetSequenceToken(std::string("x"));
    s.meta.SetZVID(std::string("ZV_abc"));
    s.achievements.MarkAchievementSubmitted("first_floor");
    s.messageIds.SetId("msg-1");
    // Times are written as int32, and 1,600,000,000 still lies below the limit of 2,147,483,647.
    s.vip.SetLastDailyRewardCheck("vip", Seconds(1'600'000'000));
    s.rating.SetRated();
    std::string error;
    auto statistics = Statistics::FromJson(s.ToJson(), error);
    ASSERT_TRUE(statistics) << error;
    // The blob shows that the values arrived, the text that writing them again gives the same
    // form.
    EXPECT_EQ(HexOf(*statistics), HexOf(s));
    EXPECT_EQ(statistics->ToJson(), s.ToJson());

    Inventory i;
    // 1e300 is far beyond the range of a float, so credits have to stay a double all the way.
    i.currencies.SetCredits(1e300, Seconds(9));
    i.currencies.SetEnergy(0.1f, Seconds(10));
    i.currencies.DepositDailyReward("vip", 25);
    // The missing token has to go out as null and come back as absent, not as an empty string.
    i.premiumPurchases.AddConsumable(std::string("cash_1"), std::nullopt, Seconds(3));
    i.premiumPurchases.UpdateSubscription(std::string("vip"), std::string("T"), Seconds(1), Seconds(2), Seconds(3), true);
    i.items.AddItem(ItemTypes::Boost_x10_12h, 3);
    auto inventory = Inventory::FromJson(i.ToJson(), error);
    ASSERT_TRUE(inventory) << error;
    EXPECT_EQ(HexOf(*inventory), HexOf(i));
    EXPECT_EQ(inventory->ToJson(), i.ToJson());
}

TEST(PartitionJson, MissingKeysLeaveTheirFieldsAtTheDefault) {
    // Older clients wrote partitions without the parts added since, and the backend hands them on
    // as they are: a key that is missing keeps the field of the fresh record.
    std::string error;
    std::string towersText = Without(BackendTowersJson, "/globalBoosts");
    // Without returns a new string before the assignment replaces towersText, so the pointer from
    // c_str() stays valid while it is in use.
    towersText = Without(towersText.c_str(), "/towers/0/crew");
    towersText = Without(towersText.c_str(), "/towers/0/floors/0/boughtShips");
    towersText = Without(towersText.c_str(), "/v");
    auto towers = Towers::FromJson(towersText, error);
    ASSERT_TRUE(towers) << error;
    // The text held 4294967301 until /v was taken out; now the version is that of a fresh
    // partition.
    EXPECT_EQ(towers->DBVersion(), 0u);
    EXPECT_TRUE(towers->GlobalBoosts().Entries().empty());
    auto& tower = towers->GetTower("Tower_01");
    EXPECT_EQ(tower.Crew().Count(), 0);
    EXPECT_EQ(tower.GetFloor(1).Level(), 12);
    EXPECT_TRUE(tower.GetFloor(1).BoughtShips().empty());
    // The floor still names m1 although the crew list is gone: the reader does not match
    // assignments against the crew.
    EXPECT_EQ(tower.GetFloor(1).GetAssignedCrewMember(4, 0), "m1");

    std::string statisticsText = Without(FreshStatisticsJson, "/flyingChest");
    statisticsText = Without(statisticsText.c_str(), "/surveyIds");
    statisticsText = Without(statisticsText.c_str(), "/meta/zvid");
    // A changed value among the missing keys shows that the rest of the text is still read.
    statisticsText = Patched(statisticsText.c_str(), "/sessions/count", "4");
    const auto statistics = Statistics::FromJson(statisticsText, error);
    ASSERT_TRUE(statistics) << error;
    EXPECT_EQ(statistics->sessions.Count(), 4);
    EXPECT_FALSE(statistics->meta.ZVID().has_value());
    EXPECT_EQ(HexOf(statistics->flyingChest), HexOf(StatisticsFlyingChest()));

    const auto inventory = Inventory::FromJson(Without(FreshInventoryJson, "/items"), error);
    ASSERT_TRUE(inventory) << error;
    // The remaining keys hold default values, so the result must equal a new Inventory.
    EXPECT_EQ(HexOf(*inventory), HexOf(Inventory()));
}

// The error of a refused text, or empty when the partition took it.
template <class Partition>
std::string RefusalOf(const std::string& text) {
    std::string error;
    if (Partition::FromJson(text, error)) return {};
    // An empty result means that the text was taken, so a refusal that gives no reason needs a
    // text of its own to be told apart.
    return error.empty() ? "refused without a reason" : error;
}

std::string RefusalOfEach(const std::string& text) {
    const std::string refusals[] = {RefusalOf<Statistics>(text), RefusalOf<Towers>(text), RefusalOf<Inventory>(text)};
    // If just one of the three types takes the text, the answer is empty and the case counts as
    // taken.
    for (const auto& refusal : refusals) {
        if (refusal.empty()) return {};
    }
    return refusals[0] + " | " + refusals[1] + " | " + refusals[2];
}

TEST(PartitionJson, BadBackendInputIsRefusedWithAReason) {
    using Reader = std::string (*)(const std::string&);
    struct Case {
        const char* what;
        std::string text;
        std::string reason;  // a part of the error text
        Reader refusal;
    };
    // Each name picks one instance of the template, which gives the table function pointers of a
    // single type.
    const Reader statistics = RefusalOf<Statistics>;
    const Reader towers = RefusalOf<Towers>;
    const Reader inventory = RefusalOf<Inventory>;
    const std::string deposits = "/currencies/spaceCashDepositEntries";
    // 2147483648 is one above the int32 limit. The reasons for wrong types begin with the part or
    // list that was being read, such as sessions or towers. The last case differs from the missing
    // keys that are accepted above: a crew member without an id is left with the default, null,
    // and null cannot serve as a key.
    const Case cases[] = {
        {"not JSON", "{\"towers\": [", "not valid JSON", RefusalOfEach},
        {"not an object", "[1,2]", "not a JSON object", RefusalOfEach},
        {"string for a number", Patched(FreshStatisticsJson, "/sessions/count", "\"3\""), "sessions: wrong type", statistics},
        {"number beyond int32", Patched(FreshStatisticsJson, "/ads/rewardedAds", "2147483648"), "ads: wrong type", statistics},
        {"fraction for an int", Patched(FreshInventoryJson, "/currencies/spaceCash", "1.5"), "currencies: wrong type",
         inventory},
        {"object for a list", Patched(FreshTowersJson, "/towers", "{}"), "towers: wrong type", towers},
        {"null tower id", Patched(BackendTowersJson, "/towers/0/towerId", "null"), "null towerId", towers},
        {"crew id twice",
         Patched(BackendTowersJson, "/towers/0/crew/member/1", R"({"id":"m1","name":null,"characterId":null,"tier":1,"purchaseCost":0,"perks":[]})"),
         "\"m1\" is named twice", towers},
        {"deposit twice", Patched(FreshInventoryJson, deposits, R"([{"id":"vip","amount":1},{"id":"vip","amount":2}])"),
         "\"vip\" is named twice", inventory},
        {"null deposit id", Patched(FreshInventoryJson, deposits, R"([{"id":null,"amount":1}])"), "null id", inventory},
        {"reward check twice",
         Patched(FreshStatisticsJson, "/vip/dailyRewardChecks", R"([{"id":"v","lastCheck":1},{"id":"v","lastCheck":2}])"),
         "\"v\" is named twice", statistics},
        {"null achievement id",
         Patched(FreshStatisticsJson, "/achievements/entries", R"([{"id":null,"unlocked":true,"submitted":true}])"),
         "null id", statistics},
        {"missing crew member id", Without(BackendTowersJson, "/towers/0/crew/member/0/id"), "null id", towers},
    };
    for (const auto& c : cases) {
        const std::string refusal = c.refusal(c.text);
        EXPECT_FALSE(refusal.empty()) << c.what << " was taken";
        // Looks for a part of the message, so that the text around it may change. On an empty
        // refusal this check fails too.
        EXPECT_NE(refusal.find(c.reason), std::string::npos) << c.what << ": " << refusal;
    }
}

TEST(PartitionBase, NewPartitionAndVersionNumbers) {
    const Towers fresh;
    EXPECT_FALSE(fresh.SequenceToken().has_value());
    EXPECT_EQ(fresh.GameVersionText(), "0.0");
    EXPECT_EQ(fresh.DBVersion(), 0u);
    EXPECT_EQ(fresh.PartitionId(), "tower");
    EXPECT_EQ(Statistics().PartitionId(), "statistics");
    EXPECT_EQ(Inventory().PartitionId(), "inventory");

    const auto parse = GameVersionNumber::Parse;
    // The parts are compared as numbers, 10 against 9. As plain text, "1.10.2" would come before
    // "1.9.9".
    EXPECT_GT(*parse("1.10.2"), *parse("1.9.9"));
    // A part that is absent ranks below a written 0.
    EXPECT_LT(*parse("1.2"), *parse("1.2.0"));
    EXPECT_EQ(*parse("2.0.0.1"), *parse("2.0.0.1"));
    // A version has two to four parts made of digits: "1" has too few and "1.2.3.4.5" too many.
    // Empty parts, signs, letters and spaces are refused, and "1.2b" is not shortened to 1.2.
    for (const char* bad : {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "a.b", "-1.2", "1.2b", " 1.2"}) {
        EXPECT_FALSE(parse(bad).has_value()) << bad;
    }
}

}  // namespace
