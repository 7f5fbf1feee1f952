#pragma once
// A named member of the object tree. Objects carry components (component.h) of any kind, found
// again by type; they are made and destroyed through the world (world.h), never with new/delete.
//
// Activity: `ActiveSelf` is the object's own switch; `ActiveInHierarchy` is true when it and every
// ancestor are active (and it is not a template asset, see template_registry.h). Only components
// of objects active in the hierarchy are created, enabled, started and updated.
//
// Placement: a local position (screen units, y down), rotation (degrees) and scale relative to
// the parent; the world placement composes them up the tree (a child's offset is scaled by its
// parent's world scale, then turned by its world rotation). Layout components of the UI toolkit
// build on top of this.
//
// Sibling order: children (and the roots of a scene) keep the order they were added in unless
// moved with SetSiblingIndex; the UI draws and hit-tests in this order.

#include "engine/system/geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class Engine;
class World;
struct Scene;

using InstanceId = std::int64_t;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    // Unique for the whole run; never reused.
    InstanceId Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    World& GetWorld() const { return *world_; }
    Engine& GetEngine() const;
    // The scene of the object's root: the loaded scene, the scene of survivors, or null for a
    // template asset.
    Scene* GetScene() const;
    // The name of the template this object's tree was built from; empty when none.
    const std::string& TemplateName() const { return templateName_; }

    Object* Parent() const { return parent_; }
    const std::vector<Object*>& Children() const { return children_; }
    Object& Root();
    // Moves the object under `parent`, or to the top of its scene when null. False (no change)
    // when `parent` is the object itself, one of its descendants, or destroyed.
    bool SetParent(Object* parent, bool keepWorldPlacement = true);
    // The first direct child of that name.
    Object* FindChild(std::string_view name) const;
    bool IsAncestorOf(const Object& other) const;
    // The position among the parent's children (or the scene's roots), from 0.
    int SiblingIndex() const;
    // Moves the object to that position among its siblings; out-of-range values are clamped, so
    // a large index puts it last.
    void SetSiblingIndex(int index);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    // True once destruction was asked for; the object is then gone for handles and lookups,
    // though its memory lasts until the end of the frame.
    bool IsDestroyed() const { return destroyed_; }

    Vec2 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 position) { localPosition_ = position; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec2 Position() const;
    void SetPosition(Vec2 position);
    float Rotation() const;
    void SetRotation(float degrees);
    Vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec2 scale) { localScale_ = scale; }
    // The product of the local scales up the tree.
    Vec2 Scale() const;

    // Makes and attaches a component; it is created (and enabled) at once when the object is
    // active in the hierarchy, otherwise when it first becomes so.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // The first component that is a T (or derives from it); destroyed components are skipped.
    template <class T>
    T* GetComponent() const {
        // Only the type itself can be a final type: comparing the types is far cheaper than a
        // cast, and layout asks for its rectangles many times a frame.
        if constexpr (std::is_final_v<T>) {
            for (const auto& component : components_) {
                if (typeid(*component) == typeid(T) && !IsComponentDestroyed(*component)) return static_cast<T*>(component.get());
            }
            return nullptr;
        } else {
            for (const auto& component : components_) {
                if (T* found = dynamic_cast<T*>(component.get()); found && !IsComponentDestroyed(*component)) return found;
            }
            return nullptr;
        }
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (T* match = dynamic_cast<T*>(component.get()); match && !IsComponentDestroyed(*component)) found.push_back(match);
        }
        return found;
    }

    // Depth first from this object; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const Object* child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    // The first component of exactly this run-time type.
    Component* GetComponentOfType(std::type_index type) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class World;
    friend class TemplateRegistry;

    Object(World& world, InstanceId id, std::string name);
    void Attach(std::unique_ptr<Component> component);
    static bool IsComponentDestroyed(const Component& component);

    World* world_;
    InstanceId id_;
    std::string name_;
    std::string templateName_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<Component>> components_;
    Vec2 localPosition_;
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool tornDown_ = false;
};

}  // namespace engine
