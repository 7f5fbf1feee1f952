/*
 * Keeps the object tree's placement, activity and sibling order. Only local placement is stored;
 * world values are worked out by walking up the parents on each call, so moving a parent moves its
 * subtree without touching the children. The scene pointer is read from the root of the tree.
 * Attaching, detaching and activity changes go through the world, which owns their side effects.
 */
#include "engine/core/object.h"

#include "engine/core/component.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// With y pointing down, a positive angle turns clockwise on screen: (1, 0) by 90 degrees gives (0,
// 1).
Vec2 Rotate(Vec2 v, float degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

Vec2 ScaleBy(Vec2 v, Vec2 scale) { return {v.x * scale.x, v.y * scale.y}; }

// A zero scale flattens an axis; nothing can be recovered along it, so the value is kept.
Vec2 UnscaleBy(Vec2 v, Vec2 scale, Vec2 fallback) {
    return {scale.x != 0 ? v.x / scale.x : fallback.x, scale.y != 0 ? v.y / scale.y : fallback.y};
}

}  // namespace

Object::Object(World& world, InstanceId id, std::string name) : world_(&world), id_(id), name_(std::move(name)) {}

// Defined here because destroying the component list needs the complete Component type, which
// object.h only declares.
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
    // Refusing descendants keeps the tree free of cycles; the upward walks in this class would
    // otherwise never end.
    if (parent == this || (parent != nullptr && (IsAncestorOf(*parent) || parent->destroyed_))) return false;
    // A null parent counts as no change only if the object is already a root in a scene; a root
    // without one goes on to join the loaded scene.
    if (parent == parent_ && (parent != nullptr || scene_ != nullptr)) return true;

    // Activity, placement and scene all depend on the current ancestors, so they are read before
    // detaching.
    const bool wasActive = ActiveInHierarchy();
    const Vec2 worldPosition = Position();
    const float worldRotation = Rotation();
    const Vec2 worldScale = Scale();
    Scene* scene = GetScene();
    if (scene == nullptr) scene = &world_->LoadedScene();

    world_->DetachFromParent(*this);
    world_->AttachToParent(*this, parent, parent == nullptr ? scene : nullptr);
    if (keepWorldPlacement) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // The world scale is divided by the new parent's: 2 under a parent of 4 becomes 0.5. Along
        // an axis where the parent's scale is 0, the old local scale stays.
        localScale_ = parent_ == nullptr ? worldScale : UnscaleBy(worldScale, parent_->Scale(), localScale_);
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
    // The loop stops at the root without testing its switch, so that is done here, along with its
    // scene.
    return up->activeSelf_ && up->scene_ != nullptr && up->scene_->kind != SceneKind::Assets;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Called even if an inactive ancestor leaves the activity in the hierarchy as it was.
    world_->OnActivityChanged(*this);
}

Vec2 Object::Position() const {
    if (parent_ == nullptr) return localPosition_;
    // Scale first, then turn, then shift: local (3, 0) under a parent at (10, 0), scale 2,
    // rotation 90 becomes (6, 0), (0, 6), then (10, 6).
    return parent_->Position() + Rotate(ScaleBy(localPosition_, parent_->Scale()), parent_->Rotation());
}

void Object::SetPosition(Vec2 position) {
    if (parent_ == nullptr) {
        localPosition_ = position;
        return;
    }
    // Undoes the steps of Position in reverse order, so (10, 6) under that same parent gives back
    // (3, 0).
    localPosition_ = UnscaleBy(Rotate(position - parent_->Position(), -parent_->Rotation()), parent_->Scale(), localPosition_);
}

Vec2 Object::Scale() const { return parent_ == nullptr ? localScale_ : ScaleBy(parent_->Scale(), localScale_); }

int Object::SiblingIndex() const {
    const std::vector<Object*>* siblings = parent_ != nullptr ? &parent_->children_ : (scene_ != nullptr ? &scene_->roots : nullptr);
    if (siblings == nullptr) return 0;
    const auto found = std::find(siblings->begin(), siblings->end(), this);
    return found == siblings->end() ? 0 : static_cast<int>(found - siblings->begin());
}

void Object::SetSiblingIndex(int index) {
    std::vector<Object*>* siblings = parent_ != nullptr ? &parent_->children_ : (scene_ != nullptr ? &scene_->roots : nullptr);
    if (siblings == nullptr || siblings->empty()) return;
    const int last = static_cast<int>(siblings->size()) - 1;
    const int target = std::clamp(index, 0, last);
    const int current = SiblingIndex();
    if (target == current) return;
    siblings->erase(siblings->begin() + current);
    // The index counts positions after the removal: moving A to 2 in A B C D gives B C A D.
    siblings->insert(siblings->begin() + target, this);
}

float Object::Rotation() const {
    return parent_ == nullptr ? localRotation_ : parent_->Rotation() + localRotation_;
}

void Object::SetRotation(float degrees) {
    localRotation_ = parent_ == nullptr ? degrees : degrees - parent_->Rotation();
}

Component* Object::GetComponentOfType(std::type_index type) const {
    for (const auto& component : components_) {
        // Unlike GetComponent, a component of a derived type does not match.
        if (!component->destroyed_ && std::type_index(typeid(*component)) == type) return component.get();
    }
    return nullptr;
}

void Object::Attach(std::unique_ptr<Component> component) { world_->Attach(*this, std::move(component)); }

bool Object::IsComponentDestroyed(const Component& component) { return component.IsDestroyed(); }

}  // namespace engine
