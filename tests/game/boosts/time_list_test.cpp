#include "game/boosts/time_list.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "foundation/logger.h"
#include "support/recording_log.h"

namespace {

using engine::TimeSpan;

TimeSpan H(double hours) { return TimeSpan::FromSeconds(hours * 3600); }

using Segments = std::vector<std::pair<double, float>>;  // (span in hours, value)

Segments SegmentsOf(const TimeList& list) {
    Segments segments;
    for (const auto& entry : list.Entries()) segments.emplace_back(entry.Timespan().TotalSeconds() / 3600, entry.Value);
    return segments;
}

// [0, 1h) 1, [1h, 3h) 2.
TimeList TwoSegments() {
    TimeList list;
    list.Add(H(0), H(3), 1);
    list.Multiply(H(1), H(3), 2);
    return list;
}

TEST(TimeListTest, SplitAtCutsInsideAnEntryAppendsBeyondTheEndAndLeavesBoundariesAlone) {
    struct Case {
        double at;
        Segments expected;
    } cases[] = {
        {0.5, {{0.5, 1}, {0.5, 1}, {2, 2}}},  // inside the first entry: two halves of its value
        {2, {{1, 1}, {1, 2}, {1, 2}}},        // inside the second
        {1, {{1, 1}, {2, 2}}},                // on a boundary
        {0, {{1, 1}, {2, 2}}},                // at zero
        {-4, {{1, 1}, {2, 2}}},               // below zero counts as zero
        {3, {{1, 1}, {2, 2}}},                // at the exact end
        {5, {{1, 1}, {2, 2}, {2, 0}}},        // beyond: a zero entry up to it
    };
    for (const Case& c : cases) {
        TimeList list = TwoSegments();
        list.SplitAt(H(c.at));
        EXPECT_EQ(SegmentsOf(list), c.expected) << "split at " << c.at << " h";
    }
}

TEST(TimeListTest, OverlappingAddsSumInsideTheirCommonPart) {
    // An x2 boost until 2 h and an x5 boost until 1 h: [0, 1h) 7, [1h, 2h) 2.
    TimeList list;
    list.Add(H(0), H(2), 2);
    list.Add(H(0), H(1), 5);
    EXPECT_EQ(SegmentsOf(list), (Segments{{1, 7}, {1, 2}}));
}

TEST(TimeListTest, AWindowBeyondTheEndAddsOntoZeroButMultipliesNothingThere) {
    TimeList added;
    added.Add(H(0), H(1), 1);
    added.Add(H(2), H(3), 5);
    EXPECT_EQ(SegmentsOf(added), (Segments{{1, 1}, {1, 0}, {1, 5}}));

    TimeList multiplied;
    multiplied.Add(H(0), H(1), 1);
    multiplied.Multiply(H(0.5), H(2), 3);
    EXPECT_EQ(SegmentsOf(multiplied), (Segments{{0.5, 1}, {0.5, 3}, {1, 0}}));
}

TEST(TimeListTest, EmptyAndReversedWindowsChangeNothing) {
    TimeList list = TwoSegments();
    list.Add(H(2), H(2), 9);
    list.Add(H(2), H(1), 9);
    list.Multiply(H(3), H(1), 9);
    EXPECT_EQ(SegmentsOf(list), (Segments{{1, 1}, {2, 2}}));
    TimeList empty;
    empty.SplitAt(H(0));
    EXPECT_TRUE(empty.Entries().empty());
}

TEST(TimeListTest, MultiplyByAnotherListActsAsFactorOneWhereTheOtherIsZero) {
    TimeList other;
    other.Add(H(0), H(1), 2);
    other.Add(H(2), H(3), 4);  // [1h, 2h) is a gap of value 0
    TimeList list;
    list.Add(H(0), H(3), 0.5f);
    list.Multiply(other);
    EXPECT_EQ(SegmentsOf(list), (Segments{{1, 1}, {1, 0.5f}, {1, 2}}));
}

TEST(TimeListTest, PrintOutListsEachEntryWithItsStartEndAndValue) {
    RecordingLog recording;
    Logger log("TimeListTest");
    TimeList list;
    list.Add(H(0), H(1), 2);
    list.Add(H(1), H(25) + TimeSpan::FromSeconds(0.5), 0.25f);
    list.PrintOut(log);
    EXPECT_TRUE(recording.Contains("Timetable : Count : 2\n#### 00:00:00 -> 01:00:00 2\n"
                                   "#### 01:00:00 -> 1.01:00:00.5000000 0.25"));
}

}  // namespace
