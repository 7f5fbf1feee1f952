#pragma once
// Record JSON is a wire format the backend reads, so every JSON record names its fields once, in
// one function, and both directions walk that list:
//
//     struct json : TransactionV2Json {
//         std::int32_t t = 0;
//         template <class Fields> void VisitFields(Fields& fields) {
//             TransactionV2Json::VisitFields(fields);   // base keys first
//             fields("t", t);
//         }
//     };
//
// Keys come out in the order visited. Spellings are fixed: a null string is `null`, integers are
// plain decimals, floats use the shortest text that reads back to the same value, a non-finite
// float is `null`. 64-bit integers are not written directly: they travel as `jsonlong`.

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

using OrderedJson = nlohmann::ordered_json;

class JsonFieldWriter;
class JsonFieldReader;

template <class T>
concept JsonRecord = requires(T& record, JsonFieldWriter& writer) { record.VisitFields(writer); };

// Builds an ordered JSON object from a record's field list.
class JsonFieldWriter {
public:
    template <class T>
    void operator()(const char* key, const T& value) { object[key] = Encode(value); }

    OrderedJson Take() { return std::move(object); }

    template <class T>
    static OrderedJson Encode(const T& value) {
        if constexpr (JsonRecord<T>) {
            JsonFieldWriter nested;
            nested.object = OrderedJson::object();
            // The field list is shared with the reader and so takes a mutable record; writing
            // only reads it.
            const_cast<T&>(value).VisitFields(nested);
            return nested.Take();
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            return value ? OrderedJson(*value) : OrderedJson(nullptr);
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool>) {
            return OrderedJson(value);
        } else if constexpr (std::is_same_v<T, float>) {
            // A float goes out as its own shortest text ("0.1"), not as the longer text of the
            // double it widens to.
            if (!std::isfinite(value)) return OrderedJson(nullptr);
            char text[32];
            const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
            return OrderedJson(std::strtod(std::string(text, end).c_str(), nullptr));
        } else if constexpr (std::is_same_v<T, double>) {
            return std::isfinite(value) ? OrderedJson(value) : OrderedJson(nullptr);
        } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint8_t>) {
            return OrderedJson(value);
        } else if constexpr (std::is_enum_v<T>) {
            return OrderedJson(static_cast<std::int32_t>(value));
        } else if constexpr (requires { typename T::value_type; value.begin(); }) {
            OrderedJson list = OrderedJson::array();
            for (const auto& entry : value) list.push_back(Encode(entry));
            return list;
        } else {
            static_assert(sizeof(T) == 0, "no JSON spelling for this field type (64-bit values go as jsonlong)");
        }
    }

private:
    OrderedJson object = OrderedJson::object();
};

// Reads a record back from a parsed JSON object through the same field list. A value of the wrong
// type leaves the field as it was and marks the reader failed; so does a missing key, unless the
// reader keeps fields for missing keys (the partition JSON the backend sends may come from a client
// that did not have those fields yet). The first failure is kept as a message naming the key.
class JsonFieldReader {
public:
    enum class MissingKeys { Fail, KeepField };

    explicit JsonFieldReader(const OrderedJson& object, MissingKeys missingKeys = MissingKeys::Fail)
        : object(object), missingKeys(missingKeys) {}

    template <class T>
    void operator()(const char* key, T& value) {
        if (!object.is_object()) { Fail(key, "not an object"); return; }
        auto found = object.find(key);
        if (found == object.end()) {
            if (missingKeys == MissingKeys::Fail) Fail(key, "missing");
            return;
        }
        if (!Decode(*found, value, missingKeys)) Fail(key, "wrong type");
    }

    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }

    template <class T>
    static bool Decode(const OrderedJson& json, T& value, MissingKeys missingKeys = MissingKeys::Fail) {
        if constexpr (JsonRecord<T>) {
            JsonFieldReader nested(json, missingKeys);
            T decoded = value;
            decoded.VisitFields(nested);
            if (nested.Failed()) return false;
            value = std::move(decoded);
            return true;
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            if (json.is_null()) { value.reset(); return true; }
            if (!json.is_string()) return false;
            value = json.get<std::string>();
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) return false;
            value = json.get<std::string>();
            return true;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) return false;
            value = json.get<bool>();
            return true;
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            if (json.is_null()) { value = std::numeric_limits<T>::quiet_NaN(); return true; }
            if (!json.is_number()) return false;
            value = json.get<T>();
            return true;
        } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint8_t> || std::is_enum_v<T>) {
            using Wire = std::conditional_t<std::is_same_v<T, std::uint8_t>, std::uint8_t, std::int32_t>;
            if (!json.is_number_integer()) return false;
            const auto wide = json.get<std::int64_t>();
            if (wide < std::numeric_limits<Wire>::min() || wide > std::numeric_limits<Wire>::max()) return false;
            value = static_cast<T>(wide);
            return true;
        } else if constexpr (requires { typename T::value_type; value.push_back(std::declval<typename T::value_type>()); }) {
            if (!json.is_array()) return false;
            T decoded;
            for (const auto& entry : json) {
                typename T::value_type item{};
                if (!Decode(entry, item, missingKeys)) return false;
                decoded.push_back(std::move(item));
            }
            value = std::move(decoded);
            return true;
        } else {
            static_assert(sizeof(T) == 0, "no JSON spelling for this field type (64-bit values go as jsonlong)");
        }
    }

private:
    void Fail(const char* key, const char* reason) {
        if (error.empty()) error = std::string(key) + ": " + reason;
    }

    const OrderedJson& object;
    MissingKeys missingKeys;
    std::string error;
};

// The compact JSON text of a record.
template <JsonRecord T>
std::string ToJsonText(const T& record) {
    return JsonFieldWriter::Encode(record).dump();
}

// Parses `text` into `record`. False, with `record` unchanged, when the text is not JSON or a
// field is missing or of the wrong type.
template <JsonRecord T>
bool FromJsonText(std::string_view text, T& record) {
    OrderedJson parsed = OrderedJson::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return false;
    return JsonFieldReader::Decode(parsed, record);
}
