#pragma once
// One pool per pooling id. A scene component that does not survive scene loads: the manager, its
// pools and their copies go with their scene, and the next use makes a fresh manager.

#include "engine/core/component.h"
#include "foundation/logger.h"
#include "foundation/object_pool.h"

#include <map>
#include <memory>
#include <string>

class Poolable;

class PooledObjectManager : public engine::Component {
public:
    static Logger log;

    // The manager; when none exists, makes an object "PooledObjectManager" carrying one. Null
    // only without an engine.
    static PooledObjectManager* Instance();

    // A copy of the template at position zero without rotation.
    engine::Object* GetObject(Poolable* templatePoolable);
    // A copy of the template from the pool of its pooling id (made when needed), placed as
    // asked. Null, with a warning, when no pool can be made for the template.
    engine::Object* GetObject(Poolable* templatePoolable, engine::Vec2 position, float rotation);
    // Returns the copy to the pool of its pooling id; without such a pool a warning, and the
    // object is left alone.
    void ReleaseObject(Poolable* pooled);
    void Clear();

    ObjectPool* FindPool(const std::string& poolingId);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    ObjectPool* EnsurePool(Poolable& templatePoolable);

    static PooledObjectManager* instance;

    std::map<std::string, std::unique_ptr<ObjectPool>> pools;
};
