/*
 * Gathers the root canvases by walking each scene's tree down from its roots, then sorts them for
 * drawing. The walk down and IsRootCanvas, which climbs up, share one rule: only an active and
 * enabled canvas hides the canvases below it.
 */
#include "engine/ui/canvas.h"

#include "engine/core/world.h"
#include "engine/render/display_settings.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine {

namespace {

void CollectRootCanvases(Object& object, std::vector<Canvas*>& found) {
    // An inactive object ends the walk for its whole subtree, whereas a disabled canvas on an
    // active object does not, so canvases under that one can still be found as roots.
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->IsActiveAndEnabled()) {
        found.push_back(canvas);
        return;  // canvases inside it are drawn with it
    }
    for (Object* child : object.Children()) CollectRootCanvases(*child, found);
}

}  // namespace

Vec2 Canvas::ScreenSize() {
    const DisplaySettings& display = Display();
    return {static_cast<float>(display.screenWidth), static_cast<float>(display.screenHeight)};
}

bool Canvas::IsRootCanvas() const {
    for (const Object* up = GetObject().Parent(); up != nullptr; up = up->Parent()) {
        if (const Canvas* above = up->GetComponent<Canvas>(); above != nullptr && above->IsActiveAndEnabled()) return false;
    }
    return true;
}

void Canvas::OnCreate() {
    RectTransform& rect = RectTransform::Ensure(GetObject());
    // Judged by the ancestors in place when this runs; a nested canvas keeps its own rectangle.
    if (IsRootCanvas()) rect.FillParent();
}

std::vector<Canvas*> ActiveCanvases(World& world) {
    std::vector<Canvas*> found;
    for (Object* root : world.LoadedScene().roots) CollectRootCanvases(*root, found);
    for (Object* root : world.SurvivorScene().roots) CollectRootCanvases(*root, found);
    // Stability keeps ties in the order they were found: A, B, C with orders 1, 0, 1 come out as
    // B, A, C.
    std::stable_sort(found.begin(), found.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return found;
}

}  // namespace engine
