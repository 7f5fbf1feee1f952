#pragma once
// Tagged logger: "[" + severity + "] [" + tag + "] " + text, to the engine log's plain channel for
// debug and info, its warning and error channels otherwise, never with a stack trace.

#include <set>
#include <string>
#include <string_view>

enum class LogSeverity { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Logger {
public:
    explicit Logger(std::string tag);

    void Debug(std::string_view text);
    void Info(std::string_view text);
    void Warn(std::string_view text);
    void Error(std::string_view text);

    const std::string& Tag() const { return tag_; }

    // Whether a line of this severity would be written now: at or above the threshold and not of
    // a muted tag. Text that is costly to build is built only when this holds.
    bool IsEnabled(LogSeverity severity) const;

    // Process-wide: lines below the threshold, or of a muted tag, are dropped.
    static LogSeverity maxLogSeverity;
    static std::set<std::string, std::less<>> mutedLogs;

private:
    void Log(LogSeverity severity, std::string_view text);

    std::string tag_;
};
