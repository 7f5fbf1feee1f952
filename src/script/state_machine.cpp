#include "script/state_machine.h"

#include <string>

#include "script/script_log.h"

StateMachine::StateMachine(std::vector<std::unique_ptr<ICommand>> commands)
    : commands_(std::move(commands)), ctx_(*this) {
    AdvanceTo(0);
}

void StateMachine::AdvanceTo(std::int32_t nextIdx) {
    if (currentCommand_) currentCommand_->OnExit(ctx_);
    currentCommand_ = nullptr;
    idx_ = nextIdx;
    // An empty entry counts as a command that finished at once, so jump targets keep their
    // indices; the walk over empty entries is bounded by the list's length.
    while (idx_ < static_cast<std::int32_t>(commands_.size()) && !commands_[idx_]) {
        StatemachineLog().Error("StateMachine: skipping undecodable command at index " + std::to_string(idx_));
        ++idx_;
    }
    if (IsFinished()) return;
    currentCommand_ = commands_[idx_].get();
    currentCommand_->OnEnter(ctx_);
}

void StateMachine::Update() {
    int steps = 0;
    while (currentCommand_) {
        if (steps == kMaxStepsPerFrame) {
            StatemachineLog().Error("StateMachine: " + std::to_string(kMaxStepsPerFrame) +
                                    " commands finished in one frame without waiting, continuing next frame");
            return;
        }
        ++steps;
        currentCommand_->Update(ctx_);
        if (!currentCommand_->isFinished()) return;
        if (ctx_.HasNextJumpIndex()) {
            const std::int32_t target = ctx_.NextJumpIdx();
            ctx_.ClearNextJumpIndex();
            AdvanceTo(target);
        } else {
            AdvanceTo(idx_ + 1);
        }
    }
}
