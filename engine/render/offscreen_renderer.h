#pragma once
// Draws draw lists into pixels in memory, with no display at all: for screenshots, headless runs
// and tests. Works with the dummy video driver and with no video driver.
//
//   auto target = OffscreenRenderer::Create(540, 960);
//   target->Render(list, theme.colors.background);
//   target->SavePng("frame.png");

#include <memory>
#include <optional>
#include <string>

#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class OffscreenRenderer {
public:
    // A target of width x height screen units with `scale` pixels per unit. Null when the sizes
    // are not positive or SDL cannot make the surface; `error` (when given) then says why.
    static std::unique_ptr<OffscreenRenderer> Create(int width, int height, float scale = 1,
                                                     std::string* error = nullptr);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Fills the target with `background`, then draws the list.
    void Render(const DrawList& list, Color background = colors::Black);

    int PixelWidth() const;
    int PixelHeight() const;
    // The colour of one pixel (pixel coordinates); nullopt outside the target.
    std::optional<Color> PixelAt(int x, int y) const;
    // Writes the pixels as a PNG file. False when the file cannot be written.
    bool SavePng(const std::string& path) const;

    // The pixels, owned by this target (for example to store them as a picture).
    SDL_Surface* Surface() const { return surface_; }
    const DrawListRenderer& Drawer() const { return *drawer_; }
    // How screen units land on the pixels from the next Render on (the scale given to Create,
    // no offset, until changed).
    void SetPlacement(const Placement& placement) { drawer_->SetPlacement(placement); }

private:
    OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer, float scale);

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<DrawListRenderer> drawer_;
};

}  // namespace engine
