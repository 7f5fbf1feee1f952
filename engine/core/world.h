#pragma once
// The object tree of one engine: makes and destroys objects, delivers the component callbacks
// (component.h) and runs the start, update and destruction passes the engine asks for.
//
// Destruction is deferred: `Destroy` marks the object and its descendants at once (handles and
// lookups stop finding them, they get no more updates) and the destruction pass at the end of the
// frame tears them down, children before parents, each object's components in the order they
// were added (OnDisable of all, then OnDestroy of all). Memory of everything torn down in one
// pass is released only after every callback of that pass has run, so a destroy callback can
// still read its siblings and parent. Unloading a scene tears down its whole tree at once in the
// same way, and its memory goes in the next destruction pass.

#include "engine/core/object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Engine;

class World {
public:
    explicit World(Engine& engine);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    Engine& GetEngine() const { return engine_; }
    RoutineScheduler& Routines() { return routines_; }

    // A new active object under `parent`, or at the top of the loaded scene when null.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Marks the object for destruction at the end of the frame; null or destroyed: nothing.
    void Destroy(Object* object);
    // Moves the object's root into the scene of survivors, which no scene load unloads.
    void KeepAcrossSceneLoads(Object* object);

    // Live objects and components by id; null once destroyed.
    Object* FindObject(InstanceId id) const;
    Component* FindComponent(InstanceId id) const;

    Scene& LoadedScene() { return *loaded_; }
    Scene& SurvivorScene() { return *survivors_; }
    Scene& AssetScene() { return *assets_; }

    // Tears down every object of the loaded scene now and puts an empty scene of that name in
    // its place; returns what the unloaded scene was.
    SceneInfo ReplaceLoadedScene(std::string name);

    // While a tree is being built (a scene or a template instance), components made are created
    // only when the outermost build ends, in the order they were added.
    void BeginConstruction();
    void EndConstruction();

    // An object at the top of the asset space: never active in the hierarchy.
    Object* CreateAssetObject(std::string name);

    void RunStartPass();
    void RunUpdatePass(double deltaSeconds);
    void RunDestructionPass();
    void BroadcastAppPause(bool paused);
    void BroadcastAppQuit();
    // Tears down and releases every object, assets and survivors included.
    void DestroyEverything();

    // Used by Object and Component.
    void Attach(Object& object, std::unique_ptr<Component> component);
    void OnActivityChanged(Object& root);
    void RefreshEnabled(Component& component);
    void DetachFromParent(Object& object);
    void AttachToParent(Object& object, Object* parent, Scene* scene);

private:
    void Create(Component& component);
    void TearDownTree(Object& object);
    void TearDown(Component& component);
    void MarkDestroyed(Object& object);
    void Release();
    template <class F>
    void Deliver(Component& component, const char* callback, F&& call);

    Engine& engine_;
    RoutineScheduler routines_;
    InstanceId nextId_ = 1;
    std::unordered_map<InstanceId, std::unique_ptr<Object>> objects_;
    std::unordered_map<InstanceId, Component*> componentsById_;
    std::vector<Component*> componentsInOrder_;  // creation order; what the passes walk
    std::unique_ptr<Scene> loaded_;
    std::unique_ptr<Scene> survivors_;
    std::unique_ptr<Scene> assets_;
    std::vector<std::unique_ptr<Scene>> unloadedScenes_;  // kept until their objects are released
    std::vector<Object*> destroyQueue_;
    std::vector<Object*> tornDown_;  // waiting for release
    std::vector<Component*> pendingConstruction_;
    int constructionDepth_ = 0;
    std::int64_t nextSceneHandle_ = 1;
};

}  // namespace engine
