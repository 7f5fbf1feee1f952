/*
 * Turns checked script commands into pointer, key, clock and pause calls on the running engine.
 * RunInputScript keeps one ScriptPlayer for the whole list and hands it the commands in order; the
 * first failing one ends the run with 1. Taps, drags and the back key feed an event and then step
 * a frame through Frame, so the game handles each event before the next arrives. Once a frame
 * reports the end, `quit` stays set, further frames do nothing, and the loop stops before the next
 * command.
 */
#include "input_script_runner.h"

#include <cstdio>

#include "game_display.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/core/world.h"
#include "tutorial/tutorial_ui_manager.h"
#include "ui/framework/slider_toggle_button.h"
#include "ui/framework/ui_manager.h"

namespace {

// Holds references only, the file name included, so everything passed to the constructor must
// outlive the player.
class ScriptPlayer {
public:
    ScriptPlayer(engine::Engine& engine, GameDisplay& display, engine::FrameStepper& stepper, const std::string& fileName)
        : engine(engine), display(display), stepper(stepper), fileName(fileName) {}

    // False when the step failed; `reason` then says why.
    bool Play(const ScriptCommand& command, std::string& reason);
    bool Quit() const { return quit; }

private:
    // One frame; false once the game or window ended. Offscreen, a frame is drawn only for a shot.
    bool Frame() {
        if (quit) return false;
        // The window is pumped before the step, and a failed pump short-circuits it, so a closed
        // window gets no further frame. Headless runs skip the pump and end only when the stepper
        // runs no frame.
        if ((!display.Headless() && !display.Pump()) || stepper.Step(1) == 0) quit = true;
        return !quit;
    }
    bool OnScreen(engine::Vec2 point) const {
        // The far edges are excluded: x may be 0 but not ScreenWidth.
        return point.x >= 0 && point.y >= 0 && point.x < GameDisplay::ScreenWidth && point.y < GameDisplay::ScreenHeight;
    }
    bool Tap(engine::Vec2 at, std::string& reason);
    // The centre of the first visible, active element filed under the id, else of the first
    // active switch that carries it.
    bool FindElement(const std::string& id, engine::Vec2& at) const;

    engine::Engine& engine;
    GameDisplay& display;
    engine::FrameStepper& stepper;
    const std::string& fileName;
    bool quit = false;
};

engine::Vec2 Centre(engine::Object& object) {
    const engine::Rect box = engine::RectTransform::Ensure(object).WorldRect();
    return {box.x + box.w / 2, box.y + box.h / 2};
}

// Slider switches stay out of the UI manager (the tutorial gates them through their own
// delegate), so a script finds them by their interface id in the object trees.
SliderToggleButton* FindSwitch(const std::vector<engine::Object*>& roots, const std::string& id) {
    for (engine::Object* root : roots) {
        if (root->IsDestroyed() || !root->ActiveInHierarchy()) continue;
        // Depth-first search with an explicit stack, parents before their children.
        std::vector<engine::Object*> open = {root};
        while (!open.empty()) {
            engine::Object* object = open.back();
            open.pop_back();
            // An inactive object drops its whole subtree, since children are pushed only after
            // this test. ActiveSelf is enough here: the root passed ActiveInHierarchy and every
            // object in between passed this line.
            if (object->IsDestroyed() || !object->ActiveSelf()) continue;
            if (auto* slider = object->GetComponent<SliderToggleButton>(); slider && slider->IsEnabled() && slider->interfaceId == id) {
                return slider;
            }
            // Reversed, so the first child is looked at first.
            open.insert(open.end(), object->Children().rbegin(), object->Children().rend());
        }
    }
    return nullptr;
}

// Whether the top-most graphic at the point belongs to the object's tree: nothing drawn above
// the object covers it there.
bool DrawnOnTopAt(engine::World& world, engine::Object& object, engine::Vec2 point) {
    const engine::Graphic* top = engine::RaycastTop(world, point);
    // Climbs from the hit graphic through its parents, so a label inside a button counts as the
    // button. With no graphic at the point the answer is false.
    for (const engine::Object* at = top != nullptr ? &top->GetObject() : nullptr; at != nullptr; at = at->Parent()) {
        if (at == &object) return true;
    }
    return false;
}

bool ScriptPlayer::FindElement(const std::string& id, engine::Vec2& at) const {
    // Several visible objects may carry one id (a list entry over the hangar slot it stands for):
    // the one drawn on top is meant, else the first.
    bool found = false;
    for (IHighlightableUI* element : UIManager::Instance().GetUIObjects(id)) {
        // Only a component has an object whose rectangle can be measured; other elements are
        // skipped.
        auto* component = dynamic_cast<engine::Component*>(element);
        if (component == nullptr || !element->IsVisible() || !component->GetObject().ActiveInHierarchy()) continue;
        const engine::Vec2 centre = Centre(component->GetObject());
        // A copy scrolled out of the column or parked beside the screen is not the one meant.
        if (!OnScreen(centre)) continue;
        if (DrawnOnTopAt(engine.GetWorld(), component->GetObject(), centre)) {
            at = centre;
            return true;
        }
        // Keeps the first centre as a fallback while the search goes on. With two covered elements
        // and a third on top, the third wins; with all three covered, the first does.
        if (!found) at = centre;
        found = true;
    }
    if (found) return true;
    engine::World& world = engine.GetWorld();
    // Reached only when no element matched. The loaded scene is searched before the objects that
    // survive scene loads.
    for (engine::Scene* scene : {&world.LoadedScene(), &world.SurvivorScene()}) {
        if (SliderToggleButton* slider = FindSwitch(scene->roots, id)) {
            at = Centre(slider->GetObject());
            return true;
        }
    }
    return false;
}

bool ScriptPlayer::Tap(engine::Vec2 at, std::string& reason) {
    if (!OnScreen(at)) {
        reason = "the point (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") is off screen";
        return false;
    }
    // Press and release each get a frame of their own, so the game sees the pointer held in
    // between. The results of Frame are ignored: a quit here still counts as a done step, and
    // RunInputScript notices it before the next command.
    engine.GetInput().FeedPointerDown(at);
    Frame();
    engine.GetInput().FeedPointerUp(at);
    Frame();
    return true;
}

bool ScriptPlayer::Play(const ScriptCommand& command, std::string& reason) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Wait:
            // A wait cut short by a quit still succeeds; zero frames run nothing.
            for (std::int64_t i = 0; i < command.frames && Frame(); ++i) {
            }
            return true;
        case Kind::TapId: {
            engine::Vec2 at;
            if (!FindElement(command.text, at)) {
                reason = "no visible object \"" + command.text + "\"";
                return false;
            }
            return Tap(at, reason);
        }
        case Kind::TapPoint:
            return Tap(command.from, reason);
        case Kind::Highlighted: {
            engine::Vec2 at;
            // Looks once before the first frame and again after each one: with a limit of 2 it
            // looks three times and runs two frames, with 0 it looks once.
            for (std::int64_t waited = 0;; ++waited) {
                const TutorialUIManager::UIState* state = TutorialUIManager::Instance().RecordedState(command.text);
                if (state != nullptr && state->highlighted && FindElement(command.text, at)) return true;
                // Unlike a plain wait, a quit while waiting fails the line, because the highlight
                // was never seen.
                if (waited == command.frames || !Frame()) break;
            }
            reason = "\"" + command.text + "\" is not highlighted and visible after " + std::to_string(command.frames) + " frames";
            return false;
        }
        case Kind::Drag: {
            if (!OnScreen(command.from) || !OnScreen(command.to)) {
                reason = "the drag leaves the screen";
                return false;
            }
            constexpr int Steps = 10;
            engine.GetInput().FeedPointerDown(command.from);
            Frame();
            for (int i = 1; i <= Steps; ++i) {
                // The cast keeps the division from being an integer one, which would give 0 until
                // the last step. Dragging from x 100 to 300 moves to 120, 140 and so on up to 300,
                // where the release follows; the whole drag takes 12 frames.
                const float t = static_cast<float>(i) / Steps;
                engine.GetInput().FeedPointerMove(
                    {command.from.x + (command.to.x - command.from.x) * t, command.from.y + (command.to.y - command.from.y) * t});
                Frame();
            }
            engine.GetInput().FeedPointerUp(command.to);
            Frame();
            return true;
        }
        case Kind::Back:
            engine.GetInput().FeedKeyDown(engine::Key::Escape);
            Frame();
            engine.GetInput().FeedKeyUp(engine::Key::Escape);
            Frame();
            return true;
        case Kind::Pause:
            engine.SetAppPaused(true);
            return true;
        case Kind::Resume:
            engine.SetAppPaused(false);
            return true;
        case Kind::ClockBy:
            // The clock commands step no frame, so per-frame code meets the new time at the next
            // command that does.
            stepper.AdvanceUtc(command.span);
            return true;
        case Kind::ClockAt:
            stepper.SetUtcNow(command.at);
            return true;
        case Kind::Shot: {
            std::string error;
            if (!display.SaveScreenshot(command.text, error)) {
                reason = "picture not written: " + error;
                return false;
            }
            return true;
        }
    }
    return true;
}

}  // namespace

int RunInputScript(engine::Engine& engine, GameDisplay& display, engine::FrameStepper& stepper,
                   const std::vector<ScriptCommand>& commands, const std::string& fileName) {
    ScriptPlayer player(engine, display, stepper, fileName);
    for (const ScriptCommand& command : commands) {
        // Tested before each command, so a quit during the last one ends with 0 and no message.
        if (player.Quit()) {
            std::printf("%s:%d: the game has quit; the rest of the script is skipped\n", fileName.c_str(), command.line);
            return 0;
        }
        std::string reason;
        if (!player.Play(command, reason)) {
            std::fprintf(stderr, "spacetowers: %s:%d: %s\n", fileName.c_str(), command.line, reason.c_str());
            return 1;
        }
        // Printed only after success; a failing line shows up on standard error alone.
        std::printf("%s:%d: %s\n", fileName.c_str(), command.line, command.source.c_str());
    }
    std::fflush(stdout);
    return 0;
}
