/*
 * Walks the object trees under the active canvases and records their drawing into a DrawList.
 * DrawTree does the recursive work for both entry points: BuildUiDrawList runs it for each canvas
 * and first folds in the groups on the canvas's ancestors, while BuildUiSubtreeDrawList takes no
 * account of what sits above its root. Alpha and clip are stacks on the list, so a visit pops
 * whatever it pushed before it returns.
 */
#include "engine/ui/ui_draw_list_builder.h"

#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/clip_culled.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

float GroupAlpha(const Object& object) {
    float alpha = 1;
    // Enabled groups on one object multiply: 0.5 and 0.4 give 0.2. An object without groups gives
    // 1.
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->IsActiveAndEnabled()) alpha *= group->alpha;
    }
    return alpha;
}

// A marked subtree whose rectangle misses the clip draws nothing anyone could see.
bool OutsideClip(const Object& object, const RectTransform* rect, const DrawList& list) {
    const std::optional<Rect> clip = list.CurrentClip();
    if (!clip || rect == nullptr) return false;
    const ClipCulled* culled = object.GetComponent<ClipCulled>();
    return culled != nullptr && culled->IsActiveAndEnabled() && rect->WorldRect().Intersect(*clip).IsEmpty();
}

void DrawTree(const Object& object, DrawList& list) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect != nullptr) rect->Sync();
    if (OutsideClip(object, rect, list)) return;

    const float alpha = GroupAlpha(object);
    if (alpha <= 0 || list.CurrentAlpha() <= 0) return;
    // A product of 1 or more is not pushed, so it leaves the current alpha as it is.
    const bool fades = alpha < 1;
    if (fades) list.PushAlpha(alpha);

    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->IsActiveAndEnabled() && !graphic->culled) graphic->Draw(list);
    }

    // The clip is pushed after the object's own graphics are drawn, so the mask cuts its children
    // and not itself.
    bool clips = false;
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->IsActiveAndEnabled() && rect != nullptr) {
        list.PushClip(rect->WorldRect());
        clips = true;
    }
    for (const Object* child : object.Children()) DrawTree(*child, list);
    if (clips) list.PopClip();
    if (fades) list.PopAlpha();
}

}  // namespace

void BuildUiDrawList(World& world, DrawList& list) {
    list.Clear();
    for (const Canvas* canvas : ActiveCanvases(world)) {
        // Groups on plain objects above a root canvas fade it too.
        float above = 1;
        // Starts at the parent because DrawTree applies the canvas object's own groups; starting
        // at the canvas would count them twice.
        for (const Object* up = canvas->GetObject().Parent(); up != nullptr; up = up->Parent()) above *= GroupAlpha(*up);
        if (above <= 0) continue;
        list.PushAlpha(above);
        DrawTree(canvas->GetObject(), list);
        list.PopAlpha();
    }
}

void BuildUiSubtreeDrawList(const Object& root, DrawList& list) {
    list.Clear();
    DrawTree(root, list);
}

}  // namespace engine
