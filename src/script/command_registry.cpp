/*
 * Keeps one table of command classes and answers lookups from it by uuid or by an instance's
 * class. All access goes through Table, so the built-in commands are in place before any later
 * Register.
 */
#include "script/command_registry.h"

#include "script/jump_cmd.h"
#include "script/label_cmd.h"
#include "script/wait_for_condition_cmd.h"

ScriptClassTable<ICommand>& CommandRegistry::Table() {
    static ScriptClassTable<ICommand> table = [] {
        ScriptClassTable<ICommand> builtIn;
        builtIn.Add<JumpCmd>();
        builtIn.Add<LabelCmd>();
        builtIn.Add<WaitForConditionCmd>();
        return builtIn;
    }();
    return table;
}

const CommandClass* CommandRegistry::GetType(std::string_view uuid) {
    return Table().Find(uuid);
}

std::optional<std::string> CommandRegistry::GetUUID(const ICommand& command) {
    // typeid on the reference gives the command's dynamic class, so a subclass is looked up as
    // itself, not as its parent.
    const CommandClass* found = Table().Find(std::type_index(typeid(command)));
    if (!found) return std::nullopt;
    return found->definition.uuid;
}

const std::vector<CommandClass>& CommandRegistry::Classes() {
    return Table().Classes();
}
