#pragma once
// An ordered list of parameterless callbacks run together: once (one-shot, the default) or every
// time (a list made with `dontPurgeCallabcks` true keeps its callbacks). A callback stands in the
// list at most once (equality of target and method, see engine/core/delegate.h).
//
// While `CallCallbacks` runs:
// - one-shot: the list is emptied before the first call, so callbacks added meanwhile wait for
//   the next call (also a callback that adds itself again);
// - keeping: a callback added meanwhile is called in the same run;
// - a callback removed before its turn is not called, and a removal never makes a still
//   registered callback be skipped.
// A callback that throws ends the run and the exception reaches the caller. On a keeping list
// the callbacks after it run in the next call as ever; on a one-shot list they are put back in
// front of those added meanwhile, so no callback is lost.
// Main thread only.

#include "engine/core/delegate.h"

#include <cstddef>
#include <vector>

class CallbackList {
public:
    CallbackList() = default;
    explicit CallbackList(bool dontPurgeCallabcks) : dontPurgeCallabcks(dontPurgeCallabcks) {}
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    // Appends the callback unless it is null or already in the list.
    void AddCallback(engine::Action callback);
    // Removes its first occurrence; a null or absent callback changes nothing.
    void RemoveCallback(const engine::Action& callback);
    void CallCallbacks();
    // Drops every callback, also those of a running call that have not had their turn.
    void Clear();

    std::size_t Count() const { return callbacks.size(); }

    const bool dontPurgeCallabcks = false;

private:
    // One running `CallCallbacks`: the list it walks and the position of its next call. Runs nest
    // when a callback calls the list again; removals adjust every run.
    struct Run {
        std::vector<engine::Action>* list;
        std::size_t next;
        Run* outer;
    };

    void CallOneShot();
    void CallKeeping();

    std::vector<engine::Action> callbacks;
    Run* innermostRun = nullptr;
};
