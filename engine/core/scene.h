#pragma once
// A loaded scene: its name and the roots of its object tree. The world keeps three kinds: the
// scene loaded now, the scene of objects kept across scene loads, and the space of template
// assets (never active).

#include "engine/core/object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class SceneKind { Loaded, Survivors, Assets };

struct Scene {
    std::string name;
    std::int64_t handle = 0;  // distinct for every load, also of the same name
    SceneKind kind = SceneKind::Loaded;
    std::vector<Object*> roots;
};

// What the scene-loaded and scene-unloaded events carry; outlives the scene itself.
struct SceneInfo {
    std::string name;
    std::int64_t handle = 0;

    friend bool operator==(const SceneInfo&, const SceneInfo&) = default;
};

}  // namespace engine
