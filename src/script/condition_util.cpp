/*
 * Turns stored conditions into instances and back, with ConditionRegistry supplying the classes.
 * Reading goes from Base64 text to bytes to an instance, and writing goes the other way; a step
 * that gives nothing ends the chain.
 */
#include "script/condition_util.h"

#include "script/condition_registry.h"
#include "script/script_blob.h"

namespace {
constexpr std::string_view kKind = "Condition";
}

std::unique_ptr<ICondition> ConditionUtil::DeserializeConditionBase64(const NullableString& data,
                                                                const ScriptObjects& objects) {
    const auto bytes = DecodeScriptBlobText(data, kKind);
    if (!bytes) return nullptr;
    return DeserializeCondition(*bytes, objects);
}

std::unique_ptr<ICondition> ConditionUtil::DeserializeCondition(std::span<const std::uint8_t> bytes,
                                                          const ScriptObjects& objects) {
    return DecodeScriptBlob<ICondition, ConditionRegistry>(bytes, objects, kKind);
}

std::optional<std::vector<std::uint8_t>> ConditionUtil::SerializeCondition(ICondition& condition, ScriptObjects& objects) {
    return EncodeScriptBlob<ICondition, ConditionRegistry>(condition, objects, kKind);
}

std::optional<std::string> ConditionUtil::SerializeConditionBase64(ICondition& condition, ScriptObjects& objects) {
    const auto bytes = SerializeCondition(condition, objects);
    // On success the list in `objects` goes with the returned text, and a caller must keep both,
    // as GenericCondition::Serialize does.
    if (!bytes) return std::nullopt;
    return EncodeScriptBlobText(*bytes);
}
