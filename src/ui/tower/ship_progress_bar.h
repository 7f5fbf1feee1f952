#pragma once
// The bar under an unloading ship: a fill clipped by a mask whose width shows the progress, faded
// in when the unload starts and out when it ends. The ship takes it from the pool and gives it
// back once it has faded out.
//
//   bar->SetSize(120, 14);
//   bar->FadeIn();
//   bar->SetProgress(elapsed / unloadTime);
//   bar->FadeOut(engine::Action::Lambda([] { /* give the bar back */ }));

#include "engine/core/delegate.h"
#include "engine/core/object_handle.h"
#include "engine/system/geometry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "foundation/callback_list.h"
#include "foundation/logger.h"
#include "foundation/poolable.h"
#include "ui/framework/spline_easing.h"
#include "ui/framework/value_easing.h"

#include <optional>

class ShipProgressBar : public Poolable {
public:
    static Logger log;

    // Set by the template.
    engine::ComponentHandle<engine::CanvasGroup> canvasGroup;
    engine::ComponentHandle<engine::RectTransform> MaskTransform;
    engine::ComponentHandle<engine::RectTransform> FillTransform;
    float easingTime = 0.25f;
    SplineEasing easingType = SplineEasing::QuadOut;

    // The bar becomes width x height; mask and fill keep the margins they were made with.
    void SetSize(float width, float height);
    // The mask shows `progress` of the fill's width (not clamped).
    void SetProgress(float progress);
    void FadeIn();
    // Fades out; once the bar is (nearly) invisible the callbacks run, once each. A callback
    // already waiting is not added twice.
    void FadeOut(engine::Action callback);

    float Alpha() const;
    bool IsFading() const { return alphaEasing.has_value(); }
    std::size_t PendingFadeOutCallbacks() const { return fadeOutCallbacks.Count(); }

    // Back from the pool invisible and still. Going back to the pool drops the fade and its
    // callbacks: they were meant for the ship that just gave the bar up, not for its next one.
    void OnPooledInit() override;
    void OnPooledRelease() override;

protected:
    void OnCreate() override;
    void OnUpdate(double deltaSeconds) override;

private:
    void StartFade(float to);
    void SetAlpha(float alpha);

    engine::RectTransform* rect = nullptr;
    std::optional<ValueEasing> alphaEasing;
    CallbackList fadeOutCallbacks;
    engine::Vec2 MaskDiff;
    engine::Vec2 FillDiff;
    engine::Vec2 Offset;
};
