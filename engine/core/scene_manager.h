#pragma once
// Scenes by name: a registry of scene builders and the loading of one scene at a time. Loading
// a scene tears down every object of the scene loaded before (objects kept across scene loads
// excepted), then builds the new one; its components are created once the whole scene is built.
//
//     scenes.Register("boot", [](World& world) { world.CreateObject("Boot")->AddComponent<Boot>(); });
//     scenes.LoadScene("boot");
//     AsyncOperation loading = scenes.LoadSceneAsync("tower");   // done in a later frame
//     co_await loading;

#include "engine/core/async_operation.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class World;

class SceneManager {
public:
    using Builder = std::function<void(World& world)>;

    explicit SceneManager(World& world);

    // Adds or replaces the builder of a scene.
    void Register(std::string name, Builder builder);
    bool HasScene(std::string_view name) const;

    // Replaces the loaded scene now: SceneUnloading (the old scene still whole), the destroy
    // callbacks of the old scene, then SceneUnloaded,
    // the build, the new components' creation and SceneLoaded. An unknown name changes nothing,
    // logs an error and gives false. Asked for while a scene is being built, the load follows
    // right after that build.
    bool LoadScene(std::string_view name);

    // Loads the scene at the start of a later frame (one asked-for load per frame, in the order
    // asked). An unknown name gives an operation that is already done and failed.
    AsyncOperation LoadSceneAsync(std::string_view name);

    SceneInfo LoadedScene() const;

    Event<SceneInfo> SceneLoaded;
    // Raised with the scene about to go while every object of it still stands, for whatever must
    // read the scene one last time, whoever asked for the load.
    Event<SceneInfo> SceneUnloading;
    Event<SceneInfo> SceneUnloaded;

    // Called by the engine at the start of each frame.
    void CompletePendingLoad(std::int64_t frame);
    void SetCurrentFrame(std::int64_t frame) { currentFrame_ = frame; }

private:
    struct PendingLoad {
        std::string name;
        std::int64_t askedInFrame;
        AsyncOperation operation;
    };

    void Load(const std::string& name);

    World& world_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::deque<PendingLoad> pending_;
    std::deque<std::string> followingLoads_;
    bool loading_ = false;
    std::int64_t currentFrame_ = 0;
};

}  // namespace engine
