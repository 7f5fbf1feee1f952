/*
 * Films its object's subtree by rebuilding the draw list on each render and fitting it to the
 * texture.
 */
#include "engine/ui/ui_camera.h"

#include "engine/render/render_texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list_builder.h"

namespace engine {

void UiCamera::OnUpdate(double) { Render(); }

void UiCamera::Render() {
    if (targetTexture == nullptr) return;
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) return;
    const Rect view = rect->WorldRect();
    // Written as a negation so that a NaN width is turned away too.
    if (!(view.w > 0)) return;
    const float scale = static_cast<float>(targetTexture->Width()) / view.w;
    BuildUiSubtreeDrawList(GetObject(), list_);
    Placement placement;
    placement.scale = scale;
    // A view from x = 100, 200 wide, on a 400-pixel texture gives scale 2 and offset -200, so 100
    // lands on 0.
    placement.offset = {-view.x * scale, -view.y * scale};
    targetTexture->Render(list_, placement, background);
}

}  // namespace engine
