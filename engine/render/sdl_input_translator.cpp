/*
 * Works in two separate steps: Translate maps an SDL event to a small engine event or to nullopt,
 * and FeedInput passes such an event to the matching Feed call of Input. Pointer positions are
 * converted with the stored placement, so SetPlacement has to follow the one used for drawing, or
 * presses land beside what is shown.
 */
#include "engine/render/sdl_input_translator.h"

#include <SDL.h>

namespace engine {

namespace {

// Key codes follow the keyboard layout, so C is the key that types c, wherever it sits.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_c: return Key::C;
        default: return std::nullopt;
    }
}

}  // namespace

Vec2 SdlInputTranslator::ToScreen(int x, int y) const {
    // A scale of zero or less would divide by zero or mirror the position, so 1 stands in for it.
    // With scale 2 and offset 10, pixel 110 becomes unit 50.
    const float scale = placement_.scale > 0 ? placement_.scale : 1;
    return {(static_cast<float>(x) - placement_.offset.x) / scale, (static_cast<float>(y) - placement_.offset.y) / scale};
}

std::optional<InputEvent> SdlInputTranslator::Translate(const SDL_Event& event) const {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            const auto type = event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
            // Key::Escape only fills the field, with the same value as its default, so that
            // comparing whole events stays predictable.
            return InputEvent{type, ToScreen(event.button.x, event.button.y), Key::Escape};
        }
        case SDL_MOUSEMOTION:
            // state is the mask of buttons held during the move; a drag with only the right button
            // is dropped as well.
            if ((event.motion.state & SDL_BUTTON_LMASK) == 0) return std::nullopt;
            return InputEvent{InputEventType::PointerMove, ToScreen(event.motion.x, event.motion.y), Key::Escape};
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key thus gives one KeyDown and one KeyUp, however long it is held.
            if (event.key.repeat) return std::nullopt;
            const auto key = KeyOf(event.key.keysym.sym);
            if (!key) return std::nullopt;
            return InputEvent{event.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp, {}, *key};
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            // A lifted finger still counts while its own event is delivered.
            const int fingers = SDL_GetNumTouchFingers(event.tfinger.touchId);
            InputEvent touches{InputEventType::TouchCount, {}, Key::Escape};
            // Only the count is passed on; finger positions are not used here.
            touches.touches = fingers < 0 ? 0 : fingers;
            return touches;
        }
        case SDL_QUIT:
            return InputEvent{InputEventType::Quit, {}, Key::Escape};
        default:
            return std::nullopt;
    }
}

void FeedInput(Input& input, const InputEvent& event) {
    // Without a default case, compiler warnings can point here when an event type is added.
    switch (event.type) {
        case InputEventType::PointerDown: input.FeedPointerDown(event.position); return;
        case InputEventType::PointerMove: input.FeedPointerMove(event.position); return;
        case InputEventType::PointerUp: input.FeedPointerUp(event.position); return;
        case InputEventType::KeyDown: input.FeedKeyDown(event.key); return;
        case InputEventType::KeyUp: input.FeedKeyUp(event.key); return;
        case InputEventType::TouchCount: input.FeedTouchCount(event.touches); return;
        case InputEventType::Quit: return;
    }
}

}  // namespace engine
