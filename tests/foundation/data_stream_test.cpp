#include "foundation/data_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/time_zone.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

template <class Fn>
Bytes Encode(Fn&& write) {
    MemoryStream memory;
    DataStream stream(memory);
    write(stream);
    return memory.TakeBytes();
}

TEST(DataStreamTest, WritesTheDocumentedBytes) {
    struct Case {
        const char* name;
        std::function<void(DataStream&)> write;
        Bytes expected;
    };
    // Hand-derived: little-endian two's complement, IEEE 754 (1.0f = 0x3F800000,
    // 1.0 = 0x3FF0000000000000), strings as marker, int32 byte count, UTF-8 (U+00E9 = C3 A9).
    const std::vector<Case> cases = {
        {"null string", [](DataStream& s) { s.Write(NullableString()); }, {0x00}},
        {"empty string", [](DataStream& s) { s.Write(std::string_view("")); }, {0x01, 0x00, 0x00, 0x00, 0x00}},
        {"e acute", [](DataStream& s) { s.Write("\xC3\xA9"); }, {0x01, 0x02, 0x00, 0x00, 0x00, 0xC3, 0xA9}},
        {"true", [](DataStream& s) { s.Write(true); }, {0x01}},
        {"false", [](DataStream& s) { s.Write(false); }, {0x00}},
        {"int32 -2", [](DataStream& s) { s.Write(std::int32_t{-2}); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"uint64 1", [](DataStream& s) { s.Write(std::uint64_t{1}); }, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"int64 0x0102030405060708", [](DataStream& s) { s.Write(std::int64_t{0x0102030405060708}); },
         {8, 7, 6, 5, 4, 3, 2, 1}},
        {"float 1", [](DataStream& s) { s.Write(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
        {"double 1", [](DataStream& s) { s.Write(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"time span -1 tick", [](DataStream& s) { s.Write(engine::TimeSpan{-1}); }, Bytes(8, 0xFF)},
        {"utc date-time", [](DataStream& s) { s.Write(engine::DateTime::Utc(0x1122334455667788)); },
         {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encode(c.write), c.expected) << c.name;
    }
}

TEST(DataStreamTest, EveryValueReadsBackAsWritten) {
    MemoryStream memory;
    DataStream writer(memory);
    writer.Write(std::uint8_t{0xAB});
    writer.Write(true);
    writer.Write(std::numeric_limits<std::int32_t>::min());
    writer.Write(std::numeric_limits<std::int64_t>::min());
    writer.Write(std::numeric_limits<std::uint64_t>::max());
    writer.Write(-0.1f);
    writer.Write(0.1);
    writer.Write(NullableString());
    writer.Write(std::string_view(""));
    writer.Write("tower \xE2\x98\x85");
    writer.Write(engine::DateTime::Utc(637'000'000'000'000'000));
    writer.Write(engine::TimeSpan{-123456789});

    memory.SetPosition(0);
    DataStream reader(memory);
    EXPECT_EQ(reader.ReadByte(), 0xAB);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_EQ(reader.ReadInt(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reader.ReadLong(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(reader.ReadULong(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(reader.ReadFloat(), -0.1f);
    EXPECT_EQ(reader.ReadDouble(), 0.1);
    EXPECT_EQ(reader.ReadString(), std::nullopt);
    EXPECT_EQ(reader.ReadString(), std::string(""));
    EXPECT_EQ(reader.ReadString(), std::string("tower \xE2\x98\x85"));
    const engine::DateTime time = reader.ReadDateTime();
    EXPECT_EQ(time.ticks, 637'000'000'000'000'000);
    EXPECT_EQ(time.kind, engine::DateTimeKind::Utc);
    EXPECT_EQ(reader.ReadTimeSpan().ticks, -123456789);
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(memory.Remaining(), 0u);
}

TEST(DataStreamTest, LenientMarkersAndBoolBytesReadAsPresent) {
    MemoryStream memory(Bytes{0x02, 0x01, 0x00, 0x00, 0x00, 'x', 0x02, 0xFF});
    DataStream reader(memory);
    EXPECT_EQ(reader.ReadString(), std::string("x"));
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_FALSE(reader.Failed());
}

TEST(DataStreamTest, LocalDateTimeIsStoredAsItsUtcInstant) {
    engine::SetTimeZone(std::make_shared<engine::FixedOffsetTimeZone>(engine::TimeSpan{2 * engine::TicksPerHour}));
    const std::int64_t utcTicks = engine::UnixEpochTicks + 1000 * engine::TicksPerDay;
    const Bytes bytes = Encode([&](DataStream& s) { s.Write(engine::DateTime::Local(utcTicks + 2 * engine::TicksPerHour)); });
    engine::SetTimeZone(nullptr);

    MemoryStream memory(bytes);
    DataStream reader(memory);
    const engine::DateTime read = reader.ReadDateTime();
    EXPECT_EQ(read.ticks, utcTicks);
    EXPECT_EQ(read.kind, engine::DateTimeKind::Utc);
}

TEST(DataStreamTest, InvalidUtf8DecodesToReplacementCharacters) {
    struct Case {
        Bytes payload;
        std::string expected;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    // Each maximal ill-formed subsequence becomes one U+FFFD.
    const std::vector<Case> cases = {
        {{'a', 0xFF, 'b'}, "a" + fffd + "b"},
        {{0xC3}, fffd},                                 // cut-off two-byte sequence
        {{0xE2, 0x98, 'x'}, fffd + "x"},                // cut-off three-byte sequence
        {{0xC0, 0xAF}, fffd + fffd},                    // overlong "/"
        {{0xED, 0xA0, 0x80}, fffd + fffd + fffd},       // encoded surrogate
        {{0xF4, 0x90, 0x80, 0x80}, fffd + fffd + fffd + fffd},  // above U+10FFFF
        {{0xF0, 0x9F, 0x9A, 0x80}, "\xF0\x9F\x9A\x80"},  // a valid four-byte character stays
    };
    for (const auto& c : cases) {
        Bytes bytes{0x01, static_cast<std::uint8_t>(c.payload.size()), 0, 0, 0};
        bytes.insert(bytes.end(), c.payload.begin(), c.payload.end());
        MemoryStream memory(bytes);
        DataStream reader(memory);
        EXPECT_EQ(reader.ReadString(), c.expected);
        EXPECT_FALSE(reader.Failed());
    }
}

// Stored and received bytes may be cut short or hostile: every read must stay inside the buffer,
// answer a zero value and leave the stream failed.
TEST(DataStreamTest, TruncatedAndHostileInputFailsCleanly) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::function<void(DataStream&)> read;
    };
    const std::vector<Case> cases = {
        {"empty byte", {}, [](DataStream& s) { EXPECT_EQ(s.ReadByte(), 0); }},
        {"short int", {1, 2, 3}, [](DataStream& s) { EXPECT_EQ(s.ReadInt(), 0); }},
        {"short long", {1, 2, 3, 4, 5, 6, 7}, [](DataStream& s) { EXPECT_EQ(s.ReadLong(), 0); }},
        {"short double", {1}, [](DataStream& s) { EXPECT_EQ(s.ReadDouble(), 0.0); }},
        {"string without length", {1, 5, 0}, [](DataStream& s) { EXPECT_EQ(s.ReadString(), std::nullopt); }},
        {"string past the end", {1, 5, 0, 0, 0, 'a', 'b'}, [](DataStream& s) { EXPECT_EQ(s.ReadString(), std::nullopt); }},
        {"negative string length", {1, 0xFF, 0xFF, 0xFF, 0xFF, 'a'},
         [](DataStream& s) { EXPECT_EQ(s.ReadString(), std::nullopt); }},
        {"2 GiB string length", {1, 0xFF, 0xFF, 0xFF, 0x7F, 'a'},
         [](DataStream& s) { EXPECT_EQ(s.ReadString(), std::nullopt); }},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 1, 2}, [](DataStream& s) { EXPECT_EQ(s.ReadCount(), 0); }},
        {"count larger than the bytes", {3, 0, 0, 0, 1, 2}, [](DataStream& s) { EXPECT_EQ(s.ReadCount(1), 0); }},
        {"count of wide elements", {2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7}, [](DataStream& s) { EXPECT_EQ(s.ReadCount(4), 0); }},
        {"huge count", {0xFF, 0xFF, 0xFF, 0x7F}, [](DataStream& s) { EXPECT_EQ(s.ReadCount(), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream memory(c.bytes);
        DataStream reader(memory);
        c.read(reader);
        EXPECT_TRUE(reader.Failed());
        EXPECT_LE(memory.Position(), c.bytes.size());
        // Once failed, the stream stays failed and reads nothing more.
        const std::size_t position = memory.Position();
        EXPECT_EQ(reader.ReadByte(), 0);
        EXPECT_TRUE(reader.Failed());
        EXPECT_EQ(memory.Position(), position);
    }
}

TEST(DataStreamTest, CountThatFitsTheRemainingBytesIsAccepted) {
    MemoryStream memory(Bytes{2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0});
    DataStream reader(memory);
    ASSERT_EQ(reader.ReadCount(4), 2);
    EXPECT_EQ(reader.ReadInt(), 1);
    EXPECT_EQ(reader.ReadInt(), 2);
    EXPECT_FALSE(reader.Failed());
}

TEST(DatastreamWithObjectsTest, ReferencesTravelInTheSideListOnly) {
    MemoryStream memory;
    DatastreamWithObjects::ObjectList objects;
    DatastreamWithObjects writer(memory, objects);
    writer.Write(std::int32_t{7});
    writer.Write(ObjectReference("tower_01"));
    writer.Write(ObjectReference());
    EXPECT_EQ(memory.Length(), 4u);
    ASSERT_EQ(objects.size(), 2u);

    memory.SetPosition(0);
    DatastreamWithObjects reader(memory, objects);
    EXPECT_EQ(reader.ReadInt(), 7);
    EXPECT_EQ(reader.ReadObject(), ObjectReference("tower_01"));
    EXPECT_TRUE(reader.ReadObject().IsNull());
    // Used up: keeps answering null.
    EXPECT_TRUE(reader.ReadObject().IsNull());
    EXPECT_TRUE(reader.ReadObject().IsNull());
    EXPECT_FALSE(reader.Failed());
}

TEST(DatastreamWithObjectsTest, ReferenceCountIsBoundedByTheSideList) {
    DatastreamWithObjects::ObjectList objects{ObjectReference("a"), ObjectReference("b")};
    {
        MemoryStream memory(Bytes{2, 0, 0, 0});
        DatastreamWithObjects reader(memory, objects);
        EXPECT_EQ(reader.ReadObjectCount(), 2);
        EXPECT_FALSE(reader.Failed());
    }
    {
        MemoryStream memory(Bytes{3, 0, 0, 0});
        DatastreamWithObjects reader(memory, objects);
        EXPECT_EQ(reader.ReadObjectCount(), 0);
        EXPECT_TRUE(reader.Failed());
    }
}

}  // namespace
