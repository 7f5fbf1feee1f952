#pragma once
// Which graphics lie under a screen point, the top-most first: canvases from the highest sort
// order down, and inside a canvas in the reverse of drawing order (later siblings and children
// above earlier ones and their parents). A graphic counts when it is active and enabled, a
// raycast target and hit (Graphic::HitTest), inside every mask above it, and no active canvas
// group on it or above it has blocksRaycasts switched off. Rectangles are brought up to date
// as they are visited.

#include "engine/system/geometry.h"

#include <vector>

namespace engine {

class Graphic;
class World;

struct UiRaycastHit {
    Graphic* graphic = nullptr;
    // Every canvas group above lets controls respond (CanvasGroup::interactable).
    bool interactable = true;
};

std::vector<UiRaycastHit> RaycastAll(World& world, Vec2 screenPoint);
// The top-most hit graphic, or null.
Graphic* RaycastTop(World& world, Vec2 screenPoint);

}  // namespace engine
