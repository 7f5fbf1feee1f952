#include "game/economy/tower_offline_simulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/boosts/time_list.h"
#include "game/economy/economy_fixture.h"
#include "support/recording_log.h"

namespace {

using Ship = TowerOfflineSimulator::ShipProductionData;

TEST(CycleProgressTest, CrewedShipsKeepCyclingAndUncrewedOnesOnlyFinishTheirCycle) {
    struct Case {
        const char* name;
        Ship ship;
        double seconds;
        std::int32_t completions;
        float progress;
    } cases[] = {
        // 30 s finish the cycle, 2 × 60 s more, 50 s into the next: 50/60 as a float.
        {"crewed, half done, 200 s", {0.5f, 100, 60, true}, 200, 3, static_cast<float>(50.0 / 60)},
        {"uncrewed, half done, 200 s", {0.5f, 100, 60, false}, 200, 1, 0},
        {"uncrewed, waiting", {0, 100, 60, false}, 200, 0, 0},
        // The rest of the cycle (6 s) is longer than the time: 0.9f + 1/60 in double, rounded once.
        {"not finishing", {0.9f, 100, 60, true}, 1, 0, static_cast<float>(static_cast<double>(0.9f) + 1.0 / 60)},
        // 0.25 + 10/61 = 0.41393442622950819 rounds to the float 0.41393443942070007; rounding
        // 10/61 to a float before the sum would give 0.41393440961837769.
        {"not finishing, one rounding", {0.25f, 100, 61, true}, 10, 0, 0.41393443942070007f},
        {"finishing exactly", {0.5f, 100, 60, false}, 30, 1, 0},
        // 1 - 0.1f rounds to 0.9f as a float, so the rest of the cycle is 53.9999986 s; taken in
        // double it would be 53.9999999 s and the cycle would not finish in 53.999999 s.
        {"rest of the cycle in single precision", {0.1f, 100, 60, false}, 53.999999, 1, 0},
        {"no time", {0.25f, 100, 60, true}, 0, 0, 0.25f},
        // Data faults: a cycle of no length stands still; progress out of 0 ... 1 is held to it.
        {"zero duration", {0.5f, 100, 0, true}, 500, 0, 0.5f},
        {"negative duration", {0.5f, 100, -60, true}, 500, 0, 0.5f},
        {"no number", {std::numeric_limits<float>::quiet_NaN(), 100, 60, false}, 500, 0, 0},
        {"below zero", {-3, 100, 60, false}, 500, 0, 0},
        {"above one", {1.5f, 100, 60, false}, 500, 1, 0},
    };
    for (const Case& c : cases) {
        const auto result = TowerOfflineSimulator::CycleProgress(c.ship, c.seconds);
        EXPECT_EQ(result.completions, c.completions) << c.name;
        EXPECT_EQ(result.progress, c.progress) << c.name;
        EXPECT_EQ(result.creditsEarned, 100.0 * c.completions) << c.name;
        EXPECT_FALSE(std::isnan(result.progress)) << c.name;
    }
}

// One crewed ship earning 10 per 60 s cycle on floor 1, an uncrewed one half-way through a 60 s
// cycle on floor 2, and an unclaimed floor 3.
class TowerOfflineSimulatorTest : public ::testing::Test, public EconomyTest {
protected:
    TowerOfflineSimulatorTest()
        : tower(MakeEconomyTower("T", {MakeEconomyFloor({10}, {60}, 1), MakeEconomyFloor({100}, {60}, 2),
                                       MakeEconomyFloor({1}, {1}, 1)})) {
        ClaimFloor(LiveTowers(), "T", 1, 1);
        Crew(LiveTowers(), "T", 1, 0, {});
        ClaimFloor(LiveTowers(), "T", 2, 1);
        suspend().SetLeaveTime_deprectaed(Now());
        suspend().GetFloor(2).SetProgress({0.5f, 0.7f});  // the second dock has no ship
        suspend().GetFloor(3).SetProgress({0.3f});
    }

    TowersTowerSuspendState& suspend() { return LiveTowers().GetTower("T").SuspendState(); }

    // Phases ending at 1 h, 3 h and 8 h with factors 1, 0.5 and 0.25.
    static TimeList Phases() {
        TimeList list;
        list.Add(Hours(0), Hours(8), 1);
        list.Multiply(Hours(1), Hours(3), 0.5f);
        list.Multiply(Hours(3), Hours(8), 0.25f);
        return list;
    }

    TowerBalancing tower;
};

TEST_F(TowerOfflineSimulatorTest, EachSegmentConsumesUpToItsEndOffsetOfTheTimeLeft) {
    TowerOfflineSimulator simulator(tower);
    simulator.SetTimeSetting(Phases());
    ASSERT_EQ(simulator.Settings().size(), 3u);
    EXPECT_EQ(simulator.Settings()[1].timespan, Hours(3));

    // 10 h away: the segments simulate 1 h, 3 h and 6 h. The crewed ship completes 60, 180 and
    // 360 cycles of 10: 600 × 1 + 1800 × 0.5 + 3600 × 0.25 = 2400. The uncrewed ship finishes its
    // cycle (100) in the first segment and then waits: + 100 × 1.
    simulator.Simulate(Now() + Hours(10), suspend());
    EXPECT_EQ(simulator.OfflineTime(), Hours(10));
    EXPECT_DOUBLE_EQ(simulator.OfflineCredits(), 2500);

    // 20 h away: 1 h, 3 h and 8 h are simulated, the last 8 h not at all:
    // 600 + 900 + 4800 × 0.25 + 100 = 2800.
    simulator.Simulate(Now() + Hours(20), suspend());
    EXPECT_DOUBLE_EQ(simulator.OfflineCredits(), 2800);
}

TEST_F(TowerOfflineSimulatorTest, TheNewStateHoldsTheBoughtShipsOfClaimedFloorsOnly) {
    TowerOfflineSimulator simulator(tower);
    TimeList list;
    list.Add(Hours(0), Seconds(90), 1);
    simulator.SetTimeSetting(list);
    simulator.Simulate(Now() + Seconds(90), suspend());
    // Floor 1: one cycle and 30 s into the next. Floor 2: the half cycle (30 s) done, then
    // waiting. Floor 3 is not claimed.
    const auto& progress = simulator.Progress();
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress.at(1), (std::vector<float>{0.5f}));
    EXPECT_EQ(progress.at(2), (std::vector<float>{0}));
    EXPECT_DOUBLE_EQ(simulator.OfflineCredits(), 10 + 100);

    TowersTowerSuspendState state = simulator.State();
    EXPECT_EQ(state.GetFloor(1).GetProgress(), (std::vector<float>{0.5f}));
    EXPECT_FALSE(state.PendingIdleReward());
}

TEST_F(TowerOfflineSimulatorTest, WithoutSegmentsNothingIsEarnedAndProgressStaysAsItWas) {
    TowerOfflineSimulator simulator(tower);
    simulator.SetTimeSetting(TimeList());
    simulator.Simulate(Now() + Hours(5), suspend());
    EXPECT_EQ(simulator.OfflineCredits(), 0);
    EXPECT_EQ(simulator.Progress().at(2), (std::vector<float>{0.5f, 0.7f}));
    EXPECT_EQ(simulator.Progress().at(3), (std::vector<float>{0.3f}));
    EXPECT_TRUE(simulator.Progress().at(1).empty());
}

TEST_F(TowerOfflineSimulatorTest, AZeroFactorSegmentAdvancesShipsButPaysNothing) {
    TimeList list = Phases();
    list.Add(Hours(9), Hours(10), 0);  // a boost window past the phases leaves [8h, 10h) at 0
    TowerOfflineSimulator simulator(tower);
    simulator.SetTimeSetting(list);
    ASSERT_EQ(simulator.Settings().size(), 5u);
    EXPECT_EQ(simulator.Settings().back().factor, 0);
    // 30 h away: 1 + 3 + 8 + 9 + 10 h of end offsets; the crewed ship's 1 + 3 + 8 hours pay as
    // before, the 18 h in zero segments pay nothing.
    simulator.Simulate(Now() + Hours(30), suspend());
    EXPECT_DOUBLE_EQ(simulator.OfflineCredits(), 600 + 900 + 1200 + 100);
}

TEST_F(TowerOfflineSimulatorTest, WithoutSuspendRecordsShipsStartWaitingAndTheReportTellsTheStory) {
    RecordingLog recording;
    LiveTowers().GetTower("T").SuspendState().ClearFloors();
    TowerOfflineSimulator simulator(tower);
    simulator.SetTimeSetting(Phases());
    simulator.Simulate(Now() + Hours(10), suspend());
    EXPECT_DOUBLE_EQ(simulator.OfflineCredits(), 2400);  // the uncrewed ship was waiting
    const std::string& report = simulator.LogText();
    EXPECT_NE(report.find("Calcualting OfflineProgress for Tower: T  Time: 10:00:00"), std::string::npos);
    EXPECT_NE(report.find("Processing OfflineProgress with timecap: 08:00:00 with Factor: 0.25\nTime capped to: 06:00:00"),
              std::string::npos);
    EXPECT_NE(report.find("    - Duration: 60.00  Income: 10"), std::string::npos);
    EXPECT_NE(report.find("Final crdits: 2400"), std::string::npos);
    EXPECT_TRUE(recording.Contains("[TowerOfflineSimulator] Calcualting OfflineProgress"));

    // With the line switched off the report is not built, and the result is the same.
    recording.Clear();
    const LogSeverity threshold = Logger::maxLogSeverity;
    Logger::maxLogSeverity = LogSeverity::Info;
    simulator.Simulate(Now() + Hours(10), suspend());
    Logger::maxLogSeverity = threshold;
    EXPECT_EQ(simulator.OfflineCredits(), 2400);
    EXPECT_EQ(simulator.LogText(), "");
    EXPECT_FALSE(recording.Contains("[TowerOfflineSimulator]"));
}

TEST_F(TowerOfflineSimulatorTest, ShipsEarnTheirOfflineIncomeAtTheirCycleLength) {
    // The online perk does not count offline; the offline perk and the premium offline amount
    // do: 10 × (1 + 1) × 2 per cycle, and the duration perk halves the 60 s cycle.
    LiveTowers().GetTower("T").Crew().SetCrewMember(
        "crew-1-0", "Name", "character", 1, 0,
        std::vector<PerkPair>{{CrewMemberPerkTypes::Income, 0.5f}, {CrewMemberPerkTypes::OfflineIncome, 1.0f},
                              {CrewMemberPerkTypes::Duration, -0.5f}});
    OwnProduct("offline", {{PremiumBoostTypes::OfflineIncome, 2}});
    TowerOfflineSimulator simulator(tower);
    simulator.SetTimeSetting(Phases());
    simulator.Simulate(Now() + Hours(1), suspend());
    // The first hour at factor 1: 120 cycles of 40, and the uncrewed ship finishes its cycle for
    // 100 × 2.
    EXPECT_EQ(simulator.OfflineCredits(), 120 * 40 + 200);
    EXPECT_EQ(simulator.Progress().at(1), (std::vector<float>{0}));
}

TEST_F(TowerOfflineSimulatorTest, AShipWithoutCycleLengthEarnsNothingInsteadOfFailing) {
    TowerBalancing broken = MakeEconomyTower("T", {MakeEconomyFloor({10}, {0}, 1)});
    TowerOfflineSimulator simulator(broken);
    simulator.SetTimeSetting(Phases());
    simulator.Simulate(Now() + Hours(10), suspend());
    EXPECT_EQ(simulator.OfflineCredits(), 0);
    EXPECT_EQ(simulator.Progress().at(1), (std::vector<float>{0}));
}

}  // namespace
