#pragma once
// Records every engine log line while it lives, in place of the standard-error sink, and puts
// that sink back when it ends.

#include <mutex>
#include <string>
#include <vector>

#include "engine/system/engine_log.h"

class RecordingLog {
public:
    RecordingLog();
    ~RecordingLog();
    RecordingLog(const RecordingLog&) = delete;
    RecordingLog& operator=(const RecordingLog&) = delete;

    std::vector<engine::EngineLogLine> Lines() const;
    // The texts of the lines, in order.
    std::vector<std::string> Texts() const;
    // True when some line's text contains `part`.
    bool Contains(const std::string& part) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<engine::EngineLogLine> lines_;
};
