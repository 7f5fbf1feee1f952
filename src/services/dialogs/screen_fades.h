#pragma once
// The short fades of the consent screens and their dialogs: an animator whose "FadeIn" and
// "FadeOut" states each end with the screen's fade event. While a screen fades out its buttons
// can still be hit, which is why the screens guard their answers.

#include "ui/framework/animator_screen.h"

namespace engine {
class Object;
}

inline constexpr float ScreenFadeSeconds = 0.2f;

void AddScreenFades(engine::Object& root, AnimatorScreen& screen);
