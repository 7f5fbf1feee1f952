#pragma once
// Process-wide table of command classes by stored type tag. The engine's own commands are
// registered at first use; later subsystems add theirs with `Register<T>()` before their scripts
// are decoded. The first class registered for a tag wins.

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "script/icommand.h"
#include "script/script_class.h"

using CommandClass = ScriptClass<ICommand>;

class CommandRegistry {
public:
    // T derives from ICommand, is default-constructible and has a static `Definition()`. False
    // when its uuid is malformed or already taken.
    template <class T>
    static bool Register() {
        return Table().template Add<T>();
    }

    // The class registered for a uuid, or null.
    static const CommandClass* GetType(std::string_view uuid);
    // The uuid of a command's class, or none when that class is not registered.
    static std::optional<std::string> GetUUID(const ICommand& command);
    // Every registered class, in registration order.
    static const std::vector<CommandClass>& Classes();

private:
    static ScriptClassTable<ICommand>& Table();
};
