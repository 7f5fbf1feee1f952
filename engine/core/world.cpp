/*
 * Owns every object, drives component callbacks and releases what was destroyed. Objects hang from
 * a parent or from the roots of a scene, and components also sit in one list in order of
 * attachment, which the start, update and broadcast passes walk. `RefreshEnabled` decides when a
 * component is created, enabled or disabled. Destruction has three stages: `Destroy` marks and
 * queues, `TearDownTree` runs the last callbacks, and `Release` frees the memory at the end of
 * `RunDestructionPass`. Pointers to a torn-down object therefore stay valid until that pass.
 */
#include "engine/core/world.h"

#include "engine/core/component.h"
#include "engine/system/engine_log.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <string>
#include <typeinfo>
#include <unordered_set>

namespace engine {

namespace {

std::string TypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it is copied into `name` and then freed;
    // on failure the mangled name is used, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : mangled;
    std::free(demangled);
    return name;
}

}  // namespace

World::World(Engine& engine)
    : engine_(engine),
      loaded_(std::make_unique<Scene>(Scene{"", nextSceneHandle_++, SceneKind::Loaded, {}})),
      survivors_(std::make_unique<Scene>(Scene{"Survivors", nextSceneHandle_++, SceneKind::Survivors, {}})),
      assets_(std::make_unique<Scene>(Scene{"Assets", nextSceneHandle_++, SceneKind::Assets, {}})) {}

// Runs while the members still exist, since destroy callbacks may call back into the world.
World::~World() { DestroyEverything(); }

// Returns normally even when `call` throws, so callers set their state flags without regard to
// failure. `callback` serves only as text for the log.
template <class F>
void World::Deliver(Component& component, const char* callback, F&& call) {
    // The engine is where a callback's failure stops: it is logged and the frame goes on.
    try {
        call();
    } catch (const std::exception& e) {
        WriteLog(LogChannel::Error, "Exception in " + TypeName(component) + "." + callback + ": " + e.what());
    } catch (...) {
        WriteLog(LogChannel::Error, "Exception in " + TypeName(component) + "." + callback);
    }
}

Object* World::CreateObject(std::string name, Object* parent) {
    // Objects and components draw from the same counter, so an id never names one of each.
    const InstanceId id = nextId_++;
    auto owned = std::unique_ptr<Object>(new Object(*this, id, std::move(name)));
    Object* object = owned.get();
    objects_.emplace(id, std::move(owned));
    AttachToParent(*object, parent, parent == nullptr ? loaded_.get() : nullptr);
    // A child of an object on its way out goes with it.
    if (parent != nullptr && parent->destroyed_) Destroy(object);
    return object;
}

Object* World::CreateAssetObject(std::string name) {
    const InstanceId id = nextId_++;
    auto owned = std::unique_ptr<Object>(new Object(*this, id, std::move(name)));
    Object* object = owned.get();
    objects_.emplace(id, std::move(owned));
    AttachToParent(*object, nullptr, assets_.get());
    return object;
}

// Marks the whole subtree before any callback runs, so lookups by id already give null for all of
// it.
void World::MarkDestroyed(Object& object) {
    object.destroyed_ = true;
    for (Object* child : object.children_) MarkDestroyed(*child);
}

// Only the top object is queued. Destroying a child and then its parent queues both: the child is
// torn down first, the parent's walk skips it, and its mark keeps a repeated call from queuing it
// again.
void World::Destroy(Object* object) {
    if (object == nullptr || object->destroyed_) return;
    MarkDestroyed(*object);
    destroyQueue_.push_back(object);
}

// Moves the whole tree the object belongs to, not just the object. Trees already kept, and those
// of assets, stay where they are.
void World::KeepAcrossSceneLoads(Object* object) {
    if (object == nullptr || object->destroyed_) return;
    Object& root = object->Root();
    if (root.scene_ == nullptr || root.scene_->kind != SceneKind::Loaded) return;
    DetachFromParent(root);
    AttachToParent(root, nullptr, survivors_.get());
}

Object* World::FindObject(InstanceId id) const {
    const auto found = objects_.find(id);
    return (found == objects_.end() || found->second->destroyed_) ? nullptr : found->second.get();
}

// A component counts as gone as soon as its object is marked, even though its own flag is set only
// after OnDestroy.
Component* World::FindComponent(InstanceId id) const {
    const auto found = componentsById_.find(id);
    if (found == componentsById_.end()) return nullptr;
    Component* component = found->second;
    return (component->destroyed_ || component->object_->destroyed_) ? nullptr : component;
}

SceneInfo World::ReplaceLoadedScene(std::string name) {
    std::unique_ptr<Scene> old = std::move(loaded_);
    const SceneInfo unloaded{old->name, old->handle};
    // The new scene is in place first, so objects made by destroy callbacks land in it rather
    // than in the scene being released.
    loaded_ = std::make_unique<Scene>(Scene{std::move(name), nextSceneHandle_++, SceneKind::Loaded, {}});
    const std::vector<Object*> roots = old->roots;
    // All roots are marked before the first teardown, so a callback in one tree cannot find an
    // object of another tree that is about to go.
    for (Object* root : roots) MarkDestroyed(*root);
    for (Object* root : roots) {
        if (!root->tornDown_) TearDownTree(*root);
    }
    // Kept alive because the torn-down roots still point to this scene; `Release` takes them out
    // of its list before freeing it.
    unloadedScenes_.push_back(std::move(old));
    return unloaded;
}

void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
    // Only the outermost call creates components: with a template built inside a scene build, the
    // depth goes from 2 to 1 here and the components keep waiting.
    if (--constructionDepth_ > 0) return;
    // Index loop: OnCreate may build more trees, whose components join the end of the list.
    for (std::size_t i = 0; i < pendingConstruction_.size(); ++i) {
        Component& component = *pendingConstruction_[i];
        // Must be cleared first, as `RefreshEnabled` ignores a component that is still pending.
        component.pendingConstruction_ = false;
        RefreshEnabled(component);
    }
    pendingConstruction_.clear();
}

// The object takes ownership; the id map and the ordered list hold plain pointers, which `Release`
// removes before the component is freed. Outside a construction, OnCreate and OnEnable can run
// before this returns.
void World::Attach(Object& object, std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached.object_ = &object;
    attached.id_ = nextId_++;
    componentsById_.emplace(attached.id_, &attached);
    componentsInOrder_.push_back(&attached);
    object.components_.push_back(std::move(component));
    if (constructionDepth_ > 0) {
        attached.pendingConstruction_ = true;
        pendingConstruction_.push_back(&attached);
        return;
    }
    RefreshEnabled(attached);
}

void World::Create(Component& component) {
    // Set before the callback, so an OnCreate that leads back to `RefreshEnabled` does not create
    // the component twice.
    component.created_ = true;
    Deliver(component, "OnCreate", [&] { component.OnCreate(); });
}

// Brings a component's callbacks in line with its current state; calling it when nothing changed
// does nothing. Creation depends on the object being active and not on `enabled_`, so a disabled
// component on an active object gets OnCreate without OnEnable, and one on an inactive object
// waits for its first activation.
void World::RefreshEnabled(Component& component) {
    if (component.pendingConstruction_ || component.destroyed_) return;
    Object& object = *component.object_;
    const bool reachable = object.ActiveInHierarchy() && !object.destroyed_;
    if (!component.created_) {
        if (!reachable) return;
        Create(component);
    }
    // Worked out afresh, because OnCreate may have disabled the component or destroyed its object.
    const bool enabled = component.enabled_ && !component.destroyed_ && object.ActiveInHierarchy() && !object.destroyed_;
    if (enabled == component.enabledDelivered_) return;
    // Recorded before the callback: if OnEnable switches the component off and that leads back
    // here, the nested call sees true against false and delivers one OnDisable, and the outer call
    // has nothing left to do.
    component.enabledDelivered_ = enabled;
    if (enabled) {
        Deliver(component, "OnEnable", [&] { component.OnEnable(); });
    } else {
        Deliver(component, "OnDisable", [&] { component.OnDisable(); });
    }
}

void World::OnActivityChanged(Object& root) {
    // Index loops and copies: callbacks may add components and children while this walks.
    for (std::size_t i = 0; i < root.components_.size(); ++i) RefreshEnabled(*root.components_[i]);
    const std::vector<Object*> children = root.children_;
    for (Object* child : children) {
        // A child that an earlier callback moved to another parent is no longer part of this walk.
        if (child->parent_ == &root) OnActivityChanged(*child);
    }
}

// Leaves the object in no list at all, so the caller must attach it again or release it.
void World::DetachFromParent(Object& object) {
    if (object.parent_ != nullptr) {
        std::erase(object.parent_->children_, &object);
    } else if (object.scene_ != nullptr) {
        std::erase(object.scene_->roots, &object);
    }
    object.parent_ = nullptr;
    object.scene_ = nullptr;
}

// `scene` is used only without a parent and must not be null then. Only roots carry a scene
// pointer; for other objects the scene is found through the root.
void World::AttachToParent(Object& object, Object* parent, Scene* scene) {
    if (parent != nullptr) {
        parent->children_.push_back(&object);
        object.parent_ = parent;
        object.scene_ = nullptr;
    } else {
        scene->roots.push_back(&object);
        object.parent_ = nullptr;
        object.scene_ = scene;
    }
}

// Children finish before their parent: for a ship with a hull, the hull gets OnDisable and
// OnDestroy, then the ship. Within one object every OnDisable comes before the first OnDestroy, so
// components can still rely on their siblings while being disabled.
void World::TearDownTree(Object& object) {
    object.destroyed_ = true;
    // Set on entry, so a callback that reaches this object again does not tear it down twice.
    object.tornDown_ = true;
    const std::vector<Object*> children = object.children_;
    for (Object* child : children) {
        if (!child->tornDown_) TearDownTree(*child);
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.enabledDelivered_) {
            component.enabledDelivered_ = false;
            Deliver(component, "OnDisable", [&] { component.OnDisable(); });
        }
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) TearDown(*object.components_[i]);
    tornDown_.push_back(&object);
}

void World::TearDown(Component& component) {
    if (component.destroyed_) return;
    // A component that was never created, such as one on an object that was never active, gets no
    // OnDestroy.
    if (component.created_) Deliver(component, "OnDestroy", [&] { component.OnDestroy(); });
    component.destroyed_ = true;
    component.pendingConstruction_ = false;
    // Routines are matched by the owner's address, so they must end before that memory can be
    // freed and reused by another component.
    routines_.StopOwnedBy(&component);
    component.subscriptions_.clear();
}

void World::RunStartPass() {
    // Components made during the pass start in the next frame's pass.
    const std::size_t count = componentsInOrder_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *componentsInOrder_[i];
        // A component that is not enabled is passed over without being marked, so it gets OnStart
        // in the first pass that finds it enabled.
        if (component.started_ || !component.enabledDelivered_ || component.destroyed_ || component.object_->destroyed_) continue;
        component.started_ = true;
        Deliver(component, "OnStart", [&] { component.OnStart(); });
    }
}

void World::RunUpdatePass(double deltaSeconds) {
    const std::size_t count = componentsInOrder_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *componentsInOrder_[i];
        // Without OnStart there is no OnUpdate, so a component attached during this pass waits for
        // a start pass first.
        if (!component.started_ || !component.enabledDelivered_ || component.destroyed_ || component.object_->destroyed_) continue;
        Deliver(component, "OnUpdate", [&] { component.OnUpdate(deltaSeconds); });
    }
}

void World::RunDestructionPass() {
    // Callbacks may destroy more objects or add children to dying ones, so the rounds go on until
    // the queue stays empty; only then is anything freed.
    for (;;) {
        while (!destroyQueue_.empty()) {
            const std::vector<Object*> batch = std::move(destroyQueue_);
            // Gives callbacks an empty queue to add to while the batch is walked.
            destroyQueue_.clear();
            for (Object* object : batch) {
                if (!object->tornDown_) TearDownTree(*object);
            }
        }
        // Children added to a dying object by its own destroy callbacks go with it.
        for (std::size_t i = 0; i < tornDown_.size(); ++i) {
            const std::vector<Object*> children = tornDown_[i]->children_;
            for (Object* child : children) {
                if (!child->tornDown_) TearDownTree(*child);
            }
        }
        if (destroyQueue_.empty()) break;
    }
    Release();
}

void World::Release() {
    if (tornDown_.empty()) {
        unloadedScenes_.clear();
        return;
    }
    const std::vector<Object*> released = std::move(tornDown_);
    tornDown_.clear();
    for (Object* object : released) {
        // Only the top of each torn-down tree leaves a list that lives on; below it the parent
        // goes too. The check reads the parent, so it must come before any object is freed.
        if (object->parent_ == nullptr || !object->parent_->tornDown_) DetachFromParent(*object);
    }
    // This and the id removal below read the components, so both precede their destruction.
    std::erase_if(componentsInOrder_, [](const Component* component) { return component->destroyed_; });
    for (Object* object : released) {
        for (const auto& component : object->components_) componentsById_.erase(component->id_);
    }
    // Components go before any object, so no component destructor meets a released object.
    for (Object* object : released) object->components_.clear();
    for (Object* object : released) objects_.erase(object->id_);
    unloadedScenes_.clear();
}

void World::BroadcastAppPause(bool paused) {
    const std::size_t count = componentsInOrder_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *componentsInOrder_[i];
        // Disabled components are told as well, as long as they were created.
        if (!component.created_ || component.destroyed_ || component.object_->destroyed_) continue;
        Deliver(component, "OnAppPause", [&] { component.OnAppPause(paused); });
    }
}

void World::BroadcastAppQuit() {
    const std::size_t count = componentsInOrder_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *componentsInOrder_[i];
        if (!component.created_ || component.destroyed_ || component.object_->destroyed_) continue;
        Deliver(component, "OnAppQuit", [&] { component.OnAppQuit(); });
    }
}

// Covers all three scenes, including survivors and assets, which a scene load leaves alone.
void World::DestroyEverything() {
    for (Scene* scene : {loaded_.get(), survivors_.get(), assets_.get()}) {
        const std::vector<Object*> roots = scene->roots;
        for (Object* root : roots) Destroy(root);
    }
    RunDestructionPass();
    // Teardown has ended the routines owned by components; this ends the rest, such as those
    // started without an owner.
    routines_.StopAll();
    // Tearing down a stopped routine can destroy more objects (through its locals).
    RunDestructionPass();
}

}  // namespace engine
