/*
 * Follows pooled copies through PooledObjectManager: taking, returning, taking again, being
 * destroyed, and going away with their scene. The fixture registers templates whose components
 * carry a poolingId, and that id, not the template's name, picks the pool. A copy is taken with
 * GetObject and handed back with ReleaseObject, and Marker counts the hook calls that this causes.
 * Frames are stepped by hand where a case needs the engine to complete a destruction or a scene
 * load.
 */
#include "foundation/pooled_object_manager.h"

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "foundation/poolable.h"

#include <gtest/gtest.h>

#include "support/recording_log.h"

#include <string>
#include <vector>

namespace {

using engine::Object;

// Stands in for a real pooled component and counts its hooks, so a case can tell a reused copy
// (inits 2) from a new one (inits 1).
struct Marker : Poolable {
    void OnPooledInit() override { ++inits; }
    void OnPooledRelease() override { ++releases; }
    int inits = 0;
    int releases = 0;
};

class Pools : public ::testing::Test {
protected:
    void SetUp() override {
        world.Templates().Register("Marker", [](Object& root) { root.AddComponent<Marker>()->poolingId = "markers"; });
        // Shares the id of Marker but has a different component, so the component found on a copy
        // tells which template it was made from.
        world.Templates().Register("OtherMarker", [](Object& root) { root.AddComponent<EmptyPoolable>()->poolingId = "markers"; });
        world.Templates().Register("Chest", [](Object& root) { root.AddComponent<EmptyPoolable>()->poolingId = "chests"; });
        // The component on the template asset itself, not on a copy. GetObject takes it as the key
        // to the pool and as the model for new copies.
        markerTemplate = world.Templates().Asset("Marker")->GetComponent<Marker>();
    }

    engine::Engine world;
    // Initialized from world, so it has to be declared after it.
    engine::FrameStepper stepper{world};
    Marker* markerTemplate = nullptr;
};

TEST_F(Pools, TakingFromAnEmptyPoolMakesOneCopyAndAReturnedCopyIsTakenAgain) {
    PooledObjectManager* manager = PooledObjectManager::Instance();
    Object* first = manager->GetObject(markerTemplate, {5, 6}, 90);
    ASSERT_NE(first, nullptr);
    ObjectPool* pool = manager->FindPool("markers");
    ASSERT_NE(pool, nullptr);
    // PooledCount covers copies in use as well as idle ones: it is 1 here with the only copy
    // taken, and still 1 after that copy is returned and taken again.
    EXPECT_EQ(pool->PooledCount(), 1);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->Position(), (engine::Vec2{5, 6}));
    EXPECT_FLOAT_EQ(first->Rotation(), 90);
    auto* marker = first->GetComponent<Marker>();
    EXPECT_EQ(marker->inits, 1);

    manager->ReleaseObject(marker);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(marker->releases, 1);
    EXPECT_EQ(first->Parent()->Name(), "Marker") << "idle copies wait under the pool's container";

    // Called without position or rotation. The same object comes back and its init hook runs
    // again, so per-use setup belongs in OnPooledInit.
    EXPECT_EQ(manager->GetObject(markerTemplate), first);
    EXPECT_EQ(pool->PooledCount(), 1);
    EXPECT_EQ(marker->inits, 2);
}

TEST_F(Pools, TemplatesWithTheSamePoolingIdShareOnePoolMadeByTheFirst) {
    PooledObjectManager* manager = PooledObjectManager::Instance();
    auto* other = world.Templates().Asset("OtherMarker")->GetComponent<EmptyPoolable>();
    Object* a = manager->GetObject(markerTemplate);
    // The pool already exists because of the line before, so the OtherMarker template is not used
    // for the copy. With the two calls swapped, the copies would lack a Marker.
    Object* b = manager->GetObject(other);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->GetComponent<Marker>(), nullptr) << "the copy comes from the first template seen";
    EXPECT_EQ(manager->FindPool("markers")->PooledCount(), 2);
    EXPECT_NE(a, b);
}

TEST_F(Pools, ACopyDestroyedWhileIdleIsSkippedOnTheNextTake) {
    PooledObjectManager* manager = PooledObjectManager::Instance();
    Object* first = manager->GetObject(markerTemplate);
    const engine::InstanceId firstId = first->Id();
    manager->ReleaseObject(first->GetComponent<Marker>());
    // The pool is not told about this, so its idle entry now refers to an object that is gone. The
    // step gives the engine a frame to carry out the destruction before the next take.
    world.GetWorld().Destroy(first);
    stepper.Step();
    Object* next = manager->GetObject(markerTemplate);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->Id(), firstId);  // ids, not addresses: the allocator may reuse the memory
    EXPECT_TRUE(engine::ObjectHandle(next).Exists());
    // The destroyed copy still counts: one made before plus its replacement gives 2.
    EXPECT_EQ(manager->FindPool("markers")->PooledCount(), 2);
}

TEST_F(Pools, UnknownPoolsAndTemplatesAreWarnedAbout) {
    RecordingLog log;
    PooledObjectManager* manager = PooledObjectManager::Instance();
    Object* loose = world.GetWorld().CreateObject("Loose");
    auto* looseChest = loose->AddComponent<EmptyPoolable>();
    // The id matches the registered Chest template, yet no chest has been taken in this case, so
    // no pool exists under it. ReleaseObject then warns and leaves the object active.
    looseChest->poolingId = "chests";
    manager->ReleaseObject(looseChest);
    EXPECT_TRUE(loose->ActiveSelf()) << "left alone";
    EXPECT_EQ(manager->GetObject(looseChest), nullptr) << "not made from a template, so it cannot be copied";
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[WRN] [PooledObjectManager] Object has no pool: Loose",
                                                     "[WRN] [PooledObjectManager] Unknown Prefetchable: Loose"}));
}

TEST_F(Pools, ReturningACopyTwiceIsCaught) {
    PooledObjectManager* manager = PooledObjectManager::Instance();
    Object* copy = manager->GetObject(markerTemplate);
    auto* marker = copy->GetComponent<Marker>();
    manager->ReleaseObject(marker);
    // In a debug build the statement runs in a child process that has to die with this text. With
    // NDEBUG it simply runs here, which is why the checks below apply to that build only.
    EXPECT_DEBUG_DEATH(manager->ReleaseObject(marker), "returned twice");
#ifdef NDEBUG
    // The second return changed nothing: one release hook call and one idle entry. A second entry
    // would let two later takes receive the same object.
    EXPECT_EQ(marker->releases, 1);
    EXPECT_EQ(manager->FindPool("markers")->IdleCount(), 1u);
#endif
}

TEST_F(Pools, TheManagerAndItsCopiesGoWithTheirSceneAndANewOneIsMadeOnNextUse) {
    world.Scenes().Register("next", [](engine::World&) {});
    PooledObjectManager* manager = PooledObjectManager::Instance();
    // A handle can still be asked about the copy after the scene is gone, when a raw pointer could
    // no longer be used.
    const engine::ObjectHandle copy(manager->GetObject(markerTemplate));
    ASSERT_TRUE(world.Scenes().LoadScene("next"));
    stepper.Step();
    EXPECT_FALSE(copy.Exists());
    PooledObjectManager* fresh = PooledObjectManager::Instance();
    ASSERT_NE(fresh, nullptr);
    // The new manager starts without pools, and the next line builds one afresh from the template,
    // which outlived the scene change.
    EXPECT_EQ(fresh->FindPool("markers"), nullptr);
    EXPECT_NE(fresh->GetObject(markerTemplate), nullptr);
}

TEST_F(Pools, ClearDestroysEveryCopyAndReleasesOnlyThoseInUse) {
    PooledObjectManager* manager = PooledObjectManager::Instance();
    Object* inUse = manager->GetObject(markerTemplate);
    // Taken before anything is returned. Had the first copy been returned earlier, this call would
    // have handed out the same object again.
    Object* idle = manager->GetObject(markerTemplate);
    manager->ReleaseObject(idle->GetComponent<Marker>());
    auto* inUseMarker = inUse->GetComponent<Marker>();
    auto* idleMarker = idle->GetComponent<Marker>();
    manager->Clear();
    EXPECT_EQ(inUseMarker->releases, 1);
    // This one release comes from ReleaseObject above. Clear must not add another, since the copy
    // was idle already.
    EXPECT_EQ(idleMarker->releases, 1);
    // No frame is stepped after Clear, so the destroyed copies can still be read through their
    // pointers.
    EXPECT_TRUE(inUse->IsDestroyed());
    EXPECT_TRUE(idle->IsDestroyed());
}

}  // namespace
