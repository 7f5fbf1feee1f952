#pragma once
// The engine's log: three channels (plain, warning, error), each with a stack-trace setting.
// Lines go to a sink, standard error by default; tests install a sink that records them. Beside
// the sink, any number of listeners see every line; lines, listeners and the sink may come from
// any thread.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogChannel { Plain, Warning, Error };
enum class StackTraceMode { None, ScriptOnly, Full };

struct EngineLogLine {
    LogChannel channel;
    std::string text;
    StackTraceMode stackTrace;  // the channel's setting when the line was written
};

using EngineLogSink = std::function<void(const EngineLogLine&)>;
using EngineLogListener = std::function<void(const EngineLogLine&)>;
using EngineLogListenerId = std::uint64_t;

// Writes one line to a channel, with that channel's current stack-trace setting.
void WriteLog(LogChannel channel, std::string_view text);
StackTraceMode GetStackTraceMode(LogChannel channel);
void SetStackTraceMode(LogChannel channel, StackTraceMode mode);
// Replaces the sink; an empty function restores the standard-error sink.
void SetLogSink(EngineLogSink sink);

// Adds a listener that sees every line after the sink, on the thread that wrote it; the id
// removes it. A listener must not add or remove listeners itself.
EngineLogListenerId AddLogListener(EngineLogListener listener);
// Once this returns, the listener is not running and is never called again. Unknown ids are
// ignored.
void RemoveLogListener(EngineLogListenerId id);

}  // namespace engine
