#pragma once
// The progress of work that completes on a later frame (an asynchronous scene load). Copies share
// one state. A routine waits for it with `co_await operation;`.

#include "engine/core/routine.h"

#include <memory>

namespace engine {

class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<State>()) {}

    bool IsDone() const { return state_->done; }
    // Meaningful once done: false when the work could not be carried out.
    bool Succeeded() const { return state_->succeeded; }
    float Progress() const { return state_->done ? 1.0f : state_->progress; }

    void SetProgress(float progress) { state_->progress = progress; }
    void Complete(bool succeeded) {
        state_->succeeded = succeeded;
        state_->done = true;
    }

    WaitUntil operator co_await() const {
        return WaitUntil([state = state_] { return state->done; });
    }

private:
    struct State {
        bool done = false;
        bool succeeded = false;
        float progress = 0;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
