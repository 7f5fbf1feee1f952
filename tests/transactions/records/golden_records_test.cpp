#include <gtest/gtest.h>

#include <set>
#include <string>

#include "statedb/partition_test_support.h"
#include "transactions/records/catalogue_test_support.h"
#include "transactions/records/floor_records.h"
#include "transactions/records/session_records.h"
#include "transactions/transaction_v1.h"

namespace {

// Golden bytes were derived by hand (with Python's struct.pack) from the field lists and the
// stream encodings: little-endian int32, float, double and int64; a string as marker 1, int32
// byte count and UTF-8 bytes (marker 0 for null); a bool as one byte; date-times as int64 ticks.
// Every record carries the same header: dbVersion 7, timestamp 2021-01-01T00:00:00 UTC
// (637450560000000000 ticks), gameVersion "1.0", gameHash "h", and for V2 records the tokens
// "p" and "s". In JSON that time is 1609459200 and the ticks are {"h":148418024,"l":783056896}.
const std::string HeaderV1 = "0700000000000000 0080ac2ee8add808 0103000000312e30 010100000068";
const std::string HeaderV2 = HeaderV1 + " 010100000070 010100000073";

std::string JsonHeader(std::int32_t id, bool v2) {
    std::string json = R"({"cmd":)" + std::to_string(id) +
                       R"(,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},"gv":"1.0","gh":"h")";
    if (v2) json += R"(,"preTok":"p","seqTok":"s")";
    return json;
}

struct GoldenCase {
    std::int32_t id;
    bool v2;
    const char* fields;  // hex after the header
    const char* json;    // the record's own keys after the header keys
};

const char* const Tower01 = "0108000000546f7765725f3031";

// Shared field bytes of the versions that differ only in their header.
#define INIT_FIELDS "0105000000312e322e30 010100000042 0107000000416e64726f6964"
#define INIT_JSON R"("iv":"1.2.0","ab":"B","pl":"Android")"
#define SESSION_END_FIELDS "0000000000729740 0080ac2ee8add808 00e9a43500000000"
#define SESSION_END_JSON R"("time":1609459200,"crb":1500.5,"pt":90)"
#define CHEST_FIELDS "0108000000546f7765725f3031 0000000000005940 0000000000c08240 0080ac2ee8add808"
#define CHEST_JSON R"("ti":"Tower_01","cr":100.0,"crb":600.0,"time":1609459200)"
#define UPGRADE_FIELDS \
    "0108000000546f7765725f3031 02000000 05000000 0000000000406f40 0000000000708740 0080ac2ee8add808"
#define UPGRADE_JSON R"("ti":"Tower_01","fi":2,"lv":5,"cr":250.0,"crb":750.0,"time":1609459200)"
#define RESEARCH_FIELDS \
    "0108000000546f7765725f3031 02000000 04000000 0000000000004940 0000000000b08d40 0080ac2ee8add808"
#define RESEARCH_JSON R"("ti":"Tower_01","fi":2,"lv":4,"cr":50.0,"crb":950.0,"time":1609459200)"
#define SHIP_FIELDS \
    "0108000000546f7765725f3031 02000000 01000000 0000000000c07240 0000000000e08540 0080ac2ee8add808"
#define SHIP_JSON R"("tid":"Tower_01","fid":2,"sid":1,"co":300.0,"crb":700.0,"time":1609459200)"
#define ENTER_FIELDS \
    "0108000000546f7765725f3031 0000000000409f40 0080ac2ee8add808 0000000000007940 0068c46108000000 01"
#define ENTER_JSON \
    R"("ti":"Tower_01","crb":2000.0,"time":1609459200,"cr":400.0,"ot":{"h":8,"l":1640261632,"u":0},"ad":true)"
#define SETTLED_ENTER_FIELDS \
    "0108000000546f7765725f3031 0000000000409f40 0080ac2ee8add808 0000000000007940 00000000 0068c46108000000 01000000"
#define SETTLED_ENTER_JSON \
    R"("ti":"Tower_01","crb":2000.0,"time":1609459200,"cr":400.0,"co":0,"ot":{"h":8,"l":1640261632,"u":0},"re":1)"
#define LEAVE_FIELDS \
    "0108000000546f7765725f3031 0080ac2ee8add808 02000000 01000000 02000000 0000803e 0000003f 03000000 00000000"
#define LEAVE_JSON R"("ti":"Tower_01","time":1609459200,"p":[{"fi":1,"p":[0.25,0.5]},{"fi":3,"p":[]}])"

const GoldenCase Cases[] = {
    // First start and sessions.
    {1, false, INIT_FIELDS, INIT_JSON},
    {27, true, INIT_FIELDS, INIT_JSON},
    // firstStart is declared first but written last; 60 s after the header time.
    {81, true, INIT_FIELDS " 00c66f52e8add808", INIT_JSON R"(,"fs":1609459260)"},
    {8, false, "0080ac2ee8add808", R"("time":1609459200)"},
    {45, true, "0080ac2ee8add808", R"("time":1609459200)"},
    // The balance leads in binary, the time in JSON.
    {9, false, SESSION_END_FIELDS, SESSION_END_JSON},
    {44, true, SESSION_END_FIELDS, SESSION_END_JSON},
    // Identity.
    {68, true, "01230000005a565f3031323334353637383961626364656630313233343536373839616263646566",
     R"("id":"ZV_0123456789abcdef0123456789abcdef")"},
    {22, false, "00", R"("id":null)"},
    {37, true, "00", R"("id":null)"},
    {21, false, "010400000061662d31", R"("id":"af-1")"},
    {30, true, "010400000061662d31", R"("id":"af-1")"},
    // Data for the backend only.
    {23, false, "01050000006c6576656c 00002040", R"("na":"level","va":2.5)"},
    {46, true, "01050000006c6576656c 00002040", R"("na":"level","va":2.5)"},
    {83, true, "01070000007b2261223a317d", R"("da":"{\"a\":1}")"},
    {88, true, "010300000061646a 010100000078", R"("pr":"adj","da":"x")"},
    {89, true, "010300000061646a 010100000078", R"("pr":"adj","da":"x")"},
    {82, true, "0104000000626f6f74 01020000006f6b", R"("ca":"boot","me":"ok")"},
    // Rewards. Ids 71, 75, 84: cost 10 paid with SpaceCash (result 2).
    {24, false, CHEST_FIELDS, CHEST_JSON},
    {36, true, CHEST_FIELDS, CHEST_JSON},
    {71, true, CHEST_FIELDS " 0a000000 02000000", CHEST_JSON R"(,"co":10,"re":2)"},
    {75, true, CHEST_FIELDS " 0a000000 02000000", CHEST_JSON R"(,"co":10,"re":2)"},
    {84, true, CHEST_FIELDS " 0a000000 02000000", CHEST_JSON R"(,"co":10,"re":2)"},
    // 5 SpaceCash for a VIP member: binary result, cash, type; JSON cash before the time.
    {87, true, "0108000000546f7765725f3031 0000000000000000 0000000000000000 0080ac2ee8add808 03000000 05000000 01000000",
     R"("ti":"Tower_01","cr":0.0,"crb":0.0,"ca":5,"time":1609459200,"re":3,"rt":1)"},
    {63, true, "0c000000 00008040 0080ac2ee8add808", R"("mc":12,"en":4.0,"time":1609459200)"},
    {64, true, "07000000", R"("mc":7)"},
    // Level 3 rewarding 3 items of type 2.
    {61, true, "03000000 0080ac2ee8add808 01000000 00000000 02000000 03000000",
     R"("lv":3,"time":1609459200,"ty":1,"cu":0,"it":2,"am":3)"},
    {76, true, "14000000 0080ac2ee8add808 01050000007669705f31", R"("sc":20,"time":1609459200,"pid":"vip_1")"},
    {77, true, "1e000000 01050000007669705f31", R"("sc":30,"pid":"vip_1")"},
    {80, true, "0080ac2ee8add808", R"("time":1609459200)"},
    // Progress and messages.
    {48, true, "01050000006163685f31", R"("id":"ach_1")"},
    {49, true, "01050000006163685f31", R"("id":"ach_1")"},
    {66, true, "01050000006163685f31", R"("id":"ach_1")"},
    {72, true, "01050000006163685f31", R"("id":"ach_1")"},
    {51, true, "01 0080ac2ee8add808", R"("ra":true,"time":1609459200)"},
    // Item rewards before the preview state in binary, after it in JSON.
    {69, true, "01020000006d31 19000000 00000000 00000000 00000000 01000000 02000000 03000000 01000000",
     R"("mid":"m1","sc":25,"mc":0,"en":0.0,"time":0,"ps":1,"ir":[{"it":2,"am":3}])"},
    // Floors and ships. The upgrade writes the balance before the time.
    {2, false, UPGRADE_FIELDS, UPGRADE_JSON},
    {47, true, UPGRADE_FIELDS, UPGRADE_JSON},
    {3, false, RESEARCH_FIELDS, RESEARCH_JSON},
    {42, true, RESEARCH_FIELDS, RESEARCH_JSON},
    {6, false, "0108000000546f7765725f3031 03000000", R"("ti":"Tower_01","fi":3)"},
    {33, true, "0108000000546f7765725f3031 03000000", R"("ti":"Tower_01","fi":3)"},
    {50, true, "0108000000546f7765725f3031 03000000 0000000000408f40 0000000000803840 0080ac2ee8add808",
     R"("ti":"Tower_01","fi":3,"cr":1000.0,"crb":24.5,"time":1609459200)"},
    {52, true, "0108000000546f7765725f3032 000000000088b340 000000000000e03f 0080ac2ee8add808",
     R"("ti":"Tower_02","cr":5000.0,"crb":0.5,"time":1609459200)"},
    {18, false, SHIP_FIELDS, SHIP_JSON},
    {32, true, SHIP_FIELDS, SHIP_JSON},
    // Tower visits: an hour away (36000000000 ticks as a signed jsonlong), doubled by a video.
    {5, false, ENTER_FIELDS, ENTER_JSON},
    {10, false, ENTER_FIELDS, ENTER_JSON},
    {34, true, ENTER_FIELDS, ENTER_JSON},
    {70, true, SETTLED_ENTER_FIELDS, SETTLED_ENTER_JSON},
    {74, true, SETTLED_ENTER_FIELDS, SETTLED_ENTER_JSON},
    {86, true, SETTLED_ENTER_FIELDS, SETTLED_ENTER_JSON},
    // Floor 1 with two ships, floor 3 with none.
    {7, false, LEAVE_FIELDS, LEAVE_JSON},
    {19, false, LEAVE_FIELDS, LEAVE_JSON},
    {38, true, LEAVE_FIELDS, LEAVE_JSON},
    {4, false, "0000000000d05e40 0080ac2ee8add808", R"("crb":123.25,"time":1609459200)"},
};

class GoldenRecordsTest : public ::testing::Test, public CatalogueTest {};

TEST_F(GoldenRecordsTest, BytesToRecordToJsonAndBackToTheSameBytes) {
    for (const GoldenCase& c : Cases) {
        SCOPED_TRACE("id " + std::to_string(c.id));
        const auto bytes = FromHex((c.v2 ? HeaderV2 : HeaderV1) + " " + c.fields);
        const std::string json = JsonHeader(c.id, c.v2) + "," + c.json + "}";

        auto record = NewRecord(c.id);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->SupportsSequenceToken(), c.v2);
        MemoryStream stream(bytes);
        DataStream data(stream);
        record->Deserialize(data);
        ASSERT_FALSE(data.Failed());
        EXPECT_EQ(stream.Remaining(), 0u);

        EXPECT_EQ(record->ToJson(), json);
        EXPECT_EQ(ToHex(BytesOf(*record)), ToHex(bytes));

        // The JSON form holds whole seconds only; these golden times have no fraction, so the
        // record rebuilt from its JSON writes the same bytes.
        auto fromJson = NewRecord(c.id);
        ASSERT_TRUE(dynamic_cast<TransactionV1&>(*fromJson).fromJson(json));
        EXPECT_EQ(ToHex(BytesOf(*fromJson)), ToHex(bytes));
    }
}

TEST_F(GoldenRecordsTest, EveryOwnRecordClassHasAGoldenCase) {
    std::set<std::int32_t> covered;
    for (const GoldenCase& c : Cases) covered.insert(c.id);
    const std::set<std::int32_t> own = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 18, 19, 21, 22, 23, 24, 27, 30, 32,
                                        33, 34, 36, 37, 38, 42, 44, 45, 46, 47, 48, 49, 50, 51, 52, 61, 63, 64, 66,
                                        68, 69, 70, 71, 72, 74, 75, 76, 77, 80, 81, 82, 83, 84, 86, 87, 88, 89};
    EXPECT_EQ(covered, own);
}

TEST_F(GoldenRecordsTest, RecordsCutShortFailTheStream) {
    for (const GoldenCase& c : Cases) {
        SCOPED_TRACE("id " + std::to_string(c.id));
        auto bytes = FromHex((c.v2 ? HeaderV2 : HeaderV1) + " " + c.fields);
        bytes.pop_back();
        auto record = NewRecord(c.id);
        MemoryStream stream(bytes);
        DataStream data(stream);
        record->Deserialize(data);
        EXPECT_TRUE(data.Failed());
    }
}

TEST_F(GoldenRecordsTest, JsonKeepsWholeSecondsWhileTheJournalKeepsEveryTick) {
    // 2021-06-01T12:00:00.9 UTC and a play time of 90.9 seconds.
    const engine::DateTime time = engine::DateTime::Utc(Seconds(1622548800).ticks + 9'000'000);
    const engine::TimeSpan playTime{909'000'000};
    SessionEndTransaction_v2 record(time, playTime, 1.0);
    const std::string json = record.ToJson();
    EXPECT_NE(json.find(R"("time":1622548800,"crb":1.0,"pt":90})"), std::string::npos) << json;

    SessionEndTransaction_v2 fromBytes;
    MemoryStream stream(BytesOf(record));
    DataStream data(stream);
    fromBytes.Deserialize(data);
    EXPECT_EQ(ToHex(BytesOf(fromBytes)), ToHex(BytesOf(record)));

    SessionEndTransaction_v2 fromJson;
    ASSERT_TRUE(fromJson.fromJson(json));
    SessionEndTransaction_v2 whole(Seconds(1622548800), engine::TimeSpan{900'000'000}, 1.0);
    // Only the header's own ticks survive JSON exactly; the record's fields come back rounded.
    EXPECT_EQ(ToHex(BytesOf(fromJson)), ToHex(BytesOf(whole)));
}

TEST_F(GoldenRecordsTest, JsonWithAMissingOrMistypedKeyIsRefused) {
    const std::string header = JsonHeader(47, true);
    for (const std::string& own : {std::string(R"("ti":"Tower_01","fi":2,"lv":5,"cr":250.0,"crb":750.0})"),
                                   std::string(R"("ti":"Tower_01","fi":"2","lv":5,"cr":250.0,"crb":750.0,"time":1})")}) {
        SCOPED_TRACE(own);
        UpgradeFloorTransaction_v2 record("Tower_09", 9, 9);
        const auto before = BytesOf(record);
        EXPECT_FALSE(record.fromJson(header + "," + own));
        EXPECT_EQ(BytesOf(record), before);
    }
}

}  // namespace
