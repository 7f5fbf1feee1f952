#pragma once
// A configuration value tagged with its kind, the payload of the remote configuration's typed
// values. Stored form: int32 version 1, int32 Type, then by Type: Integer an int32, Double a
// double, String a string, Bool a bool, Timeframe a ZorvekTimeframe, Unknown nothing.

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "foundation/data_stream_serializable.h"
#include "foundation/zorvek_timeframe.h"

class TypedValue : public IDataStreamSerializable {
public:
    enum class Types : std::int32_t { Unknown = 0, Integer = 1, Double = 2, String = 3, Bool = 4, Timeframe = 5 };

    using Value = std::variant<std::monostate, std::int32_t, double, std::string, bool, ZorvekTimeframe>;

    Types Type = Types::Unknown;
    bool BoolValue = false;
    std::string StringValue;
    double DoubleValue = 0;
    std::int32_t IntValue = 0;
    ZorvekTimeframe TimeframeValue;

    // The kind that holds a value of type T: bool Bool, int32 Integer, float and double Double,
    // string String, ZorvekTimeframe Timeframe; Unknown for anything else.
    template <class T>
    static constexpr Types KindOf() {
        if constexpr (std::is_same_v<T, bool>) return Types::Bool;
        else if constexpr (std::is_same_v<T, std::int32_t>) return Types::Integer;
        else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) return Types::Double;
        else if constexpr (std::is_same_v<T, std::string>) return Types::String;
        else if constexpr (std::is_same_v<T, ZorvekTimeframe>) return Types::Timeframe;
        else return Types::Unknown;
    }

    // A value of the kind that belongs to its type; a float is kept as a Double.
    static TypedValue From(bool value);
    static TypedValue From(std::int32_t value);
    static TypedValue From(float value);
    static TypedValue From(double value);
    static TypedValue From(std::string value);
    static TypedValue From(const char* value) { return From(std::string(value)); }
    static TypedValue From(ZorvekTimeframe value);

    void Serialize(DataStream& stream) const override;
    // Fails, leaving the value as it was, on a version other than 1, a Type outside 1 to 5, or
    // data that ends early.
    SerializationResult Deserialize(DataStream& stream) override;

    // The field that belongs to `kind`; `defaultValue` for Unknown or any other kind.
    Value GetValue(Types kind, Value defaultValue) const;

    // The field of T's kind as a T; `defaultValue` when T has no kind.
    template <class T>
    T GetValue(T defaultValue) const {
        constexpr Types kind = KindOf<T>();
        if constexpr (kind == Types::Bool) return BoolValue;
        else if constexpr (kind == Types::Integer) return IntValue;
        else if constexpr (kind == Types::Double) return static_cast<T>(DoubleValue);
        else if constexpr (kind == Types::String) return StringValue;
        else if constexpr (kind == Types::Timeframe) return TimeframeValue;
        else return defaultValue;
    }
};
