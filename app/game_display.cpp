#include "game_display.h"

#include "engine/core/engine.h"
#include "engine/render/display_settings.h"
#include "engine/render/game_window.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/sdl_libraries.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace {

// SDL falls back to a video driver that draws into memory when it finds no display. A window
// there shows nothing to anybody, so unless that driver was asked for by name, it counts as
// having no display.
bool OnlyInvisibleVideo(std::string& error) {
    if (!engine::EnsureVideo()) return false;  // Open reports this failure itself
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (requested != nullptr && *requested != '\0') return false;
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string_view driver = current != nullptr ? current : "";
    if (driver != "offscreen" && driver != "dummy") return false;
    error = "only the \"" + std::string(driver) + "\" video driver is available";
    return true;
}

}  // namespace

std::unique_ptr<GameDisplay> GameDisplay::OpenWindow(engine::Engine& engine, std::string& error) {
    if (OnlyInvisibleVideo(error)) return nullptr;
    engine::WindowOptions options;
    options.title = "Space Towers";
    options.width = ScreenWidth;
    options.height = ScreenHeight;
    std::unique_ptr<engine::GameWindow> window = engine::GameWindow::Open(options, &error);
    if (!window) return nullptr;
    window->ApplySleepTimeout(engine::Display().sleepTimeout);
    auto display = std::unique_ptr<GameDisplay>(new GameDisplay(engine, std::move(window), nullptr));
    display->appliedSleepTimeout_ = engine::Display().sleepTimeout;
    return display;
}

std::unique_ptr<GameDisplay> GameDisplay::OpenHeadless(engine::Engine& engine, std::string& error) {
    std::unique_ptr<engine::OffscreenRenderer> target =
        engine::OffscreenRenderer::Create(ScreenWidth, ScreenHeight, 1, &error);
    if (!target) return nullptr;
    // Without a window nobody else tells the layout what screen it is laid out on.
    engine::Display().screenWidth = ScreenWidth;
    engine::Display().screenHeight = ScreenHeight;
    return std::unique_ptr<GameDisplay>(new GameDisplay(engine, nullptr, std::move(target)));
}

GameDisplay::GameDisplay(engine::Engine& engine, std::unique_ptr<engine::GameWindow> window,
                         std::unique_ptr<engine::OffscreenRenderer> offscreen)
    : engine_(engine), window_(std::move(window)), offscreen_(std::move(offscreen)), presenter_(engine.GetWorld()) {}

GameDisplay::~GameDisplay() = default;

bool GameDisplay::Pump() {
    if (window_) {
        const bool open = engine::PumpWindowInput(*window_, engine_.GetInput());
        // A minimised window is an app in the background; restoring it brings the app back. Only a
        // change counts: an ad in front of the app pauses it too, and that pause is the ad's.
        const bool minimized = window_->IsMinimized();
        if (minimized != minimized_) {
            minimized_ = minimized;
            engine_.SetAppPaused(minimized);
        }
        if (engine::Display().sleepTimeout != appliedSleepTimeout_) {
            appliedSleepTimeout_ = engine::Display().sleepTimeout;
            window_->ApplySleepTimeout(appliedSleepTimeout_);
        }
        presenter_.Present(*window_);
        return open;
    }
    presenter_.Render(*offscreen_);
    return true;
}

bool GameDisplay::SaveScreenshot(const std::string& path, std::string& error) {
    engine::OffscreenRenderer* target = offscreen_.get();
    std::unique_ptr<engine::OffscreenRenderer> forWindow;
    if (target == nullptr) {
        forWindow = engine::OffscreenRenderer::Create(ScreenWidth, ScreenHeight, 1, &error);
        if (!forWindow) return false;
        target = forWindow.get();
    }
    presenter_.Render(*target);
    if (!target->SavePng(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
