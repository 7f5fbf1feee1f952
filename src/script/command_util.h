#pragma once
// Decoding and encoding of stored commands. A failure is none, with its error line logged.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "script/icommand.h"
#include "script/script_objects.h"

struct CommandUtil {
    // A new instance of the stored command, or null.
    static std::unique_ptr<ICommand> DeserializeCommandBase64(const NullableString& data, const ScriptObjects& objects);
    static std::unique_ptr<ICommand> DeserializeCommand(std::span<const std::uint8_t> bytes, const ScriptObjects& objects);

    // The blob of a command in its current payload version; `objects` is replaced by its side
    // list. None when the command's class is not registered.
    static std::optional<std::vector<std::uint8_t>> SerializeCommand(ICommand& command, ScriptObjects& objects);
    static std::optional<std::string> SerializeCommandBase64(ICommand& command, ScriptObjects& objects);
};
