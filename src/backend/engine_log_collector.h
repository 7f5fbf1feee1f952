#pragma once
// The recent engine log, kept for the log stream: every line written on any thread becomes an
// entry at the back of a bounded queue, and the stream takes entries from the front in messages
// of a byte budget. The queue holds the last 2000 entries; older ones are dropped, so a game that
// is never asked for its log keeps a bounded buffer.

#include "backend/logs_datagrams.h"
#include "engine/system/engine_log.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

class EngineLogCollector {
public:
    using LogEntry = EngineLogEntry;

    // The engine's log types as the stream reports them.
    enum class LogType : std::int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

    static constexpr std::size_t maxEntries = 2000;
    static constexpr std::size_t maxCharacters = 1000;

    // The process-wide collector, made on first use.
    static EngineLogCollector& Instance();

    EngineLogCollector() = default;
    ~EngineLogCollector();
    EngineLogCollector(const EngineLogCollector&) = delete;
    EngineLogCollector& operator=(const EngineLogCollector&) = delete;

    // Starts capturing the engine log; calling it again keeps one capture.
    void Initialize();
    // Stops capturing; what was captured stays.
    void Shutdown();

    // Appends an entry stamped now: the message and the stack trace (kept for exceptions only)
    // cut to their first 1000 characters, bytes that are no UTF-8 shown as "?".
    void Capture(LogType type, std::string_view message, std::string_view stackTrace = {});

    std::size_t Count() const;
    // Takes entries from the front while their JSON, counted in UTF-8 bytes, stays within
    // `maxBytes` in total; the first entry is always taken. `totalBytes` receives the sum.
    std::vector<LogEntry> GetLogs(std::size_t maxBytes, std::size_t& totalBytes);

    // The entry's JSON as it goes on the wire.
    static std::string EntryJson(const LogEntry& entry);

private:
    void onLogLine(const engine::EngineLogLine& line);

    mutable std::mutex mutex;
    std::deque<LogEntry> buffer;
    std::mutex captureMutex;
    std::optional<engine::EngineLogListenerId> listener;
};
