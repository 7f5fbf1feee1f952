/*
 * Keeps an offscreen target and an entry of the image store in step: each Render draws into the
 * target and then hands its surface to the store again under the same name. The store's id is
 * taken once, in Create, and given back in the destructor.
 */
#include "engine/render/render_texture.h"

#include "engine/render/image_store.h"

namespace engine {

std::unique_ptr<RenderTexture> RenderTexture::Create(std::string name, int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "a render texture needs a positive size, not " + std::to_string(width) + " x " + std::to_string(height);
        return nullptr;
    }
    std::unique_ptr<OffscreenRenderer> target = OffscreenRenderer::Create(width, height, 1, error);
    if (!target) return nullptr;
    // Clears the surface before the store first sees it, so the picture starts out transparent.
    target->Render(DrawList(), colors::Transparent);
    const std::optional<TextureId> texture = Images().AddSurface(name, target->Surface());
    // Returning here also frees the target, which the local unique_ptr still owns.
    if (!texture) {
        if (error) *error = "cannot store render texture " + name;
        return nullptr;
    }
    return std::unique_ptr<RenderTexture>(new RenderTexture(std::move(name), width, height, std::move(target), *texture));
}

RenderTexture::RenderTexture(std::string name, int width, int height, std::unique_ptr<OffscreenRenderer> target,
                             TextureId texture)
    : name_(std::move(name)), width_(width), height_(height), target_(std::move(target)), texture_(texture) {}

RenderTexture::~RenderTexture() { Images().Remove(texture_); }

void RenderTexture::Render(const DrawList& list, const Placement& placement, Color background) {
    // Set on each call, so no placement carries over from an earlier Render.
    target_->SetPlacement(placement);
    target_->Render(list, background);
    // Replacing the picture under its name keeps its id, so images showing it need no change.
    Images().AddSurface(name_, target_->Surface());
}

}  // namespace engine
