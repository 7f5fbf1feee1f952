/*
 * Gives a screen an animator with an idle state and two fades, then stores the animator and the
 * fade names on the screen.
 */
#include "services/dialogs/screen_fades.h"

#include <string>
#include <utility>

#include "engine/core/object.h"

void AddScreenFades(engine::Object& root, AnimatorScreen& screen) {
    auto* animator = root.AddComponent<engine::Animator>();
    auto fade = [](const char* name) {
        engine::AnimatorState made{.name = name, .clip = {.name = name, .length = ScreenFadeSeconds}};
        // Placed at the clip's full length, 0.2 seconds in, so the event marks the fade's end;
        // Idle carries none.
        made.clip.events.push_back({.time = ScreenFadeSeconds, .name = AnimatorScreen::FadeEventName});
        return made;
    };
    engine::AnimatorController controller;
    controller.states = {{.name = "Idle", .clip = {.name = "Idle", .length = 1}}, fade("FadeIn"), fade("FadeOut")};
    animator->SetController(std::move(controller));
    screen.animator = engine::ComponentHandle<engine::Animator>(animator);
    screen.fadeIn = "FadeIn";
    screen.fadeOut = "FadeOut";
}
