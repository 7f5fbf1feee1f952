#pragma once
// Runs queued routines strictly one after another, in the order queued, with at least one end of
// frame between two of them. A component that survives scene loads; its own routine starts with
// the component. Main thread only.

#include "engine/core/component.h"
#include "engine/core/routine.h"

#include <deque>

class RoutineWorker : public engine::Component {
public:
    // The worker; when none exists, makes a surviving object "RoutineWorker" carrying one. Null
    // only without an engine.
    static RoutineWorker* Instance();

    // Appends the routine to the queue of the worker (made when needed).
    static void QueueRoutine(engine::Routine routine);

    std::size_t QueuedCount() const { return queue.size(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine Work();

    static RoutineWorker* instance;

    std::deque<engine::Routine> queue;
};
