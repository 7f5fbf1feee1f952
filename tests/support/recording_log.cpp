/*
 * Installs a sink that appends each log line to a list, with one mutex guarding writers and
 * readers, so lines may arrive from other threads.
 */
#include "support/recording_log.h"

RecordingLog::RecordingLog() {
    engine::SetLogSink([this](const engine::EngineLogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

// This clears the sink instead of restoring an earlier one, so keep one recorder alive at a time.
RecordingLog::~RecordingLog() { engine::SetLogSink({}); }

std::vector<engine::EngineLogLine> RecordingLog::Lines() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, which stays valid while logging continues.
    return lines_;
}

std::vector<std::string> RecordingLog::Texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const auto& line : lines_) texts.push_back(line.text);
    return texts;
}

bool RecordingLog::Contains(const std::string& part) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
        if (line.text.find(part) != std::string::npos) return true;
    }
    return false;
}

void RecordingLog::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}
