/*
 * Moves a vector with three float tweens, one per axis, which share duration and equation and
 * advance by the same delta, so they end together.
 */
#include "ui/framework/vector3_easing.h"

Vector3Easing::Vector3Easing(Vector3 from, Vector3 to, float duration, SplineEasing easing)
    : Vector3Easing(from, to, duration, EasingEquations::ForCurve(easing)) {}

Vector3Easing::Vector3Easing(Vector3 from, Vector3 to, float duration, EasingEquationDelegate equation)
    : x_(from.x, to.x, duration, equation), y_(from.y, to.y, duration, equation), z_(from.z, to.z, duration, equation) {}

void Vector3Easing::Increase(float delta) {
    x_.Increase(delta);
    y_.Increase(delta);
    z_.Increase(delta);
    // Current_ is a stored copy, so it must be rebuilt after the axes have moved.
    current_ = {x_.Current(), y_.Current(), z_.Current()};
}
