/*
 * Turns stored commands into instances and back in two layers: Base64 text to bytes, and bytes to
 * a command through CommandRegistry. The Base64 methods add the text step around the byte methods
 * and stop at the first step that gives nothing. A blob and its `objects` list belong together and
 * must be stored as a pair.
 */
#include "script/command_util.h"

#include "script/command_registry.h"
#include "script/script_blob.h"

namespace {
constexpr std::string_view kKind = "Command";
}

std::unique_ptr<ICommand> CommandUtil::DeserializeCommandBase64(const NullableString& data,
                                                                const ScriptObjects& objects) {
    const auto bytes = DecodeScriptBlobText(data, kKind);
    if (!bytes) return nullptr;
    return DeserializeCommand(*bytes, objects);
}

std::unique_ptr<ICommand> CommandUtil::DeserializeCommand(std::span<const std::uint8_t> bytes,
                                                          const ScriptObjects& objects) {
    return DecodeScriptBlob<ICommand, CommandRegistry>(bytes, objects, kKind);
}

std::optional<std::vector<std::uint8_t>> CommandUtil::SerializeCommand(ICommand& command, ScriptObjects& objects) {
    return EncodeScriptBlob<ICommand, CommandRegistry>(command, objects, kKind);
}

std::optional<std::string> CommandUtil::SerializeCommandBase64(ICommand& command, ScriptObjects& objects) {
    const auto bytes = SerializeCommand(command, objects);
    if (!bytes) return std::nullopt;
    return EncodeScriptBlobText(*bytes);
}
