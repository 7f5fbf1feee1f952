/*
 * Feeds queued routines to a single endless routine, `Work`, which `OnStart` launches.
 * `QueueRoutine` finds or makes the worker and appends to its queue, so routines queued before the
 * start simply wait.
 */
#include "foundation/routine_worker.h"

#include "engine/core/engine.h"
#include "foundation/logger.h"

#include <exception>
#include <string>

RoutineWorker* RoutineWorker::instance = nullptr;

namespace {
Logger& Log() {
    static Logger log("RoutineWorker");
    return log;
}
}  // namespace

RoutineWorker* RoutineWorker::Instance() {
    if (instance != nullptr) return instance;
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    RoutineWorker* worker = engine->GetWorld().CreateObject("RoutineWorker")->AddComponent<RoutineWorker>();
    if (instance == nullptr) instance = worker;
    return instance;
}

void RoutineWorker::QueueRoutine(engine::Routine routine) {
    // An empty routine is dropped before `Instance` is called, so it does not create a worker.
    if (!routine) return;
    if (RoutineWorker* worker = Instance()) worker->queue.push_back(std::move(routine));
}

void RoutineWorker::OnCreate() {
    if (instance != nullptr && instance != this) {
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    GetEngine().GetWorld().KeepAcrossSceneLoads(&GetObject());
}

void RoutineWorker::OnStart() { StartRoutine(Work()); }

void RoutineWorker::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Routine RoutineWorker::Work() {
    for (;;) {
        if (!queue.empty()) {
            engine::Routine next = std::move(queue.front());
            // Popped before it runs, so the routine can queue others and `QueuedCount` leaves out
            // the one running.
            queue.pop_front();
            // A failing routine must not end the worker: every later switch would never run.
            try {
                co_await std::move(next);
            } catch (const std::exception& e) {
                Log().Error(std::string("Queued routine failed: ") + e.what());
            } catch (...) {
                Log().Error("Queued routine failed.");
            }
        }
        // Also reached with an empty queue; without this wait the loop would spin and never give
        // control back.
        co_await engine::EndOfFrame{};
    }
}
