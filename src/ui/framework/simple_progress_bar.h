#pragma once
// A horizontal bar: its mask is `width` times the fraction wide, moved there at once or eased
// over `easingTime` along `easingType`. Fractions are not clamped; a fraction above 1 draws the
// mask wider than the bar.

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/spline_easing.h"
#include "ui/framework/value_easing.h"

#include <optional>

class SimpleProgressBar : public engine::Component {
public:
    // Set by the template's builder.
    engine::ComponentHandle<engine::RectTransform> maskTransform;
    float width = 0;
    float easingTime = 0;  // seconds; 0 or less moves the bar at once
    SplineEasing easingType = SplineEasing::Linear;

    // Animated: eases from where the bar stands now (mid-way through a running easing, too) to
    // the fraction. Not animated: drops any running easing and shows the fraction at once.
    void SetProgress(float fraction, bool animated = true);
    // The last fraction the bar reached, not the eased value on the way to the next one.
    float Progress() const { return progress; }
    // The fraction the mask shows now.
    float ShownFraction() const;

protected:
    void OnUpdate(double deltaSeconds) override;

private:
    void ShowFraction(float fraction);

    float progress = 0;
    std::optional<ValueEasing> progressEasing;
};
