/*
 * Feeds pointer input to a component that implements the down, up, click and drag handlers, and
 * compares the order of the calls it gets. Input goes into the engine's queue, a frame step turns
 * it into events, and these travel from the graphic that was hit up to the recorder. The recorder
 * writes names into a vector owned by the fixture and keeps the event data itself. Names therefore
 * stay readable after a test destroys the recorder.
 */
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_raycaster.h"

#include "ui_fixture.h"

#include <string>
#include <vector>

namespace {

using engine::PointerEvent;
using engine::Vec2;

// Writes down every pointer event it receives.
class Recorder : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::PointerClickHandler,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
public:
    void OnPointerDown(const PointerEvent& e) override { Log("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Log("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Log("click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Log("begin", e); }
    void OnDrag(const PointerEvent& e) override { Log("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Log("end", e); }

    std::vector<std::string>* events = nullptr;  // outlives the recorder
    // Runs parallel to the names until a test clears those; clearing them leaves this list as it
    // is, so indices match only in a test that never clears.
    std::vector<PointerEvent> pointers;

private:
    void Log(const char* what, const PointerEvent& e) {
        events->push_back(what);
        pointers.push_back(e);
    }
};

class PointerEventsTest : public uitest::UiFixture {
protected:
    PointerEventsTest() {
        // Covers 100..300 both ways. The label added next covers x 100..150 and y 100..120, so a
        // press at {110, 110} hits the label, which has no handlers of its own.
        engine::Image* target = MakeImage("Target", canvas, {100, 100, 200, 200});
        // The receiver sits on the parent of what is hit: events bubble up to it.
        MakeImage("Label", &target->GetObject(), {0, 0, 50, 20});
        recorder = target->GetObject().AddComponent<Recorder>();
        recorder->events = &events;
        Input().SetDragThreshold(10);
    }

    // All three inputs are queued before the single frame, so a whole gesture has to be told apart
    // by the order of its inputs and not by frames passing between them.
    void Press(Vec2 from, Vec2 to) {
        Input().FeedPointerDown(from);
        Input().FeedPointerMove(to);
        Input().FeedPointerUp(to);
        stepper.Step();
    }

    Recorder* recorder = nullptr;
    // Hides the base fixture's event system, which has the same name; in these tests the name
    // means this vector.
    std::vector<std::string> events;
};

TEST_F(PointerEventsTest, AMoveShorterThanTheThresholdIsAClickAndALongerOneADrag) {
    struct Case {
        float moved;
        std::vector<std::string> expected;
    };
    // The threshold is 10 and reaching it exactly is already a drag: 9.5 clicks, 10 does not. In a
    // drag the release is reported before the end of the drag, and no click follows. At 60 the
    // pointer ends at x 170, off the label but still over the target.
    const Case cases[] = {
        {0, {"down", "up", "click"}},
        {9.5f, {"down", "up", "click"}},
        {10, {"down", "begin", "drag", "up", "end"}},
        {60, {"down", "begin", "drag", "up", "end"}},
    };
    for (const Case& c : cases) {
        events.clear();
        Press({110, 110}, {110 + c.moved, 110});
        EXPECT_EQ(events, c.expected) << "moved " << c.moved;
    }
}

TEST_F(PointerEventsTest, EventsCarryScreenPositions) {
    Input().FeedPointerDown({110, 110});
    Input().FeedPointerMove({140, 110});
    Input().FeedPointerMove({140, 150});
    Input().FeedPointerUp({140, 150});
    stepper.Step();
    ASSERT_EQ(events, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
    // Index 3 follows down, begin and the first drag. Its delta counts from the previous move, 150
    // - 110 = 40 down, while the press position stays where the pointer went down.
    const PointerEvent& secondDrag = recorder->pointers[3];
    uitest::ExpectNear(secondDrag.position, {140, 150});
    uitest::ExpectNear(secondDrag.pressPosition, {110, 110});
    uitest::ExpectNear(secondDrag.delta, {0, 40});
}

TEST_F(PointerEventsTest, AClickNeedsTheReleaseOverWhatWasPressed) {
    // Released just past the target's right edge, within the drag threshold: no click, but the
    // release still reaches the receiver of the press.
    Press({295, 150}, {303, 150});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));

    events.clear();
    Press({400, 400}, {400, 400});  // nothing there
    EXPECT_TRUE(events.empty());
}

TEST_F(PointerEventsTest, AReceiverDestroyedDuringAPressMissesTheRest) {
    Input().FeedPointerDown({110, 110});
    stepper.Step();
    ASSERT_EQ(events, (std::vector<std::string>{"down"}));
    // The press is still open here, so the release has a receiver on record that no longer exists.
    World().Destroy(&recorder->GetObject());
    Input().FeedPointerUp({110, 110});
    stepper.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"down"}));
}

}  // namespace
