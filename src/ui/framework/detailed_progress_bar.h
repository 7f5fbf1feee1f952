#pragma once
// A bar with two masks: the current value, and the value after a pending increment (the gain an
// upgrade would bring), both between the bounds and clamped to the bar.

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/ui/rect_transform.h"

class DetailedProgressBar : public engine::Component {
public:
    // Set by the template's builder.
    engine::ComponentHandle<engine::RectTransform> maskTransform;
    engine::ComponentHandle<engine::RectTransform> incMaskTransform;
    float width = 0;

    // The owner sets the bounds before the value.
    void SetBounds(float minValue, float maxValue, float incrementValue);
    void SetProgress(float value);

    // The part of the bar a value fills, 0..1. Bounds that span nothing (min equal to max, as
    // data at a level cap can have) fill the bar from the bound on and leave it empty below.
    float Fraction(float value) const;

private:
    static void SetMaskWidth(const engine::ComponentHandle<engine::RectTransform>& mask, float maskWidth);

    float min = 0;
    float max = 1;
    float increment = 0;
};
