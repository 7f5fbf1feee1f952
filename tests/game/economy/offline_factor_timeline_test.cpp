/*
 * Checks how offline earning phases and timed boosts merge into one list of factors over the time
 * away. Phases give the base factors, counted from the moment of leaving, and boosts multiply the
 * stretches they cover, splitting segments where they begin or end. The helpers translate between
 * the game's types and short tables of hours and factors, so each expectation reads as a timeline.
 */
#include "game/economy/offline_factor_timeline.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/balancing/global_offline_earnings_balancing.h"
#include "game/economy/economy_fixture.h"

namespace {

using Segments = std::vector<std::pair<double, float>>;  // (end offset in hours, factor)

// Entries store their own length, so the lengths are summed into end offsets: 1 h, 2 h and 5 h
// become 1, 3 and 8.
Segments SegmentsOf(const TimeList& list) {
    Segments segments;
    engine::TimeSpan end{};
    for (const auto& entry : list.Entries()) {
        end = end + entry.Timespan();
        segments.emplace_back(end.TotalSeconds() / 3600, entry.Value);
    }
    return segments;
}

GlobalOfflineEarningsBalancing PhasesOf(std::vector<std::pair<double, float>> phases) {
    GlobalOfflineEarningsBalancing balancing;
    for (const auto& [hours, factor] : phases) {
        OfflineEarningsPhase phase;
        // Phase times are whole hours; a fraction is cut off, so 1.5 would become 1.
        phase.phaseTime.hours = static_cast<std::int32_t>(hours);
        phase.phaseFactor = factor;
        balancing.phases.Add(phase);
    }
    return balancing;
}

class OfflineFactorTimelineTest : public ::testing::Test, public EconomyTest {
protected:
    // The hours are end offsets, not lengths: factor 0.5 holds from 1 h to 3 h, and 0.25 from 3 h
    // to 8 h.
    GlobalOfflineEarningsBalancing phases = PhasesOf({{1, 1}, {3, 0.5f}, {8, 0.25f}});
};

TEST_F(OfflineFactorTimelineTest, PhasesAreFactorOneUpToTheLastPhaseTimesEachPhasesFactor) {
    EXPECT_EQ(SegmentsOf(phases.GetPhases()), (Segments{{1, 1}, {3, 0.5f}, {8, 0.25f}}));
    EXPECT_TRUE(PhasesOf({}).GetPhases().Entries().empty());
    // Phases out of order are a data fault the data check reports; the list stays defined.
    EXPECT_EQ(SegmentsOf(PhasesOf({{3, 0.5f}, {1, 0.25f}}).GetPhases()), (Segments{{1, 0.5f}, {3, 0}}));
}

TEST_F(OfflineFactorTimelineTest, TimedCreditsBoostsCountFromTheLeaveTime) {
    const engine::DateTime leave = Now() - Hours(10);
    StoreBoost(GlobalBoostTypes::Boost_x2_Ad, leave - Hours(1), Hours(3));  // until 2 h after leave
    // The boost doubles the first two hours, which cuts the second phase at 2 h: 1 × 2, then 0.5 ×
    // 2 = 1, then plain 0.5.
    EXPECT_EQ(SegmentsOf(BuildOfflineFactorTimeline(phases, leave, Now())),
              (Segments{{1, 2}, {2, 1}, {3, 0.5f}, {8, 0.25f}}));
}

TEST_F(OfflineFactorTimelineTest, ABoostPastTheLastPhaseAddsAZeroSegment) {
    const engine::DateTime leave = Now() - Hours(12);
    StoreBoost(GlobalBoostTypes::Boost_x5_Item, leave + Hours(7), Hours(3));
    // The boost covers 7 h to 10 h. Up to 8 h it gives 0.25 × 5 = 1.25; beyond the last phase the
    // base is 0, and 0 × 5 stays 0.
    EXPECT_EQ(SegmentsOf(BuildOfflineFactorTimeline(phases, leave, Now())),
              (Segments{{1, 1}, {3, 0.5f}, {7, 0.25f}, {8, 1.25f}, {10, 0}}));
}

TEST_F(OfflineFactorTimelineTest, TheVipShipBonusCountsFromNowOntoTheLeaveTimeline) {
    const engine::DateTime leave = Now() - Hours(10);
    // Running now for 2 more hours: the first 2 hours of the timeline are doubled.
    StoreBoost(GlobalBoostTypes::Boost_VipShip_BonusAd, Now() - Hours(5), Hours(7));
    EXPECT_EQ(SegmentsOf(BuildOfflineFactorTimeline(phases, leave, Now())),
              (Segments{{1, 2}, {2, 1}, {3, 0.5f}, {8, 0.25f}}));

    // One that ended before now doubles nothing, however long it ran while the player was away.
    LiveTowers().GlobalBoosts().RemoveBoost(GlobalBoostTypes::Boost_VipShip_BonusAd);
    // Ends 9 h after leaving, one hour before now. StoreBoost also marks the manager dirty, which
    // covers the direct removal above.
    StoreBoost(GlobalBoostTypes::Boost_VipShip_BonusAd, leave, Hours(9));
    EXPECT_EQ(SegmentsOf(BuildOfflineFactorTimeline(phases, leave, Now())), (Segments{{1, 1}, {3, 0.5f}, {8, 0.25f}}));
}

}  // namespace
