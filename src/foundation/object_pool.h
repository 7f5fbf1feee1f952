#pragma once
// The idle copies of one template. A copy is either idle (inactive, under the container, in the
// pool) or in use (active, wherever its user put it); every copy stays known to the pool until
// `Clear`. Taking and returning allocate nothing once the pool holds enough idle copies.

#include "engine/core/object_handle.h"
#include "engine/system/geometry.h"

#include <cstdint>
#include <typeindex>
#include <vector>

class Poolable;

class ObjectPool {
public:
    // `templateComponent` is the template's pooled component; idle copies wait under `container`.
    ObjectPool(const Poolable& templateComponent, engine::Object& container);

    // An idle copy, or a new one when none is idle; initialised, activated and placed (world
    // placement). Null only when no copy can be made.
    engine::Object* GetObject(engine::Vec2 position, float rotation);
    // Puts an in-use copy back. Null or destroyed: nothing.
    void ReleaseObject(engine::Object* object);
    // Destroys every copy that still exists (copies in use are returned first).
    void Clear();

    // Makes `count` idle copies.
    void Prefetch(int count);
    // Renames the container after its use, for looking at pools while the game runs.
    void UpdateStats();

    std::int32_t PooledCount() const { return pooledCount; }
    std::size_t IdleCount() const { return pool.size(); }

private:
    bool IsIdle(const engine::Object& object) const;
    Poolable* PooledComponentOf(engine::Object& object) const;

    engine::ObjectHandle container;
    engine::ObjectHandle templateObject;
    std::type_index type;
    std::vector<engine::ObjectHandle> pool;
    std::vector<engine::ObjectHandle> allObjects;
    std::int32_t pooledCount = 0;
    std::int32_t prefetchCount = 0;
};
