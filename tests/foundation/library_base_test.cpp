/*
 * Drives LibraryBase::InitializeLibsByTag with initializers registered in LibraryInitializerTable,
 * and checks when the final callback fires and which log lines appear. A case registers its
 * entries first, then starts the tag, then calls the completions collected in held to play the
 * part of libraries that finish later. Counting calls in callbacks shows both a callback that
 * comes too early and one that comes twice.
 */
#include "foundation/library_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/recording_log.h"

namespace {

using Completion = LibraryInitializerTable::CompletionCallback;

// The table is process-wide, so every case registers under a tag of its own.
class LibraryBaseTest : public ::testing::Test {
protected:
    // Built from the running case's name, such as Test-AnInitializerReportingTwiceCountsOnce, so
    // two cases in this suite cannot share a tag.
    std::string Tag() const { return std::string("Test-") + ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    // Registers an initializer that keeps its completion callback for the test to call later.
    void RegisterHeld(const std::string& className) {
        // The lambda captures this fixture, so the tag must only be started while the case is
        // running.
        LibraryInitializerTable::Register(Tag(), className, "Init", [this](Completion done) { held.push_back(std::move(done)); });
    }

    RecordingLog log;
    std::vector<Completion> held;
    int callbacks = 0;
    // Captures this and not a copy of the counter, so copies of the function still count in the
    // same field.
    std::function<void()> countCallback = [this] { ++callbacks; };
};

TEST_F(LibraryBaseTest, TagWithoutInitializersCallsBackAtOnceAfterTheCompletedLine) {
    bool completedLineFirst = false;
    LibraryBase::InitializeLibsByTag(Tag(), [&] {
        // Looked up inside the callback: once InitializeLibsByTag has returned, both events are
        // over and their order could no longer be told.
        completedLineFirst = log.Contains("[INF] [Zorvek-Libs] Initializing Libs completed for Tag: " + Tag());
        ++callbacks;
    });
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(completedLineFirst);
    // Comparing the whole list fixes the order of the lines and also fails on an extra one.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "[INF] [Zorvek-Libs] Initializing Libs with Tag: " + Tag(),
                               "[DBG] [Zorvek-Libs] Using prepared config file...",
                               "[DBG] [Zorvek-Libs] config file contains 0 methods.",
                               "[DBG] [Zorvek-Libs] Preparing initialization of 0 Libs...",
                               "[INF] [Zorvek-Libs] Initializing Libs completed for Tag: " + Tag(),
                           }));
}

TEST_F(LibraryBaseTest, CallbackWaitsForTheLastCompletionInAnyOrder) {
    for (const bool firstFinishesFirst : {true, false}) {
        SCOPED_TRACE(firstFinishesFirst ? "first finishes first" : "second finishes first");
        held.clear();
        callbacks = 0;
        // A separate tag for each pass keeps the second pass from meeting the first pass's
        // entries, so held ends up with two completions both times.
        const std::string tag = Tag() + (firstFinishesFirst ? "-a" : "-b");
        LibraryInitializerTable::Register(tag, "AdLibOne", "InitAdLib", [this](Completion done) { held.push_back(std::move(done)); });
        LibraryInitializerTable::Register(tag, "AdLibTwo", "InitAdLib", [this](Completion done) { held.push_back(std::move(done)); });
        LibraryBase::InitializeLibsByTag(tag, countCallback);
        ASSERT_EQ(held.size(), 2u);
        EXPECT_EQ(callbacks, 0);
        // With firstFinishesFirst false this calls index 1 and the later line index 0, so AdLibTwo
        // reports before AdLibOne.
        held[firstFinishesFirst ? 0 : 1]();
        EXPECT_EQ(callbacks, 0);
        held[firstFinishesFirst ? 1 : 0]();
        EXPECT_EQ(callbacks, 1);
    }
    EXPECT_TRUE(log.Contains("[DBG] [Zorvek-Libs] Calling AdLibOne.InitAdLib"));
    EXPECT_TRUE(log.Contains("[DBG] [Zorvek-Libs] Calling AdLibTwo.InitAdLib"));
}

TEST_F(LibraryBaseTest, AnInitializerReportingTwiceCountsOnce) {
    RegisterHeld("Tracker");
    RegisterHeld("Social");
    LibraryBase::InitializeLibsByTag(Tag(), countCallback);
    ASSERT_EQ(held.size(), 2u);
    held[0]();
    // A plain countdown from 2 would reach zero on this repeat while Social is still pending.
    // Completions therefore have to be tracked per initializer.
    held[0]();
    EXPECT_EQ(callbacks, 0);
    held[1]();
    // Repeats after the last real completion must not fire the callback a second time.
    held[1]();
    held[0]();
    EXPECT_EQ(callbacks, 1);
}

TEST_F(LibraryBaseTest, InitializersThatReportAtOnceStillWaitForTheRest) {
    // Quick reports from within its own call, before Slow has been called at all. If the pending
    // count grew as initializers were called, it would drop to zero here and the callback would
    // fire too early.
    LibraryInitializerTable::Register(Tag(), "Quick", "Init", [](Completion done) { done(); });
    RegisterHeld("Slow");
    LibraryInitializerTable::Register(Tag(), "QuickToo", "Init", [](Completion done) { done(); });
    LibraryBase::InitializeLibsByTag(Tag(), countCallback);
    EXPECT_EQ(callbacks, 0);
    ASSERT_EQ(held.size(), 1u);
    // A completion in a later frame, after the call itself has returned.
    held[0]();
    EXPECT_EQ(callbacks, 1);
}

TEST_F(LibraryBaseTest, EntryWithoutAFunctionIsReportedAndTheOthersStillRun) {
    // The entry counts among the 2 methods found but not among the 1 library prepared. Were it
    // waited for, nothing would ever report for it and the callback would never come.
    LibraryInitializerTable::Register(Tag(), "Broken", "Missing", nullptr);
    RegisterHeld("Working");
    LibraryBase::InitializeLibsByTag(Tag(), countCallback);
    EXPECT_TRUE(log.Contains("[ERR] [Zorvek-Libs] InitializerFunction Broken.Missing is not compatible with expected Delegate!"));
    EXPECT_TRUE(log.Contains("[DBG] [Zorvek-Libs] config file contains 2 methods."));
    EXPECT_TRUE(log.Contains("[DBG] [Zorvek-Libs] Preparing initialization of 1 Libs..."));
    ASSERT_EQ(held.size(), 1u);
    held[0]();
    EXPECT_EQ(callbacks, 1);
}

}  // namespace
