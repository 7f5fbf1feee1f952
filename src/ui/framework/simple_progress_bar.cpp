#include "ui/framework/simple_progress_bar.h"

void SimpleProgressBar::SetProgress(float fraction, bool animated) {
    // An easing of no positive length would never move (a negative one stays at its start for
    // good), so such a bar jumps instead.
    if (!animated || easingTime <= 0) {
        progressEasing.reset();
        ShowFraction(fraction);
        progress = fraction;
        return;
    }
    const float from = progressEasing.has_value() ? progressEasing->Current() : progress;
    progressEasing.emplace(from, fraction, easingTime, easingType);
}

void SimpleProgressBar::OnUpdate(double deltaSeconds) {
    if (!progressEasing.has_value()) return;
    progressEasing->Increase(static_cast<float>(deltaSeconds));
    ShowFraction(progressEasing->Current());
    if (progressEasing->EndReached()) {
        progress = progressEasing->Current();
        progressEasing.reset();
    }
}

void SimpleProgressBar::ShowFraction(float fraction) {
    engine::RectTransform* mask = maskTransform.Get();
    if (mask == nullptr) return;
    mask->SetSize({width * fraction, mask->Size().y});
}

float SimpleProgressBar::ShownFraction() const {
    const engine::RectTransform* mask = maskTransform.Get();
    return (mask == nullptr || width == 0) ? 0 : mask->Size().x / width;
}
