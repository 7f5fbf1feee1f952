#pragma once
// Turns a draw list into pixels through an SDL renderer. Both the window and the offscreen
// target draw with this class over a software renderer, so a headless screenshot holds exactly
// the pixels the window shows.
//
// Rasterised text and picture textures are cached between frames (keyed by text, face, weight and
// pixel size, or by picture id and revision); entries not used for a few seconds of frames are
// dropped, so text that changes every frame does not pile up.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/draw_list.h"
#include "engine/render/font_library.h"
#include "engine/render/image_store.h"
#include "engine/render/mesh.h"
#include "engine/render/text_layout.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// How screen units map to the target's pixels: pixel = unit * scale + offset. `bounds` (target
// pixels), when set, confines all drawing, for example to the game area between letterbox bars.
struct Placement {
    float scale = 1;
    Vec2 offset;
    std::optional<Rect> bounds;
};

class DrawListRenderer {
public:
    // `target` belongs to the caller and must outlive this renderer, as must the font library
    // and the image store.
    explicit DrawListRenderer(SDL_Renderer* target, FontLibrary& fonts = Fonts(), ImageStore& images = Images());
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    void SetPlacement(const Placement& placement);
    const Placement& GetPlacement() const { return placement_; }

    // Draws every command over what the target already holds (the caller clears it).
    void Render(const DrawList& list);

    // Texts currently held as textures (for tests of the cache).
    std::size_t CachedTextCount() const { return texts_.size(); }

private:
    struct TextureFree {
        void operator()(SDL_Texture* texture) const;
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureFree>;
    struct CachedText {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    struct CachedLayout {
        TextRun run;
        float scale = 1;
        TextLayout layout;
        std::uint64_t lastUsed = 0;
    };
    struct CachedImage {
        TexturePtr texture;
        std::uint64_t revision = 0;
        std::uint64_t lastUsed = 0;
    };

    bool ApplyClip(const std::optional<Rect>& clip);
    Rect ToTarget(const Rect& rect) const;
    Vec2 ToTarget(Vec2 point) const;
    void DrawMesh();
    void Draw(const FillRectCommand& command, float alpha);
    void Draw(const GradientRectCommand& command, float alpha);
    void Draw(const OutlineRectCommand& command, float alpha);
    void Draw(const EllipseCommand& command, float alpha);
    void Draw(const PolygonCommand& command, float alpha);
    void Draw(const PolylineCommand& command, float alpha);
    void Draw(const ImageCommand& command, float alpha);
    void Draw(const TextCommand& command, float alpha);
    const TextLayout& LayoutOf(const TextRun& run);
    CachedText* TextTexture(const TextFragment& fragment);
    SDL_Texture* ImageTexture(TextureId id);
    void DropStaleEntries();

    SDL_Renderer* target_;
    FontLibrary& fonts_;
    ImageStore& images_;
    TextLayouter layouter_;
    Placement placement_;
    Mesh mesh_;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, CachedText> texts_;
    std::unordered_multimap<std::size_t, CachedLayout> layouts_;
    std::unordered_map<std::uint32_t, CachedImage> imageTextures_;
};

}  // namespace engine
