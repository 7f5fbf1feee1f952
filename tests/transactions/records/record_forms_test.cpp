/*
 * Holds the crew, boost and purchase records to fixed binary and JSON forms, so that a changed
 * field order, key spelling or type id fails by row. One table feeds most of the tests: payload
 * hex goes in through FromPayloadHex, the record's JSON comes out, and a blank record from the
 * registry is filled from that JSON and must give the same payload again. The rows, cut short or
 * with a raised list count, must yield no record, and they are the reference for records built by
 * constructors and setters. The last two tests make their own records, for rounding and for
 * refused JSON.
 */
#include <nlohmann/json.hpp>

#include "family_record_test.h"

namespace {

using family_records_test::FamilyRecordTest;

// Record headers as the journal holds them: uint64 dbVersion 7, int64 timestamp ticks of
// 2021-01-01T00:00:00 UTC, null gameVersion and gameHash, and for the V2 base two null tokens.
constexpr const char* V1Header = "0700000000000000" "0080ac2ee8add808" "00" "00";
// Read from the last byte back, the tick bytes are 0x08d8ade82eac8000. The JSON splits them into
// two 32-bit words: h is 0x08d8ade8 = 148418024 and l is 0x2eac8000 = 783056896, the numbers under
// ts in every row. The version is unsigned and the ticks are signed, hence u 1 for db and u 0 for
// ts.
constexpr const char* V2Header = "0700000000000000" "0080ac2ee8add808" "00" "00" "00" "00";

// One class with one payload and the JSON that payload must give. The tests join idHex, header and
// fieldsHex in that order with nothing between them and compare the result as text with
// PayloadHex, so each part has to be whole bytes in lowercase digits.
struct GoldenCase {
    // Also the search key of two lookups. GoldenJsonOf takes the first row of a name and the list
    // count test the last, so they agree only while a name has a single row.
    const char* className;
    // The same number stands as cmd in the JSON: 0f000000 is 15 and 5a000000 is 90.
    const char* idHex;   // the int32 type id, little-endian
    // Depends on the base of the class and not on its version suffix: AddCrewMemberTransaction_v2
    // has the V1 header, while AddGlobalBoostTransaction has the V2 one. The wrong choice shifts
    // all the fields by two bytes.
    const char* header;
    // Follows the binary order, which can differ from the JSON order:
    // PremiumPurchaseTransaction_v2 stores re and time before the entries of pu, while its JSON
    // has pu ahead of both. As an example, 01 02000000 5431 01000000 reads as a present string of
    // 2 bytes, T1, and then the int 1.
    const char* fieldsHex;
    // Compared as text, so key order, spacing and number spelling all count: a double of 500 has
    // to appear as 500.0, an int as 500.
    const char* json;
};

// The payloads were derived by encoding each class's binary field table by hand (little-endian
// ints, floats and doubles; strings as marker 01, int32 byte count, UTF-8; date-times as int64
// ticks, 2021-06-01T12:00:00 UTC being 1622548800 Unix seconds), the JSON from its key table
// with date-times as Unix seconds and spans as whole seconds. Every current class has a row, and
// every older or retired class whose form differs from its successor's.
const GoldenCase Cases[] = {
{"AddCrewMemberTransaction", "0f000000", V1Header, "01020000005431010200000063310103000000416e6e0102000000636802000000000000000072974002000000010000000000803e03000000000000400000000000e0584000a041c8f424d908",
     R"({"cmd":15,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"tid":"T1","id":"c1","na":"Ann","cid":"ch","ti":2,"pc":1500.5,"pe":[{"t":1,"v":0.25},{"t":3,"v":2.0}],"crb":99.5,"time":1622548800})"},
    {"AddCrewMemberTransaction_v2", "14000000", V1Header, "01020000005431010200000063310103000000416e6e0102000000636802000000000000000072974002000000010000000000803e03000000000000400000000000e0584000a041c8f424d90801",
     R"({"cmd":20,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"tid":"T1","id":"c1","na":"Ann","cid":"ch","ti":2,"pc":1500.5,"pe":[{"t":1,"v":0.25},{"t":3,"v":2.0}],"crb":99.5,"time":1622548800,"ad":true})"},
    {"AddCrewMemberTransaction_v3", "1c000000", V2Header, "01020000005431010200000063310103000000416e6e0102000000636802000000000000000072974002000000010000000000803e03000000000000400000000000e0584000a041c8f424d90801",
     R"({"cmd":28,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"tid":"T1","id":"c1","na":"Ann","cid":"ch","ti":2,"pc":1500.5,"pe":[{"t":1,"v":0.25},{"t":3,"v":2.0}],"crb":99.5,"time":1622548800,"ad":true})"},
    {"AddCrewMemberTransaction_v5", "55000000", V2Header, "01020000005431010200000063310103000000416e6e0102000000636802000000000000000072974002000000010000000000803e03000000000000400000000000e0584000a041c8f424d90802000000",
     R"({"cmd":85,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"tid":"T1","id":"c1","na":"Ann","cid":"ch","ti":2,"pc":1500.5,"pe":[{"t":1,"v":0.25},{"t":3,"v":2.0}],"crb":99.5,"time":1622548800,"vr":2})"},
    {"AssignCrewMemberTransaction", "10000000", V1Header, "0102000000543103000000010000000000000001020000006331",
     R"({"cmd":16,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"tid":"T1","fid":3,"sid":1,"sl":0,"id":"c1"})"},
    {"AssignCrewMemberTransaction_v2", "1f000000", V2Header, "0102000000543103000000010000000000000001020000006331",
     R"({"cmd":31,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"tid":"T1","fid":3,"sid":1,"sl":0,"id":"c1"})"},
    {"ResignCrewMemberTransaction", "11000000", V1Header, "01020000005431030000000100000000000000",
     R"({"cmd":17,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"tid":"T1","fid":3,"sid":1,"sl":0})"},
    {"ResignCrewMemberTransaction_v2", "2b000000", V2Header, "01020000005431030000000100000000000000",
     R"({"cmd":43,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"tid":"T1","fid":3,"sid":1,"sl":0})"},
    {"AddGlobalBoostTransaction", "39000000", V2Header, "0200000000a041c8f424d9080068c46108000000000100000001000000",
     R"({"cmd":57,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"ty":2,"st":1622548800,"du":3600,"ad":false,"it":1,"ic":1})"},
    {"ExtendGlobalBoostTransaction", "3a000000", V2Header, "0100000000175bcaffffffff010000000000000000",
     R"({"cmd":58,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"ty":1,"du":-90,"ad":true,"it":0,"ic":0})"},
    {"RemoveGlobalBoostTransaction", "3b000000", V2Header, "06000000",
     R"({"cmd":59,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"ty":6})"},
    {"ReduceGlobalBoostTransaction", "3c000000", V2Header, "0300000080af2a2300000000",
     R"({"cmd":60,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"ty":3,"du":59})"},
    {"AddTowerBoostTransaction", "0b000000", V1Header, "010200000054310100000000a041c8f424d9080034e23004000000",
     R"({"cmd":11,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"ti":"T1","type":1,"st":1622548800,"du":1800})"},
    {"RemoveTowerBoostTransaction", "0c000000", V1Header, "0102000000543101000000",
     R"({"cmd":12,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"ti":"T1","type":1})"},
    {"ExtendTowerBoostTransaction", "0d000000", V1Header, "010200000054310100000000bca06501000000",
     R"({"cmd":13,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"ti":"T1","type":1,"du":600})"},
    {"ReduceTowerBoostTransaction", "0e000000", V1Header, "01020000005431010000000046c32300000000",
     R"({"cmd":14,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"ti":"T1","type":1,"du":60})"},
    {"MigrateTowerBoostTransaction", "38000000", V2Header, "00a041c8f424d90800d088c310000000",
     R"({"cmd":56,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"time":1622548800,"du":7200})"},
    {"PremiumPurchaseTransaction", "19000000", V1Header, "01000000010100000070010200000073700102000000743101010000005200a041c8f424d908",
     R"({"cmd":25,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"sid":1,"pid":"p","spid":"sp","tid":"t1","re":"R","time":1622548800})"},
    {"PremiumPurchaseTransaction_v2", "1a000000", V1Header, "0100000001010000005200a041c8f424d90801000000010200000074310101000000700102000000737014ae9f400103000000455552",
     R"({"cmd":26,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"sid":1,"pu":[{"tid":"t1","pid":"p","spid":"sp"}],"re":"R","time":1622548800,"tc":"EUR","tp":4.99})"},
    {"PremiumPurchaseTransaction_v3", "27000000", V2Header, "0100000001010000005200a041c8f424d90801000000010200000074310101000000700102000000737014ae9f400103000000455552",
     R"({"cmd":39,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"sid":1,"pu":[{"tid":"t1","pid":"p","spid":"sp"}],"re":"R","time":1622548800,"tc":"EUR","tp":4.99})"},
    {"PremiumPurchaseTransaction_v4", "35000000", V2Header, "0200000001010000005200a041c8f424d90801000000010200000074310101000000700102000000737000f401000014ae9f400103000000455552",
     R"({"cmd":53,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"sid":2,"pu":[{"tid":"t1","pid":"p","spid":"sp","nc":false,"sc":500}],"re":"R","time":1622548800,"tc":"EUR","tp":4.99})"},
    {"PremiumPurchaseTransaction_v5", "4e000000", V2Header, "0100000001010000005200a041c8f424d908010000000101000000700102000000737001020000007431010c000000537562736372697074696f6e4021b66040aedd60000000000114ae9f400103000000455552",
     R"({"cmd":78,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"sid":1,"pu":[{"tid":"t1","pid":"p","spid":"sp","ty":"Subscription","st":1622548800,"ex":1625140800,"sc":0,"ar":true}],"re":"R","time":1622548800,"tc":"EUR","tp":4.99})"},
    {"PremiumPurchaseTransaction_v6", "5a000000", V2Header, "0100000000a041c8f424d908010000000101000000700102000000737001020000007432010a000000436f6e73756d61626c650000000000000000f40100000014ae9f40010300000045555201020000007370",
     R"({"cmd":90,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"sid":1,"pu":[{"tid":"t2","pid":"p","spid":"sp","ty":"Consumable","st":0,"ex":0,"sc":500,"ar":false}],"time":1622548800,"tc":"EUR","tp":4.99,"tpid":"sp"})"},
    {"UpdateGoogleSubscriptionTransaction", "4f000000", V2Header, "010200000074310101000000700102000000737000a041c8f424d90800e604ecf424d908004323daf424d9080101010000004b",
     R"({"cmd":79,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"tid":"t1","pid":"p","spid":"sp","st":1622548800,"ex":1622548860,"lc":1622548830,"ar":true,"to":"K"})"},
    {"PurchaseItemTransaction", "36000000", V2Header, "070000000200000028000000",
     R"({"cmd":54,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"it":7,"ia":2,"co":40})"},
    {"PurchaseItemTransaction_v2", "43000000", V2Header, "07000000010000000200000028000000",
     R"({"cmd":67,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"it":7,"ia":1,"ct":2,"co":40})"},
    {"PurchaseInstantCreditsTransaction", "37000000", V2Header, "0000000000407f4000000000007487401400000000a041c8f424d908",
     R"({"cmd":55,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"cr":500.0,"crb":750.5,"co":20,"time":1622548800})"},
    {"UseInstantCreditsTransaction", "3e000000", V2Header, "000000000020ac40000000008040af400800000000a041c8f424d908",
     R"({"cmd":62,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"cr":3600.0,"crb":4000.25,"it":8,"time":1622548800})"},
    {"PurchaseEnergyTransaction", "41000000", V2Header, "0103000000656e35050000000000d0401e00000000a041c8f424d908",
     R"({"cmd":65,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":null,"gh":null,"preTok":null,"seqTok":null,"pid":"en5","en":5,"eb":6.5,"co":30,"time":1622548800})"},
};

// Each row is checked three ways: the id picks the class, the fields give the exact JSON, and the
// JSON gives back the exact bytes. The last step can succeed because the rows hold whole seconds;
// a fraction would be lost in the JSON and the rebuilt ticks would differ. A failed ASSERT leaves
// the whole test, so the rows after it are not run.
TEST_F(FamilyRecordTest, GoldenPayloadsReadAsTheirClassWriteThePinnedJsonAndComeBackFromIt) {
    for (const GoldenCase& c : Cases) {
        SCOPED_TRACE(c.className);
        const std::string payload = std::string(c.idHex) + c.header + c.fieldsHex;
        const TransactionPtr record = FromPayloadHex(payload);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->TypeName(), c.className);
        EXPECT_EQ(record->ToJson(), c.json);

        // The JSON alone rebuilds the same journal payload.
        const TransactionClass* type = TransactionV1Manager::Instance().Registry().GetType(
            TransactionV1Manager::Instance().GetTypeOfTransaction(*record));
        ASSERT_NE(type, nullptr);
        // A new record starts with header values of its own. fromJson has to replace those too,
        // since the payload comparison covers version, timestamp and null markers as well as the
        // fields.
        std::unique_ptr<ITransaction> rebuilt = type->create();
        // The cast is to a reference, so it throws if the registry created something that is not a
        // TransactionV1, and the test fails there.
        ASSERT_TRUE(dynamic_cast<TransactionV1&>(*rebuilt).fromJson(c.json));
        EXPECT_EQ(PayloadHex(*rebuilt), payload);
    }
}

// One byte, two hex digits, is taken from the end of each row. A final int32 then keeps three of
// its four bytes and a final bool is gone altogether; the reader must answer null and not a record
// with a default in that place.
TEST_F(FamilyRecordTest, GoldenPayloadsCutShortYieldNoRecord) {
    for (const GoldenCase& c : Cases) {
        SCOPED_TRACE(c.className);
        std::string payload = std::string(c.idHex) + c.header + c.fieldsHex;
        payload.resize(payload.size() - 2);
        EXPECT_EQ(FromPayloadHex(payload), nullptr);
    }
}

// A list's count is read before its entries, so a reader that believed it would make room for over
// two thousand million of them. The rest of the payload stays intact, which leaves the count as
// the one reason to refuse it.
TEST_F(FamilyRecordTest, AListCountLargerThanThePayloadYieldsNoRecord) {
    // The store purchase of id 90 with its entry count (after storeId and timestamp) raised to
    // 2^31 - 1, and the hire of id 85 with its perk count (after 2 ids, name, character, tier and
    // cost) raised likewise.
    struct Case {
        const char* className;
        std::size_t countOffset;  // in hex digits from the start of the fields
        const char* countHex;     // the count the golden payload holds there
    };
    // In the first case 8 digits of storeId and 16 of timestamp put the count at digit 24. In the
    // second a string takes 1 marker byte, 4 count bytes and its text, so T1, c1 and ch need 7
    // bytes each and Ann 8; with 4 for the tier and 8 for the cost that is 41 bytes, or digit 82.
    const Case cases[] = {
        {"PremiumPurchaseTransaction_v6", 8 + 16, "01000000"},
        {"AddCrewMemberTransaction_v5", 2 * (7 + 7 + 8 + 7 + 4 + 8), "02000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const GoldenCase* golden = nullptr;
        for (const GoldenCase& row : Cases) {
            // The string_view makes this a comparison of text; two plain char pointers would be
            // compared by address.
            if (std::string_view(row.className) == c.className) golden = &row;
        }
        ASSERT_NE(golden, nullptr);
        std::string fields = golden->fieldsHex;
        // Confirms that the offset still points at the count. If the fields before it change, the
        // raised value would land in another field and the null result could come from that
        // instead.
        ASSERT_EQ(fields.substr(c.countOffset, 8), c.countHex);
        // ffffff7f is 0x7fffffff in little-endian order, the largest int32. Eight digits replace
        // eight, so nothing behind the count moves.
        fields.replace(c.countOffset, 8, "ffffff7f");
        EXPECT_EQ(FromPayloadHex(std::string(golden->idHex) + golden->header + fields), nullptr);
    }
}

// The record's own JSON keys, without the header's.
std::string OwnKeys(const std::string& text) {
    // ordered_json keeps the keys as they stand in the text. The plain json type would sort them
    // and hide a change of order.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text);
    // The golden header has fixed values, such as version 7, that a newly built record does not
    // share. Erasing an absent key does nothing, so JSON without the two token keys passes through
    // as well.
    for (const char* key : {"cmd", "db", "ts", "gv", "gh", "preTok", "seqTok"}) parsed.erase(key);
    return parsed.dump();
}

const char* GoldenJsonOf(std::string_view className) {
    for (const GoldenCase& c : Cases) {
        if (className == c.className) return c.json;
    }
    // A class without a row gives an empty object, so the comparison fails with both texts shown,
    // while a null pointer could not be turned into the string that OwnKeys takes.
    return "{}";
}

// Ties constructors and setters to the table: each record gets the values of its golden row and
// must write them under the same keys in the same order. Distinct values make a swap visible, as
// with 3, 1, 0 in the crew records, which must come out as fid 3, sid 1 and sl 0.
TEST_F(FamilyRecordTest, CurrentRecordsBuiltByGameCodeCarryTheGoldenFields) {
    using family_records_test::AtJune1st;
    const PerkPair perks[] = {{CrewMemberPerkTypes::Income, 0.25f}, {CrewMemberPerkTypes::Duration, 2.0f}};
    const TowersTowerCrewMember member("c1", "Ann", "ch", 2, 1500.5, perks);
    AddCrewMemberTransaction_v5 hire("T1", 2, member);
    // Supplies crb and time of the golden row, which the constructor does not take.
    hire.SetCreditsBalance(99.5, AtJune1st());

    AddGlobalBoostTransaction addBoost(GlobalBoostTypes::Boost_x2_Item, AtJune1st(), engine::TimeSpan::FromSeconds(3600), false);
    addBoost.SetCost(ItemTypes::Boost_x2_1h, 1);

    PremiumPurchaseTransaction_v6 purchase(1, AtJune1st());
    // The float must be written with its own shortest text. Widened to double first, 4.99f would
    // read 4.989999771118164 and miss the golden 4.99.
    purchase.SetPrice("sp", 4.99f, "EUR");
    // The entry has to match the golden row in full, including what is not passed here: type
    // Consumable, st and ex 0, and ar false.
    purchase.AddPurchase("t2", "p", "sp", false, 500);

    // The records completed by setters are copied into this list, so a setter called after its
    // push_back would have no effect on what is compared.
    std::vector<std::unique_ptr<ITransaction>> built;
    built.push_back(std::make_unique<AddCrewMemberTransaction_v5>(hire));
    built.push_back(std::make_unique<AssignCrewMemberTransaction_v2>("T1", 3, 1, 0, "c1"));
    built.push_back(std::make_unique<ResignCrewMemberTransaction_v2>("T1", 3, 1, 0));
    built.push_back(std::make_unique<AddGlobalBoostTransaction>(addBoost));
    built.push_back(std::make_unique<ExtendGlobalBoostTransaction>(GlobalBoostTypes::Boost_x2_Ad,
                                                                   engine::TimeSpan::FromSeconds(-90), true));
    built.push_back(std::make_unique<RemoveGlobalBoostTransaction>(GlobalBoostTypes::Boost_x2_Vip_Ad));
    built.push_back(std::make_unique<ReduceGlobalBoostTransaction>(GlobalBoostTypes::Boost_x5_Item,
                                                                   engine::TimeSpan::FromSeconds(59)));
    built.push_back(std::make_unique<PremiumPurchaseTransaction_v6>(purchase));
    built.push_back(std::make_unique<PurchaseItemTransaction_v2>(ItemTypes::Credits_1h, 1, CurrencyTypes::Microchips, 40));
    built.push_back(std::make_unique<PurchaseInstantCreditsTransaction>(500, 750.5, 20, AtJune1st()));
    built.push_back(std::make_unique<UseInstantCreditsTransaction>(3600, 4000.25, ItemTypes::Credits_3h, AtJune1st()));
    built.push_back(std::make_unique<PurchaseEnergyTransaction>("en5", 5, 6.5f, 30, AtJune1st()));
    for (const auto& record : built) {
        SCOPED_TRACE(record->TypeName());
        EXPECT_EQ(OwnKeys(record->ToJson()), OwnKeys(GoldenJsonOf(record->TypeName())));
    }
}

// A positive span such as 90.7 s gives 90 whether it is rounded down or cut off, so the negative
// ones tell the rules apart: -2.5 becomes -3 in the reduce and extend records, but -2, toward
// zero, in MigrateTowerBoostTransaction.
TEST_F(FamilyRecordTest, JsonDropsTheFractionOfTimesAndRoundsBoostSpansDown) {
    struct Case {
        std::unique_ptr<ITransaction> record;
        const char* key;
        std::int32_t expected;
    };
    // 10,000,000 ticks make a second, so this stays within the same one; rounding to the nearest
    // second would give 1622548801.
    const engine::DateTime late = engine::DateTime::Utc(family_records_test::AtJune1st().ticks + 9'000'000);  // +0.9 s
    const engine::TimeSpan minus2_5 = engine::TimeSpan::FromSeconds(-2.5);
    // Filled by push_back because a unique_ptr can't be copied, which an initializer list would
    // require.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<PurchaseEnergyTransaction>("e", 1, 1.0f, 1, late), "time", 1622548800});
    cases.push_back({std::make_unique<AddGlobalBoostTransaction>(GlobalBoostTypes::Boost_x2_Ad, late,
                                                                 engine::TimeSpan::FromSeconds(90.7), false),
                     "du", 90});
    cases.push_back({std::make_unique<ReduceGlobalBoostTransaction>(GlobalBoostTypes::Boost_x2_Ad, minus2_5), "du", -3});
    cases.push_back({std::make_unique<ExtendTowerBoostTransaction>("T1", GlobalBoostTypes::Boost_x2_Ad, minus2_5), "du", -3});
    cases.push_back({std::make_unique<MigrateTowerBoostTransaction>(late, minus2_5), "du", -2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record->TypeName());
        EXPECT_EQ(nlohmann::json::parse(c.record->ToJson())[c.key].get<std::int32_t>(), c.expected);
    }

    // The journal keeps the full ticks.
    PurchaseEnergyTransaction energy("e", 1, 1.0f, 1, late);
    const auto back = FromPayloadHex(PayloadHex(energy));
    ASSERT_TRUE(back);
    EXPECT_EQ(PayloadHex(*back), PayloadHex(energy));
    // Adding 0x895440 ticks to 0x08d924f4c841a000 gives 0x08d924f4c8caf440, here in little-endian
    // order. The comparison of the two payloads alone would also pass if both had lost the
    // fraction.
    EXPECT_NE(PayloadHex(*back).find("40f4cac8f424d908"), std::string::npos);  // ticks of June 1st + 0.9 s
}

// One record serves all three texts, so anything a refused text left behind would also show up in
// the rounds after it.
TEST_F(FamilyRecordTest, JsonWithAMissingOrMistypedKeyLeavesTheRecordAsItWas) {
    PurchaseItemTransaction_v2 record(ItemTypes::Credits_1h, 3, CurrencyTypes::SpaceCash, 9);
    const std::string before = record.ToJson();
    std::string missing = before;
    // The 7 characters include the leading comma, so the rest is still valid JSON and only the
    // missing key can be the reason to refuse it. If the key were spelled differently, find would
    // return npos and erase would throw.
    missing.erase(missing.find(",\"ct\":1"), 7);
    std::string mistyped = before;
    // Still valid JSON with every key present; just the type of co is wrong.
    mistyped.replace(mistyped.find("\"co\":9"), 6, "\"co\":\"9\"");
    for (const std::string& text : {missing, mistyped, std::string("{")}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(record.fromJson(text));
        EXPECT_EQ(record.ToJson(), before);
    }
}

}  // namespace
