#include "ui/framework/rotating_ui.h"

#include <cmath>

void RotatingUI::OnUpdate(double deltaSeconds) {
    engine::Object& object = GetObject();
    // Kept within one turn so that a decoration turning for hours loses no precision.
    const float turned = object.LocalRotation() + static_cast<float>(deltaSeconds) * Rotation.z;
    object.SetLocalRotation(std::fmod(turned, 360.0f));
}
