/*
 * Opens an SDL window, keeps a software renderer on that window's surface and draws each frame
 * through it. A size change seen while polling only marks the surface stale; the next Present
 * rebuilds the renderer and drawer and works out the game area's placement again. That one
 * placement serves both directions: the drawer maps screen units to pixels with it, and the input
 * translator gets a version in window coordinates.
 */
#include "engine/render/game_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/sdl_libraries.h"

namespace engine {

namespace {

// A scale given in the options is used as it is, without the clamp. Otherwise a 540 x 960 game on
// a usable area of 1920 x 1040 gets min(1824 / 540, 936 / 960) = 0.975, a window 936 pixels high.
float FittingScale(const WindowOptions& options) {
    if (options.scale > 0) return options.scale;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1;
    // Leave room for the window's title bar and borders.
    const float fit = std::min(usable.w * 0.95f / options.width, usable.h * 0.9f / options.height);
    return std::clamp(fit, 0.25f, 1.0f);
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string* error) {
    const auto fail = [error](std::string why) -> std::unique_ptr<GameWindow> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // Checked first because FittingScale divides by both sizes.
    if (options.width <= 0 || options.height <= 0) return fail("window needs a positive size");
    if (!EnsureVideo()) return fail("no video: " + SdlError());
    const float scale = FittingScale(options);
    const int pixelWidth = std::max(1, static_cast<int>(std::lround(options.width * scale)));
    const int pixelHeight = std::max(1, static_cast<int>(std::lround(options.height * scale)));
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          pixelWidth, pixelHeight, flags);
    if (!window) return fail("cannot open window: " + SdlError());
    SDL_SetWindowMinimumSize(window, std::max(1, options.width / 4), std::max(1, options.height / 4));
    // From here the GameWindow owns the SDL window, so a failed PrepareSurface closes it when
    // `result` goes out of scope.
    auto result = std::unique_ptr<GameWindow>(new GameWindow(window, options.width, options.height));
    if (!result->PrepareSurface()) return fail("window has no surface: " + SdlError());
    return result;
}

GameWindow::GameWindow(SDL_Window* window, int width, int height) : window_(window), width_(width), height_(height) {
    DisplaySettings& display = Display();
    display.screenWidth = width;
    display.screenHeight = height;
}

GameWindow::~GameWindow() {
    // The drawer was built on the renderer, and the renderer draws into a surface that goes away
    // with the window, so they are taken down in that order.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

std::vector<InputEvent> GameWindow::PollEvents() {
    std::vector<InputEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) {
            // Only noted here: placement and mouse mapping keep their old values until the next
            // Present rebuilds them.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
                surfaceStale_ = true;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) events.push_back({InputEventType::Quit, {}, Key::Escape});
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) minimized_ = true;
            if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                minimized_ = false;
            // This window's own events stop here; the translator sees everything else, window
            // events of other windows included.
            continue;
        }
        if (const auto input = translator_.Translate(event)) events.push_back(*input);
    }
    return events;
}

bool GameWindow::PrepareSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    // The pointer alone proves nothing, since a new surface may get the address of the freed one;
    // hence the stale flag as well.
    if (!surfaceStale_ && surface == surface_ && renderer_) return true;
    // The old renderer draws into the old surface, which SDL frees on a size change.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = SDL_CreateSoftwareRenderer(surface);
    // Left null on failure, so PixelAt reads nothing and the next call tries again.
    surface_ = renderer_ ? surface : nullptr;
    if (!renderer_) return false;
    drawer_ = std::make_unique<DrawListRenderer>(renderer_);
    surfaceStale_ = false;
    // Must follow the creation of drawer_, which receives the placement.
    UpdatePlacement(surface->w, surface->h);
    return true;
}

void GameWindow::UpdatePlacement(int pixelWidth, int pixelHeight) {
    // The tighter side decides. A 540 x 960 game in 801 x 480 pixels gets scale 0.5, an area of
    // 270 x 480 and a left offset of floor(531 / 2) = 265.
    const float scale = std::min(static_cast<float>(pixelWidth) / width_, static_cast<float>(pixelHeight) / height_);
    const float areaWidth = width_ * scale;
    const float areaHeight = height_ * scale;
    // Whole-pixel offsets keep the game area's edges sharp.
    const Vec2 offset{std::floor((pixelWidth - areaWidth) / 2), std::floor((pixelHeight - areaHeight) / 2)};
    placement_ = {scale, offset, Rect{offset.x, offset.y, areaWidth, areaHeight}};
    drawer_->SetPlacement(placement_);

    // Mouse positions come in window coordinates, which differ from surface pixels on high
    // density displays.
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    Placement input = placement_;
    if (windowWidth > 0 && windowWidth != pixelWidth) {
        // For a window 400 wide over an 800 pixel surface the ratio is 0.5, so scale and offset
        // are halved for input only.
        const float ratio = static_cast<float>(windowWidth) / pixelWidth;
        input.scale *= ratio;
        input.offset = input.offset * ratio;
    }
    translator_.SetPlacement(input);

    // At 96 pixels per inch and scale 0.5 an inch spans 192 screen units. When SDL cannot tell,
    // the earlier dpi stays.
    float diagonal = 0, horizontal = 0, vertical = 0;
    const int displayIndex = SDL_GetWindowDisplayIndex(window_);
    if (displayIndex >= 0 && SDL_GetDisplayDPI(displayIndex, &diagonal, &horizontal, &vertical) == 0 && horizontal > 0)
        Display().dpi = horizontal / scale;  // an inch in screen units
}

bool GameWindow::Present(const DrawList& list, Color background) {
    if (!PrepareSurface()) return false;
    // Without blending, the background replaces the black beneath it even when its alpha is below
    // 255. The clip is reset because it would also cut the fill.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The bounds are set by UpdatePlacement, which has run at least once when PrepareSurface
    // succeeds.
    const Rect area = *placement_.bounds;
    const SDL_FRect game{area.x, area.y, area.w, area.h};
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    SDL_RenderFillRectF(renderer_, &game);
    drawer_->Render(list);
    // This finishes the drawing into the surface; the next call copies the surface to the window.
    SDL_RenderPresent(renderer_);
    return SDL_UpdateWindowSurface(window_) == 0;
}

std::optional<Color> GameWindow::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return std::nullopt;
    // Rows are `pitch` bytes apart, which can exceed the width times the pixel size. With 4 bytes
    // per pixel and a pitch of 2160, pixel (3, 2) starts at byte 4332.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    Uint32 pixel = 0;
    const int bytes = surface_->format->BytesPerPixel;
    std::memcpy(&pixel, row + x * bytes, static_cast<std::size_t>(bytes));
    Color color;
    SDL_GetRGBA(pixel, surface_->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

void GameWindow::ApplySleepTimeout(SleepTimeout timeout) {
    if (timeout == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace engine
