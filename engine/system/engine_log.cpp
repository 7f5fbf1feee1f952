#include "engine/system/engine_log.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <map>
#include <utility>

namespace engine {
namespace {

void WriteToStandardError(const EngineLogLine& line) {
    std::fwrite(line.text.data(), 1, line.text.size(), stderr);
    std::fputc('\n', stderr);
}

// Lines may come from background tasks (the socket's completions), so the sink is swapped and
// read under a lock and each channel's setting is atomic.
struct LogState {
    std::mutex mutex;
    EngineLogSink sink = WriteToStandardError;
    // The engine attaches script stack traces to every channel unless told otherwise.
    std::array<std::atomic<StackTraceMode>, 3> stackTrace{StackTraceMode::ScriptOnly, StackTraceMode::ScriptOnly,
                                                          StackTraceMode::ScriptOnly};
    // Listeners run under their own lock, held while they run, so that a removal waits for a
    // call in progress. It is recursive: a listener may write a log line of its own (it is not
    // shown to the listeners again).
    std::recursive_mutex listenersMutex;
    std::map<EngineLogListenerId, EngineLogListener> listeners;
    EngineLogListenerId nextListenerId = 1;
    bool notifying = false;
};

LogState& State() {
    static LogState state;
    return state;
}

std::size_t Index(LogChannel channel) { return static_cast<std::size_t>(channel); }

}  // namespace

void WriteLog(LogChannel channel, std::string_view text) {
    LogState& state = State();
    EngineLogLine line{channel, std::string(text), GetStackTraceMode(channel)};
    EngineLogSink sink;
    {
        std::lock_guard lock(state.mutex);
        sink = state.sink;
    }
    // Called outside the lock so that a sink may itself log or replace the sink.
    sink(line);
    std::lock_guard listening(state.listenersMutex);
    if (state.notifying || state.listeners.empty()) return;
    struct Notifying {
        bool& flag;
        explicit Notifying(bool& flag) : flag(flag) { flag = true; }
        ~Notifying() { flag = false; }
    } notifying(state.notifying);
    for (const auto& [id, listener] : state.listeners) listener(line);
}

StackTraceMode GetStackTraceMode(LogChannel channel) { return State().stackTrace[Index(channel)].load(); }

void SetStackTraceMode(LogChannel channel, StackTraceMode mode) { State().stackTrace[Index(channel)].store(mode); }

void SetLogSink(EngineLogSink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sink = sink ? std::move(sink) : EngineLogSink(WriteToStandardError);
}

EngineLogListenerId AddLogListener(EngineLogListener listener) {
    LogState& state = State();
    std::lock_guard lock(state.listenersMutex);
    const EngineLogListenerId id = state.nextListenerId++;
    state.listeners.emplace(id, std::move(listener));
    return id;
}

void RemoveLogListener(EngineLogListenerId id) {
    LogState& state = State();
    std::lock_guard lock(state.listenersMutex);
    state.listeners.erase(id);
}

}  // namespace engine
