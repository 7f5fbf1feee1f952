#include "foundation/callback_list.h"

#include <algorithm>
#include <iterator>
#include <utility>

void CallbackList::AddCallback(engine::Action callback) {
    if (!callback) return;
    if (std::find(callbacks.begin(), callbacks.end(), callback) != callbacks.end()) return;
    callbacks.push_back(std::move(callback));
}

void CallbackList::RemoveCallback(const engine::Action& callback) {
    if (!callback) return;
    const auto found = std::find(callbacks.begin(), callbacks.end(), callback);
    if (found != callbacks.end()) {
        const auto index = static_cast<std::size_t>(found - callbacks.begin());
        callbacks.erase(found);
        // Positions already walked shift down by one; the run's next call stays the same callback.
        for (Run* run = innermostRun; run != nullptr; run = run->outer) {
            if (run->list == &callbacks && index < run->next) --run->next;
        }
    }
    // A one-shot run walks a list taken out of the member; a callback still waiting its turn
    // there must not be called after its removal.
    for (Run* run = innermostRun; run != nullptr; run = run->outer) {
        if (run->list == &callbacks) continue;
        auto& taken = *run->list;
        const auto pending = std::find(taken.begin() + static_cast<std::ptrdiff_t>(run->next), taken.end(), callback);
        if (pending != taken.end()) taken.erase(pending);
    }
}

void CallbackList::Clear() {
    callbacks.clear();
    for (Run* run = innermostRun; run != nullptr; run = run->outer) {
        if (run->list != &callbacks && run->next < run->list->size())
            run->list->erase(run->list->begin() + static_cast<std::ptrdiff_t>(run->next), run->list->end());
    }
}

void CallbackList::CallCallbacks() {
    if (dontPurgeCallabcks) {
        CallKeeping();
    } else {
        CallOneShot();
    }
}

void CallbackList::CallKeeping() {
    Run run{&callbacks, 0, innermostRun};
    innermostRun = &run;
    try {
        // The length is read again before each call: callbacks added meanwhile run in this run.
        while (run.next < callbacks.size()) {
            const engine::Action callback = callbacks[run.next++];
            callback();
        }
    } catch (...) {
        innermostRun = run.outer;
        throw;
    }
    innermostRun = run.outer;
}

void CallbackList::CallOneShot() {
    std::vector<engine::Action> taken = std::move(callbacks);
    callbacks.clear();
    Run run{&taken, 0, innermostRun};
    innermostRun = &run;
    try {
        while (run.next < taken.size()) {
            const engine::Action callback = taken[run.next++];
            callback();
        }
    } catch (...) {
        innermostRun = run.outer;
        // The callbacks that had not had their turn go back in front, ahead of those added
        // meanwhile (a callback in both stands once).
        std::vector<engine::Action> kept(std::make_move_iterator(taken.begin() + static_cast<std::ptrdiff_t>(run.next)),
                                         std::make_move_iterator(taken.end()));
        for (engine::Action& added : callbacks) {
            if (std::find(kept.begin(), kept.end(), added) == kept.end()) kept.push_back(std::move(added));
        }
        callbacks = std::move(kept);
        throw;
    }
    innermostRun = run.outer;
}
