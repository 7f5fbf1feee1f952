#include "foundation/event_bus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/bus_messages.h"
#include "foundation/global_event_bus.h"

namespace {

// A listener object whose method delegates compare equal, as components register them.
struct Recorder {
    std::vector<std::string>* calls;
    std::string name;
    void OnUpgrade(const FloorUpgradeMessage& m) { calls->push_back(name + ":" + m.towerId + "/" + std::to_string(m.floorId)); }
    void OnClaim(const FloorClaimMessage&) { calls->push_back(name + ":claim"); }
};

using UpgradeListener = EventBus::Listener<FloorUpgradeMessage>;

UpgradeListener Bind(Recorder& r) { return UpgradeListener::Bind(&r, &Recorder::OnUpgrade); }

TEST(EventBusTest, DeliversOnlyToListenersOfTheExactType) {
    EventBus bus;
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    bus.Notify(FloorUpgradeMessage{"Tower_01", 3});  // no list of that type yet
    bus.AddListener<FloorClaimMessage>(EventBus::Listener<FloorClaimMessage>::Bind(&a, &Recorder::OnClaim));
    bus.Notify(FloorUpgradeMessage{"Tower_01", 3});
    EXPECT_TRUE(calls.empty());

    bus.AddListener<FloorUpgradeMessage>(Bind(a));
    bus.Notify(FloorUpgradeMessage{"Tower_01", 3});
    EXPECT_EQ(calls, std::vector<std::string>{"a:Tower_01/3"});
}

struct BaseMessage {
    virtual ~BaseMessage() = default;
    int value = 0;
};
struct DerivedMessage : BaseMessage {
    int extra = 0;
};

TEST(EventBusTest, RunTimeTypeDecidesNotTheStaticType) {
    EventBus bus;
    int baseCalls = 0;
    int derivedExtra = 0;
    bus.AddListener<BaseMessage>(EventBus::Listener<BaseMessage>::Lambda([&](const BaseMessage&) { ++baseCalls; }));
    bus.AddListener<DerivedMessage>(
        EventBus::Listener<DerivedMessage>::Lambda([&](const DerivedMessage& m) { derivedExtra = m.extra; }));
    DerivedMessage derived;
    derived.extra = 42;
    const BaseMessage& asBase = derived;
    bus.Notify(asBase);
    EXPECT_EQ(baseCalls, 0);
    EXPECT_EQ(derivedExtra, 42);
}

TEST(EventBusTest, DuplicateListenerIsCalledTwiceAndRemovedByOneFreshCopy) {
    EventBus bus;
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    Recorder b{&calls, "b"};
    bus.AddListener<FloorUpgradeMessage>(Bind(a));
    bus.AddListener<FloorUpgradeMessage>(Bind(b));
    bus.AddListener<FloorUpgradeMessage>(Bind(a));
    bus.Notify(FloorUpgradeMessage{"T", 1});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:T/1", "b:T/1", "a:T/1"}));

    calls.clear();
    bus.RemoveListener<FloorUpgradeMessage>(Bind(a));
    bus.RemoveListener<FloorUpgradeMessage>(Bind(a));  // no longer there: changes nothing
    bus.Notify(FloorUpgradeMessage{"T", 2});
    EXPECT_EQ(calls, std::vector<std::string>{"b:T/2"});
}

TEST(EventBusTest, ListenerAddedDuringDispatchIsCalledInThatDispatchAfterItsAdder) {
    EventBus bus;
    std::vector<std::string> calls;
    Recorder late{&calls, "late"};
    bool added = false;
    bus.AddListener<FloorUpgradeMessage>(UpgradeListener::Lambda([&](const FloorUpgradeMessage&) {
        calls.push_back("adder");
        if (!added) {
            added = true;
            // Enough listeners to make the list reallocate under the running dispatch.
            for (int i = 0; i < 16; ++i) bus.AddListener<FloorUpgradeMessage>(Bind(late));
        }
    }));
    bus.Notify(FloorUpgradeMessage{"T", 1});
    ASSERT_EQ(calls.size(), 17u);
    EXPECT_EQ(calls.front(), "adder");
    EXPECT_EQ(calls.back(), "late:T/1");
}

TEST(EventBusTest, RemovalDuringDispatchSkipsNoOtherListener) {
    struct Case {
        const char* name;
        int remover;                 // position of the listener that removes
        int removed;                 // position of the listener it removes
        std::vector<int> expected;   // positions called, in order
    };
    // Five listeners 0..4. Removing one that already ran, itself, or one still to come must never
    // skip a listener that is still registered, and never call the removed one after its removal.
    const std::vector<Case> cases = {
        {"removes an earlier one", 2, 0, {0, 1, 2, 3, 4}},
        {"removes itself", 2, 2, {0, 1, 2, 3, 4}},
        {"removes the next one", 2, 3, {0, 1, 2, 4}},
        {"removes the last one", 1, 4, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventBus bus;
        std::vector<int> calls;
        std::vector<UpgradeListener> listeners;
        for (int i = 0; i < 5; ++i) {
            listeners.push_back(UpgradeListener::Lambda([&, i](const FloorUpgradeMessage&) {
                calls.push_back(i);
                if (i == c.remover) bus.RemoveListener<FloorUpgradeMessage>(listeners[c.removed]);
            }));
        }
        for (const auto& l : listeners) bus.AddListener<FloorUpgradeMessage>(l);
        bus.Notify(FloorUpgradeMessage{});
        EXPECT_EQ(calls, c.expected);

        // After the dispatch the removed listener is gone for good and the rest stay in order.
        calls.clear();
        bus.Notify(FloorUpgradeMessage{});
        std::vector<int> remaining;
        for (int i = 0; i < 5; ++i) {
            if (i != c.removed) remaining.push_back(i);
        }
        EXPECT_EQ(calls, remaining);
    }
}

TEST(EventBusTest, NestedDispatchOfTheSameTypeKeepsBothWalksWhole) {
    EventBus bus;
    std::vector<std::string> calls;
    int depth = 0;
    UpgradeListener second = UpgradeListener::Lambda([&](const FloorUpgradeMessage& m) {
        calls.push_back("second" + std::to_string(m.floorId));
    });
    bus.AddListener<FloorUpgradeMessage>(UpgradeListener::Lambda([&](const FloorUpgradeMessage& m) {
        calls.push_back("first" + std::to_string(m.floorId));
        if (depth++ == 0) {
            bus.Notify(FloorUpgradeMessage{"", 2});
            bus.RemoveListener<FloorUpgradeMessage>(second);
        }
    }));
    bus.AddListener<FloorUpgradeMessage>(second);
    bus.Notify(FloorUpgradeMessage{"", 1});
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "first2", "second2"}));
}

TEST(EventBusTest, SubscriptionEndsWithItsOwnerAndRemovesOnlyItsEntry) {
    EventBus bus;
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    bus.AddListener<FloorUpgradeMessage>(Bind(a));
    {
        engine::Subscription subscription = bus.Subscribe<FloorUpgradeMessage>(Bind(a));
        bus.Notify(FloorUpgradeMessage{"T", 1});
        EXPECT_EQ(calls.size(), 2u);
    }
    calls.clear();
    bus.Notify(FloorUpgradeMessage{"T", 2});
    EXPECT_EQ(calls, std::vector<std::string>{"a:T/2"});
}

TEST(EventBusTest, SubscriptionMayOutliveItsBus) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    engine::Subscription kept;
    {
        EventBus bus;
        kept = bus.Subscribe<FloorUpgradeMessage>(Bind(a));
        bus.Notify(FloorUpgradeMessage{"T", 1});
        EXPECT_EQ(calls.size(), 1u);
    }
    // The scene's bus is gone; ending the subscription afterwards must touch nothing of it.
    kept.End();
    EXPECT_FALSE(kept.IsActive());
}

TEST(EventBusTest, SubscriptionEndedDuringDispatchStopsALaterListener) {
    EventBus bus;
    std::vector<std::string> calls;
    Recorder b{&calls, "b"};
    engine::Subscription later;
    bus.AddListener<FloorUpgradeMessage>(UpgradeListener::Lambda([&](const FloorUpgradeMessage&) {
        calls.push_back("a");
        later.End();
    }));
    later = bus.Subscribe<FloorUpgradeMessage>(Bind(b));
    bus.Notify(FloorUpgradeMessage{});
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

TEST(GlobalEventBusTest, InstanceIsOneBus) {
    int calls = 0;
    auto listener = EventBus::Listener<NonConsumablesUpdatedMessage>::Lambda([&](const NonConsumablesUpdatedMessage&) { ++calls; });
    engine::Subscription subscription = GlobalEventBus::Instance().Subscribe<NonConsumablesUpdatedMessage>(listener);
    GlobalEventBus::Instance().Notify(NonConsumablesUpdatedMessage{});
    EXPECT_EQ(&GlobalEventBus::Instance(), &GlobalEventBus::Instance());
    EXPECT_EQ(calls, 1);
}

}  // namespace
