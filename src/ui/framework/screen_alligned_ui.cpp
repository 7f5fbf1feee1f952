/*
 * Counts down frames after a request, then shifts the object sideways until its chosen edge meets
 * the main canvas's edge. The own rectangle is looked up once on creation, the canvas anew at each
 * alignment.
 */
#include "ui/framework/screen_alligned_ui.h"

#include "ui/framework/canvas_reference.h"

Logger ScreenAllignedUI::logger("ScreenAllignedUI");

void ScreenAllignedUI::OnCreate() {
    rectTransform = engine::ComponentHandle<engine::RectTransform>(GetComponent<engine::RectTransform>());
    if (!rectTransform.Exists()) logger.Error("Object has no RectTransform assigned!");
}

void ScreenAllignedUI::OnUpdate(double) {
    if (dirtyCounter <= 0) return;
    // Allign sets 2, so the next update leaves 1 and the one after reaches 0 and aligns. At 0 the
    // component idles until the next request.
    if (--dirtyCounter == 0) AlignNow();
}

void ScreenAllignedUI::AlignNow() {
    const engine::RectTransform* own = rectTransform.Get();
    const CanvasReference* reference = CanvasReference::GetReference(CanvasReference::Type::MainCanvas);
    const engine::RectTransform* canvas = reference != nullptr ? reference->RectTransform() : nullptr;
    if (own == nullptr || canvas == nullptr) return;
    const engine::WorldCorners ownCorners = own->GetWorldCorners();
    const engine::WorldCorners canvasCorners = canvas->GetWorldCorners();
    // Both edges are in world space: with the canvas's right edge at 1080 and the element's at
    // 1000, the shift is 80. The element moves without changing its size or height on screen.
    const float shift = type == Type::Right ? canvasCorners.topRight.x - ownCorners.topRight.x
                                            : canvasCorners.bottomLeft.x - ownCorners.bottomLeft.x;
    engine::Object& object = GetObject();
    object.SetPosition(object.Position() + engine::Vec2{shift, 0});
}
