/*
 * Hands out copies of templates and takes them back, choosing the pool by `poolingId`. `GetObject`
 * goes through `EnsurePool`, which makes a pool at first use, while `ReleaseObject` only looks one
 * up. The pools belong to the manager registered in `instance`, which `OnCreate` sets and
 * `OnDestroy` clears.
 */
#include "foundation/pooled_object_manager.h"

#include "engine/core/engine.h"
#include "foundation/poolable.h"

Logger PooledObjectManager::log("PooledObjectManager");
PooledObjectManager* PooledObjectManager::instance = nullptr;

PooledObjectManager* PooledObjectManager::Instance() {
    if (instance != nullptr) return instance;
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    PooledObjectManager* manager =
        engine->GetWorld().CreateObject("PooledObjectManager")->AddComponent<PooledObjectManager>();
    // `OnCreate` may already have set this during `AddComponent`; if it runs later, the manager is
    // registered here.
    if (instance == nullptr) instance = manager;
    return instance;
}

void PooledObjectManager::OnCreate() {
    if (instance != nullptr && instance != this) {
        GetEngine().GetWorld().Destroy(&Component::GetObject());
        return;
    }
    instance = this;
}

void PooledObjectManager::OnDestroy() {
    // A duplicate destroyed by `OnCreate` also ends here and must not unregister the real manager.
    if (instance == this) instance = nullptr;
}

ObjectPool* PooledObjectManager::FindPool(const std::string& poolingId) {
    const auto found = pools.find(poolingId);
    return found == pools.end() ? nullptr : found->second.get();
}

ObjectPool* PooledObjectManager::EnsurePool(Poolable& templatePoolable) {
    // The id alone decides: a second template with the same id gets copies of the first one.
    if (ObjectPool* known = FindPool(templatePoolable.poolingId)) return known;
    engine::Object& original = templatePoolable.Component::GetObject();
    // Copies are made by building the template again; an object not made from one cannot be
    // copied.
    if (original.TemplateName().empty()) return nullptr;
    engine::Object* container = GetEngine().GetWorld().CreateObject(original.Name());
    container->SetParent(&Component::GetObject(), true);
    auto pool = std::make_unique<ObjectPool>(templatePoolable, *container);
    ObjectPool* made = pool.get();
    // The map owns the pool through a pointer, so `made` stays valid after the move and after
    // later inserts.
    pools.emplace(templatePoolable.poolingId, std::move(pool));
    return made;
}

engine::Object* PooledObjectManager::GetObject(Poolable* templatePoolable) {
    return GetObject(templatePoolable, {}, 0);
}

engine::Object* PooledObjectManager::GetObject(Poolable* templatePoolable, engine::Vec2 position, float rotation) {
    ObjectPool* pool = templatePoolable != nullptr ? EnsurePool(*templatePoolable) : nullptr;
    if (pool == nullptr) {
        log.Warn("Unknown Prefetchable: " + (templatePoolable != nullptr ? templatePoolable->Component::GetObject().Name() : std::string("null")));
        return nullptr;
    }
    return pool->GetObject(position, rotation);
}

void PooledObjectManager::ReleaseObject(Poolable* pooled) {
    if (pooled == nullptr) return;
    ObjectPool* pool = FindPool(pooled->poolingId);
    if (pool == nullptr) {
        log.Warn("Object has no pool: " + pooled->Component::GetObject().Name());
        return;
    }
    pool->ReleaseObject(&pooled->Component::GetObject());
}

void PooledObjectManager::Clear() {
    // The emptied pools stay in the map, so the next `GetObject` with a known id reuses its pool
    // and container.
    for (auto& [id, pool] : pools) pool->Clear();
}
