/*
 * Pins down the stored byte form of TypedValue and ZorvekTimeframe, and what happens on damaged
 * input. Write and Read pass records through a memory stream, so a case can compare bytes written
 * by hand with real output or feed in broken ones. Numbers are stored low byte first, and every
 * record starts with an int32 version. Failed reads must return a message and leave the target
 * record as it was.
 */
#include "foundation/typed_value.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/zorvek_date.h"
#include "foundation/zorvek_timeframe.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Write(const IDataStreamSerializable& record) {
    MemoryStream memory;
    DataStream stream(memory);
    record.Serialize(stream);
    return memory.TakeBytes();
}

// The record comes from the caller and is not reset here, so a case can check what a failed read
// leaves in it.
template <class T>
SerializationResult Read(const Bytes& bytes, T& record) {
    MemoryStream memory(bytes);
    DataStream stream(memory);
    return record.Deserialize(stream);
}

// The two dates differ in day, month and year, so fields that were swapped or mixed up would show
// in the bytes.
ZorvekTimeframe SampleTimeframe() {
    ZorvekTimeframe frame;
    frame.IsLocalTime = true;
    frame.Start.Day = 24;
    frame.Start.Month = 12;
    frame.Start.Year = 2023;
    frame.End.Day = 6;
    frame.End.Month = 1;
    frame.End.Year = 2024;
    return frame;
}

TEST(ZorvekTimeframeTest, StoredFormIsVersionFlagAndBothDates) {
    // Hand-derived: int32 1, bool 01, then each date as int32 1, day, month, year (2023 = 0x07E7).
    const Bytes expected = {1, 0, 0, 0, 1,
                            1, 0, 0, 0, 24, 0, 0, 0, 12, 0, 0, 0, 0xE7, 0x07, 0, 0,
                            1, 0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 0, 0xE8, 0x07, 0, 0};
    // 4 bytes of version, 1 flag and two dates of 16 bytes each make 37. The year 2024 is 0x07E8
    // and is stored as E8 07 00 00.
    EXPECT_EQ(Write(SampleTimeframe()), expected);

    ZorvekTimeframe read;
    ASSERT_TRUE(Read(expected, read));
    EXPECT_EQ(read, SampleTimeframe());
}

TEST(ZorvekTimeframeTest, UnknownVersionsAndShortDataFailAndLeaveTheRecordAlone) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::string message;
    };
    Bytes goodBytes = Write(SampleTimeframe());
    Bytes badDate = goodBytes;
    // Index 5 follows the 4 version bytes and the flag byte, so the timeframe's own version stays
    // valid and the error comes from the nested date.
    badDate[5] = 3;  // the start date's version
    const std::vector<Case> cases = {
        {"timeframe version 2", {2, 0, 0, 0, 1}, "Could not deserialize ZorvekTimeframe with streamVersion: 2"},
        {"date version 3", badDate, "Could not deserialize ZorvekDate with streamVersion: 3"},
        {"cut inside the end date", Bytes(goodBytes.begin(), goodBytes.end() - 2),
         "Could not deserialize ZorvekDate: the data ends early"},
        {"empty", {}, "Could not deserialize ZorvekTimeframe: the data ends early"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZorvekTimeframe record;
        const SerializationResult result = Read(c.bytes, record);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.Message(), c.message);
        // In the cut case the flag, the start date and part of the end date were readable. The
        // record must still equal a new one, so values may be taken over only after the whole read
        // has succeeded.
        EXPECT_EQ(record, ZorvekTimeframe());
    }
}

TEST(TypedValueTest, EveryKindRoundTrips) {
    const std::vector<TypedValue> values = {
        TypedValue::From(std::int32_t{-7}), TypedValue::From(0.1), TypedValue::From("gameplay_v12_minigame"),
        TypedValue::From(true), TypedValue::From(SampleTimeframe()),
    };
    for (const TypedValue& value : values) {
        TypedValue read;
        // Asserted before the comparison, since a failed read leaves nothing worth comparing.
        ASSERT_TRUE(Read(Write(value), read)) << static_cast<int>(value.Type);
        EXPECT_EQ(read.Type, value.Type);
        EXPECT_EQ(read.GetValue(read.Type, {}), value.GetValue(value.Type, {}));
    }
}

TEST(TypedValueTest, StoredFormHasTheDocumentedBytes) {
    // Hand-derived: version 1, kind, then the value (1.5 = 0x3FF8000000000000).
    EXPECT_EQ(Write(TypedValue::From(1.5)), (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
    // After the kind come a byte 1, the length 2 as int32, and the characters without a
    // terminator. Kind 3 also shows that a literal is taken as a string, although C++ prefers
    // converting a char pointer to bool over building a std::string.
    EXPECT_EQ(Write(TypedValue::From("ab")), (Bytes{1, 0, 0, 0, 3, 0, 0, 0, 1, 2, 0, 0, 0, 'a', 'b'}));
    // 300 is 0x012C, stored as 2C 01 00 00.
    EXPECT_EQ(Write(TypedValue::From(std::int32_t{300})), (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 0x2C, 0x01, 0, 0}));
    EXPECT_EQ(Write(TypedValue::From(true)), (Bytes{1, 0, 0, 0, 4, 0, 0, 0, 1}));
}

TEST(TypedValueTest, DoubleKeepsAllBitsAndFloatIsStoredAsDouble) {
    // The bit pattern of 0.1, which has no exact binary form. Comparing the bits as integers
    // catches even a change in the last place.
    const double precise = std::bit_cast<double>(std::uint64_t{0x3FB999999999999A});
    TypedValue read;
    ASSERT_TRUE(Read(Write(TypedValue::From(precise)), read));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read.DoubleValue), 0x3FB999999999999Au);

    // 0.25 is exact in both float and double, so equality holds after widening and after narrowing
    // back.
    const TypedValue fromFloat = TypedValue::From(0.25f);
    EXPECT_EQ(fromFloat.Type, TypedValue::Types::Double);
    EXPECT_EQ(fromFloat.DoubleValue, 0.25);
    EXPECT_EQ(fromFloat.GetValue<float>(0.0f), 0.25f);
}

TEST(TypedValueTest, UnknownKindWritesEightBytesThatCannotBeRead) {
    // A default TypedValue has kind 0. Writing it succeeds with just version and kind, 4 bytes
    // each, but reading refuses that kind, so such a value does not survive a round trip.
    const Bytes bytes = Write(TypedValue());
    EXPECT_EQ(bytes, (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
    TypedValue read;
    const SerializationResult result = Read(bytes, read);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Message(), "Could not deserialize TypedValueType: 0");
}

TEST(TypedValueTest, BadVersionKindOrShortValueFails) {
    struct Case {
        Bytes bytes;
        std::string message;
    };
    // The first entry is complete apart from its version, so only that can reject it. Four FF
    // bytes are reported as -1, which shows the kind is read as signed. The last two run short: 2
    // of a double's 8 bytes, and 1 character where a length of 9 is announced.
    const std::vector<Case> cases = {
        {{2, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0}, "Could not deserialize TypedValue with streamVersion: 2"},
        {{1, 0, 0, 0, 6, 0, 0, 0}, "Could not deserialize TypedValueType: 6"},
        {{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, "Could not deserialize TypedValueType: -1"},
        {{1, 0, 0, 0, 2, 0, 0, 0, 0, 0}, "Could not deserialize TypedValue: the data ends early"},
        {{1, 0, 0, 0, 3, 0, 0, 0, 1, 9, 0, 0, 0, 'a'}, "Could not deserialize TypedValue: the data ends early"},
    };
    for (const auto& c : cases) {
        // Starts as an Integer and not as a default value, so a failed read that cleared or half
        // filled the record would be seen.
        TypedValue read = TypedValue::From(std::int32_t{5});
        const SerializationResult result = Read(c.bytes, read);
        EXPECT_FALSE(result) << c.message;
        EXPECT_EQ(result.Message(), c.message);
        EXPECT_EQ(read.Type, TypedValue::Types::Integer);
        EXPECT_EQ(read.IntValue, 5);
    }
}

TEST(TypedValueTest, GetValuePicksTheFieldOfTheAskedKind) {
    // Type is left at its default while four fields are filled, so the results depend on the kind
    // asked for and not on the value's own Type.
    TypedValue value;
    value.IntValue = 4;
    value.DoubleValue = 2.5;
    value.StringValue = "text";
    value.BoolValue = true;
    EXPECT_EQ(value.GetValue(TypedValue::Types::Integer, {}), TypedValue::Value(std::int32_t{4}));
    EXPECT_EQ(value.GetValue(TypedValue::Types::String, {}), TypedValue::Value(std::string("text")));
    // Kinds without a field, including 42, which no enumerator here names, return the default that
    // was passed in.
    EXPECT_EQ(value.GetValue(TypedValue::Types::Unknown, 9.0), TypedValue::Value(9.0));
    EXPECT_EQ(value.GetValue(static_cast<TypedValue::Types>(42), true), TypedValue::Value(true));
    // The template form works out the kind from the C++ type, so the default 0 is not used here.
    EXPECT_EQ(value.GetValue<std::int32_t>(0), 4);
    EXPECT_EQ(value.GetValue<double>(0), 2.5);
    EXPECT_TRUE(value.GetValue<bool>(false));
    EXPECT_EQ(value.GetValue<std::string>(""), "text");
    EXPECT_EQ(value.GetValue<char>('d'), 'd');  // a type without a kind gives the default
}

}  // namespace
