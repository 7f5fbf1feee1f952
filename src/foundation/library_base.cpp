#include "foundation/library_base.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/logger.h"

namespace {

Logger& Log() {
    static Logger log("Zorvek-Libs");
    return log;
}

// One call's progress, shared by the completion callbacks of its initializers.
struct Run {
    std::string tag;
    std::function<void()> callback;
    std::size_t running = 0;
};

void Finish(Run& run) {
    Log().Info("Initializing Libs completed for Tag: " + run.tag);
    if (run.callback) run.callback();
}

}  // namespace

void LibraryBase::InitializeLibsByTag(std::string_view tag, std::function<void()> callback) {
    Log().Info("Initializing Libs with Tag: " + std::string(tag));
    Log().Debug("Using prepared config file...");
    const std::vector<LibraryInitializerTable::Entry> candidates = LibraryInitializerTable::Functions(tag);
    Log().Debug("config file contains " + std::to_string(candidates.size()) + " methods.");

    std::vector<LibraryInitializerTable::Entry> kept;
    for (const auto& entry : candidates) {
        if (!entry.function) {
            Log().Error("InitializerFunction " + entry.className + "." + entry.functionName +
                        " is not compatible with expected Delegate!");
            continue;
        }
        kept.push_back(entry);
    }
    Log().Debug("Preparing initialization of " + std::to_string(kept.size()) + " Libs...");

    auto run = std::make_shared<Run>(Run{std::string(tag), std::move(callback), kept.size()});
    if (kept.empty()) {
        Finish(*run);
        return;
    }
    // The counter is set before the first call, so initializers that report at once cannot
    // finish the run while others are still to be called.
    for (const auto& entry : kept) {
        Log().Debug("Calling " + entry.className + "." + entry.functionName);
        auto reported = std::make_shared<bool>(false);
        entry.function([run, reported] {
            if (*reported) return;
            *reported = true;
            if (--run->running == 0) Finish(*run);
        });
    }
}
