#include "foundation/event_bus.h"

#include <algorithm>

EventBus::EventBus() : state_(std::make_shared<Lists>()) {}

void EventBus::Dispatch(std::type_index type, const void* message) {
    // Keeps the lists alive should a listener end the bus's owner (its scene) mid-dispatch.
    const std::shared_ptr<Lists> lists = state_;
    const auto found = lists->find(type);
    if (found == lists->end()) return;
    List& list = found->second;

    struct DispatchScope {
        List& list;
        explicit DispatchScope(List& l) : list(l) { ++list.dispatching; }
        // Also runs when a listener's failure leaves Notify early.
        ~DispatchScope() {
            if (--list.dispatching == 0) Compact(list);
        }
    } scope(list);

    // The length is read again on each step, so entries appended by a listener are reached;
    // removed entries keep their place until the walk ends and are skipped.
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const std::shared_ptr<EntryBase> entry = list.entries[i];
        if (!entry->removed) entry->Call(message);
    }
}

void EventBus::RemoveMatching(std::type_index type, const std::function<bool(const EntryBase&)>& matches) {
    Remove(*state_, type, matches);
}

void EventBus::Remove(Lists& lists, std::type_index type, const std::function<bool(const EntryBase&)>& matches) {
    const auto found = lists.find(type);
    if (found == lists.end()) return;
    List& list = found->second;
    for (const auto& entry : list.entries) {
        if (!entry->removed && matches(*entry)) entry->removed = true;
    }
    if (list.dispatching == 0) Compact(list);
}

void EventBus::Compact(List& list) {
    std::erase_if(list.entries, [](const std::shared_ptr<EntryBase>& entry) { return entry->removed; });
}
