/*
 * Keeps pictures as SDL surfaces in two maps, name to id and id to entry, which Store fills and
 * Remove empties together. The three ways to add a picture each build a surface and hand it to
 * Store, which converts it and gives it an id and a revision. Ids come from a counter that only
 * goes up, so a name removed and added again gets a new one.
 */
#include "engine/render/image_store.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/render/sdl_libraries.h"

namespace engine {

void ImageStore::SurfaceFree::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

ImageStore::ImageStore() = default;
ImageStore::~ImageStore() = default;

// Takes over `owned` and frees it on success and failure alike. Null is accepted, so callers can
// pass on the result of a failed load or copy. The maps change only after the conversion worked,
// so a failure leaves the earlier picture of that name in place.
std::optional<TextureId> ImageStore::Store(const std::string& name, SDL_Surface* owned) {
    if (!owned) return std::nullopt;
    // Every picture is kept in one format, so renderers never convert per draw.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(owned, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(owned);
    if (!converted) return std::nullopt;
    SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_BLEND);

    std::uint32_t id;
    if (const auto found = byName_.find(name); found != byName_.end()) {
        id = found->second;
    } else {
        id = nextId_++;
        byName_[name] = id;
    }
    Entry& entry = entries_[id];
    entry.name = name;
    // Frees the replaced surface, so a pointer obtained earlier from Surface() for this id is no
    // longer valid.
    entry.surface.reset(converted);
    // One counter serves all pictures: add A (1), add B (2), replace A (3). It starts at 1,
    // leaving 0 for unknown ids.
    entry.revision = nextRevision_++;
    return TextureId{id};
}

std::optional<TextureId> ImageStore::AddRgba(const std::string& name, int width, int height,
                                             std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0) return std::nullopt;
    // A 2 x 3 picture needs exactly 24 bytes. The sides are widened before multiplying so that
    // large ones do not overflow int.
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return std::nullopt;
    if (!EnsureSdlCore()) return std::nullopt;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return std::nullopt;
    // Copied row by row because the surface may pad its rows, while the input is tightly packed.
    for (int row = 0; row < height; ++row)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch,
                    rgba.data() + static_cast<std::size_t>(row) * width * 4, static_cast<std::size_t>(width) * 4);
    return Store(name, surface);
}

std::optional<TextureId> ImageStore::LoadFile(const std::string& name, const std::string& path) {
    if (!EnsureImageLibrary()) return std::nullopt;
    return Store(name, IMG_Load(path.c_str()));
}

std::optional<TextureId> ImageStore::AddSurface(const std::string& name, SDL_Surface* surface) {
    if (!surface) return std::nullopt;
    // Store frees what it receives, so it gets a duplicate and the caller keeps its own surface.
    return Store(name, SDL_DuplicateSurface(surface));
}

void ImageStore::Remove(TextureId id) {
    const auto found = entries_.find(id.value);
    if (found == entries_.end()) return;
    // The name is read from the entry, so this has to come before the entry is erased.
    byName_.erase(found->second.name);
    entries_.erase(found);
}

std::optional<TextureId> ImageStore::Find(const std::string& name) const {
    const auto found = byName_.find(name);
    if (found == byName_.end()) return std::nullopt;
    return TextureId{found->second};
}

std::optional<Vec2> ImageStore::SizeOf(TextureId id) const {
    const SDL_Surface* surface = Surface(id);
    if (!surface) return std::nullopt;
    return Vec2{static_cast<float>(surface->w), static_cast<float>(surface->h)};
}

SDL_Surface* ImageStore::Surface(TextureId id) const {
    const auto found = entries_.find(id.value);
    return found == entries_.end() ? nullptr : found->second.surface.get();
}

std::uint64_t ImageStore::Revision(TextureId id) const {
    const auto found = entries_.find(id.value);
    return found == entries_.end() ? 0 : found->second.revision;
}

ImageStore& Images() {
    // Built on the first call, so code running during static initialisation can use it too.
    static ImageStore store;
    return store;
}

}  // namespace engine
