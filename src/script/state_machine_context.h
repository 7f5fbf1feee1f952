#pragma once
// What a running script's commands see of their machine: the labels that have run so far and the
// jump they ask for.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class StateMachine;

class StateMachineContext {
public:
    explicit StateMachineContext(StateMachine& stateMachine) : stateMachine_(stateMachine) {}

    // Makes the label known at the machine's current command index; a repeated name moves it.
    void RegisterLabel(std::string_view name);
    // Asks the machine to continue at a known label once the current command finishes; an
    // unknown label logs an error and the script goes on with the next command.
    void Jump(std::string_view name);
    void ClearNextJumpIndex() { nextJumpIdx_ = -1; }

    bool HasNextJumpIndex() const { return nextJumpIdx_ >= 0; }
    std::int32_t NextJumpIdx() const { return nextJumpIdx_; }
    StateMachine& Machine() { return stateMachine_; }

private:
    StateMachine& stateMachine_;
    std::map<std::string, std::int32_t, std::less<>> jumpIndices_;
    std::int32_t nextJumpIdx_ = -1;
};
