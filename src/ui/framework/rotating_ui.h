#pragma once
// A decoration that turns continuously (a radar sweep, a spinning reward glow), by `Rotation`
// degrees per second. The flat UI turns about its z axis only; x and y are kept for data made
// for a 3D scene and have no effect on it.

#include "engine/core/component.h"
#include "ui/framework/vector3_easing.h"

class RotatingUI : public engine::Component {
public:
    // Degrees per second about x, y and z.
    Vector3 Rotation;

protected:
    void OnUpdate(double deltaSeconds) override;
};
