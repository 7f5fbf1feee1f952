#pragma once
// The pictures draw lists refer to by TextureId. Pictures are kept as pixels; each renderer makes
// its own textures from them and remakes one when the picture under an id is replaced (a picture
// drawn offscreen at run time, for example).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/system/geometry.h"
#include "engine/render/texture_id.h"

struct SDL_Surface;

namespace engine {

class ImageStore {
public:
    ImageStore();
    ~ImageStore();
    ImageStore(const ImageStore&) = delete;
    ImageStore& operator=(const ImageStore&) = delete;

    // Stores a picture of `width` x `height` pixels given as R, G, B, A bytes, row by row, under
    // `name` (replacing the picture of that name, which keeps its id). Nullopt when the sizes do
    // not match the bytes or no surface can be made.
    std::optional<TextureId> AddRgba(const std::string& name, int width, int height, std::span<const std::uint8_t> rgba);
    // Reads a picture file (PNG and the other formats of SDL_image). Nullopt when it cannot be read.
    std::optional<TextureId> LoadFile(const std::string& name, const std::string& path);
    // Takes a copy of `surface` (any pixel format) under `name`. Nullopt when the copy fails.
    std::optional<TextureId> AddSurface(const std::string& name, SDL_Surface* surface);
    // Forgets a picture; its id then draws nothing.
    void Remove(TextureId id);

    std::optional<TextureId> Find(const std::string& name) const;
    // Pixel size of the picture, or nullopt for an unknown id.
    std::optional<Vec2> SizeOf(TextureId id) const;

    // For renderers: the picture's pixels (owned by the store) and a number that changes each
    // time the picture under the id is replaced. Null and 0 for an unknown id.
    SDL_Surface* Surface(TextureId id) const;
    std::uint64_t Revision(TextureId id) const;

private:
    struct SurfaceFree {
        void operator()(SDL_Surface* surface) const;
    };
    struct Entry {
        std::string name;
        std::unique_ptr<SDL_Surface, SurfaceFree> surface;
        std::uint64_t revision = 0;
    };

    std::optional<TextureId> Store(const std::string& name, SDL_Surface* owned);

    std::map<std::uint32_t, Entry> entries_;
    std::map<std::string, std::uint32_t> byName_;
    std::uint32_t nextId_ = 1;
    std::uint64_t nextRevision_ = 1;
};

// The store the game's pictures live in.
ImageStore& Images();

}  // namespace engine
