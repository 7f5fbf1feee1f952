/*
 * Turns engine log lines into stamped entries and hands them out in order of arrival. Initialize
 * registers a listener, which passes each line through onLogLine to Capture, and GetLogs removes
 * the entries it returns. One mutex guards the queue and another the listener registration, so
 * writing a line does not wait for the registration lock here.
 */
#include "backend/engine_log_collector.h"

#include "engine/system/clock.h"
#include "engine/system/utf8.h"
#include "foundation/time_util.h"
#include "transactions/json_fields.h"

namespace {

// The first `maxCharacters` characters of `text`, as valid UTF-8: a character is never split, and
// a byte that begins no character counts as one and shows as "?".
std::string FirstCharacters(std::string_view text, std::size_t maxCharacters) {
    std::string out;
    // A UTF-8 character takes at most 4 bytes, so a limit of 1000 reserves no more than 4000, and
    // a 50-byte text reserves just 50.
    out.reserve(std::min(text.size(), maxCharacters * 4));
    std::size_t i = 0;
    for (std::size_t characters = 0; i < text.size() && characters < maxCharacters; ++characters) {
        const std::size_t length = engine::Utf8SequenceLength(text, i);
        if (length == 0) {
            out += '?';
            // Moving on by one byte lets the next valid character after a bad byte still be read.
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

EngineLogCollector::LogType TypeOf(engine::LogChannel channel) {
    switch (channel) {
        case engine::LogChannel::Error:
            return EngineLogCollector::LogType::Error;
        case engine::LogChannel::Warning:
            return EngineLogCollector::LogType::Warning;
        case engine::LogChannel::Plain:
            break;
    }
    // Reached for Plain and for a channel value outside the three cases.
    return EngineLogCollector::LogType::Log;
}

}  // namespace

EngineLogCollector& EngineLogCollector::Instance() {
    // Never destroyed: lines are written until the process ends, also by other statics' teardown,
    // and the engine log's own state may be gone before a static collector would be.
    static EngineLogCollector* const collector = new EngineLogCollector();
    return *collector;
}

// The listener holds a plain `this`, so it has to be removed before the object goes.
EngineLogCollector::~EngineLogCollector() { Shutdown(); }

void EngineLogCollector::Initialize() {
    std::lock_guard lock(captureMutex);
    // Without this, a second call would leave two listeners and every line would be stored twice.
    if (listener) engine::RemoveLogListener(*listener);
    listener = engine::AddLogListener([this](const engine::EngineLogLine& line) { onLogLine(line); });
}

void EngineLogCollector::Shutdown() {
    std::lock_guard lock(captureMutex);
    if (listener) engine::RemoveLogListener(*listener);
    listener.reset();
}

void EngineLogCollector::onLogLine(const engine::EngineLogLine& line) { Capture(TypeOf(line.channel), line.text); }

void EngineLogCollector::Capture(LogType type, std::string_view message, std::string_view stackTrace) {
    LogEntry entry;
    entry.ts = TimeUtil::ToUnixtime(engine::UtcNow());
    entry.ty = static_cast<std::int32_t>(type);
    entry.log = FirstCharacters(message, maxCharacters);
    entry.st = type == LogType::Exception ? FirstCharacters(stackTrace, maxCharacters) : std::string();
    // Stamping and cutting are done before the lock to keep it short, so two threads may append in
    // a slightly different order than their stamps.
    std::lock_guard lock(mutex);
    if (buffer.size() >= maxEntries) buffer.pop_front();
    buffer.push_back(std::move(entry));
}

std::size_t EngineLogCollector::Count() const {
    std::lock_guard lock(mutex);
    return buffer.size();
}

std::string EngineLogCollector::EntryJson(const LogEntry& entry) { return JsonFieldWriter::Encode(entry).dump(); }

std::vector<EngineLogCollector::LogEntry> EngineLogCollector::GetLogs(std::size_t maxBytes, std::size_t& totalBytes) {
    totalBytes = 0;
    std::vector<LogEntry> taken;
    std::lock_guard lock(mutex);
    while (!buffer.empty()) {
        const std::size_t bytes = EntryJson(buffer.front()).size();
        // With a budget of 1000 and entries of 600, 300 and 200 bytes, the first two are taken
        // (900) and the third stays for the next call. An entry larger than the budget goes out
        // alone; otherwise it would block the queue.
        if (!taken.empty() && totalBytes + bytes > maxBytes) break;
        taken.push_back(std::move(buffer.front()));
        buffer.pop_front();
        totalBytes += bytes;
    }
    return taken;
}
