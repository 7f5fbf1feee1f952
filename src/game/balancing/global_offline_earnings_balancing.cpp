/*
 * Checks that the phase ends strictly increase and turns them into a list of factors over time.
 * The phases store only their ends, so each one starts where its predecessor stopped.
 */
#include "game/balancing/global_offline_earnings_balancing.h"

bool GlobalOfflineEarningsBalancing::DoSanityCheck(ISanityCheckLogger& logger, const void* context) const {
    bool passed = true;
    for (std::size_t i = 1; i < phases.Count(); ++i) {
        // Equal ends fail too, since the later phase would have no length.
        if (phases.data[i].PhaseTime() <= phases.data[i - 1].PhaseTime()) {
            logger.Log("Phase 2 Time is shorter than Phase 1 Time!", context);
            passed = false;
        }
    }
    return passed;
}

TimeList GlobalOfflineEarningsBalancing::GetPhases() const {
    TimeList list;
    if (phases.Count() == 0) return list;
    // Multiply needs a base to act on, so the whole span starts at factor 1.
    list.Add(engine::TimeSpan{}, phases.data.back().PhaseTime(), 1.0f);
    engine::TimeSpan previous{};
    for (const OfflineEarningsPhase& phase : phases) {
        // Ends of 2h and 8h with factors 1 and 0.5 give 0-2h at 1 and 2h-8h at 0.5.
        list.Multiply(previous, phase.PhaseTime(), phase.PhaseFactor());
        previous = phase.PhaseTime();
    }
    return list;
}
