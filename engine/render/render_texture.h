#pragma once
// A picture of the image store that is drawn at run time: a camera renders into it and images
// show it like any other picture. The picture stays in the store, under one id, for as long as
// the texture lives.
//
//   auto texture = RenderTexture::Create("hangarShip", 1080, 540);
//   texture->Render(list, {.scale = 2.7f});
//   image->sprite = Sprite::FromTexture("hangarShip", texture->Texture());

#include <memory>
#include <string>

#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_renderer.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/texture_id.h"

namespace engine {

class RenderTexture {
public:
    // A transparent picture of width x height pixels stored under `name`. Null when a size is not
    // positive or the picture cannot be made; `error` (when given) then says why.
    static std::unique_ptr<RenderTexture> Create(std::string name, int width, int height, std::string* error = nullptr);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureId Texture() const { return texture_; }

    // Clears the picture to `background`, draws the list placed by `placement` and replaces the
    // stored picture with the result.
    void Render(const DrawList& list, const Placement& placement, Color background = colors::Transparent);

private:
    RenderTexture(std::string name, int width, int height, std::unique_ptr<OffscreenRenderer> target, TextureId texture);

    std::string name_;
    int width_;
    int height_;
    std::unique_ptr<OffscreenRenderer> target_;
    TextureId texture_;
};

}  // namespace engine
