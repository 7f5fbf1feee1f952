#pragma once
// Process-wide table of condition classes by stored type tag. The engine's own conditions are
// registered at first use; the game adds its condition types with `Register<T>()` before its
// conditions are evaluated. The first class registered for a tag wins.

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "script/icondition.h"
#include "script/script_class.h"

using ConditionClass = ScriptClass<ICondition>;

class ConditionRegistry {
public:
    // T derives from ICondition, is default-constructible and has a static `Definition()`. False
    // when its uuid is malformed or already taken.
    template <class T>
    static bool Register() {
        const bool added = Table().template Add<T>();
        if (added) LogRegistered(Table().Classes().back());
        return added;
    }

    // The class registered for a uuid, or null.
    static const ConditionClass* GetType(std::string_view uuid);
    // The uuid of a condition's class, or none when that class is not registered.
    static std::optional<std::string> GetUUID(const ICondition& condition);
    // Every registered class, in registration order.
    static const std::vector<ConditionClass>& Classes();

private:
    static ScriptClassTable<ICondition>& Table();
    static void LogRegistered(const ConditionClass& entry);
};
