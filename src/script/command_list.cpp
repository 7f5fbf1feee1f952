/*
 * Decodes a stored script into fresh commands and checks its labels against its jumps. SanityCheck
 * works on its own decoded copy in two passes: names are gathered first, so that a jump may come
 * before its label.
 */
#include "script/command_list.h"

#include <set>
#include <string>

#include "script/jump_cmd.h"
#include "script/label_cmd.h"

std::vector<std::unique_ptr<ICommand>> CommandList::GetCommandList() const {
    std::vector<std::unique_ptr<ICommand>> result;
    result.reserve(commands.size());
    for (const GenericCommand& command : commands) result.push_back(command.Clone());
    return result;
}

bool CommandList::SanityCheck(const void* obj, ISanityCheckLogger& log) const {
    const std::vector<std::unique_ptr<ICommand>> decoded = GetCommandList();
    bool clean = true;
    std::set<std::string, std::less<>> labels;
    for (const auto& command : decoded) {
        const auto* label = dynamic_cast<const LabelCmd*>(command.get());
        // The cast of a null entry is null too, so a command that did not decode is passed over
        // here.
        if (!label) continue;
        const std::string name = label->name.value_or(std::string());
        // Three labels of one name give two log lines, as the first insert succeeds. A label
        // without a name counts as the empty name, as does a jump without one.
        if (!labels.insert(name).second) {
            log.Log("Duplicate Label in CommandList: " + name, obj);
            clean = false;
        }
    }
    for (const auto& command : decoded) {
        const auto* jump = dynamic_cast<const JumpCmd*>(command.get());
        if (!jump) continue;
        const std::string name = jump->name.value_or(std::string());
        if (!labels.contains(name)) {
            log.Log("JumpCmd references unknown label: " + name, obj);
            clean = false;
        }
    }
    return clean;
}
