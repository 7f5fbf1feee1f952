/*
 * Maps label names to command indices and holds one pending jump, which StateMachine::Update reads
 * and clears once the current command has finished.
 */
#include "script/state_machine_context.h"

#include "script/script_log.h"
#include "script/state_machine.h"

void StateMachineContext::RegisterLabel(std::string_view name) {
    jumpIndices_.insert_or_assign(std::string(name), stateMachine_.CommandIndex());
}

void StateMachineContext::Jump(std::string_view name) {
    const auto found = jumpIndices_.find(name);
    if (found == jumpIndices_.end()) {
        StatemachineLog().Error("Unknown jump label: " + std::string(name));
        return;
    }
    nextJumpIdx_ = found->second;
}
