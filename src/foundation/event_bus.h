#pragma once
// Publish and subscribe keyed by the exact run-time type of a message: a listener of
// `FloorUpgradeMessage` hears only `FloorUpgradeMessage`s, never a base or derived type.
//
// Dispatch calls the listeners of the type in registration order. A listener may add or remove
// listeners while it runs: one added to the same type is called later in that same dispatch; one
// removed before its turn is not called; the others are each called exactly once. Main thread
// only; a bus does not lock.
//
// A component subscribes with `Subscribe`, which answers an `engine::Subscription`: kept as a
// member it removes the listener with the component, and it may safely outlive the bus.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/subscription.h"

class EventBus {
public:
    template <class T>
    using Listener = engine::Delegate<void(const T&)>;

    EventBus();
    virtual ~EventBus() = default;
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // Appends the listener to the list of T; the same listener may stand in it several times.
    template <class T>
    void AddListener(Listener<T> listener) {
        Add<T>(std::move(listener));
    }

    // Removes every entry equal to `listener` (same object and method); nothing when absent.
    template <class T>
    void RemoveListener(const Listener<T>& listener) {
        RemoveMatching(std::type_index(typeid(T)), [&listener](const EntryBase& entry) {
            return static_cast<const Entry<T>&>(entry).listener == listener;
        });
    }

    // Adds the listener until the answered subscription ends; ending it removes this one entry.
    template <class T>
    [[nodiscard]] engine::Subscription Subscribe(Listener<T> listener) {
        std::weak_ptr<EntryBase> entry = Add<T>(std::move(listener));
        std::weak_ptr<Lists> lists = state_;
        return engine::Subscription([lists, entry] {
            const std::shared_ptr<Lists> live = lists.lock();
            const std::shared_ptr<EntryBase> mine = entry.lock();
            if (!live || !mine) return;
            Remove(*live, std::type_index(typeid(T)), [&mine](const EntryBase& candidate) { return &candidate == mine.get(); });
        });
    }

    // Calls every listener of the message's exact run-time type; nothing when there is none.
    template <class T>
    void Notify(const T& message) {
        if constexpr (std::is_polymorphic_v<T>) {
            // Listeners of the dynamic type take the object itself, not the base sub-object.
            Dispatch(std::type_index(typeid(message)), dynamic_cast<const void*>(&message));
        } else {
            Dispatch(std::type_index(typeid(T)), &message);
        }
    }

private:
    struct EntryBase {
        virtual ~EntryBase() = default;
        virtual void Call(const void* message) const = 0;
        bool removed = false;
    };

    template <class T>
    struct Entry final : EntryBase {
        explicit Entry(Listener<T> l) : listener(std::move(l)) {}
        void Call(const void* message) const override { listener(*static_cast<const T*>(message)); }
        Listener<T> listener;
    };

    struct List {
        std::vector<std::shared_ptr<EntryBase>> entries;
        // Dispatches of this list now running; removed entries are only erased when none runs,
        // so positions stay put under a dispatch that walks them.
        int dispatching = 0;
    };

    using Lists = std::unordered_map<std::type_index, List>;

    template <class T>
    std::shared_ptr<EntryBase> Add(Listener<T> listener) {
        auto entry = std::make_shared<Entry<T>>(std::move(listener));
        (*state_)[std::type_index(typeid(T))].entries.push_back(entry);
        return entry;
    }

    void Dispatch(std::type_index type, const void* message);
    void RemoveMatching(std::type_index type, const std::function<bool(const EntryBase&)>& matches);
    static void Remove(Lists& lists, std::type_index type, const std::function<bool(const EntryBase&)>& matches);
    static void Compact(List& list);

    std::shared_ptr<Lists> state_;
};
