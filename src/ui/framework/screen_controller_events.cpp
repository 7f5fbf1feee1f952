/*
 * Keeps a running total of shown time per screen id: a push adds an entry, a per-frame timer
 * callback adds the frame's delta to all entries, and a pop removes the entry and raises its
 * total. The callback hangs on a Timer of one engine, so the object remembers both and hooks
 * itself up again when either has changed. Only construction and a push try that hook; an entry
 * pushed while no engine runs stays at zero until a later push succeeds.
 */
#include "ui/framework/screen_controller_events.h"

#include "engine/core/engine.h"
#include "engine/system/guid.h"
#include "foundation/timer.h"

namespace {

std::shared_ptr<ScreenControllerEvents>& Slot() {
    static std::shared_ptr<ScreenControllerEvents> events;
    return events;
}

}  // namespace

ScreenControllerEvents::ScreenControllerEvents() { EnsureCounting(); }

ScreenControllerEvents::~ScreenControllerEvents() {
    if (engine::Engine::Current() != countingEngine) return;
    if (Timer* timer = countingOn.Get()) {
        timer->RemoveOnEveryFrameCallback(engine::Action::Bind(this, &ScreenControllerEvents::onUpdate));
    }
}

ScreenControllerEvents& ScreenControllerEvents::Instance() {
    std::shared_ptr<ScreenControllerEvents>& events = Slot();
    if (events == nullptr) events = std::make_shared<ScreenControllerEvents>();
    return *events;
}

// Gives up the slot's share of the old object, so a reference taken from Instance earlier dangles
// unless someone else still holds a share.
void ScreenControllerEvents::SetInstance(std::shared_ptr<ScreenControllerEvents> events) { Slot() = std::move(events); }

void ScreenControllerEvents::EnsureCounting() {
    engine::Engine* current = engine::Engine::Current();
    if (current == nullptr) return;
    // Component ids start again in every engine, so a handle only means something in its own.
    if (current == countingEngine && countingOn.Exists()) return;
    Timer* timer = Timer::Instance();
    if (timer == nullptr) return;
    timer->OnEveryFrame(engine::Action::Bind(this, &ScreenControllerEvents::onUpdate));
    countingOn = engine::ComponentHandle<Timer>(timer);
    countingEngine = current;
}

void ScreenControllerEvents::onUpdate() {
    const engine::Engine* current = engine::Engine::Current();
    if (current == nullptr) return;
    const auto delta = static_cast<float>(current->Time().deltaTime);
    for (auto& [id, entry] : screenTimers) entry.AddDuration(delta);
}

void ScreenControllerEvents::NotifyPush(const std::string& id, const std::string& name) {
    EnsureCounting();
    // A repeated push keeps the first name, GUID and total: pushed at 0 s and 3 s and popped at 5
    // s, the id reports 5 s. The entry exists before the event, so listeners already find it in
    // GetAllScreenTimings.
    if (!screenTimers.contains(id)) screenTimers.emplace(id, ScreenTimingEntry(name, engine::NewGuid()));
    SceenPushed.Invoke(id);
}

void ScreenControllerEvents::NotifyPop(const std::string& id) {
    ScreenPopped.Invoke(id);
    const auto found = screenTimers.find(id);
    if (found == screenTimers.end()) return;
    // Copied and erased before the event is raised: a listener may push the same id again and get
    // a fresh entry, and the strings it receives stay valid.
    const ScreenTimingEntry ended = found->second;
    screenTimers.erase(found);
    ScreenTiming.Invoke(ended.name, ended.instanceId, ended.duration);
}

std::vector<ScreenControllerEvents::ScreenTimingEntry> ScreenControllerEvents::GetAllScreenTimings() const {
    std::vector<ScreenTimingEntry> timings;
    for (const auto& [id, entry] : screenTimers) timings.push_back(entry);
    return timings;
}
