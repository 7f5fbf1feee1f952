#include "foundation/callback_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Action;
using Journal = std::vector<std::string>;

struct Target {
    void Run() { ++runs; }
    int runs = 0;
};

TEST(CallbackList, ACallbackAddedTwiceRunsOncePerCallAndAFreshCopyRemovesIt) {
    for (const bool keeping : {false, true}) {
        CallbackList list(keeping);
        Target target;
        list.AddCallback(Action::Bind(&target, &Target::Run));
        list.AddCallback(Action::Bind(&target, &Target::Run));
        list.AddCallback(Action());
        list.CallCallbacks();
        EXPECT_EQ(target.runs, 1);
        list.AddCallback(Action::Bind(&target, &Target::Run));
        list.RemoveCallback(Action::Bind(&target, &Target::Run));
        list.CallCallbacks();
        EXPECT_EQ(target.runs, 1) << "keeping: " << keeping;
    }
}

TEST(CallbackList, OneShotCallbackThatAddsItselfAgainRunsOnTheNextCallOnly) {
    CallbackList list;
    int runs = 0;
    Action again;
    again = Action::Lambda([&] {
        ++runs;
        list.AddCallback(again);
    });
    list.AddCallback(again);
    list.CallCallbacks();
    EXPECT_EQ(runs, 1);
    list.CallCallbacks();
    EXPECT_EQ(runs, 2);
}

TEST(CallbackList, KeepingListCallsACallbackAddedDuringTheCallInTheSameCall) {
    CallbackList list(true);
    Journal journal;
    const Action late = Action::Lambda([&] { journal.push_back("late"); });
    list.AddCallback(Action::Lambda([&] {
        journal.push_back("first");
        list.AddCallback(late);
    }));
    list.CallCallbacks();
    EXPECT_EQ(journal, (Journal{"first", "late"}));
    list.CallCallbacks();
    EXPECT_EQ(journal, (Journal{"first", "late", "first", "late"}));
}

// Callback `remover` (of three) removes callback `removed` during the call.
struct RemovalCase {
    bool keeping;
    int remover;
    int removed;
    Journal called;
};

class RemovalDuringCall : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(RemovalDuringCall, NeverCallsARemovedCallbackNorSkipsARegisteredOne) {
    const RemovalCase& c = GetParam();
    CallbackList list(c.keeping);
    Journal journal;
    std::vector<Action> callbacks;
    for (int i = 0; i < 3; ++i) {
        callbacks.push_back(Action::Lambda([&, i] {
            journal.push_back("C" + std::to_string(i));
            if (i == c.remover) list.RemoveCallback(callbacks[c.removed]);
        }));
    }
    for (const Action& callback : callbacks) list.AddCallback(callback);
    list.CallCallbacks();
    EXPECT_EQ(journal, c.called);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemovalDuringCall,
                         ::testing::Values(RemovalCase{true, 0, 1, {"C0", "C2"}},
                                           RemovalCase{true, 1, 0, {"C0", "C1", "C2"}},
                                           RemovalCase{true, 1, 1, {"C0", "C1", "C2"}},
                                           RemovalCase{false, 0, 1, {"C0", "C2"}},
                                           RemovalCase{false, 1, 0, {"C0", "C1", "C2"}},
                                           RemovalCase{false, 2, 1, {"C0", "C1", "C2"}}));

TEST(CallbackList, ClearDuringACallDropsTheCallbacksStillWaitingTheirTurn) {
    for (const bool keeping : {false, true}) {
        CallbackList list(keeping);
        Journal calls;
        list.AddCallback(Action::Lambda([&] {
            calls.push_back("first");
            list.Clear();
        }));
        list.AddCallback(Action::Lambda([&] { calls.push_back("second"); }));
        list.CallCallbacks();
        list.CallCallbacks();
        EXPECT_EQ(calls, Journal{"first"}) << "keeping: " << keeping;
        EXPECT_EQ(list.Count(), 0u);
    }
}

TEST(CallbackList, AFailingCallbackEndsTheCallWithoutLosingTheOthers) {
    for (const bool keeping : {false, true}) {
        CallbackList list(keeping);
        Journal journal;
        bool fail = true;
        list.AddCallback(Action::Lambda([&] { journal.push_back("a"); }));
        list.AddCallback(Action::Lambda([&] {
            if (fail) throw std::runtime_error("failed");
            journal.push_back("b");
        }));
        list.AddCallback(Action::Lambda([&] { journal.push_back("c"); }));
        EXPECT_THROW(list.CallCallbacks(), std::runtime_error);
        EXPECT_EQ(journal, (Journal{"a"}));
        fail = false;
        list.CallCallbacks();
        const Journal expected = keeping ? Journal{"a", "a", "b", "c"} : Journal{"a", "c"};
        EXPECT_EQ(journal, expected) << "keeping: " << keeping;
    }
}

}  // namespace
