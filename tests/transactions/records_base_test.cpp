/*
 * Tests what the records share: the JSON helpers, the header, the sequence tokens, the binary
 * round trip through TransactionV1Manager, the class registry and the token quorum. Small test
 * records such as AddAmountRecord stand for real ones, so a failure points at the common code. The
 * build hash is set on TransactionRegistry and not on a record, so tests that clear it do so
 * before they create one.
 */
#include <gtest/gtest.h>

#include "engine/system/application.h"
#include "statedb/statedb_fixtures.h"
#include "support/recording_log.h"
#include "transactions/json_fields.h"
#include "transactions/jsonlong.h"
#include "transactions/token_quorum.h"
#include "transactions/transaction_v1_manager.h"

namespace {

class RecordsBaseTest : public ::testing::Test, public StateDbTest {};

// The 64 bits are cut into two signed 32-bit words, and u notes whether they came from an unsigned
// value. 4294967301 is 2^32 + 5, so h is 1 and l is 5. 2147483648 sets the top bit of the low
// word, so l reads as -2147483648 while h stays 0.
TEST(JsonLong, SplitsIntoSignedWordsAndBuildsBack) {
    struct Case {
        std::uint64_t bits;
        bool fromUnsigned;
        const char* json;
    };
    const Case cases[] = {
        {2147483648ull, true, R"({"h":0,"l":-2147483648,"u":1})"},
        {4294967301ull, true, R"({"h":1,"l":5,"u":1})"},
        // 2021-01-01T00:00:00 UTC in ticks.
        {637450560000000000ull, false, R"({"h":148418024,"l":783056896,"u":0})"},
        {~0ull, true, R"({"h":-1,"l":-1,"u":1})"},
        {static_cast<std::uint64_t>(-5ll), false, R"({"h":-1,"l":-5,"u":0})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const jsonlong value =
            c.fromUnsigned ? jsonlong::From(c.bits) : jsonlong::From(static_cast<std::int64_t>(c.bits));
        EXPECT_EQ(ToJsonText(value), c.json);
        // Both readings must return the same bits whatever u says; ~0 reads as -1 when signed.
        EXPECT_EQ(value.ULongValue(), c.bits);
        EXPECT_EQ(value.LongValue(), static_cast<std::int64_t>(c.bits));
        jsonlong back;
        ASSERT_TRUE(FromJsonText(c.json, back));
        EXPECT_EQ(back, value);
    }
}

// The version text is taken from the running application, so a new version number does not break
// the expected string.
TEST_F(RecordsBaseTest, RecordJsonIsPinnedKeyOrderAndSpelling) {
    // Derived by hand from the header table: cmd 901, db 7 as jsonlong, ts 2021-01-01 ticks,
    // gv and gh, both tokens, then the record's own key. A null token is spelled null.
    AddAmountRecord record(42);
    record.SetDBVersion(7);
    const std::string expected =
        R"({"cmd":901,"db":{"h":0,"l":7,"u":1},"ts":{"h":148418024,"l":783056896,"u":0},)"
        R"("gv":")" + engine::App().Facts().version + R"(","gh":"test-build","preTok":null,"seqTok":null,"a":42})";
    EXPECT_EQ(record.ToJson(), expected);

    // This record starts with version 0 and its default amount, so 7 and 42 can only have come
    // from the JSON.
    AddAmountRecord back;
    ASSERT_TRUE(back.fromJson(expected));
    EXPECT_EQ(back.DBVersion(), 7u);
    EXPECT_EQ(back.Timestamp(), 637450560000000000);
    EXPECT_EQ(back.amount, 42);
    EXPECT_FALSE(back.NextSequenceToken().has_value());
    EXPECT_EQ(back.ToJson(), expected);
}

TEST_F(RecordsBaseTest, MalformedRecordJsonLeavesTheRecordAsItWas) {
    // From the top: no text, an object cut off, an array in place of an object, a header with keys
    // missing, and a db that is a number and not an h, l, u object.
    for (const char* text : {"", "{", "[]", R"({"cmd":901})", R"({"cmd":901,"db":5})"}) {
        SCOPED_TRACE(text);
        AddAmountRecord record(3);
        EXPECT_FALSE(record.fromJson(text));
        EXPECT_EQ(record.amount, 3);
    }
}

// VisitFields names each member once, and the same list serves both writing and reading.
struct Floats {
    float f = 0.1f;
    double d = 0.25;
    float inf = std::numeric_limits<float>::infinity();
    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("f", f);
        fields("d", d);
        fields("inf", inf);
    }
};

// 0.1f has to be written as a float. Widened to double it would come out as 0.10000000149011612.
TEST(JsonFields, FloatsUseTheirOwnShortestTextAndNonFiniteIsNull) {
    EXPECT_EQ(ToJsonText(Floats{}), R"({"f":0.1,"d":0.25,"inf":null})");
    Floats back{0, 0, 0};
    ASSERT_TRUE(FromJsonText(R"({"f":0.1,"d":0.25,"inf":1.5})", back));
    EXPECT_EQ(back.f, 0.1f);
}

TEST_F(RecordsBaseTest, NewRecordsCarryTheHeaderAndNoTokens) {
    AddAmountRecord record;
    EXPECT_EQ(record.GameHash(), "test-build");
    EXPECT_EQ(record.Timestamp(), 637450560000000000);
    EXPECT_EQ(record.DBVersion(), 0u);
    EXPECT_FALSE(record.PreviousSequenceToken().has_value());
    EXPECT_FALSE(record.NextSequenceToken().has_value());
}

TEST_F(RecordsBaseTest, MissingBuildHashIsReportedOnCreation) {
    TransactionRegistry::SetBuildHash(std::nullopt);
    // Has to exist before the record, because the message is logged during construction.
    RecordingLog log;
    AddAmountRecord record;
    EXPECT_TRUE(log.Contains("No buildHash defined!"));
    EXPECT_FALSE(record.GameHash().has_value());
}

TEST_F(RecordsBaseTest, EveryPreviousTokenDrawsAFreshNextToken) {
    AddAmountRecord record;
    record.SetPreviousToken(std::string("before"));
    const auto first = record.NextSequenceToken();
    ASSERT_TRUE(first);
    // Eight bytes in base64 make 12 characters with one = at the end, the shape checked here.
    EXPECT_EQ(first->size(), 12u);
    EXPECT_EQ(first->back(), '=');
    EXPECT_EQ(record.PreviousSequenceToken(), "before");
    record.SetPreviousToken(std::string("before"));
    EXPECT_NE(record.NextSequenceToken(), first);

    // A record of this kind ignores the call: neither the previous token nor a next one is kept.
    MergingRecord v1;
    v1.SetPreviousToken(std::string("before"));
    EXPECT_FALSE(v1.NextSequenceToken().has_value());
    EXPECT_FALSE(v1.PreviousSequenceToken().has_value());
}

TEST_F(RecordsBaseTest, PayloadRoundTripKeepsNullFields) {
    TransactionRegistry::SetBuildHash(std::nullopt);
    AddAmountRecord record(-9);
    // Needs more than 32 bits, so a version cut to a 32-bit field would come back as 0xFFFFFF12
    // and fail.
    record.SetDBVersion(0xFFFFFFFF12ull);
    MemoryStream stream;
    ASSERT_TRUE(TransactionV1Manager::Instance().Serialize(stream, record));
    // Writing leaves the position at the end, so reading has to start from 0 again.
    stream.SetPosition(0);
    const TransactionPtr back = TransactionV1Manager::Instance().Deserialize(stream);
    ASSERT_TRUE(back);
    const auto& read = dynamic_cast<AddAmountRecord&>(*back);
    EXPECT_EQ(read.DBVersion(), record.DBVersion());
    EXPECT_EQ(read.Timestamp(), record.Timestamp());
    EXPECT_EQ(read.GameVersion(), record.GameVersion());
    EXPECT_FALSE(read.GameHash().has_value());
    EXPECT_FALSE(read.PreviousSequenceToken().has_value());
    EXPECT_EQ(read.amount, -9);
}

TEST_F(RecordsBaseTest, PayloadsThatYieldNoRecord) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* logLine;
    };
    // The ids are little-endian: 39 05 is 0x0539 = 1337, and 85 03 is 0x0385 = 901, a known class.
    // In the last case only three of the eight version bytes follow the id. A null logLine means
    // that the log is not checked.
    const Case cases[] = {
        {"id 0", {0, 0, 0, 0}, "Unknown transaction type code: 0"},
        {"unassigned id", {0x39, 0x05, 0, 0}, "Unknown transaction type code: 1337"},
        {"too short for an id", {0x85}, nullptr},
        {"cut inside the fields", {0x85, 0x03, 0, 0, 7, 0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingLog log;
        MemoryStream stream(c.bytes);
        EXPECT_EQ(TransactionV1Manager::Instance().Deserialize(stream), nullptr);
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine));
        }
    }
    RecordingLog log;
    UnregisteredRecord unknown;
    MemoryStream stream;
    EXPECT_FALSE(TransactionV1Manager::Instance().Serialize(stream, unknown));
    // Nothing may be written for an unknown class, not even an id, so the lookup has to come
    // before the first write.
    EXPECT_EQ(stream.Length(), 0u);
    EXPECT_TRUE(log.Contains("[ERR] [TransactionV1Manager] Cannot serialize unknown transaction of type: UnregisteredRecord"));
}

struct Other : MergingRecord {
    static constexpr std::int32_t CommandId = 901;  // the id of AddAmountRecord
};

// With a shared id, reading and writing differ: 901 leads to the class listed first, while Other
// still finds 901 as its own id. A class that is not listed gets 0, and an id that is not listed
// gets null.
TEST(TransactionRegistryTest, FirstListedClassWinsADuplicateId) {
    TransactionRegistry registry([] {
        return TransactionRegistry::ClassList{TransactionClassOf<AddAmountRecord>(), TransactionClassOf<Other>()};
    });
    EXPECT_EQ(registry.GetType(901)->type, std::type_index(typeid(AddAmountRecord)));
    EXPECT_EQ(registry.GetTypeOfTransaction(std::type_index(typeid(Other))), 901);
    EXPECT_EQ(registry.GetTypeOfTransaction(std::type_index(typeid(NestingRecord))), 0);
    EXPECT_EQ(registry.GetType(5), nullptr);
}

// Neither a majority nor the latest addition decides. A, A, B gives B, and so does A, B, A, since
// a repeated token keeps its first place. Null tokens are skipped, and with no others the answer
// is null.
TEST(TokenQuorumTest, AnswersTheLastDistinctTokenInOrderOfFirstAddition) {
    struct Case {
        std::vector<NullableString> tokens;
        NullableString expected;
    };
    const NullableString A = "A", B = "B", none;
    const Case cases[] = {
        {{A, A, A}, A}, {{A, A, B}, B}, {{A, B, A}, B}, {{A, B, B}, B},
        {{none, A, B}, B}, {{}, none}, {{none, none}, none},
    };
    for (const Case& c : cases) {
        TokenQuorum quorum;
        for (const auto& token : c.tokens) quorum.AddToken(token);
        EXPECT_EQ(quorum.Token(), c.expected);
    }
}

}  // namespace
