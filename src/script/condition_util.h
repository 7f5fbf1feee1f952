#pragma once
// Decoding and encoding of stored conditions. A failure is none, with its error line logged.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "script/icondition.h"
#include "script/script_objects.h"

struct ConditionUtil {
    // A new instance of the stored condition, or null.
    static std::unique_ptr<ICondition> DeserializeConditionBase64(const NullableString& data, const ScriptObjects& objects);
    static std::unique_ptr<ICondition> DeserializeCondition(std::span<const std::uint8_t> bytes, const ScriptObjects& objects);

    // The blob of a condition in its current payload version; `objects` is replaced by its side
    // list. None when the condition's class is not registered.
    static std::optional<std::vector<std::uint8_t>> SerializeCondition(ICondition& condition, ScriptObjects& objects);
    static std::optional<std::string> SerializeConditionBase64(ICondition& condition, ScriptObjects& objects);
};
