/*
 * Gives graphics a default hit area, the RectTransform that OnCreate ensures on their object; if
 * there is none, the hit test fails.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return GetObject().GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vec2 screenPoint) const {
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr && rect->ContainsScreenPoint(screenPoint);
}

void Graphic::OnCreate() { RectTransform::Ensure(GetObject()); }

}  // namespace engine
