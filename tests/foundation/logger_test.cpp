/*
 * Checks the text, channel and stack trace mode of the lines Logger writes, and which lines it
 * drops. The severity threshold and the muted tags are static members of Logger and the trace
 * modes belong to the engine's channels, so these settings reach beyond a single logger. Cases
 * change them freely, and the fixture's TearDown sets them again afterwards.
 */
#include "foundation/logger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/engine_log.h"
#include "support/recording_log.h"

namespace {

using engine::LogChannel;
using engine::StackTraceMode;

class LoggerTest : public ::testing::Test {
protected:
    // Without this, a threshold or muted tag set by one case would silently drop lines that a
    // later case expects. The Debug threshold lets all four severities through.
    void TearDown() override {
        Logger::maxLogSeverity = LogSeverity::Debug;
        Logger::mutedLogs.clear();
        for (LogChannel channel : {LogChannel::Plain, LogChannel::Warning, LogChannel::Error}) {
            engine::SetStackTraceMode(channel, StackTraceMode::ScriptOnly);
        }
    }

    RecordingLog log;
};

TEST_F(LoggerTest, EachSeverityHasItsPrefixAndChannel) {
    struct Case {
        // A pointer to member lets one loop body call all four methods, with the table naming the
        // expected prefix and channel.
        void (Logger::*method)(std::string_view);
        std::string line;
        LogChannel channel;
    };
    const std::vector<Case> cases = {
        {&Logger::Debug, "[DBG] [BootContext] one", LogChannel::Plain},
        {&Logger::Info, "[INF] [BootContext] one", LogChannel::Plain},
        {&Logger::Warn, "[WRN] [BootContext] one", LogChannel::Warning},
        {&Logger::Error, "[ERR] [BootContext] one", LogChannel::Error},
    };
    Logger logger("BootContext");
    for (const auto& c : cases) {
        // Clearing on each pass is what makes the expected size 1 and not a growing total.
        log.Clear();
        (logger.*c.method)("one");
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u) << c.line;
        EXPECT_EQ(lines[0].text, c.line);
        EXPECT_EQ(lines[0].channel, c.channel) << c.line;
    }
}

TEST_F(LoggerTest, EmptyTextStillCarriesThePrefix) {
    // The empty braces become an empty string_view. The space after the tag stays, so the line
    // ends in a blank.
    Logger("WSS").Info({});
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"[INF] [WSS] "});
}

TEST_F(LoggerTest, ThresholdDropsLowerSeverities) {
    // The threshold includes its own level: Warning is still written, while Debug and Info are
    // dropped.
    Logger::maxLogSeverity = LogSeverity::Warning;
    Logger logger("Transaction-DB");
    logger.Debug("d");
    logger.Info("i");
    logger.Warn("w");
    logger.Error("e");
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[WRN] [Transaction-DB] w", "[ERR] [Transaction-DB] e"}));
}

TEST_F(LoggerTest, MutedTagDropsEverySeverityOfThatTagOnly) {
    // Muting goes by tag and ignores severity, so even Error is dropped although the threshold
    // would let it pass. The logger tagged Quiet is not affected.
    Logger::mutedLogs.insert("Noisy");
    Logger noisy("Noisy");
    noisy.Debug("d");
    noisy.Info("i");
    noisy.Warn("w");
    noisy.Error("e");
    Logger("Quiet").Error("kept");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"[ERR] [Quiet] kept"});
}

TEST_F(LoggerTest, IsEnabledAnswersWhetherALineWouldBeWritten) {
    Logger noisy("Noisy");
    Logger quiet("Quiet");
    EXPECT_TRUE(noisy.IsEnabled(LogSeverity::Debug));
    // Both loggers exist before the settings change, so the answers below show that the settings
    // are read at the time of the call and not stored at construction.
    Logger::maxLogSeverity = LogSeverity::Info;
    Logger::mutedLogs.insert("Noisy");
    // A line needs both conditions: quiet with Debug fails on the threshold, noisy with Error
    // passes the threshold but fails on the muted tag.
    const struct {
        const Logger& logger;
        LogSeverity severity;
        bool enabled;
    } cases[] = {
        {quiet, LogSeverity::Debug, false},  {quiet, LogSeverity::Info, true},   {quiet, LogSeverity::Error, true},
        {noisy, LogSeverity::Debug, false},  {noisy, LogSeverity::Info, false},  {noisy, LogSeverity::Error, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.logger.IsEnabled(c.severity), c.enabled) << c.logger.Tag() << " " << static_cast<int>(c.severity);
    }
}

TEST_F(LoggerTest, LinesCarryNoStackTraceAndTheSettingIsPutBack) {
    // Three different modes, one per channel, so restoring a fixed mode or another channel's mode
    // would be noticed.
    engine::SetStackTraceMode(LogChannel::Plain, StackTraceMode::Full);
    engine::SetStackTraceMode(LogChannel::Warning, StackTraceMode::ScriptOnly);
    engine::SetStackTraceMode(LogChannel::Error, StackTraceMode::None);
    Logger logger("Statemachine");
    logger.Info("i");
    logger.Warn("w");
    logger.Error("e");

    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.stackTrace, StackTraceMode::None) << line.text;
    }
    EXPECT_EQ(engine::GetStackTraceMode(LogChannel::Plain), StackTraceMode::Full);
    EXPECT_EQ(engine::GetStackTraceMode(LogChannel::Warning), StackTraceMode::ScriptOnly);
    EXPECT_EQ(engine::GetStackTraceMode(LogChannel::Error), StackTraceMode::None);

    // The engine's own lines keep the channel's setting.
    log.Clear();
    // Bypasses Logger, so the Full mode set above shows up again: None holds only for the lines
    // that Logger writes itself.
    engine::WriteLog(LogChannel::Plain, "engine line");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].stackTrace, StackTraceMode::Full);
}

}  // namespace
