/*
 * Recycles copies of a template object instead of creating and destroying them. Prefetch makes
 * inactive copies, GetObject takes one out and activates it, and ReleaseObject deactivates it and
 * puts it back. The pool list holds only idle copies, while allObjects remembers the ones in use
 * too, which lets Clear reach them.
 */
#include "foundation/object_pool.h"

#include "foundation/poolable.h"
#include "foundation/pooled_object_manager.h"

#include <algorithm>
#include <cassert>
#include <string>

ObjectPool::ObjectPool(const Poolable& templateComponent, engine::Object& container)
    : container(&container), templateObject(&templateComponent.GetObject()), type(typeid(templateComponent)) {}

// Looks the component up by the run-time type recorded from the template; callers skip their hook
// when it gives null.
Poolable* ObjectPool::PooledComponentOf(engine::Object& object) const {
    return dynamic_cast<Poolable*>(object.GetComponentOfType(type));
}

void ObjectPool::Prefetch(int count) {
    engine::Object* original = templateObject.Get();
    engine::Object* parent = container.Get();
    // Adds nothing once the template or the container is gone, so callers must check the pool
    // afterwards.
    if (original == nullptr || parent == nullptr) return;
    for (int i = 0; i < count; ++i) {
        engine::Object* copy = original->GetEngine().Templates().Instantiate(*original);
        if (copy == nullptr) return;
        copy->SetPosition({});
        copy->SetRotation(0);
        copy->SetParent(parent, true);
        copy->SetActive(false);
        allObjects.emplace_back(copy);
        pool.emplace_back(copy);
        ++pooledCount;
        // Copies made on demand by GetObject count as well: from 5, a Prefetch(3) leaves 2, and it
        // stops at 0.
        prefetchCount = std::max(0, prefetchCount - 1);
    }
}

engine::Object* ObjectPool::GetObject(engine::Vec2 position, float rotation) {
    engine::Object* taken = nullptr;
    // Copies destroyed behind the pool's back are dropped on the way.
    while (taken == nullptr) {
        if (pool.empty()) Prefetch(1);
        // Still empty means no copy could be made; returning here also keeps the loop from running
        // forever.
        if (pool.empty()) return nullptr;
        taken = pool.back().Get();
        pool.pop_back();
    }
    // The hook runs before activation and placement, so it still sees the copy inactive and at its
    // former position.
    if (Poolable* pooled = PooledComponentOf(*taken)) pooled->OnPooledInit();
    taken->SetActive(true);
    taken->SetPosition(position);
    taken->SetRotation(rotation);
    return taken;
}

bool ObjectPool::IsIdle(const engine::Object& object) const {
    // A linear search, so each release costs time in proportion to the number of idle copies.
    return std::find(pool.begin(), pool.end(), engine::ObjectHandle(&object)) != pool.end();
}

void ObjectPool::ReleaseObject(engine::Object* object) {
    if (object == nullptr || object->IsDestroyed()) return;
    // Every copy is returned once per take. A second return would put the copy in the pool
    // twice and hand it to two users later; it is a caller's fault, stopped here.
    if (IsIdle(*object)) {
        assert(!"a pooled object was returned twice");
        PooledObjectManager::log.Error("Object returned to its pool twice: " + object->Name());
        return;
    }
    // The hook runs while the copy is still active and under the parent its user gave it.
    if (Poolable* pooled = PooledComponentOf(*object)) pooled->OnPooledRelease();
    engine::Object* parent = container.Get();
    if (parent != nullptr && object->Parent() != parent) object->SetParent(parent, false);
    object->SetActive(false);
    pool.emplace_back(object);
}

void ObjectPool::Clear() {
    for (const engine::ObjectHandle& handle : allObjects) {
        engine::Object* object = handle.Get();
        if (object == nullptr) continue;
        // Idle copies were returned already; returning them again would release them twice.
        if (!IsIdle(*object)) ReleaseObject(object);
        object->GetWorld().Destroy(object);
    }
    allObjects.clear();
    pool.clear();
}

void ObjectPool::UpdateStats() {
    engine::Object* parent = container.Get();
    engine::Object* original = templateObject.Get();
    if (parent == nullptr || original == nullptr) return;
    const std::size_t idle = pool.size();
    std::string name = original->Name() + " (" + std::to_string(idle) + "/" + std::to_string(pooledCount) + ") ";
    // Marks a pool of more than 10 copies with under a quarter idle: of 12, 2 idle gives 8 < 12
    // and warns, 3 idle gives 12 and does not.
    if (pooledCount > 10 && idle * 4 < static_cast<std::size_t>(pooledCount)) name += "!WARN!";
    parent->SetName(std::move(name));
}
