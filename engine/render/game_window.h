#pragma once
// The desktop window standing in for the phone's screen: portrait, resizable, the game area
// scaled to fit and centred between black bars. It draws draw lists with the same software
// rasteriser as the offscreen target, so a headless screenshot shows what the window shows.
//
//   auto window = GameWindow::Open({.title = "...", .width = 540, .height = 960});
//   while (running) {
//       for (const InputEvent& event : window->PollEvents()) ...
//       window->Present(list, theme.colors.backgroundTop);
//   }

#include <memory>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/display_settings.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_renderer.h"
#include "engine/render/sdl_input_translator.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

struct WindowOptions {
    std::string title;
    int width = 540;   // the game area in screen units
    int height = 960;
    // Window pixels per screen unit at start; 0 picks the largest scale up to 1 that fits the
    // display's usable area.
    float scale = 0;
    bool resizable = true;
};

class GameWindow {
public:
    // Null when there is no usable video driver or the window cannot be made; `error` (when
    // given) then says why. Fills in the screen facts of Display().
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string* error = nullptr);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Takes every pending SDL event: size changes are handled here, the rest comes back as input
    // (a close request as a Quit event).
    std::vector<InputEvent> PollEvents();

    // Fills the bars black and the game area with `background`, draws the list into the game
    // area and shows the result. False when the window has no surface to draw on.
    bool Present(const DrawList& list, Color background);

    // Where the game area sits in the window now.
    const Placement& CurrentPlacement() const { return placement_; }
    // The colour of one window pixel after the last Present (for tests and screenshots).
    std::optional<Color> PixelAt(int x, int y) const;

    // Lets the screen sleep as the system decides, or keeps it on.
    void ApplySleepTimeout(SleepTimeout timeout);

    // Whether the window is minimised, as of the last PollEvents; the app is paused meanwhile.
    bool IsMinimized() const { return minimized_; }

    SDL_Window* Handle() const { return window_; }

private:
    GameWindow(SDL_Window* window, int width, int height);
    // Makes the software renderer for the window's current surface when that changed.
    bool PrepareSurface();
    void UpdatePlacement(int pixelWidth, int pixelHeight);

    SDL_Window* window_;
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;  // owned by SDL, valid until the window's size changes
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DrawListRenderer> drawer_;
    bool surfaceStale_ = true;
    bool minimized_ = false;
    Placement placement_;
    SdlInputTranslator translator_;
};

}  // namespace engine
