/*
 * Follows each written log line to its readers: the sink and the registered listeners. The log's
 * registrations live outside the test, so it takes its listeners and its sink out again before the
 * vectors they write to go away. A line written from inside a listener is the special case, as
 * showing it to listeners again would recurse.
 */
#include "engine/system/engine_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EngineLogListeners, EveryListenerSeesEachLineOnceAndARemovedOneNoMore) {
    std::vector<std::string> sunk;
    engine::SetLogSink([&](const engine::EngineLogLine& line) { sunk.push_back(line.text); });
    std::vector<std::string> first, second;
    const auto firstId = engine::AddLogListener([&](const engine::EngineLogLine& line) {
        first.push_back(line.text);
        // A listener's own line goes to the sink but is not shown to the listeners again.
        engine::WriteLog(engine::LogChannel::Plain, "noted " + line.text);
    });
    const auto secondId = engine::AddLogListener([&](const engine::EngineLogLine& line) {
        second.push_back(line.text + (line.channel == engine::LogChannel::Error ? " (error)" : ""));
    });

    engine::WriteLog(engine::LogChannel::Error, "one");
    engine::RemoveLogListener(firstId);
    engine::WriteLog(engine::LogChannel::Plain, "two");
    engine::RemoveLogListener(secondId);
    engine::RemoveLogListener(secondId);  // unknown by now: ignored
    engine::WriteLog(engine::LogChannel::Plain, "three");
    // The sink holds a reference to a local vector and must not outlive it.
    engine::SetLogSink(nullptr);

    EXPECT_EQ(first, (std::vector<std::string>{"one"}));
    // No "noted one" here: a nested line is kept from the other listeners too, not just from its
    // writer.
    EXPECT_EQ(second, (std::vector<std::string>{"one (error)", "two"}));
    EXPECT_EQ(sunk, (std::vector<std::string>{"one", "noted one", "two", "three"}));
}

}  // namespace
