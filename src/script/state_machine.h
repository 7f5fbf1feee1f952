#pragma once
// Runs a script: one command after another, each frame updating the current command and moving on,
// within the same frame, over every command that finishes at once.
//
// Creating a machine enters its first command; the owner then calls `Update` once per frame and
// drops the machine when `IsFinished`. An empty entry (a stored command that could not be decoded)
// is skipped with an error line.

#include <cstdint>
#include <memory>
#include <vector>

#include "script/icommand.h"
#include "script/state_machine_context.h"

class StateMachine {
public:
    // A script of instant commands that loops back on itself would otherwise never leave
    // `Update`; after this many command updates in one call the frame ends and the script goes on
    // in the next one.
    static constexpr int kMaxStepsPerFrame = 1000;

    explicit StateMachine(std::vector<std::unique_ptr<ICommand>> commands);
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    void Update();

    std::int32_t CommandIndex() const { return idx_; }
    bool IsFinished() const { return idx_ >= static_cast<std::int32_t>(commands_.size()); }
    // The entered command, or null before the first and after the last.
    ICommand* CurrentCommand() const { return currentCommand_; }

private:
    // Exits the current command and enters the one at `nextIdx`, skipping empty entries.
    void AdvanceTo(std::int32_t nextIdx);

    std::vector<std::unique_ptr<ICommand>> commands_;
    ICommand* currentCommand_ = nullptr;
    std::int32_t idx_ = -1;
    StateMachineContext ctx_;
};
