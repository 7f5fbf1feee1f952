/*
 * Keeps one table of condition classes, with the built-in ones added on first access, and logs
 * each class that is added. Lookups go by uuid or by an instance's class.
 */
#include "script/condition_registry.h"

#include "script/or_condition.h"
#include "script/platform_condition.h"
#include "script/script_log.h"

ScriptClassTable<ICondition>& ConditionRegistry::Table() {
    static ScriptClassTable<ICondition> table = [] {
        ScriptClassTable<ICondition> builtIn;
        // The entry is passed in from `builtIn`, as LogRegistered must not call Table while its
        // static is still being initialised. A refused class is not logged, since back() would not
        // be its entry.
        if (builtIn.Add<OrCondition>()) LogRegistered(builtIn.Classes().back());
        if (builtIn.Add<PlatformCondition>()) LogRegistered(builtIn.Classes().back());
        return builtIn;
    }();
    return table;
}

void ConditionRegistry::LogRegistered(const ConditionClass& entry) {
    StatemachineLog().Debug("Registering Condition: " + entry.definition.className + " wit id " +
                            entry.definition.uuid);
}

const ConditionClass* ConditionRegistry::GetType(std::string_view uuid) {
    return Table().Find(uuid);
}

std::optional<std::string> ConditionRegistry::GetUUID(const ICondition& condition) {
    const ConditionClass* found = Table().Find(std::type_index(typeid(condition)));
    if (!found) return std::nullopt;
    return found->definition.uuid;
}

const std::vector<ConditionClass>& ConditionRegistry::Classes() {
    return Table().Classes();
}
