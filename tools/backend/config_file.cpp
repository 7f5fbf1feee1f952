/*
 * Keeps the server configuration as an editable JSON file and converts it to the binary form that
 * is sent out as base64 text. The file is read and encoded anew on each ReadConfigFile call, so an
 * edit shows at the next call without a restart. The stream carries no field names, only versions,
 * counts and values, so the order of the writes is the format and must match what the reader
 * expects.
 */
#include "config_file.h"

#include <nlohmann/json.hpp>

#include "engine/system/base64.h"
#include "foundation/data_stream.h"
#include "foundation/typed_value.h"
#include "state_files.h"

namespace {

using Json = nlohmann::ordered_json;

// Every record of the configuration starts with its own stream version.
constexpr std::int32_t StreamVersion = 1;

std::filesystem::path ConfigPath(const std::filesystem::path& folder) { return folder / "config.json"; }

// Writes a count and then that many records, for the base values and for each override set alike.
// On failure `out` is left half written, so the caller must discard it.
bool WriteValues(const Json& values, DataStream& out, std::string& error) {
    if (!values.is_array()) {
        error = "\"values\" is not a list";
        return false;
    }
    out.Write(static_cast<std::int32_t>(values.size()));
    for (const Json& entry : values) {
        // A missing "id" reads as null and so fails is_string. The is_object test has to come
        // first, because value() throws on anything but an object.
        if (!entry.is_object() || !entry.value("id", Json()).is_string() || !entry.contains("value")) {
            error = "a value has no \"id\" or \"value\"";
            return false;
        }
        const Json& value = entry["value"];
        TypedValue typed;
        if (value.is_boolean()) {
            // The JSON type picks the stored type: 5 becomes a 32-bit integer, while 5.0 and
            // 3000000000, which is beyond INT32_MAX, become doubles. Null, lists and objects are
            // refused.
            typed = TypedValue::From(value.get<bool>());
        } else if (value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
                   value.get<std::int64_t>() <= INT32_MAX) {
            typed = TypedValue::From(value.get<std::int32_t>());
        } else if (value.is_number()) {
            typed = TypedValue::From(value.get<double>());
        } else if (value.is_string()) {
            typed = TypedValue::From(value.get<std::string>());
        } else {
            error = "value \"" + entry["id"].get<std::string>() + "\" is no number, text or truth value";
            return false;
        }
        out.Write(StreamVersion);
        out.Write(std::string_view(entry["id"].get<std::string>()));
        typed.Serialize(out);
    }
    return true;
}

// Needs a JSON object, which ReadConfigFile checks. The default file gives version 1, version 1,
// count 1, then one test (version 1, "gameplay_v22_ref", 1), then version 1 and two zero counts
// for values and overrides.
std::optional<std::vector<std::uint8_t>> EncodeConfig(const Json& config, std::string& error) {
    MemoryStream memory;
    DataStream out(memory);
    out.Write(StreamVersion);

    // A missing list counts as empty; one that is present with another type is an error.
    const Json abTests = config.value("abTests", Json::array());
    if (!abTests.is_array()) {
        error = "\"abTests\" is not a list";
        return std::nullopt;
    }
    out.Write(StreamVersion);
    out.Write(static_cast<std::int32_t>(abTests.size()));
    for (const Json& test : abTests) {
        if (!test.is_object() || !test.value("group", Json()).is_string() || !test.value("tickets", Json()).is_number_integer()) {
            error = "an A/B test has no \"group\" or \"tickets\"";
            return std::nullopt;
        }
        out.Write(StreamVersion);
        out.Write(std::string_view(test["group"].get<std::string>()));
        out.Write(test["tickets"].get<std::int32_t>());
    }

    out.Write(StreamVersion);
    if (!WriteValues(config.value("values", Json::array()), out, error)) return std::nullopt;

    const Json overrides = config.value("overrides", Json::array());
    if (!overrides.is_array()) {
        error = "\"overrides\" is not a list";
        return std::nullopt;
    }
    out.Write(static_cast<std::int32_t>(overrides.size()));
    for (const Json& set : overrides) {
        if (!set.is_object() || !set.value("group", Json()).is_string()) {
            error = "an override set has no \"group\"";
            return std::nullopt;
        }
        out.Write(StreamVersion);
        out.Write(std::string_view(set["group"].get<std::string>()));
        if (!WriteValues(set.value("values", Json::array()), out, error)) return std::nullopt;
    }
    return memory.TakeBytes();
}

}  // namespace

bool EnsureConfigFile(const std::filesystem::path& folder) {
    // An existing file is left alone even if it is broken, so edits survive a restart and
    // ReadConfigFile reports the damage.
    if (std::filesystem::exists(ConfigPath(folder))) return true;
    const Json config = {{"id", "default"},
                         {"version", "1"},
                         {"abTests", Json::array({Json{{"group", "gameplay_v22_ref"}, {"tickets", 1}}})},
                         {"values", Json::array()},
                         {"overrides", Json::array()}};
    return state_files::WriteAtomically(ConfigPath(folder), config.dump(2) + "\n", /*privateFile=*/false);
}

std::optional<ServerConfigJson> ReadConfigFile(const std::filesystem::path& folder, std::string& error) {
    const auto text = state_files::ReadAll(ConfigPath(folder));
    if (!text) {
        error = ConfigPath(folder).string() + " cannot be read";
        return std::nullopt;
    }
    // Parsing without exceptions gives a discarded value for broken text, which is no object
    // either, so both cases end in the same error.
    const Json config = Json::parse(*text, nullptr, false);
    if (!config.is_object()) {
        error = ConfigPath(folder).string() + " is not a JSON object";
        return std::nullopt;
    }
    const auto payload = EncodeConfig(config, error);
    if (!payload) return std::nullopt;
    ServerConfigJson reply;
    // Only strings are taken: a "version" written as the number 2 is ignored and the reply says
    // "1".
    reply.id = config.contains("id") && config["id"].is_string() ? config["id"].get<std::string>() : "default";
    reply.version =
        config.contains("version") && config["version"].is_string() ? config["version"].get<std::string>() : "1";
    reply.payload = engine::Base64Encode(engine::ByteView(payload->data(), payload->size()));
    return reply;
}
