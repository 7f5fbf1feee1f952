#pragma once
// SDL's events turned into the engine's plain input: the left mouse button and its movement
// stand for one finger on the screen (a move counts only while the button is held, as a finger
// that is lifted sends nothing), Escape and the Android back key stand for the device back key,
// the up and down arrows are the keys a scroll view reads while held, and the C key opens the
// developer tools of a build that has them. Fingers going down or up on a touch screen report the
// number of fingers now on it.

#include <optional>

#include "engine/input/input.h"
#include "engine/render/draw_list_renderer.h"
#include "engine/system/geometry.h"

union SDL_Event;

namespace engine {

enum class InputEventType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, TouchCount, Quit };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position;  // screen units; pointer events only
    Key key = Key::Escape;  // key events only
    int touches = 0;  // touch-count events only

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

class SdlInputTranslator {
public:
    // Window pixels become screen units through the inverse of the placement the window draws
    // with: unit = (pixel - offset) / scale.
    void SetPlacement(const Placement& placement) { placement_ = placement; }

    // The engine event for an SDL event, or nullopt for events the game does not use (other
    // buttons and keys, key repeats, hovering without a press).
    std::optional<InputEvent> Translate(const SDL_Event& event) const;

private:
    Vec2 ToScreen(int x, int y) const;

    Placement placement_;
};

// Hands one event to the engine's input, to be taken in at the start of the next frame. A Quit
// event is not input and is ignored here.
void FeedInput(Input& input, const InputEvent& event);

}  // namespace engine
