#pragma once
// Reports every completed push and pop of every screen controller, and how long each screen was
// shown: from the end of its fade-in to the end of its fade-out, counted in frame time. Timings
// are kept by screen id, so a screen shown twice at once (not on top of itself) has one timing,
// ended by the first pop of that id. The telemetry reads these.
//
//   auto listening = ScreenControllerEvents::Instance().ScreenTiming.Subscribe(...);
//
// Main thread only.

#include "engine/core/event.h"
#include "engine/core/object_handle.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Timer;

class ScreenControllerEvents {
public:
    struct ScreenTimingEntry {
        ScreenTimingEntry(std::string name, std::string instanceId) : name(std::move(name)), instanceId(std::move(instanceId)) {}
        ScreenTimingEntry(const ScreenTimingEntry&) = default;

        void AddDuration(float seconds) { duration += seconds; }

        std::string name;        // the pushed instance's object name
        std::string instanceId;  // a new GUID per timing, 36 characters with dashes
        float duration = 0;      // seconds
    };

    ScreenControllerEvents();
    ~ScreenControllerEvents();
    ScreenControllerEvents(const ScreenControllerEvents&) = delete;
    ScreenControllerEvents& operator=(const ScreenControllerEvents&) = delete;

    // The process-wide events, made on first use. SetInstance replaces them (tests); null makes
    // fresh ones on next use.
    static ScreenControllerEvents& Instance();
    static void SetInstance(std::shared_ptr<ScreenControllerEvents> events);

    // A push of `id` completed; starts its timing unless one runs for that id.
    void NotifyPush(const std::string& id, const std::string& name);
    // A pop of `id` completed; ends and reports its timing, if one runs.
    void NotifyPop(const std::string& id);
    // Copies of the running timings.
    std::vector<ScreenTimingEntry> GetAllScreenTimings() const;

    engine::Event<const std::string&> ScreenPopped;
    engine::Event<const std::string&> SceenPushed;
    // name, instance id, seconds shown.
    engine::Event<const std::string&, const std::string&, float> ScreenTiming;

private:
    // Hooks onUpdate into the process-wide timer, again after the timer was replaced (a new
    // engine); a no-op while no engine runs.
    void EnsureCounting();
    void onUpdate();

    std::map<std::string, ScreenTimingEntry> screenTimers;
    engine::ComponentHandle<Timer> countingOn;
    engine::Engine* countingEngine = nullptr;
};
