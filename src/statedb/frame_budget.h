#pragma once
// Long start-up work hands the frame back once it has run for more than 10 ms of UTC wall-clock
// time since it started or last resumed, so a long journal keeps the screen responsive.

#include "engine/system/clock.h"

class FrameBudget {
public:
    FrameBudget() : start(engine::UtcNow()) {}

    // True once more than the budget has passed since the start or the last Restart.
    bool Spent() const { return engine::UtcNow() - start > Budget; }
    void Restart() { start = engine::UtcNow(); }

    static constexpr engine::TimeSpan Budget = engine::TimeSpan::FromMilliseconds(10);

private:
    engine::DateTime start;
};
