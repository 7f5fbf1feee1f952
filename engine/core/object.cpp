#include "engine/core/object.h"

#include "engine/core/component.h"
#include "engine/core/world.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

Vec2 Rotate(Vec2 v, float degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

}  // namespace

Object::Object(World& world, InstanceId id, std::string name) : world_(&world), id_(id), name_(std::move(name)) {}

Object::~Object() = default;

Engine& Object::GetEngine() const { return world_->GetEngine(); }

Scene* Object::GetScene() const {
    const Object* root = this;
    while (root->parent_ != nullptr) root = root->parent_;
    return root->scene_;
}

Object& Object::Root() {
    Object* root = this;
    while (root->parent_ != nullptr) root = root->parent_;
    return *root;
}

bool Object::IsAncestorOf(const Object& other) const {
    for (const Object* up = other.parent_; up != nullptr; up = up->parent_) {
        if (up == this) return true;
    }
    return false;
}

bool Object::SetParent(Object* parent, bool keepWorldPlacement) {
    if (parent == this || (parent != nullptr && (IsAncestorOf(*parent) || parent->destroyed_))) return false;
    if (parent == parent_ && (parent != nullptr || scene_ != nullptr)) return true;

    const bool wasActive = ActiveInHierarchy();
    const Vec2 worldPosition = Position();
    const float worldRotation = Rotation();
    Scene* scene = GetScene();
    if (scene == nullptr) scene = &world_->LoadedScene();

    world_->DetachFromParent(*this);
    world_->AttachToParent(*this, parent, parent == nullptr ? scene : nullptr);
    if (keepWorldPlacement) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    if (ActiveInHierarchy() != wasActive) world_->OnActivityChanged(*this);
    return true;
}

Object* Object::FindChild(std::string_view name) const {
    for (Object* child : children_) {
        if (!child->destroyed_ && child->name_ == name) return child;
    }
    return nullptr;
}

bool Object::ActiveInHierarchy() const {
    const Object* up = this;
    for (; up->parent_ != nullptr; up = up->parent_) {
        if (!up->activeSelf_) return false;
    }
    return up->activeSelf_ && up->scene_ != nullptr && up->scene_->kind != SceneKind::Assets;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->OnActivityChanged(*this);
}

Vec2 Object::Position() const {
    if (parent_ == nullptr) return localPosition_;
    return parent_->Position() + Rotate(localPosition_, parent_->Rotation());
}

void Object::SetPosition(Vec2 position) {
    if (parent_ == nullptr) {
        localPosition_ = position;
        return;
    }
    localPosition_ = Rotate(position - parent_->Position(), -parent_->Rotation());
}

float Object::Rotation() const {
    return parent_ == nullptr ? localRotation_ : parent_->Rotation() + localRotation_;
}

void Object::SetRotation(float degrees) {
    localRotation_ = parent_ == nullptr ? degrees : degrees - parent_->Rotation();
}

Component* Object::GetComponentOfType(std::type_index type) const {
    for (const auto& component : components_) {
        if (!component->destroyed_ && std::type_index(typeid(*component)) == type) return component.get();
    }
    return nullptr;
}

void Object::Attach(std::unique_ptr<Component> component) { world_->Attach(*this, std::move(component)); }

bool Object::IsComponentDestroyed(const Component& component) { return component.IsDestroyed(); }

}  // namespace engine
