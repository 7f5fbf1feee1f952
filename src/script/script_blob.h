#pragma once
// The stored form shared by commands and conditions: padded standard Base64 of the bytes
//   string  the class's uuid
//   ...     the class's payload: int32 version, then the fields of that version
// with the asset references in a side list beside the text. Anything that does not decode (null
// or empty text, text that is not Base64, an unknown uuid, a payload that ends early) gives none
// and an error line; nothing here throws or reads outside the bytes.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_class.h"
#include "script/script_log.h"
#include "script/script_objects.h"

// The bytes of a stored text, or none with an error line naming `kind` ("Command", "Condition").
std::optional<std::vector<std::uint8_t>> DecodeScriptBlobText(const NullableString& data, std::string_view kind);
std::string EncodeScriptBlobText(std::span<const std::uint8_t> bytes);

// Reads one blob with `Registry` (CommandRegistry or ConditionRegistry).
template <class Base, class Registry>
std::unique_ptr<Base> DecodeScriptBlob(std::span<const std::uint8_t> bytes, const ScriptObjects& objects,
                                       std::string_view kind) {
    MemoryStream memory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    ScriptObjects sideList = objects;
    DatastreamWithObjects stream(memory, sideList);
    const NullableString uuid = stream.ReadString();
    if (stream.Failed() || !uuid) {
        StatemachineLog().Error("Undecodable " + std::string(kind) + " blob: no type tag");
        return nullptr;
    }
    const ScriptClass<Base>* type = Registry::GetType(*uuid);
    if (!type) {
        StatemachineLog().Error("Unknown " + std::string(kind) + " UUID: " + *uuid);
        return nullptr;
    }
    std::unique_ptr<Base> instance = type->create();
    instance->Deserialize(stream);
    if (stream.Failed()) {
        StatemachineLog().Error("Undecodable " + std::string(kind) + " blob: the payload of " +
                                type->definition.className + " is cut short or malformed");
        return nullptr;
    }
    return instance;
}

// Writes one blob; `objects` is replaced by its side list. None when the instance's class is not
// registered, with the error "Unknown <kind> Type: " + class name.
template <class Base, class Registry>
std::optional<std::vector<std::uint8_t>> EncodeScriptBlob(Base& instance, ScriptObjects& objects,
                                                          std::string_view kind) {
    objects.clear();
    const std::optional<std::string> uuid = Registry::GetUUID(instance);
    if (!uuid) {
        StatemachineLog().Error("Unknown " + std::string(kind) + " Type: " + ScriptClassName(typeid(instance)));
        return std::nullopt;
    }
    MemoryStream memory;
    DatastreamWithObjects stream(memory, objects);
    stream.Write(std::string_view(*uuid));
    instance.Serialize(stream);
    return memory.TakeBytes();
}
