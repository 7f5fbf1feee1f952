#pragma once
// Settings shared by a whole subtree of the UI: its opacity, whether its controls respond, and
// whether it can be hit by the pointer at all. Groups nest: alphas multiply, and a group that is
// not interactable or does not block raycasts rules over every group below it. Only active and
// enabled groups count.

#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;             // 0..1, multiplies everything drawn below
    bool interactable = true;    // controls below respond to the pointer
    bool blocksRaycasts = true;  // false: the pointer passes through everything below
};

// Whether every active group on `object` and above it lets controls respond.
bool GroupsAllowInteraction(const Object& object);

}  // namespace engine
