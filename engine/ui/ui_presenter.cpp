/*
 * Draws a world's UI to a window or an offscreen target, and passes window events to the input.
 * Both outputs go through Build, which refills the one list, so a reference taken earlier shows
 * the newer frame.
 */
#include "engine/ui/ui_presenter.h"

#include "engine/render/game_window.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/sdl_input_translator.h"
#include "engine/render/theme.h"
#include "engine/ui/ui_draw_list_builder.h"

namespace engine {

// The theme colour is copied once here; a later theme change does not reach this presenter.
UiPresenter::UiPresenter(World& world) : UiPresenter(world, CurrentTheme().colors.backgroundTop) {}

UiPresenter::UiPresenter(World& world, Color background) : world_(world), background_(background) {}

const DrawList& UiPresenter::Build() {
    BuildUiDrawList(world_, list_);
    return list_;
}

bool UiPresenter::Present(GameWindow& window) { return window.Present(Build(), background_); }

void UiPresenter::Render(OffscreenRenderer& target) { target.Render(Build(), background_); }

bool PumpWindowInput(GameWindow& window, Input& input) {
    bool open = true;
    for (const InputEvent& event : window.PollEvents()) {
        if (event.type == InputEventType::Quit) {
            // The loop carries on, so events behind the quit still reach the input.
            open = false;
        } else {
            FeedInput(input, event);
        }
    }
    return open;
}

}  // namespace engine
