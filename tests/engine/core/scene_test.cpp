/*
 * Covers switching scenes, at once or on a later frame, and building objects from templates. The
 * fixture registers two small scenes and listens to the unloading, unloaded and loaded events, so
 * its journal mixes those events with the create and destroy entries of the scenes' own
 * components. A switch reads as unloading, teardown, unloaded, creation, loaded. Tests clear the
 * journal after setting up, so that only the switch under test is compared.
 */
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/object_handle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::FrameStepper;
using engine::Object;
using engine::SceneInfo;
using engine::World;
using Journal = std::vector<std::string>;

struct Noted : engine::Component {
    Noted(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
    void OnCreate() override { journal.push_back(name + ".create"); }
    void OnDestroy() override {
        const Object* parent = GetObject().Parent();
        // The parent's name shows that a child is destroyed while its parent can still be read; a
        // root gets no suffix.
        journal.push_back(name + ".destroy" + (parent ? " parent " + parent->Name() : ""));
    }
    Journal& journal;
    std::string name;
};

class SceneLoading : public ::testing::Test {
protected:
    void SetUp() override {
        // Registering only stores the builder; it runs when the scene is loaded. Hub is the one
        // root, with Panel below it.
        world.Scenes().Register("menu", [this](World& w) {
            Object* hub = w.CreateObject("Hub");
            hub->AddComponent<Noted>(journal, "hub");
            w.CreateObject("Panel", hub)->AddComponent<Noted>(journal, "panel");
        });
        world.Scenes().Register("tower", [this](World& w) { w.CreateObject("Tower")->AddComponent<Noted>(journal, "tower"); });
        world.Scenes().SceneLoaded.Add(engine::Delegate<void(SceneInfo)>::Lambda([this](SceneInfo s) { journal.push_back("loaded " + s.name); }));
        world.Scenes().SceneUnloaded.Add(engine::Delegate<void(SceneInfo)>::Lambda([this](SceneInfo s) { journal.push_back("unloaded " + s.name); }));
        // Whoever reads the scene one last time finds every object of it still standing.
        world.Scenes().SceneUnloading.Add(engine::Delegate<void(SceneInfo)>::Lambda([this](SceneInfo s) {
            int standing = 0;
            // Counts only roots that are not yet destroyed, so menu reports 1 although it holds
            // two objects.
            for (const Object* root : world.GetWorld().LoadedScene().roots) standing += root->IsDestroyed() ? 0 : 1;
            journal.push_back("unloading " + s.name + " with " + std::to_string(standing) + " standing");
        }));
    }

    Journal journal;  // outlives the engine, whose shutdown still reports
    Engine world;
    FrameStepper stepper{world};
};

TEST_F(SceneLoading, LoadingReplacesTheSceneAndKeepsOnlySurvivors) {
    ASSERT_TRUE(world.Scenes().LoadScene("menu"));
    Object* survivor = world.GetWorld().CreateObject("Keeper");
    survivor->AddComponent<Noted>(journal, "keeper");
    // Moves Keeper out of the loaded scene's roots, which is why unloading menu counts 1 standing
    // and not 2, and why no keeper.destroy appears.
    world.GetWorld().KeepAcrossSceneLoads(survivor);
    // Keeper has left the list by now, so the front root is Hub.
    const engine::ObjectHandle hub(world.GetWorld().LoadedScene().roots.front());
    journal.clear();

    ASSERT_TRUE(world.Scenes().LoadScene("tower"));
    // The whole switch has happened inside LoadScene, without a step. The old scene is fully torn
    // down and reported unloaded before the first object of the new one is created.
    EXPECT_EQ(journal, (Journal{"unloading menu with 1 standing", "panel.destroy parent Hub", "hub.destroy", "unloaded menu",
                                "tower.create", "loaded tower"}));
    EXPECT_FALSE(hub.Exists());
    EXPECT_EQ(world.Scenes().LoadedScene().name, "tower");
    ASSERT_EQ(world.GetWorld().SurvivorScene().roots.size(), 1u);
    EXPECT_EQ(world.GetWorld().SurvivorScene().roots.front(), survivor);
    stepper.Step();  // releases the old scene's memory
    EXPECT_TRUE(engine::ObjectHandle(survivor).Exists());
}

// An unknown name is refused before anything is unloaded: no event, no teardown, and menu stays
// the loaded scene.
TEST_F(SceneLoading, UnknownSceneChangesNothing) {
    ASSERT_TRUE(world.Scenes().LoadScene("menu"));
    journal.clear();
    EXPECT_FALSE(world.Scenes().LoadScene("nowhere"));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.Scenes().LoadedScene().name, "menu");

    // The asynchronous form returns an operation that is already finished and failed, so a caller
    // waiting for it is not left hanging.
    engine::AsyncOperation failed = world.Scenes().LoadSceneAsync("nowhere");
    EXPECT_TRUE(failed.IsDone());
    EXPECT_FALSE(failed.Succeeded());
}

TEST_F(SceneLoading, AsyncLoadCompletesOnALaterFrameAndWakesTheWaitingRoutine) {
    ASSERT_TRUE(world.Scenes().LoadScene("menu"));
    journal.clear();
    // The operation is taken by value and lives in the routine's frame. The test keeps its own
    // copy, and both see the same completion.
    auto waiter = [](engine::AsyncOperation op, Journal& j, Engine& w) -> engine::Routine {
        co_await op;
        j.push_back("resumed in frame " + std::to_string(w.Time().frameCount));
    };
    engine::AsyncOperation loading = world.Scenes().LoadSceneAsync("tower");
    const engine::RoutineHandle run = stepper.Start(waiter(loading, journal, world));
    EXPECT_FALSE(loading.IsDone());
    EXPECT_TRUE(journal.empty()) << "nothing loads in the frame it is asked for";

    // One step is enough for the load and for the waiting routine, which resumes in that same
    // frame 1, after "loaded tower".
    stepper.Step();
    EXPECT_TRUE(loading.IsDone());
    EXPECT_TRUE(loading.Succeeded());
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(journal, (Journal{"unloading menu with 1 standing", "panel.destroy parent Hub", "hub.destroy", "unloaded menu",
                                "tower.create", "loaded tower", "resumed in frame 1"}));
}

TEST_F(SceneLoading, ALoadAskedForByAComponentOfTheUnloadingSceneTearsItDownSafely) {
    struct SwitchesScene : engine::Component {
        explicit SwitchesScene(Journal& j) : journal(j) {}
        void OnUpdate(double) override {
            // Destroys the scene this very component belongs to while its update is still running,
            // and has tower loaded by the time it returns.
            GetEngine().Scenes().LoadScene("tower");
            // Torn down by now, yet still readable until the frame ends.
            journal.push_back(std::string("switcher destroyed: ") + (IsDestroyed() ? "yes" : "no"));
        }
        Journal& journal;
    };
    world.Scenes().Register("switch", [this](World& w) { w.CreateObject("Switch")->AddComponent<SwitchesScene>(journal); });
    ASSERT_TRUE(world.Scenes().LoadScene("switch"));
    journal.clear();
    // The second step shows that the old component is not updated again; otherwise a second switch
    // would be in the journal.
    stepper.Step(2);
    EXPECT_EQ(journal, (Journal{"unloading switch with 1 standing", "unloaded switch", "tower.create", "loaded tower", "switcher destroyed: yes"}));
    EXPECT_EQ(world.Scenes().LoadedScene().name, "tower");
}

// A template has one shared asset that stays dormant, while Instantiate makes live objects that
// run their callbacks.
TEST(Templates, InstancesAreBuiltUnderTheirParentAndAssetsStayInactive) {
    Journal journal;  // outlives the engine, whose shutdown still reports
    Engine world;
    world.Templates().Register("Ship", [&](Object& root) {
        root.AddComponent<Noted>(journal, "ship");
        root.GetWorld().CreateObject("Hull", &root);
    });
    Object* dock = world.GetWorld().CreateObject("Dock");

    Object* asset = world.Templates().Asset("Ship");
    ASSERT_NE(asset, nullptr);
    EXPECT_FALSE(asset->ActiveInHierarchy());
    // The component is attached to the asset and can be inspected, but its OnCreate has not run.
    EXPECT_NE(asset->GetComponent<Noted>(), nullptr);
    EXPECT_TRUE(journal.empty()) << "components of a template asset are never created";
    // Asking again returns the same object instead of building a second asset.
    EXPECT_EQ(world.Templates().Asset("Ship"), asset);

    // Passing the asset gives a new object under the active dock, so its component is created at
    // once and the journal gets its first entry.
    Object* ship = world.Templates().Instantiate(*asset, dock);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->Name(), "Ship");
    EXPECT_EQ(ship->Parent(), dock);
    EXPECT_NE(ship->FindChild("Hull"), nullptr);
    EXPECT_EQ(journal, (Journal{"ship.create"}));

    // An unknown template name gives null, so callers have to check the result.
    EXPECT_EQ(world.Templates().Instantiate("Nothing"), nullptr);
    EXPECT_EQ(world.Templates().Instantiate(*dock), nullptr) << "not made from a template";
}

}  // namespace
