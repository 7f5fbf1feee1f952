#pragma once
// Conversions between the UI's spaces that views need when they place objects of one rectangle
// over another (ships on their docks).

#include "engine/system/geometry.h"
#include "engine/ui/rect_transform.h"

class UiUtil {
public:
    // A world position as a local point of `target`. Canvases draw without a camera, so a world
    // position already is its screen point. A target flattened to nothing (scale 0) has no local
    // points: the answer is then its own origin.
    static engine::Vec2 ConvertParents(const engine::RectTransform& target, engine::Vec2 worldPosition);
};
