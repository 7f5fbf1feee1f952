#pragma once
// Shows the UI on a screen: builds the frame's draw list from the world's canvases and hands it
// to the desktop window, or in a headless run to an offscreen target. The list stays readable
// until the next build, for tests and screenshots.
//
//   UiPresenter presenter(engine.GetWorld());
//   FrameLoop loop(engine, [&](Engine& e) {
//       const bool open = PumpWindowInput(*window, e.GetInput());
//       presenter.Present(*window);
//       return open;
//   });

#include "engine/input/input.h"
#include "engine/render/color.h"
#include "engine/render/draw_list.h"

namespace engine {

class GameWindow;
class OffscreenRenderer;
class World;

class UiPresenter {
public:
    explicit UiPresenter(World& world);
    UiPresenter(World& world, Color background);

    // Rebuilds the list from the world as it stands now.
    const DrawList& Build();
    // Builds the list and shows it in the window; false when the window could not draw.
    bool Present(GameWindow& window);
    // Builds the list and draws it into the offscreen target.
    void Render(OffscreenRenderer& target);

    const DrawList& Frame() const { return list_; }

private:
    World& world_;
    Color background_;
    DrawList list_;
};

// Hands the window's pending events to the input, to be taken in at the start of the next
// frame. False once the window was asked to close.
bool PumpWindowInput(GameWindow& window, Input& input);

}  // namespace engine
