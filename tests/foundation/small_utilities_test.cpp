/*
 * Covers small, mostly independent helpers: time spans, configuration checks, enum parsing, a
 * list, decibel conversion and request signing. Many cases are tables of input and expected result
 * run through one loop. The enum test depends on the EnumNames specialization for Fruit, which
 * supplies the names to be parsed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/audio_util.h"
#include "foundation/crypto_util.h"
#include "foundation/enum_util.h"
#include "foundation/generic_list.h"
#include "foundation/sanity_check_util.h"
#include "foundation/time_util.h"
#include "foundation/zv_time_span.h"

namespace {

TEST(ZVTimeSpanTest, PartsAddUpIncludingOutOfRangeAndNegativeOnes) {
    struct Case {
        ZVTimeSpan span;
        std::int64_t seconds;
    };
    // Parts are days, hours, minutes and seconds, and they are summed without range checks: 90
    // minutes and -30 seconds give 5370 seconds, and -1 day plus 24 hours cancel out to 0.
    const std::vector<Case> cases = {
        {{0, 25, 0, 0}, 25 * 3600},
        {{1, 0, 0, 0}, 86400},
        {{0, 0, 90, -30}, 90 * 60 - 30},
        {{-1, 24, 0, 0}, 0},
        {{2, 3, 4, 5}, 2 * 86400 + 3 * 3600 + 4 * 60 + 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.span.Timespan().ticks, c.seconds * engine::TicksPerSecond) << c.seconds;
    }
}

TEST(ZVTimeSpanTest, SumBeyondTheTickRangeSaturates) {
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    const std::int32_t min = std::numeric_limits<std::int32_t>::min();
    // 2147483647 days are about 1.86e14 seconds, which no longer fit in 64 bits once turned into
    // ticks. The result has to stop at the limit, as a wrapped sum could turn a huge span
    // negative.
    const ZVTimeSpan longest{max, 0, 0, 0};
    const ZVTimeSpan shortest{min, min, 0, 0};
    EXPECT_EQ(longest.Timespan().ticks, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(shortest.Timespan().ticks, std::numeric_limits<std::int64_t>::min());
}

// Copies each message, because a string_view may not outlive the call, and keeps the context as a
// bare address that is only compared.
struct RecordingCheckLogger : ISanityCheckLogger {
    std::vector<std::pair<std::string, const void*>> lines;
    void Log(std::string_view message, const void* context) override { lines.emplace_back(std::string(message), context); }
};

TEST(SanityCheckUtilTest, CheckLinkReportsEmptyAndBlankLinks) {
    struct Case {
        NullableString link;
        bool passes;
        std::string message;
    };
    // A missing link and an empty one give the same message. The name passed to checkLink,
    // "support", becomes part of the text.
    const std::vector<Case> cases = {
        {std::nullopt, false, "Link support is empty."},
        {std::string(""), false, "Link support is empty."},
        {std::string("a b"), false, "Link support contains spaces."},
        {std::string("https://example.org/help"), true, ""},
    };
    // Only its address matters: it shows that the context pointer reaches the logger unchanged.
    const int context = 0;
    for (const auto& c : cases) {
        RecordingCheckLogger logger;
        EXPECT_EQ(SanityCheckUtil::checkLink(c.link, "support", &context, logger), c.passes) << c.message;
        if (c.passes) {
            EXPECT_TRUE(logger.lines.empty());
        } else {
            ASSERT_EQ(logger.lines.size(), 1u);
            EXPECT_EQ(logger.lines[0].first, c.message);
            EXPECT_EQ(logger.lines[0].second, &context);
        }
    }
}

struct ItemConfig {
    int id;
};

TEST(SanityCheckUtilTest, CheckDuplicatesReportsEveryLaterAssetWithASeenId) {
    const ItemConfig a{1}, b{2}, c{1}, d{1};
    // The ids are 1, 2, 1, 1. Boost C and Boost D are each reported against Boost A, the first
    // holder of the id, and not against each other, which makes two reports of three lines. The
    // entries point at the local items, so those must stay alive during the check.
    const std::vector<SanityCheckUtil::Asset<ItemConfig>> assets = {{"Boost A", &a}, {"Boost B", &b}, {"Boost C", &c}, {"Boost D", &d}};
    RecordingCheckLogger logger;
    const bool passed = SanityCheckUtil::checkDuplicates<ItemConfig>(
        assets, "ItemConfig", logger, [](const ItemConfig& item) { return std::to_string(item.id); });
    EXPECT_FALSE(passed);
    std::vector<std::string> messages;
    for (const auto& line : logger.lines) messages.push_back(line.first);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Found duplicate id of type: ItemConfig  id: 1", "First occurence: Boost A",
                            "Second occurence: Boost C", "Found duplicate id of type: ItemConfig  id: 1",
                            "First occurence: Boost A", "Second occurence: Boost D"}));

    RecordingCheckLogger clean;
    // Only Boost A and Boost B, with ids 1 and 2, so there is nothing to report.
    EXPECT_TRUE(SanityCheckUtil::checkDuplicates<ItemConfig>(
        std::span(assets).first(2), "ItemConfig", clean, [](const ItemConfig& item) { return std::to_string(item.id); }));
    EXPECT_TRUE(clean.lines.empty());
}

// Two names share the value 2, so parsing has to go by name and may give the same value for
// different texts.
enum class Fruit { Unknown = 0, Apple = 1, Pear = 2, PearAlias = 2 };

}  // namespace

// Sits between the two unnamed namespaces because a specialization has to be declared in a
// namespace that encloses its primary template.
template <>
struct EnumNames<Fruit> {
    static constexpr std::pair<std::string_view, Fruit> values[] = {
        {"Unknown", Fruit::Unknown}, {"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}, {"PearAlias", Fruit::PearAlias}};
};

namespace {

TEST(EnumUtilTest, TryParseEnumMatchesExactNamesOnly) {
    Fruit value = Fruit::Apple;
    EXPECT_TRUE(EnumUtil::TryParseEnum("Pear", value));
    EXPECT_EQ(value, Fruit::Pear);
    EXPECT_TRUE(EnumUtil::TryParseEnum("PearAlias", value));
    EXPECT_EQ(value, Fruit::Pear);
    // Reset to Apple before each failing parse, so that finding Unknown afterwards proves the
    // failure wrote it and did not leave the old value in place.
    value = Fruit::Apple;
    EXPECT_FALSE(EnumUtil::TryParseEnum("apple", value));
    EXPECT_EQ(value, Fruit::Unknown);
    value = Fruit::Apple;
    EXPECT_FALSE(EnumUtil::TryParseEnum("", value));
    EXPECT_EQ(value, Fruit::Unknown);
}

TEST(GenericListTest, IndexedReadOutOfRangeGivesNull) {
    GenericList<int> list;
    list.Add(3);
    list.Add(4);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(*list.Item(1), 4);
    // Index 2 equals the count and is the first position past the end. Item returns a pointer, so
    // callers must test it before reading.
    EXPECT_EQ(list.Item(2), nullptr);
    int sum = 0;
    for (int v : list) sum += v;
    EXPECT_EQ(sum, 7);
}

TEST(AudioUtilTest, LinearToDb) {
    // The logarithm of 0 is minus infinity, so silence maps to a fixed floor, compared exactly
    // here.
    EXPECT_EQ(AudioUtil::LinearToDb(0.0f), -144.0f);
    EXPECT_FLOAT_EQ(AudioUtil::LinearToDb(1.0f), 0.0f);
    // 20 * log10(0.5) is about -6.0206. A factor of 10 gives +20, so values above 1 are not
    // clamped.
    EXPECT_NEAR(AudioUtil::LinearToDb(0.5f), -6.0206f, 1e-4);
    EXPECT_NEAR(AudioUtil::LinearToDb(10.0f), 20.0f, 1e-5);
}

TEST(CryptoUtilTest, SignedBodyMatchesAnIndependentHmac) {
    // Derived with the openssl command line:
    //   k=$(printf %s 1700000000 | openssl dgst -sha256 -hmac secret-key -binary | xxd -p -c 64)
    //   printf %s 'action=get%2fdata&timestamp=1700000000&user=jane%20doe' |
    //     openssl dgst -sha256 -mac HMAC -macopt hexkey:$k -binary | base64
    // gives HskHfvBaBs3IRXUBpQVesa2xDDO9rQSJWhmcchK6/QQ=, URL-escaped below.
    const std::map<std::string, std::string> body = {{"user", "Jane Doe"}, {"action", "Get/Data"}};
    // Half a second past the second: the timestamp is truncated.
    const engine::DateTime time = TimeUtil::FromUnixtime(1'700'000'000) + engine::TimeSpan::FromMilliseconds(500);
    // The signature covers the lower-cased text (get%2fdata, jane%20doe), while the body sent
    // keeps its case (Get%2FData, Jane%20Doe). The timestamp is sorted in between action and user,
    // and auth is appended last, outside the signed part. Its Base64 text is escaped too: /
    // becomes %2F and = becomes %3D.
    const auto signedBody = CryptoUtil::GetSignedBody("secret-key", body, time);
    ASSERT_TRUE(signedBody);
    EXPECT_EQ(std::string(signedBody->begin(), signedBody->end()),
              "action=Get%2FData&timestamp=1700000000&user=Jane%20Doe"
              "&auth=HskHfvBaBs3IRXUBpQVesa2xDDO9rQSJWhmcchK6%2FQQ%3D");
}

}  // namespace
