/*
 * Finds the graphics under a point by walking canvases and their trees in the reverse of drawing
 * order, so the first hit recorded is the top-most. Collect hands the interactable flag down the
 * tree and appends to one shared list, while blocking groups and masks cut off branches before
 * their graphics are tested. RaycastTop takes the front of that list.
 */
#include "engine/ui/ui_raycaster.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine {

namespace {

bool HasActive(const std::vector<CanvasGroup*>& groups, bool (*test)(const CanvasGroup&)) {
    return std::any_of(groups.begin(), groups.end(),
                       [test](const CanvasGroup* group) { return group->IsActiveAndEnabled() && test(*group); });
}

// Visits the subtree top-most first and appends its hits.
void Collect(Object& object, Vec2 point, bool interactable, std::vector<UiRaycastHit>& hits) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    const std::vector<CanvasGroup*> groups = object.GetComponents<CanvasGroup>();
    // Drops the whole subtree; a group further down cannot switch raycasts back on.
    if (HasActive(groups, [](const CanvasGroup& g) { return !g.blocksRaycasts; })) return;
    // The flag is passed by value, so this reaches the object and its descendants but not its
    // siblings. Their graphics are still recorded as hits, and so still cover what lies behind
    // them.
    if (HasActive(groups, [](const CanvasGroup& g) { return !g.interactable; })) interactable = false;

    bool childrenReachable = true;
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->IsActiveAndEnabled()) {
        const RectTransform* rect = object.GetComponent<RectTransform>();
        // The mask decides only about the children; the object's own graphics are tested below
        // either way. Without a rectangle, a mask makes the children unreachable.
        childrenReachable = rect != nullptr && rect->WorldRect().Contains(point);
    }
    if (childrenReachable) {
        const std::vector<Object*>& children = object.Children();
        // With children A and then B, the order is B's subtree, A's subtree, then this object's
        // graphics, because the last one drawn lies on top.
        for (auto child = children.rbegin(); child != children.rend(); ++child) Collect(**child, point, interactable, hits);
    }

    const std::vector<Graphic*> graphics = object.GetComponents<Graphic>();
    for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
        if ((*graphic)->IsActiveAndEnabled() && (*graphic)->raycastTarget && (*graphic)->HitTest(point)) {
            hits.push_back({*graphic, interactable});
        }
    }
}

}  // namespace

std::vector<UiRaycastHit> RaycastAll(World& world, Vec2 screenPoint) {
    std::vector<UiRaycastHit> hits;
    const std::vector<Canvas*> canvases = ActiveCanvases(world);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        // Groups above a root canvas still count for it.
        Object& root = (*canvas)->GetObject();
        bool blocked = false;
        bool interactable = true;
        // Collect checks the root's own groups, so this walk starts at the parent. One blocking
        // group at any height drops the whole canvas.
        for (const Object* up = root.Parent(); up != nullptr; up = up->Parent()) {
            const std::vector<CanvasGroup*> groups = up->GetComponents<CanvasGroup>();
            blocked = blocked || HasActive(groups, [](const CanvasGroup& g) { return !g.blocksRaycasts; });
            interactable = interactable && !HasActive(groups, [](const CanvasGroup& g) { return !g.interactable; });
        }
        if (!blocked) Collect(root, screenPoint, interactable, hits);
    }
    return hits;
}

Graphic* RaycastTop(World& world, Vec2 screenPoint) {
    const std::vector<UiRaycastHit> hits = RaycastAll(world, screenPoint);
    return hits.empty() ? nullptr : hits.front().graphic;
}

}  // namespace engine
