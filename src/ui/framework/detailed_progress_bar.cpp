/*
 * Turns values into widths for two masks, using the bounds and increment from the last SetBounds
 * call.
 */
#include "ui/framework/detailed_progress_bar.h"

#include <algorithm>
#include <cmath>

void DetailedProgressBar::SetBounds(float minValue, float maxValue, float incrementValue) {
    min = minValue;
    max = maxValue;
    increment = incrementValue;
}

void DetailedProgressBar::SetProgress(float value) {
    SetMaskWidth(maskTransform, width * Fraction(value));
    // With bounds 0 to 10, value 4 and increment 3, the masks take 0.4 and 0.7 of the width.
    SetMaskWidth(incMaskTransform, width * Fraction(value + increment));
}

float DetailedProgressBar::Fraction(float value) const {
    if (max == min) return value >= max ? 1.0f : 0.0f;
    const float fraction = (value - min) / (max - min);
    // std::clamp would pass NaN through, so it becomes an empty bar first.
    return std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
}

void DetailedProgressBar::SetMaskWidth(const engine::ComponentHandle<engine::RectTransform>& mask, float maskWidth) {
    if (engine::RectTransform* rect = mask.Get()) rect->SetSize({maskWidth, rect->Size().y});
}
