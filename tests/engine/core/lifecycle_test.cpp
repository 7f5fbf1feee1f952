/*
 * Checks in which order and at which moment a component hears about creation, activation, updates,
 * pausing, quitting and destruction. The tests put journaling components on objects in a live
 * Engine, change the world directly or advance it with FrameStepper, then compare the journal with
 * an exact sequence. Some effects happen inside the call itself, such as enabling, disabling or
 * reparenting, while start, update and requested destruction wait for a step. Where an expectation
 * sits before or after a step is therefore part of what is tested.
 */
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/object_handle.h"

#include <gtest/gtest.h>

#include "support/recording_log.h"

#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::FrameStepper;
using engine::Object;
using Journal = std::vector<std::string>;

// Writes "<name>.<callback>" for every callback it gets.
class Recorder : public engine::Component {
public:
    // Only a reference to the journal is kept, so the journal has to live longer than the
    // component.
    Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate(double) override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnAppQuit() override { Note("quit"); }

private:
    // The name prefix lets several recorders share one journal and still be told apart: "b" with
    // "quit" becomes "b.quit".
    void Note(const char* callback) { journal_.push_back(name_ + "." + callback); }

    Journal& journal_;
    std::string name_;
};

// The object is active from the outset, so create and enable are reported inside AddComponent,
// before any frame has run.
TEST(ComponentLifecycle, CallbacksRunInTheDocumentedOrderOverAComponentsLife) {
    Journal journal;  // outlives the engine, whose shutdown still reports
    Engine world;
    FrameStepper stepper(world);
    Object* object = world.GetWorld().CreateObject("A");
    object->AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (Journal{"a.create", "a.enable"}));

    // Two steps yield one start and two updates: start comes once, just ahead of the first update.
    stepper.Step(2);
    // The step taken while inactive leaves no entry between a.disable and a.enable, and coming
    // back does not bring a second start.
    object->SetActive(false);
    stepper.Step();
    object->SetActive(true);
    world.SetAppPaused(true);
    world.SetAppPaused(true);  // no change, no callback
    world.SetAppPaused(false);
    world.GetWorld().Destroy(object);
    EXPECT_EQ(journal.back(), "a.resume") << "destruction waits for the end of the frame";
    // The step that carries out the destruction gives the object no further update: a.disable
    // follows a.resume directly.
    stepper.Step();

    EXPECT_EQ(journal, (Journal{"a.create", "a.enable", "a.start", "a.update", "a.update", "a.disable", "a.enable",
                                "a.pause", "a.resume", "a.disable", "a.destroy"}));
}

// Adding a component under an inactive parent defers even its creation; the object's own active
// flag is not enough.
TEST(ComponentLifecycle, ComponentOfAnInactiveObjectIsCreatedWhenTheObjectFirstBecomesActive) {
    Journal journal;  // outlives the engine, whose shutdown still reports
    Engine world;
    FrameStepper stepper(world);
    Object* parent = world.GetWorld().CreateObject("Parent");
    parent->SetActive(false);
    Object* child = world.GetWorld().CreateObject("Child", parent);
    auto* recorder = child->AddComponent<Recorder>(journal, "c");
    stepper.Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag stays true throughout. Only the parent's flag makes it inactive in the
    // hierarchy, so reactivating the parent is enough to bring it to life.
    EXPECT_TRUE(child->ActiveSelf());

    // Creation and enabling follow within this call, without a step.
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.create", "c.enable"}));
    // Disabled before its first frame, the component gets neither start nor update in the next
    // step, so c.start can appear only after c.enable is reported a second time.
    recorder->SetEnabled(false);
    stepper.Step();
    recorder->SetEnabled(true);
    stepper.Step();
    EXPECT_EQ(journal, (Journal{"c.create", "c.enable", "c.disable", "c.enable", "c.start", "c.update"}))
        << "start waits for the first frame in which the component is enabled";
}

// Early gets its component before Late is made. Had OnCreate run inside AddComponent, the journal
// would read "missing"; "found" shows that creation waits until the builder has finished.
TEST(ComponentLifecycle, ComponentsOfABuiltTreeAreCreatedAfterTheWholeTreeExists) {
    Journal journal;  // outlives the engine, whose shutdown still reports
    Engine world;
    struct LooksForSibling : engine::Component {
        explicit LooksForSibling(Journal& j) : journal(j) {}
        // Needs an object that has a parent, as the result of Parent() is used unchecked; Early
        // always sits under the template's root.
        void OnCreate() override { journal.push_back(GetObject().Parent()->FindChild("Late") ? "found" : "missing"); }
        Journal& journal;
    };
    world.Templates().Register("Panel", [&](Object& root) {
        world.GetWorld().CreateObject("Early", &root)->AddComponent<LooksForSibling>(journal);
        world.GetWorld().CreateObject("Late", &root);
    });
    Object* panel = world.Templates().Instantiate("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "Panel");
    EXPECT_EQ(panel->TemplateName(), "Panel");
    EXPECT_EQ(journal, (Journal{"found"}));
}

// Teardown goes depth first, siblings in the order they were made: Leaf, Left, Right, then Root.
TEST(ComponentLifecycle, DestructionTearsDownChildrenBeforeParentsWhileAllCanStillBeRead) {
    Journal journal;  // outlives the engine, whose shutdown still reports
    Engine world;
    FrameStepper stepper(world);
    struct ReadsParent : engine::Component {
        ReadsParent(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
        void OnDisable() override { journal.push_back(name + ".disable"); }
        // Reads the parent during teardown, which works only while parents are still in memory
        // when their children are destroyed. For the root the parent is null and "-" is written.
        void OnDestroy() override {
            const Object* parent = GetObject().Parent();
            journal.push_back(name + ".destroy under " + (parent ? parent->Name() : std::string("-")));
        }
        Journal& journal;
        std::string name;
    };
    Object* root = world.GetWorld().CreateObject("Root");
    Object* left = world.GetWorld().CreateObject("Left", root);
    Object* leaf = world.GetWorld().CreateObject("Leaf", left);
    Object* right = world.GetWorld().CreateObject("Right", root);
    root->AddComponent<ReadsParent>(journal, "root");
    // Two components on one object show that teardown goes by object: both are disabled before
    // either is destroyed.
    left->AddComponent<ReadsParent>(journal, "left1");
    left->AddComponent<ReadsParent>(journal, "left2");
    leaf->AddComponent<ReadsParent>(journal, "leaf");
    right->AddComponent<ReadsParent>(journal, "right");

    // The handle points at a grandchild of the object being destroyed, so it shows that the
    // request reaches the whole subtree at once, although no callback has run yet.
    const engine::ObjectHandle leafHandle(leaf);
    world.GetWorld().Destroy(root);
    EXPECT_FALSE(leafHandle.Exists()) << "gone for handles as soon as destruction is asked for";
    EXPECT_TRUE(journal.empty());
    stepper.Step();

    EXPECT_EQ(journal, (Journal{"leaf.disable", "leaf.destroy under Left", "left1.disable", "left2.disable",
                                "left1.destroy under Root", "left2.destroy under Root", "right.disable",
                                "right.destroy under Root", "root.disable", "root.destroy under -"}));
    EXPECT_TRUE(world.GetWorld().LoadedScene().roots.empty());
}

TEST(ComponentLifecycle, HandlesTellReliablyWhetherTheirTargetStillExists) {
    Journal journal;  // outlives the engine, whose shutdown still reports
    Engine world;
    FrameStepper stepper(world);
    Object* object = world.GetWorld().CreateObject("A");
    auto* recorder = object->AddComponent<Recorder>(journal, "a");
    const engine::ObjectHandle handle(object);
    const engine::ComponentHandle<Recorder> componentHandle(recorder);
    EXPECT_EQ(handle.Get(), object);
    EXPECT_EQ(componentHandle.Get(), recorder);

    // After the step only the handles are asked; the raw pointers must not be followed any more.
    world.GetWorld().Destroy(object);
    stepper.Step();
    EXPECT_FALSE(handle.Exists());
    EXPECT_FALSE(componentHandle.Exists());

    // Ids are never reused, so a new object cannot be mistaken for the old one.
    Object* next = world.GetWorld().CreateObject("A");
    EXPECT_NE(next->Id(), handle.Id());
    EXPECT_FALSE(handle.Exists());
    // A handle that was never given a target answers false like one whose target is gone, so
    // callers need no separate check.
    EXPECT_FALSE(engine::ObjectHandle().Exists());
}

// Pause and quit reach b although it is inactive. In the shutdown b gets b.destroy without
// b.disable, because it had already been disabled.
TEST(ComponentLifecycle, AppQuitReachesEveryLiveComponentActiveOrNot) {
    Journal journal;
    {
        // The inner scope ends the engine's life before the journal is compared. The list holds
        // each teardown entry once, so the destructor repeats nothing after the explicit Shutdown.
        Engine world;
        Object* active = world.GetWorld().CreateObject("A");
        active->AddComponent<Recorder>(journal, "a");
        Object* inactive = world.GetWorld().CreateObject("B");
        inactive->AddComponent<Recorder>(journal, "b");
        inactive->SetActive(false);
        // Drops the creation entries and b.disable, leaving only what the pause and the shutdown
        // report.
        journal.clear();
        world.SetAppPaused(true);
        world.Shutdown();
    }
    EXPECT_EQ(journal, (Journal{"a.pause", "b.pause", "a.quit", "b.quit", "a.disable", "a.destroy", "b.destroy"}));
}

// An exception is contained at the callback that threw it: Good still gets its update in the same
// step.
TEST(ComponentLifecycle, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    Journal journal;  // outlives the engine, whose shutdown still reports
    Engine world;
    FrameStepper stepper(world);
    struct Throws : engine::Component {
        void OnUpdate(double) override { throw std::runtime_error("boom"); }
    };
    world.GetWorld().CreateObject("Bad")->AddComponent<Throws>();
    world.GetWorld().CreateObject("Good")->AddComponent<Recorder>(journal, "good");
    // Has to exist before the step whose failure it is meant to record.
    RecordingLog log;
    stepper.Step();
    EXPECT_EQ(journal.back(), "good.update");
    // The entry names the component type, the callback and the exception's text, enough to find
    // the culprit.
    EXPECT_TRUE(log.Contains("Throws.OnUpdate: boom"));
}

TEST(ComponentLifecycle, ReparentingKeepsWorldPlacementAndFollowsTheNewParentsActivity) {
    Journal journal;  // outlives the engine, whose shutdown still reports
    Engine world;
    Object* holder = world.GetWorld().CreateObject("Holder");
    holder->SetLocalPosition({100, 50});
    holder->SetActive(false);
    Object* item = world.GetWorld().CreateObject("Item");
    item->SetLocalPosition({30, 20});
    item->AddComponent<Recorder>(journal, "item");
    journal.clear();

    // With true the world position is kept and the local one recomputed against the holder: 30 -
    // 100 = -70 and 20 - 50 = -30. Going under an inactive parent also disables the item at once,
    // with no step.
    ASSERT_TRUE(item->SetParent(holder, true));
    EXPECT_EQ(item->Position(), (engine::Vec2{30, 20}));
    EXPECT_EQ(item->LocalPosition(), (engine::Vec2{-70, -30}));
    EXPECT_EQ(journal, (Journal{"item.disable"}));
    EXPECT_FALSE(holder->SetParent(item)) << "a parent cannot go under its own child";

    // With false the local position is kept instead, so without a parent (-70, -30) becomes the
    // world position. Leaving the inactive holder enables the item again.
    item->SetParent(nullptr, false);
    EXPECT_EQ(item->Position(), (engine::Vec2{-70, -30}));
    EXPECT_EQ(journal.back(), "item.enable");
}

}  // namespace
