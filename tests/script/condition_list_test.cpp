#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/system/base64.h"
#include "script/condition_util.h"
#include "script/or_condition.h"
#include "script/platform_condition.h"
#include "script_fixtures.h"
#include "support/recording_log.h"

namespace {

using ::testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;

class ConditionListTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestScriptClasses();
        Switches().clear();
    }
};

GenericCondition UnknownUUIDCondition() {
    const Bytes blob = Hex("01 24000000") + Ascii("11111111-2222-3333-4444-555555555555") + Hex("01000000");
    return GenericCondition(engine::Base64Encode(blob), {});
}

GenericCondition StoredRef(std::int32_t number, std::vector<ObjectReference> assets) {
    RefCondition condition;
    condition.number = number;
    condition.assets = std::move(assets);
    return StoredCondition(condition);
}

OrCondition OrOf(std::vector<ConditionList> lists) {
    OrCondition either;
    either.conditions = std::move(lists);
    return either;
}

// Writes a condition list as an enclosing payload would and reads it back from the same bytes and
// side list.
ConditionList RoundTrip(ConditionList& list, ScriptObjects& objects, Bytes& bytes) {
    MemoryStream out;
    DatastreamWithObjects writer(out, objects);
    list.Serialize(writer);
    bytes = out.TakeBytes();
    MemoryStream in(bytes);
    DatastreamWithObjects reader(in, objects);
    ConditionList read;
    read.Deserialize(reader);
    EXPECT_FALSE(reader.Failed());
    return read;
}

TEST_F(ConditionListTest, AnEmptyListHoldsAndAFullOneNeedsEveryCondition) {
    EXPECT_TRUE(ConditionList().Evaluate());
    Switches()["a"].on = true;
    ConditionList list = ListOf({StoredSwitch("a"), StoredSwitch("b"), StoredSwitch("c")});
    EXPECT_FALSE(list.Evaluate());
    // The walk ends at the first condition that does not hold.
    EXPECT_EQ(Switches()["c"].evaluations, 0);
    Switches()["b"].on = true;
    Switches()["c"].on = true;
    EXPECT_TRUE(list.Evaluate());
}

TEST_F(ConditionListTest, AConditionThatDoesNotDecodeMakesTheListFalseAndEndsTheWalk) {
    RecordingLog log;
    Switches()["later"].on = true;
    ConditionList list = ListOf({UnknownUUIDCondition(), StoredSwitch("later")});
    EXPECT_FALSE(list.Evaluate());
    EXPECT_FALSE(list.Evaluate());
    EXPECT_EQ(Switches()["later"].evaluations, 0);
    // The decode is tried again, with its error, at every evaluation.
    EXPECT_THAT(log.Texts(), ElementsAre("[ERR] [Statemachine] Unknown Condition UUID: 11111111-2222-3333-4444-555555555555",
                                         "[ERR] [Statemachine] Unknown Condition UUID: 11111111-2222-3333-4444-555555555555"));
}

TEST_F(ConditionListTest, EmptyOrBrokenStoredTextCountsAsFalse) {
    for (const NullableString& text : {NullableString(), NullableString(""), NullableString("%%%"), NullableString("AAAA")}) {
        RecordingLog log;
        GenericCondition condition(text, {});
        EXPECT_FALSE(condition.Evaluate()) << text.value_or("<null>");
        EXPECT_EQ(condition.Cached(), nullptr);
        // A null text is not even tried; any other is decoded and says why it failed.
        EXPECT_EQ(log.Texts().size(), text ? 1u : 0u) << text.value_or("<null>");
    }
}

TEST_F(ConditionListTest, AStoredConditionIsDecodedOnceAndKeepsItsInstance) {
    Switches()["a"].on = true;
    GenericCondition condition = StoredSwitch("a");
    EXPECT_EQ(condition.Cached(), nullptr);
    EXPECT_TRUE(condition.Evaluate());
    ICondition* first = condition.Cached();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(condition.Evaluate());
    EXPECT_EQ(condition.Cached(), first);

    // A copy decodes its own instance; reading a new stored form drops the old one.
    GenericCondition copy = condition;
    EXPECT_EQ(copy.Cached(), nullptr);
    EXPECT_TRUE(copy.Evaluate());
    EXPECT_NE(copy.Cached(), first);
}

TEST_F(ConditionListTest, OrHoldsWhenAnyListHolds) {
    EXPECT_FALSE(OrOf({}).Evaluate());
    EXPECT_TRUE(OrOf({ConditionList()}).Evaluate());
    EXPECT_FALSE(OrOf({ListOf({StoredSwitch("a")}), ListOf({StoredSwitch("b")})}).Evaluate());

    Switches().clear();
    Switches()["a"].on = true;
    OrCondition either = OrOf({ListOf({StoredSwitch("a")}), ListOf({StoredSwitch("b")})});
    EXPECT_TRUE(either.Evaluate());
    EXPECT_EQ(Switches()["b"].evaluations, 0);
}

TEST_F(ConditionListTest, PlatformConditionComparesTheRunningPlatform) {
    struct Case {
        std::int32_t comp;
        RuntimePlatform platform;
        bool expected;
    };
    const Case cases[] = {
        {0, RuntimePlatform::Linux, true},  {0, RuntimePlatform::Android, false},
        {1, RuntimePlatform::Linux, false}, {1, RuntimePlatform::Android, true},
        {2, RuntimePlatform::Linux, false}, {2, RuntimePlatform::Android, false},
    };
    ASSERT_EQ(PlatformCondition::Running(), RuntimePlatform::Linux);
    for (const Case& c : cases) {
        PlatformCondition condition;
        condition.comp = c.comp;
        condition.platform = static_cast<std::int32_t>(c.platform);
        EXPECT_EQ(condition.Evaluate(), c.expected) << c.comp << " " << condition.platform;
    }
    PlatformCondition android;
    android.platform = static_cast<std::int32_t>(RuntimePlatform::Android);
    PlatformCondition::SetRunning(RuntimePlatform::Android);
    EXPECT_TRUE(android.Evaluate());
    PlatformCondition::SetRunning(RuntimePlatform::Linux);
}

TEST_F(ConditionListTest, ReferencesTravelOnTheSideListWithTheirCountsInOrder) {
    const ObjectReference a("a"), b("b"), c("c");
    ConditionList list = ListOf({StoredRef(1, {a}), StoredRef(2, {}), StoredRef(3, {b, c})});
    ScriptObjects objects;
    Bytes bytes;
    ConditionList read = RoundTrip(list, objects, bytes);
    EXPECT_THAT(objects, ElementsAre(a, b, c));
    ASSERT_EQ(read.conditions.size(), 3u);
    EXPECT_THAT(read.conditions[0].dataObjects, ElementsAre(a));
    EXPECT_TRUE(read.conditions[1].dataObjects.empty());
    EXPECT_THAT(read.conditions[2].dataObjects, ElementsAre(b, c));

    // The object count closes each entry: version, text, count.
    const std::string& text = *list.conditions[2].data;
    const Bytes lastEntry = Hex("01000000 01") + Bytes{static_cast<std::uint8_t>(text.size()), 0, 0, 0} + Ascii(text) +
                            Hex("02000000");
    ASSERT_GE(bytes.size(), lastEntry.size());
    EXPECT_EQ(Bytes(bytes.end() - lastEntry.size(), bytes.end()), lastEntry);

    const auto decoded = ConditionUtil::DeserializeConditionBase64(read.conditions[2].data, read.conditions[2].dataObjects);
    ASSERT_NE(decoded, nullptr);
    EXPECT_THAT(dynamic_cast<RefCondition&>(*decoded).assets, ElementsAre(b, c));
}

TEST_F(ConditionListTest, WritingAStoredConditionRewritesNestedBlobsInTheirCurrentVersions) {
    // A RefCondition stored in version 1 (number 7, no references), inside an OrCondition.
    const Bytes refVersion1 = Hex("01 24000000") + Ascii(RefCondition::kUUID) + Hex("01000000 07000000");
    OrCondition either = OrOf({ListOf({GenericCondition(engine::Base64Encode(refVersion1), {})})});
    GenericCondition outer = StoredCondition(either);

    ConditionList list = ListOf({outer});
    ScriptObjects objects;
    Bytes bytes;
    ConditionList read = RoundTrip(list, objects, bytes);

    const auto decodedOr = ConditionUtil::DeserializeConditionBase64(read.conditions[0].data, read.conditions[0].dataObjects);
    ASSERT_NE(decodedOr, nullptr);
    const GenericCondition& inner = dynamic_cast<OrCondition&>(*decodedOr).conditions.at(0).conditions.at(0);
    const auto innerBytes = engine::Base64Decode(*inner.data);
    ASSERT_TRUE(innerBytes);
    const Bytes refVersion2 = Hex("01 24000000") + Ascii(RefCondition::kUUID) + Hex("02000000 07000000 00000000");
    EXPECT_EQ(*innerBytes, refVersion2);
}

TEST_F(ConditionListTest, WritingAStoredConditionThatDoesNotDecodeKeepsItAsItStands) {
    RecordingLog log;
    GenericCondition broken = UnknownUUIDCondition();
    const NullableString before = broken.data;
    ConditionList list = ListOf({broken});
    ScriptObjects objects;
    Bytes bytes;
    ConditionList read = RoundTrip(list, objects, bytes);
    ASSERT_EQ(read.conditions.size(), 1u);
    EXPECT_EQ(read.conditions[0].data, before);
}

TEST_F(ConditionListTest, AnUnknownVersionLeavesTheListAsItWas) {
    struct Case {
        Bytes bytes;
        std::string error;
    };
    const Case cases[] = {
        {Hex("07000000 00000000"), "[ERR] [Statemachine] ConditionList: Unknown data blob version: 7"},
        {Hex("01000000 01000000 05000000 00 00000000"), "[ERR] [Statemachine] GenericCondition: Unknown data blob version: 5"},
    };
    for (const Case& c : cases) {
        RecordingLog log;
        ConditionList list = ListOf({StoredSwitch("kept")});
        const NullableString before = list.conditions[0].data;
        MemoryStream in(c.bytes);
        ScriptObjects objects;
        DatastreamWithObjects reader(in, objects);
        list.Deserialize(reader);
        EXPECT_THAT(log.Texts(), ElementsAre(c.error));
        if (c.error.find("ConditionList") != std::string::npos) {
            ASSERT_EQ(list.conditions.size(), 1u);
            EXPECT_EQ(list.conditions[0].data, before);
        } else {
            // The list was read anew; its one entry keeps its construction defaults.
            ASSERT_EQ(list.conditions.size(), 1u);
            EXPECT_FALSE(list.conditions[0].data);
        }
    }
}

}  // namespace
