#pragma once
// A multicast event of listeners with identity (see delegate.h), named after what happened:
//
//     engine::Event<long> CreditsChanged;
//     CreditsChanged.Add(engine::Delegate<void(long)>::Bind(this, &Hud::OnCreditsChanged));
//     CreditsChanged.Invoke(1200);
//
// A listener stands in the list at most once. During `Invoke`:
// - a listener removed before its turn is not called, and one removed after its turn is not
//   called again;
// - removing a listener never makes a still-registered one be skipped;
// - a listener added during the call is first called by the next `Invoke`.
// An exception from a listener ends that call and reaches the caller of `Invoke`.
// Main thread only.

#include "engine/core/delegate.h"
#include "engine/core/subscription.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Appends the listener; false (and no change) when it is null or already registered.
    bool Add(Listener listener) {
        if (!listener || Contains(listener)) return false;
        state_->entries.push_back({std::move(listener), false});
        return true;
    }

    // Removes the listener; false when it was not registered.
    bool Remove(const Listener& listener) { return RemoveFrom(*state_, listener); }

    // Removes every listener, as Remove would one by one; their subscriptions then end quietly.
    void Clear() {
        for (Entry& entry : state_->entries) entry.removed = true;
        if (state_->dispatchDepth == 0) state_->entries.clear();
    }

    // Adds the listener for as long as the returned subscription lives. Empty when the listener
    // was null or already registered (it then stays as it was).
    [[nodiscard]] Subscription Subscribe(Listener listener) {
        if (!Add(listener)) return {};
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, listener = std::move(listener)] {
            if (const std::shared_ptr<State> state = weak.lock()) RemoveFrom(*state, listener);
        });
    }

    void Invoke(Args... args) {
        // Holding the state keeps it alive should a listener destroy the event's owner.
        const std::shared_ptr<State> state = state_;
        const DispatchScope scope(*state);
        const std::size_t count = state->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (state->entries[i].removed) continue;
            // A copy: a listener that adds others may reallocate the list while it runs.
            const Listener listener = state->entries[i].listener;
            listener(args...);
        }
    }

    bool Contains(const Listener& listener) const {
        for (const Entry& entry : state_->entries) {
            if (!entry.removed && entry.listener == listener) return true;
        }
        return false;
    }

    std::size_t Count() const {
        std::size_t count = 0;
        for (const Entry& entry : state_->entries) count += entry.removed ? 0 : 1;
        return count;
    }

private:
    struct Entry {
        Listener listener;
        bool removed;
    };
    struct State {
        std::vector<Entry> entries;
        int dispatchDepth = 0;
    };
    struct DispatchScope {
        explicit DispatchScope(State& s) : state(s) { ++state.dispatchDepth; }
        ~DispatchScope() {
            if (--state.dispatchDepth == 0) {
                std::erase_if(state.entries, [](const Entry& entry) { return entry.removed; });
            }
        }
        State& state;
    };

    static bool RemoveFrom(State& state, const Listener& listener) {
        for (std::size_t i = 0; i < state.entries.size(); ++i) {
            if (state.entries[i].removed || !(state.entries[i].listener == listener)) continue;
            if (state.dispatchDepth > 0) {
                // Erasing would shift the positions a running `Invoke` walks by.
                state.entries[i].removed = true;
            } else {
                // Not dispatching: nothing walks the list, so the entry can go at once.
                state.entries.erase(state.entries.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return true;
        }
        return false;
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
