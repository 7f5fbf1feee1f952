/*
 * Feeds raw pointer, key and touch input to an Input and checks what it reports once a frame
 * begins. Fed input waits until BeginFrame, which fires the pointer delegates and updates the key
 * state, so a test feeds first, begins the frame and then asks. Gestures run from a table and are
 * compared as an ordered journal of events; the key tests step through several frames to tell held
 * keys from pressed or released ones.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::Key;
using engine::PointerEvent;
using engine::Vec2;
using Journal = std::vector<std::string>;

// Logs each pointer event as its name and the x position cut to a whole number, so a comparison
// checks order as well as content. The handlers hold a reference to the journal, which must still
// exist whenever input dispatches.
void Record(Input& input, Journal& journal) {
    auto note = [&journal](const char* name) {
        return engine::Delegate<void(const PointerEvent&)>::Lambda([&journal, name](const PointerEvent& e) {
            journal.push_back(std::string(name) + " " + std::to_string(static_cast<int>(e.position.x)));
        });
    };
    input.PointerDown.Add(note("down"));
    input.PointerUp.Add(note("up"));
    input.Click.Add(note("click"));
    input.DragBegin.Add(note("dragBegin"));
    input.Drag.Add(note("drag"));
    input.DragEnd.Add(note("dragEnd"));
}

struct GestureCase {
    const char* name;
    std::vector<float> moves;  // x of each move between down at 0 and up at `upAt`
    float upAt;
    Journal events;
};

class Gestures : public ::testing::TestWithParam<GestureCase> {};

TEST_P(Gestures, TurnIntoTheExpectedPointerEvents) {
    const GestureCase& c = GetParam();
    Input input;
    // The threshold is inclusive: a move to 9 still ends in a click, while a move to 10 starts a
    // drag.
    input.SetDragThreshold(10);
    Journal journal;
    Record(input, journal);
    input.FeedPointerDown({0, 0});
    for (float x : c.moves) input.FeedPointerMove({x, 0});
    input.FeedPointerUp({c.upAt, 0});
    EXPECT_TRUE(journal.empty()) << "fed input waits for the frame";
    input.BeginFrame();
    EXPECT_EQ(journal, c.events);
    EXPECT_FALSE(input.IsPointerDown());
}

// The move that reaches the threshold yields both dragBegin and drag; earlier moves yield nothing.
// A drag that returns to its start is still no click, and neither is a release at 40 without any
// moves.
INSTANTIATE_TEST_SUITE_P(
    Cases, Gestures,
    ::testing::Values(GestureCase{"tap", {}, 0, {"down 0", "up 0", "click 0"}},
                      GestureCase{"jitter below threshold", {4, 9}, 3, {"down 0", "up 3", "click 3"}},
                      GestureCase{"drag", {5, 10, 25}, 30, {"down 0", "dragBegin 10", "drag 10", "drag 25", "up 30", "dragEnd 30"}},
                      GestureCase{"drag back to the spot", {20, 0}, 0, {"down 0", "dragBegin 20", "drag 20", "drag 0", "up 0", "dragEnd 0"}},
                      GestureCase{"release far away without moves", {}, 40, {"down 0", "up 40"}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names may hold letters, digits and underscores, so "drag back to the spot" becomes
        // drag_back_to_the_spot. The cast matters because isalnum is undefined for negative char
        // values.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(Keys, EscapeReleasedIsTheBackKeyForOneFrameAndArrowsReportHeld) {
    Input input;
    input.FeedKeyDown(Key::Escape);
    input.FeedKeyDown(Key::Up);
    input.BeginFrame();
    EXPECT_FALSE(input.BackKeyReleased());
    EXPECT_TRUE(input.IsKeyHeld(Key::Up));
    EXPECT_FALSE(input.IsKeyHeld(Key::Down));

    input.FeedKeyUp(Key::Escape);
    input.BeginFrame();
    EXPECT_TRUE(input.BackKeyReleased());
    EXPECT_TRUE(input.IsKeyHeld(Key::Up)) << "still held in a later frame";
    input.BeginFrame();
    EXPECT_FALSE(input.BackKeyReleased());

    // Pressed and released between two frames still counts as released in the next one.
    input.FeedKeyDown(Key::Escape);
    input.FeedKeyUp(Key::Escape);
    input.BeginFrame();
    EXPECT_TRUE(input.BackKeyReleased());
    EXPECT_FALSE(input.IsKeyHeld(Key::Escape));
}

TEST(Keys, APressCountsInTheFrameTheKeyWentDownOnlyAndTouchCountsHoldUntilChanged) {
    Input input;
    input.FeedKeyDown(Key::C);
    input.FeedTouchCount(4);
    input.BeginFrame();
    EXPECT_TRUE(input.WasKeyPressed(Key::C));
    EXPECT_FALSE(input.WasKeyPressed(Key::Escape));
    EXPECT_EQ(input.TouchCount(), 4);

    input.FeedKeyDown(Key::C);  // a repeat while held is no new press
    input.BeginFrame();
    EXPECT_FALSE(input.WasKeyPressed(Key::C));
    EXPECT_EQ(input.TouchCount(), 4) << "fingers held still stay counted";

    // Down and up between two frames is still a press in the next one.
    input.FeedKeyUp(Key::C);
    // The release just before ends the earlier hold, which makes this a new press and not a
    // repeat.
    input.FeedKeyDown(Key::C);
    input.FeedKeyUp(Key::C);
    input.FeedTouchCount(3);
    input.BeginFrame();
    EXPECT_TRUE(input.WasKeyPressed(Key::C));
    EXPECT_EQ(input.TouchCount(), 3);
}

}  // namespace
