/*
 * Pairs a 32-bit surface in memory with SDL's software renderer, so that a draw list ends up as
 * pixels the CPU can read. Create makes the two and the constructor puts a DrawListRenderer on top
 * of them. Render clears, draws and presents; PixelAt and SavePng then read that same surface, so
 * they give whatever the latest Render left in it.
 */
#include "engine/render/offscreen_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/render/sdl_libraries.h"

namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, float scale, std::string* error) {
    const auto fail = [error](std::string why) -> std::unique_ptr<OffscreenRenderer> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // Written as !(scale > 0) so that a NaN scale is refused too.
    if (width <= 0 || height <= 0 || !(scale > 0)) return fail("offscreen target needs a positive size and scale");
    if (!EnsureSdlCore()) return fail("SDL did not start: " + SdlError());
    // Rounded to the nearest pixel: 15 units at scale 1.5 are 22.5, which makes 23 pixels.
    const int pixelWidth = static_cast<int>(std::lround(width * scale));
    const int pixelHeight = static_cast<int>(std::lround(height * scale));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return fail("cannot make offscreen surface: " + SdlError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        // No OffscreenRenderer exists yet whose destructor would free the surface.
        SDL_FreeSurface(surface);
        return fail("cannot make software renderer: " + SdlError());
    }
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(surface, renderer, scale));
}

OffscreenRenderer::OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer, float scale)
    : surface_(surface), renderer_(renderer), drawer_(std::make_unique<DrawListRenderer>(renderer)) {
    drawer_->SetPlacement({scale, {0, 0}, std::nullopt});
}

OffscreenRenderer::~OffscreenRenderer() {
    drawer_.reset();  // its textures belong to the renderer
    // The software renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Render(const DrawList& list, Color background) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer_);
    drawer_->Render(list);
    // SDL may queue drawing commands; presenting carries them out, so the surface holds the
    // finished frame on return.
    SDL_RenderPresent(renderer_);
}

int OffscreenRenderer::PixelWidth() const { return surface_->w; }
int OffscreenRenderer::PixelHeight() const { return surface_->h; }

std::optional<Color> OffscreenRenderer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return std::nullopt;
    // Rows lie pitch bytes apart, which can be more than 4 * width, so the row is found in bytes
    // first.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    Color color;
    SDL_GetRGBA(pixel, surface_->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

bool OffscreenRenderer::SavePng(const std::string& path) const {
    if (!EnsureImageLibrary()) return false;
    return IMG_SavePNG(surface_, path.c_str()) == 0;
}

}  // namespace engine
