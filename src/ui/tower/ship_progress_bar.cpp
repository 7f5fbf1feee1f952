/*
 * Sizes, fills and fades a pooled bar. OnCreate measures the margins of mask and fill once, and
 * SetSize applies them to any later size. SetProgress narrows the mask against the fill's width,
 * so the size has to be set first. Fades only store an easing; OnUpdate moves the alpha along it
 * and runs the waiting callbacks after a fade out.
 */
#include "ui/tower/ship_progress_bar.h"

Logger ShipProgressBar::log("UI/ShipProgressBar");

void ShipProgressBar::OnCreate() {
    rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        log.Error("Progress bar without a rectangle: " + GetObject().Name());
        return;
    }
    // The margins are size differences: a 100 x 20 bar with a 96 x 16 mask gives 4 x 4, so
    // SetSize(120, 14) later makes the mask 116 x 10.
    const engine::Vec2 size = rect->SizeDelta();
    if (const engine::RectTransform* mask = MaskTransform.Get()) {
        MaskDiff = {size.x - mask->SizeDelta().x, size.y - mask->SizeDelta().y};
        Offset = mask->AnchoredPosition();
    }
    if (const engine::RectTransform* fill = FillTransform.Get())
        FillDiff = {size.x - fill->SizeDelta().x, size.y - fill->SizeDelta().y};
}

// The mask gets its full width back here, so progress shown before is lost until the next
// SetProgress.
void ShipProgressBar::SetSize(float width, float height) {
    if (rect != nullptr) rect->SetSizeDelta({width, height});
    if (engine::RectTransform* mask = MaskTransform.Get()) {
        mask->SetSizeDelta({width - MaskDiff.x, height - MaskDiff.y});
        mask->SetAnchoredPosition(Offset);
    }
    if (engine::RectTransform* fill = FillTransform.Get()) {
        fill->SetSizeDelta({width - FillDiff.x, height - FillDiff.y});
        fill->SetAnchoredPosition({0, 0});
    }
}

void ShipProgressBar::SetProgress(float progress) {
    engine::RectTransform* mask = MaskTransform.Get();
    const engine::RectTransform* fill = FillTransform.Get();
    if (mask == nullptr || fill == nullptr) return;
    // Only the width changes: a fill 120 wide at progress 0.25 leaves a mask 30 wide.
    mask->SetSizeDelta({fill->SizeDelta().x * progress, mask->SizeDelta().y});
}

float ShipProgressBar::Alpha() const {
    const engine::CanvasGroup* group = canvasGroup.Get();
    return group != nullptr ? group->alpha : 1.0f;
}

void ShipProgressBar::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = alpha;
}

// Starts from the current alpha and replaces a running fade, so turning around midway does not
// jump.
void ShipProgressBar::StartFade(float to) { alphaEasing.emplace(Alpha(), to, easingTime, easingType); }

void ShipProgressBar::FadeIn() { StartFade(1); }

void ShipProgressBar::FadeOut(engine::Action callback) {
    fadeOutCallbacks.AddCallback(std::move(callback));
    StartFade(0);
}

void ShipProgressBar::OnUpdate(double deltaSeconds) {
    if (!alphaEasing) return;
    alphaEasing->Increase(static_cast<float>(deltaSeconds));
    SetAlpha(alphaEasing->Current());
    if (!alphaEasing->EndReached()) return;
    // Dropped before the callbacks run, so a new fade started by one of them is not erased.
    alphaEasing.reset();
    // A finished fade in ends near 1 and so leaves waiting callbacks alone.
    if (Alpha() < 0.1f) fadeOutCallbacks.CallCallbacks();
}

void ShipProgressBar::OnPooledInit() {
    SetAlpha(0);
    alphaEasing.reset();
    fadeOutCallbacks.Clear();
}

void ShipProgressBar::OnPooledRelease() {
    alphaEasing.reset();
    fadeOutCallbacks.Clear();
}
