/*
 * Replaces the world's loaded scene by name, at once or in a later frame. Both ways of asking go
 * through `LoadScene`, which queues the name and drains the queue through `Load`, so a load asked
 * for during a build follows that build. `Load` tears the old scene down, runs the builder between
 * `BeginConstruction` and `EndConstruction`, and raises events around these steps. Asynchronous
 * loads advance when `CompletePendingLoad` is called.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/world.h"
#include "engine/system/engine_log.h"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world) {}

void SceneManager::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

bool SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        WriteLog(LogChannel::Error, "Scene not found: " + std::string(name));
        return false;
    }
    if (loading_) {
        // Rebuilding the world from inside a scene's own build would tear down a half-made tree.
        followingLoads_.emplace_back(name);
        // True means queued here: the `LoadScene` call further up the stack runs it.
        return true;
    }
    followingLoads_.emplace_back(name);
    while (!followingLoads_.empty()) {
        const std::string next = std::move(followingLoads_.front());
        followingLoads_.pop_front();
        Load(next);
    }
    return true;
}

void SceneManager::Load(const std::string& name) {
    loading_ = true;
    SceneUnloading.Invoke(LoadedScene());
    const SceneInfo unloaded = world_.ReplaceLoadedScene(name);
    SceneUnloaded.Invoke(unloaded);

    world_.BeginConstruction();
    const auto builder = builders_.find(name);
    if (builder != builders_.end()) {
        const Builder build = builder->second;  // the build may register scenes
        // A builder that throws leaves what it had made so far; the load still ends in SceneLoaded
        // and counts as done.
        try {
            build(world_);
        } catch (const std::exception& e) {
            WriteLog(LogChannel::Error, "Building scene " + name + " failed: " + e.what());
        }
    }
    world_.EndConstruction();
    // Cleared before SceneLoaded, so a handler of that event that loads a scene does so at once,
    // inside the event.
    loading_ = false;
    SceneLoaded.Invoke(LoadedScene());
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name) {
    AsyncOperation operation;
    if (!HasScene(name)) {
        WriteLog(LogChannel::Error, "Scene not found: " + std::string(name));
        operation.Complete(false);
        return operation;
    }
    pending_.push_back({std::string(name), currentFrame_, operation});
    return operation;
}

void SceneManager::CompletePendingLoad(std::int64_t frame) {
    currentFrame_ = frame;
    // Of two loads asked for in frame 7, neither runs while `frame` is 7; the first runs at 8, the
    // second at 9.
    if (pending_.empty() || pending_.front().askedInFrame >= frame) return;
    PendingLoad load = std::move(pending_.front());
    pending_.pop_front();
    const bool loaded = LoadScene(load.name);
    load.operation.Complete(loaded);
}

SceneInfo SceneManager::LoadedScene() const {
    const Scene& scene = world_.LoadedScene();
    return {scene.name, scene.handle};
}

}  // namespace engine
