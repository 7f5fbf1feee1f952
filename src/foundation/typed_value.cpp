/*
 * Builds, stores and reads back a value whose `Type` says which of several separate fields holds
 * it. The `From` overloads set the tag together with its field, and `Serialize` writes a version,
 * the tag and that one field. `Deserialize` mirrors this order, so a change to one must be matched
 * in the other.
 */
#include "foundation/typed_value.h"

#include <utility>

namespace {

constexpr std::int32_t streamVersion = 1;

SerializationResult EndsEarly() { return SerializationResult::Failure("Could not deserialize TypedValue: the data ends early"); }

}  // namespace

TypedValue TypedValue::From(bool value) {
    TypedValue typed;
    typed.Type = Types::Bool;
    typed.BoolValue = value;
    return typed;
}

TypedValue TypedValue::From(std::int32_t value) {
    TypedValue typed;
    typed.Type = Types::Integer;
    typed.IntValue = value;
    return typed;
}

// Widening to double loses nothing, so `GetValue<float>` gives back the number put in: 2.5f is
// kept as 2.5 and returns as 2.5f.
TypedValue TypedValue::From(float value) { return From(static_cast<double>(value)); }

TypedValue TypedValue::From(double value) {
    TypedValue typed;
    typed.Type = Types::Double;
    typed.DoubleValue = value;
    return typed;
}

TypedValue TypedValue::From(std::string value) {
    TypedValue typed;
    typed.Type = Types::String;
    typed.StringValue = std::move(value);
    return typed;
}

TypedValue TypedValue::From(ZorvekTimeframe value) {
    TypedValue typed;
    typed.Type = Types::Timeframe;
    typed.TimeframeValue = std::move(value);
    return typed;
}

void TypedValue::Serialize(DataStream& stream) const {
    stream.Write(streamVersion);
    // The enum's numbers are the stored form, so renumbering a kind would make existing data read
    // as another one.
    stream.Write(static_cast<std::int32_t>(Type));
    switch (Type) {
        case Types::Integer:
            stream.Write(IntValue);
            break;
        case Types::Double:
            stream.Write(DoubleValue);
            break;
        case Types::String:
            stream.Write(std::string_view(StringValue));
            break;
        case Types::Bool:
            stream.Write(BoolValue);
            break;
        case Types::Timeframe:
            TimeframeValue.Serialize(stream);
            break;
        case Types::Unknown:
            break;
    }
}

SerializationResult TypedValue::Deserialize(DataStream& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return EndsEarly();
    if (version != streamVersion) {
        // The layout behind another version is unknown, so the stream is marked failed rather than
        // left to be read from the wrong position.
        stream.MarkFailed();
        return SerializationResult::Failure("Could not deserialize TypedValue with streamVersion: " + std::to_string(version));
    }
    const std::int32_t type = stream.ReadInt();
    if (stream.Failed()) return EndsEarly();
    // The cast is defined for every int32 because the enum has a fixed underlying type; a stored 9
    // matches no case and reaches `default`.
    switch (static_cast<Types>(type)) {
        case Types::Integer: {
            // Each case reads into a local and checks the stream before touching the field, which
            // is what keeps the old value on failure.
            const std::int32_t value = stream.ReadInt();
            if (stream.Failed()) return EndsEarly();
            IntValue = value;
            break;
        }
        case Types::Double: {
            const double value = stream.ReadDouble();
            if (stream.Failed()) return EndsEarly();
            DoubleValue = value;
            break;
        }
        case Types::String: {
            // A stored null string reads as the empty text.
            NullableString value = stream.ReadString();
            if (stream.Failed()) return EndsEarly();
            StringValue = value.value_or(std::string());
            break;
        }
        case Types::Bool: {
            const bool value = stream.ReadBool();
            if (stream.Failed()) return EndsEarly();
            BoolValue = value;
            break;
        }
        case Types::Timeframe: {
            ZorvekTimeframe value;
            // The timeframe carries its own version number, and its failure is passed on with its
            // own message.
            if (SerializationResult result = value.Deserialize(stream); !result) return result;
            TimeframeValue = value;
            break;
        }
        default:
            stream.MarkFailed();
            return SerializationResult::Failure("Could not deserialize TypedValueType: " + std::to_string(type));
    }
    // Set last, once the payload is in. The fields of the other kinds keep whatever they held
    // before.
    Type = static_cast<Types>(type);
    return SerializationResult::Success();
}

// `kind` picks the field and `Type` is not consulted: for a value made by `From(7)`, asking for
// Double gives 0.0, neither 7 nor `defaultValue`.
TypedValue::Value TypedValue::GetValue(Types kind, Value defaultValue) const {
    switch (kind) {
        case Types::Integer:
            return IntValue;
        case Types::Double:
            return DoubleValue;
        case Types::String:
            return StringValue;
        case Types::Bool:
            return BoolValue;
        case Types::Timeframe:
            return TimeframeValue;
        case Types::Unknown:
            break;
    }
    return defaultValue;
}
