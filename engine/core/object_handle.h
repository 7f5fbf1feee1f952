#pragma once
// Weak handles to objects and components: they hold an id, never a pointer, so asking whether
// the target still exists is always safe. A target stops existing the moment its destruction is
// asked for (see world.h), and ids are never reused.

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {

class ObjectHandle {
public:
    ObjectHandle() = default;
    explicit ObjectHandle(const Object* object) : id_(object != nullptr ? object->Id() : 0) {}

    // The object, or null once it is destroyed (or when the engine that made it is gone).
    Object* Get() const {
        Engine* engine = Engine::Current();
        return (id_ == 0 || engine == nullptr) ? nullptr : engine->GetWorld().FindObject(id_);
    }
    bool Exists() const { return Get() != nullptr; }
    InstanceId Id() const { return id_; }

    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;

private:
    InstanceId id_ = 0;
};

template <class T>
class ComponentHandle {
public:
    ComponentHandle() = default;
    explicit ComponentHandle(const T* component) : id_(component != nullptr ? component->Id() : 0) {}

    T* Get() const {
        Engine* engine = Engine::Current();
        if (id_ == 0 || engine == nullptr) return nullptr;
        return dynamic_cast<T*>(engine->GetWorld().FindComponent(id_));
    }
    bool Exists() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    InstanceId Id() const { return id_; }

    friend bool operator==(const ComponentHandle&, const ComponentHandle&) = default;

private:
    InstanceId id_ = 0;
};

}  // namespace engine
