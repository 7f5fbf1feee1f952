/*
 * Filters each line by severity and tag, then writes it to the matching engine log channel. The
 * four public methods all go through Log, and the filter settings are shared by all loggers.
 */
#include "foundation/logger.h"

#include <array>
#include <utility>

#include "engine/system/engine_log.h"

// Despite its name this is the lowest severity that gets written; Debug lets every severity
// through.
LogSeverity Logger::maxLogSeverity = LogSeverity::Debug;
std::set<std::string, std::less<>> Logger::mutedLogs;

namespace {

// Indexed by the numeric value of LogSeverity, so the order here must follow the enum.
constexpr std::array<std::string_view, 4> severityLUT = {"DBG", "INF", "WRN", "ERR"};

engine::LogChannel ChannelOf(LogSeverity severity) {
    switch (severity) {
        case LogSeverity::Warning:
            return engine::LogChannel::Warning;
        case LogSeverity::Error:
            return engine::LogChannel::Error;
        case LogSeverity::Debug:
        case LogSeverity::Info:
            break;
    }
    return engine::LogChannel::Plain;
}

}  // namespace

Logger::Logger(std::string tag) : tag_(std::move(tag)) {}

void Logger::Debug(std::string_view text) { Log(LogSeverity::Debug, text); }
void Logger::Info(std::string_view text) { Log(LogSeverity::Info, text); }
void Logger::Warn(std::string_view text) { Log(LogSeverity::Warning, text); }
void Logger::Error(std::string_view text) { Log(LogSeverity::Error, text); }

bool Logger::IsEnabled(LogSeverity severity) const {
    // With the threshold at Warning (2), Info (1) is dropped and Error (3) passes. Muting matches
    // the whole tag, case-sensitively.
    return severity >= maxLogSeverity && (mutedLogs.empty() || !mutedLogs.contains(tag_));
}

void Logger::Log(LogSeverity severity, std::string_view text) {
    if (!IsEnabled(severity)) return;

    std::string line;
    // The brackets, spaces and three-letter severity take 9 characters, so 10 spares the line a
    // reallocation.
    line.reserve(tag_.size() + text.size() + 10);
    line += '[';
    line += severityLUT[static_cast<std::size_t>(severity)];
    line += "] [";
    line += tag_;
    line += "] ";
    line += text;

    // Our lines carry their own context; a stack trace would only bury them. The engine's setting
    // is put back at once so that its own lines keep theirs.
    const engine::LogChannel channel = ChannelOf(severity);
    const engine::StackTraceMode previous = engine::GetStackTraceMode(channel);
    const bool needsRestore = previous != engine::StackTraceMode::None;
    if (needsRestore) engine::SetStackTraceMode(channel, engine::StackTraceMode::None);
    engine::WriteLog(channel, line);
    if (needsRestore) engine::SetStackTraceMode(channel, previous);
}
