#pragma once
// Three single-precision tweens that share a duration and an equation, for positions and scales.

#include "ui/framework/value_easing.h"

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend constexpr bool operator==(Vector3, Vector3) = default;
};

class Vector3Easing {
public:
    Vector3Easing(Vector3 from, Vector3 to, float duration, SplineEasing easing);
    Vector3Easing(Vector3 from, Vector3 to, float duration, EasingEquationDelegate equation);

    // Advances the three components and copies their values into Current.
    void Increase(float delta);
    // Follows the x component; all three share its clock.
    bool EndReached() const { return x_.EndReached(); }
    // The values copied by the last Increase: zero until the first one.
    Vector3 Current() const { return current_; }

private:
    ValueEasing x_;
    ValueEasing y_;
    ValueEasing z_;
    Vector3 current_;
};
