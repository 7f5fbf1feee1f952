#include "engine/core/frame_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace {

using Clock = engine::FrameLoopTiming::Clock;
using std::chrono::milliseconds;

// A clock that moves only when the loop sleeps or the platform pump spends time drawing; a sleep
// wakes `lateness` after the time asked for, as a busy machine's does.
struct FakeTime {
    Clock::time_point now{};
    Clock::duration lateness{};
    std::vector<Clock::time_point> frameStarts;

    engine::FrameLoopTiming Timing() {
        return {[this] { return now; },
                [this](Clock::time_point until) {
                    if (until > now) now = until + lateness;
                }};
    }
};

double Seconds(Clock::duration span) { return std::chrono::duration<double>(span).count(); }

struct PacedRun {
    const char* what;
    int rate;
    milliseconds drawing;  // what each pump spends presenting
    milliseconds lateness;
    double expectedSeconds;
};

// The whole frame, drawing and presenting included, is paced: N frames at R take N / R, unless a
// frame's own work is longer than its slot.
TEST(FrameLoopTest, APacedRunOfNFramesAtRateRTakesNOverRSeconds) {
    constexpr int frames = 240;
    const PacedRun runs[] = {
        {"drawing inside the slot", 60, milliseconds(10), milliseconds(0), frames / 60.0},
        {"sleeps that wake late", 60, milliseconds(10), milliseconds(1), frames / 60.0},
        {"a fast frame at 30", 30, milliseconds(1), milliseconds(0), frames / 30.0},
        {"drawing longer than the slot", 60, milliseconds(25), milliseconds(0), frames * 0.025},
    };
    for (const PacedRun& run : runs) {
        SCOPED_TRACE(run.what);
        engine::Engine engine;
        engine.SetTargetFrameRate(run.rate);
        FakeTime time;
        time.lateness = run.lateness;
        engine::FrameLoop loop(
            engine,
            [&](engine::Engine&) {
                time.frameStarts.push_back(time.now);
                time.now += run.drawing;
                return true;
            },
            time.Timing());
        EXPECT_EQ(loop.Run(frames), frames);

        // From the first frame's start to the last frame's start, plus the last frame's own slot.
        const double elapsed = Seconds(time.frameStarts.back() - time.frameStarts.front()) +
                               std::max(1.0 / run.rate, Seconds(run.drawing));
        EXPECT_NEAR(elapsed / run.expectedSeconds, 1.0, 0.002);
        // The game's clock follows the same frames.
        EXPECT_NEAR(engine.Time().unscaledTime / Seconds(time.frameStarts.back() - time.frameStarts.front()), 1.0, 1e-9);
    }
}

// A frame that stalls (a long load) does not make the next ones run back to back to make up for it.
TEST(FrameLoopTest, AStalledFrameIsNotMadeUpByHurryingTheFramesAfterIt) {
    engine::Engine engine;
    engine.SetTargetFrameRate(50);
    FakeTime time;
    int pumped = 0;
    engine::FrameLoop loop(
        engine,
        [&](engine::Engine&) {
            time.frameStarts.push_back(time.now);
            time.now += ++pumped == 5 ? milliseconds(200) : milliseconds(2);
            return true;
        },
        time.Timing());
    loop.Run(12);

    ASSERT_EQ(time.frameStarts.size(), 12u);
    for (std::size_t i = 1; i < time.frameStarts.size(); ++i) {
        const auto gap = time.frameStarts[i] - time.frameStarts[i - 1];
        if (i == 5) {
            EXPECT_EQ(gap, milliseconds(200)) << "the stalled frame itself";
        } else {
            EXPECT_EQ(gap, milliseconds(20)) << "frame " << i;
        }
    }
}

TEST(FrameLoopTest, WithoutATargetRateFramesRunWithoutSleeping) {
    engine::Engine engine;
    engine.SetTargetFrameRate(0);
    FakeTime time;
    int sleeps = 0;
    engine::FrameLoopTiming timing = time.Timing();
    timing.sleepUntil = [&](Clock::time_point) { ++sleeps; };
    engine::FrameLoop loop(
        engine,
        [&](engine::Engine&) {
            time.now += milliseconds(3);
            return true;
        },
        timing);
    EXPECT_EQ(loop.Run(5), 5);
    EXPECT_EQ(sleeps, 0);
}

// A paused (minimised) app runs no frame, and the first frame after the resume does not count
// the time away: the game pays that time through its offline earnings instead.
TEST(FrameLoopTest, APausedAppRunsNoFrameAndTheTimeAwayIsNotADelta) {
    engine::Engine engine;
    engine.SetTargetFrameRate(50);
    FakeTime time;
    int pumps = 0;
    std::vector<std::int64_t> framesSeenByPump;
    engine::FrameLoop loop(
        engine,
        [&](engine::Engine& pumped) {
            ++pumps;
            framesSeenByPump.push_back(pumped.Time().frameCount);
            if (pumps == 3) pumped.SetAppPaused(true);
            if (pumps == 3 + 500) pumped.SetAppPaused(false);  // ten seconds away at 50 per second
            return true;
        },
        time.Timing());
    EXPECT_EQ(loop.Run(5), 5);

    EXPECT_EQ(pumps, 505);
    // Frames 3 and after were held back for the whole pause.
    EXPECT_EQ(framesSeenByPump[2], 2);
    EXPECT_EQ(framesSeenByPump[502], 2);
    EXPECT_EQ(engine.Time().frameCount, 5);
    // The first frame and the first after the resume start at 0; the three others last 20 ms each.
    EXPECT_NEAR(engine.Time().unscaledTime, 0.060, 1e-9);
    EXPECT_GT(Seconds(time.now.time_since_epoch()), 10.0);
}

TEST(FrameLoopTest, AnActivityInFrontOfAPausedAppKeepsTheFramesRunning) {
    engine::Engine engine;
    engine.SetTargetFrameRate(50);
    FakeTime time;
    int pumps = 0;
    engine::FrameLoop loop(
        engine,
        [&](engine::Engine& pumped) {
            ++pumps;
            if (pumps == 2) {
                pumped.SetActivityInFront(true);
                pumped.SetAppPaused(true);
            }
            return true;
        },
        time.Timing());
    EXPECT_EQ(loop.Run(6), 6);
    EXPECT_EQ(pumps, 6) << "no pump went by without its frame";
    EXPECT_TRUE(engine.IsAppPaused());
    EXPECT_NEAR(engine.Time().unscaledTime, 0.100, 1e-9);
}

}  // namespace
