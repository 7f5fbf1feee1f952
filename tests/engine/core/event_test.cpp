/*
 * Pins down the rules of events and delegates: who is called, how often, and what happens when the
 * listener list changes during a call. Listeners write into a journal or counter, and the tests
 * compare it with the expected calls in order. The last tests cover lifetime, where a subscription
 * or a component ends the listening by itself.
 */
#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/frame_stepper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Delegate;
using engine::Event;
using Journal = std::vector<std::string>;
using Listener = Delegate<void(int)>;

// A delegate bound to it is identified by this object and the method, so a test can build an equal
// one again later.
struct Counter {
    void Hear(int value) { heard.push_back(value); }
    std::vector<int> heard;
};

TEST(Events, AListenerStandsOnceAndAFreshDelegateRemovesIt) {
    Event<int> changed;
    Counter counter;
    EXPECT_TRUE(changed.Add(Listener::Bind(&counter, &Counter::Hear)));
    EXPECT_FALSE(changed.Add(Listener::Bind(&counter, &Counter::Hear)));
    // An empty delegate is refused at Add, so Invoke has none to call.
    EXPECT_FALSE(changed.Add(Listener()));
    changed.Invoke(1);
    EXPECT_TRUE(changed.Remove(Listener::Bind(&counter, &Counter::Hear)));
    changed.Invoke(2);
    EXPECT_EQ(counter.heard, (std::vector<int>{1}));
}

// Each case: listener `remover` (0-based, of three) removes listener `removed` during the call.
struct RemovalCase {
    int remover;
    int removed;
    Journal called;
};

class RemovalDuringDispatch : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(RemovalDuringDispatch, NeverCallsARemovedListenerNorSkipsARegisteredOne) {
    const RemovalCase& c = GetParam();
    Event<int> changed;
    Journal journal;
    std::vector<Listener> listeners;
    for (int i = 0; i < 3; ++i) {
        // The index is copied because the loop variable is gone by the time the listener runs. The
        // vector is captured by reference, as it is still being filled here.
        listeners.push_back(Listener::Lambda([&, i](int) {
            journal.push_back("L" + std::to_string(i));
            if (i == c.remover) changed.Remove(listeners[c.removed]);
        }));
    }
    for (const Listener& l : listeners) changed.Add(l);
    changed.Invoke(0);
    EXPECT_EQ(journal, c.called);
    // One of three was removed in every case, whether or not it was called first.
    EXPECT_EQ(changed.Count(), 2u);
}

// Removing an earlier listener is where skipping would show: with L0 gone from a plain list, L2
// moves to index 1, and a loop going on to index 2 would miss it. Removing a later one must
// silence it within the same call.
INSTANTIATE_TEST_SUITE_P(Cases, RemovalDuringDispatch,
                         ::testing::Values(RemovalCase{0, 1, {"L0", "L2"}},         // a later one
                                           RemovalCase{1, 0, {"L0", "L1", "L2"}},   // an earlier one
                                           RemovalCase{1, 1, {"L0", "L1", "L2"}},   // itself
                                           RemovalCase{2, 0, {"L0", "L1", "L2"}}));

TEST(Events, AListenerAddedDuringTheCallWaitsForTheNextCall) {
    Event<> happened;
    Journal journal;
    const auto late = Delegate<void()>::Lambda([&] { journal.push_back("late"); });
    happened.Add(Delegate<void()>::Lambda([&] {
        journal.push_back("first");
        // Runs on both calls, but the second Add finds the same delegate registered and changes
        // nothing, so "late" appears once.
        happened.Add(late);
    }));
    happened.Invoke();
    happened.Invoke();
    EXPECT_EQ(journal, (Journal{"first", "first", "late"}));
}

TEST(Events, ASubscriptionEndsWithItsHolderAndMayOutliveTheEvent) {
    Counter counter;
    // Held by pointer so that the test can destroy the event while a subscription to it still
    // exists.
    auto event = std::make_unique<Event<int>>();
    {
        engine::Subscription held = event->Subscribe(Listener::Bind(&counter, &Counter::Hear));
        event->Invoke(1);
    }
    event->Invoke(2);
    engine::Subscription outliving = event->Subscribe(Listener::Bind(&counter, &Counter::Hear));
    event.reset();
    outliving.End();  // must not touch the destroyed event
    EXPECT_EQ(counter.heard, (std::vector<int>{1}));
}

TEST(Events, AComponentStopsHearingOnceItIsDestroyed) {
    // The event and journal are declared before the engine, so they are destroyed after it; the
    // component holds references to both.
    Event<int> changed;
    Journal journal;
    engine::Engine world;
    engine::FrameStepper stepper(world);
    struct Listens : engine::Component {
        explicit Listens(Event<int>& e, Journal& j) : event(e), journal(j) {}
        // Listen ties the subscription to the component's life, so the struct needs no removal
        // code of its own.
        void OnCreate() override { Listen(event, Listener::Bind(this, &Listens::Hear)); }
        void Hear(int) { journal.push_back("heard"); }
        Event<int>& event;
        Journal& journal;
    };
    engine::Object* object = world.GetWorld().CreateObject("Listener");
    object->AddComponent<Listens>(changed, journal);
    changed.Invoke(1);
    world.GetWorld().Destroy(object);
    // The step after Destroy comes before the second Invoke; the test relies on the listener being
    // gone only once that frame has run.
    stepper.Step();
    changed.Invoke(2);
    EXPECT_EQ(journal, (Journal{"heard"}));
    // Silence alone could also mean an entry that is skipped; the count shows that it was really
    // removed.
    EXPECT_EQ(changed.Count(), 0u);
}

}  // namespace
