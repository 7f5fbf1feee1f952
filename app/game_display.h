#pragma once
// Where a run's frames are shown: the desktop window (input from it, each frame presented in
// it) or, headless, an offscreen target of the same size that each frame is drawn into. Both
// draw the UI's draw list with the same rasteriser, so a picture of the last frame looks the
// same either way.

#include "engine/render/display_settings.h"
#include "engine/ui/ui_presenter.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
class GameWindow;
class OffscreenRenderer;
}  // namespace engine

class GameDisplay {
public:
    // The portrait phone screen the game is laid out for, in screen units.
    static constexpr int ScreenWidth = 540;
    static constexpr int ScreenHeight = 960;

    // Null when no window can be opened (no display, no video driver); `error` says why.
    static std::unique_ptr<GameDisplay> OpenWindow(engine::Engine& engine, std::string& error);
    // Null when the offscreen target cannot be made; `error` says why.
    static std::unique_ptr<GameDisplay> OpenHeadless(engine::Engine& engine, std::string& error);
    ~GameDisplay();

    // Called before each frame: hands the window's input to the engine and shows the UI as the
    // last frame left it. False once the window was asked to close.
    bool Pump();
    // Frames go offscreen: nobody sees one unless it is saved.
    bool Headless() const { return window_ == nullptr; }

    // Draws the UI as it stands now offscreen and writes it as a PNG. False when the picture
    // cannot be made or written; `error` says why.
    bool SaveScreenshot(const std::string& path, std::string& error);

private:
    GameDisplay(engine::Engine& engine, std::unique_ptr<engine::GameWindow> window,
                std::unique_ptr<engine::OffscreenRenderer> offscreen);

    engine::Engine& engine_;
    std::unique_ptr<engine::GameWindow> window_;
    std::unique_ptr<engine::OffscreenRenderer> offscreen_;
    engine::UiPresenter presenter_;
    engine::SleepTimeout appliedSleepTimeout_ = engine::SleepTimeout::SystemSetting;
    bool minimized_ = false;
};
