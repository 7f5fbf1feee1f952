/*
 * Walks a draw list in order and draws each command through SDL, after mapping its screen units to
 * target pixels with the current placement. Rounded rectangles, ellipses, polygons and lines are
 * built as triangles in one shared mesh, while square fills, pictures and text use SDL's own
 * calls. Text passes through two caches, first the layout of a run and then a white texture for
 * each fragment. Cache entries are stamped with the frame number when used, and Render removes the
 * old ones after the last command.
 */
#include "engine/render/draw_list_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace engine {

namespace {

// Frames a cached texture or layout survives without being drawn: a few seconds at 60 frames a
// second, so that screens switched back and forth keep their text.
constexpr std::uint64_t CacheFrames = 240;

// Only narrows the search: LayoutOf still compares the whole run, so a collision costs time but
// never gives the wrong layout. A value mixed in here must also count in that comparison, or equal
// runs would be laid out twice.
std::size_t HashRun(const TextRun& run, float scale) {
    std::size_t hash = std::hash<std::string>()(run.text);
    // The shifts make the result depend on order, so a box of 10 by 20 does not simply cancel out
    // against one of 20 by 10.
    const auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
    for (const float f : {run.size, run.box.x, run.box.y, run.box.w, run.box.h, scale}) mix(std::hash<float>()(f));
    mix(static_cast<std::size_t>(run.face));
    mix(static_cast<std::size_t>(run.horizontalAlign) * 8 + static_cast<std::size_t>(run.verticalAlign));
    mix((run.wrap ? 1u : 0u) | (run.rich ? 2u : 0u) | (run.bold ? 4u : 0u));
    mix((std::size_t(run.color.r) << 24) | (std::size_t(run.color.g) << 16) | (std::size_t(run.color.b) << 8) | run.color.a);
    return hash;
}

// True for empty text too. Only the space character counts as blank.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

SDL_Color ToSdl(Color color) { return {color.r, color.g, color.b, color.a}; }

}  // namespace

// An SDL texture belongs to the renderer that made it, which is why the target has to outlive
// these caches.
void DrawListRenderer::TextureFree::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

DrawListRenderer::DrawListRenderer(SDL_Renderer* target, FontLibrary& fonts, ImageStore& images)
    : target_(target), fonts_(fonts), images_(images), layouter_(fonts) {}

DrawListRenderer::~DrawListRenderer() = default;

void DrawListRenderer::SetPlacement(const Placement& placement) { placement_ = placement; }

// With scale 2 and offset (10, 20), the point (5, 5) lands on (20, 30). Lengths such as radii and
// thicknesses take the scale only, never the offset.
Vec2 DrawListRenderer::ToTarget(Vec2 point) const { return point * placement_.scale + placement_.offset; }

Rect DrawListRenderer::ToTarget(const Rect& rect) const {
    const Vec2 origin = ToTarget(Vec2{rect.x, rect.y});
    return {origin.x, origin.y, rect.w * placement_.scale, rect.h * placement_.scale};
}

void DrawListRenderer::Render(const DrawList& list) {
    // Advanced before drawing, so whatever this frame uses is stamped with the new number.
    ++frame_;
    // Applies to fills and untextured triangles; textures carry a blend mode of their own, set
    // when they are created.
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& command : list.Commands()) {
        if (command.alpha <= 0) continue;
        if (!ApplyClip(command.clip)) continue;
        std::visit([&](const auto& shape) { Draw(shape, command.alpha); }, command.shape);
    }
    // The clip is state of the target, so the last command's clip would otherwise confine what the
    // caller draws next.
    SDL_RenderSetClipRect(target_, nullptr);
    DropStaleEntries();
}

// False when nothing of the command can show.
bool DrawListRenderer::ApplyClip(const std::optional<Rect>& clip) {
    std::optional<Rect> area = placement_.bounds;
    // The command's clip is in screen units and the bounds are in target pixels, so the clip is
    // converted before the two are intersected.
    if (clip) area = area ? area->Intersect(ToTarget(*clip)) : ToTarget(*clip);
    if (!area) {
        // Neither bounds nor a clip: the one left by the previous command has to be removed.
        SDL_RenderSetClipRect(target_, nullptr);
        return true;
    }
    // Rounding both edges keeps neighbouring clips from overlapping or leaving a gap.
    const int left = static_cast<int>(std::lround(area->x));
    const int top = static_cast<int>(std::lround(area->y));
    const int right = static_cast<int>(std::lround(area->Right()));
    const int bottom = static_cast<int>(std::lround(area->Bottom()));
    // An area from 10.2 to 10.4 rounds to 10 on both sides and holds no pixel, so the command is
    // skipped.
    if (right <= left || bottom <= top) return false;
    // The size comes from the rounded edges: 10.4 to 20.6 becomes 10 to 21, 11 pixels wide,
    // although the exact width of 10.2 would round to 10.
    const SDL_Rect rect{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(target_, &rect);
    return true;
}

// Submits the triangles a shape has just appended to mesh_. No texture is bound, so the vertex
// colours alone decide the result and the texture coordinates stay at zero.
void DrawListRenderer::DrawMesh() {
    if (mesh_.indices.empty()) return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(mesh_.vertices.size());
    for (const MeshVertex& v : mesh_.vertices) vertices.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {0, 0}});
    SDL_RenderGeometry(target_, nullptr, vertices.data(), static_cast<int>(vertices.size()), mesh_.indices.data(),
                       static_cast<int>(mesh_.indices.size()));
    // The mesh is shared by all shapes; left full, it would draw these triangles again with the
    // next one.
    mesh_.Clear();
}

void DrawListRenderer::Draw(const FillRectCommand& command, float alpha) {
    const Color color = command.color.FadedBy(alpha);
    // Tested after the fade, because a faint command alpha can bring a visible colour down to 0.
    if (color.a == 0) return;
    const Rect rect = ToTarget(command.rect);
    if (command.radius <= 0) {
        // Square rectangles go through the rectangle fill, which covers exactly the pixels whose
        // centres lie inside, with no seams between triangles.
        SDL_SetRenderDrawColor(target_, color.r, color.g, color.b, color.a);
        const SDL_FRect area{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderFillRectF(target_, &area);
        return;
    }
    AppendRoundedRect(mesh_, rect, command.radius * placement_.scale, ColorRamp::Solid(color));
    DrawMesh();
}

void DrawListRenderer::Draw(const GradientRectCommand& command, float alpha) {
    const Rect rect = ToTarget(command.rect);
    // Either end may be transparent while the other still shows, so no single colour can rule the
    // gradient out early. The ramp gets the rectangle in target pixels, the same space as the mesh
    // vertices.
    const ColorRamp ramp{command.from.FadedBy(alpha), command.to.FadedBy(alpha), command.direction, rect};
    AppendRoundedRect(mesh_, rect, command.radius * placement_.scale, ramp);
    DrawMesh();
}

void DrawListRenderer::Draw(const OutlineRectCommand& command, float alpha) {
    const Color color = command.color.FadedBy(alpha);
    if (color.a == 0) return;
    AppendRoundedRectBorder(mesh_, ToTarget(command.rect), command.radius * placement_.scale,
                            command.thickness * placement_.scale, color);
    DrawMesh();
}

void DrawListRenderer::Draw(const EllipseCommand& command, float alpha) {
    const Color color = command.color.FadedBy(alpha);
    if (color.a == 0) return;
    const Vec2 center = ToTarget(command.center);
    const Vec2 radii = command.radii * placement_.scale;
    if (command.thickness > 0)
        AppendEllipseRing(mesh_, center, radii, command.thickness * placement_.scale, color);
    else
        AppendEllipse(mesh_, center, radii, color);
    DrawMesh();
}

void DrawListRenderer::Draw(const PolygonCommand& command, float alpha) {
    const Color color = command.color.FadedBy(alpha);
    if (color.a == 0) return;
    std::vector<Vec2> points;
    points.reserve(command.points.size());
    for (const Vec2 p : command.points) points.push_back(ToTarget(p));
    AppendPolygon(mesh_, points, color);
    DrawMesh();
}

void DrawListRenderer::Draw(const PolylineCommand& command, float alpha) {
    const Color color = command.color.FadedBy(alpha);
    if (color.a == 0) return;
    std::vector<Vec2> points;
    points.reserve(command.points.size());
    for (const Vec2 p : command.points) points.push_back(ToTarget(p));
    AppendPolyline(mesh_, points, command.thickness * placement_.scale, command.closed, color);
    DrawMesh();
}

void DrawListRenderer::Draw(const ImageCommand& command, float alpha) {
    const Color tint = command.tint.FadedBy(alpha);
    if (tint.a == 0) return;
    SDL_Texture* texture = ImageTexture(command.texture);
    if (!texture) return;
    // Colour and alpha modulation stay on the texture, which other commands share through the
    // cache, so both are set before every copy.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const Rect dest = ToTarget(command.dest);
    const SDL_FRect destination{dest.x, dest.y, dest.w, dest.h};
    SDL_Rect source;
    if (command.source) {
        // The casts drop the fraction: a source x of 10.9 starts at pixel 10.
        source = {static_cast<int>(command.source->x), static_cast<int>(command.source->y),
                  static_cast<int>(command.source->w), static_cast<int>(command.source->h)};
    }
    // A null source copies the whole picture, and a null centre turns it about the middle of the
    // destination.
    SDL_RenderCopyExF(target_, texture, command.source ? &source : nullptr, &destination, command.rotationDegrees,
                      nullptr, SDL_FLIP_NONE);
}

void DrawListRenderer::Draw(const TextCommand& command, float alpha) {
    // The reference stays valid through the loop, since TextTexture adds to texts_ only and
    // layouts_ is trimmed after all drawing.
    const TextLayout& layout = LayoutOf(command.run);
    for (const TextFragment& fragment : layout.fragments) {
        if (IsBlank(fragment.text)) continue;
        const Color color = fragment.color.FadedBy(alpha);
        if (color.a == 0) continue;
        CachedText* text = TextTexture(fragment);
        if (!text) continue;
        SDL_SetTextureColorMod(text->texture.get(), color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(text->texture.get(), color.a);
        // The layout is in target pixels already (laid out at the placement's scale).
        const SDL_FRect destination{fragment.rect.x + placement_.offset.x, fragment.rect.y + placement_.offset.y,
                                    static_cast<float>(text->width), static_cast<float>(text->height)};
        // The destination takes the texture's own width and height, so the glyphs are not
        // stretched.
        SDL_RenderCopyF(target_, text->texture.get(), nullptr, &destination);
    }
}

const TextLayout& DrawListRenderer::LayoutOf(const TextRun& run) {
    const float scale = placement_.scale;
    const std::size_t hash = HashRun(run, scale);
    auto [begin, end] = layouts_.equal_range(hash);
    for (auto it = begin; it != end; ++it) {
        // Different runs can share a hash, so the multimap may hold several candidates.
        if (it->second.scale == scale && it->second.run == run) {
            it->second.lastUsed = frame_;
            return it->second.layout;
        }
    }
    auto inserted = layouts_.emplace(hash, CachedLayout{run, scale, layouter_.Layout(run, scale), frame_});
    return inserted->second.layout;
}

DrawListRenderer::CachedText* DrawListRenderer::TextTexture(const TextFragment& fragment) {
    // For "Hi" in face 0, bold, at 24 pixels, the key is the text, a separator and "0b24". The
    // weight letter also keeps the face and size digits apart. Colour is left out because it is
    // applied as a tint, so one texture serves all colours.
    std::string key = fragment.text;
    key += '\x1f';
    key += std::to_string(static_cast<int>(fragment.face));
    key += fragment.bold ? 'b' : 'r';
    key += std::to_string(fragment.pixelSize);
    if (const auto found = texts_.find(key); found != texts_.end()) {
        found->second.lastUsed = frame_;
        return &found->second;
    }
    TTF_Font* font = fonts_.Get(fragment.face, fragment.bold, fragment.pixelSize);
    if (!font) return nullptr;
    // Drawn once in white; each draw tints it with the fragment's colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, fragment.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(target_, surface);
    // The size is read before the surface is freed; the texture holds its own copy of the pixels.
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    auto [it, inserted] = texts_.emplace(std::move(key), CachedText{TexturePtr(texture), width, height, frame_});
    // Elements of an unordered_map do not move on a rehash, so the pointer holds until the entry
    // is erased.
    return &it->second;
}

SDL_Texture* DrawListRenderer::ImageTexture(TextureId id) {
    const std::uint64_t revision = images_.Revision(id);
    if (revision == 0) return nullptr;
    // Creates an empty entry for a new id. If no texture can be made, the entry is erased below,
    // along with any older texture in it.
    CachedImage& cached = imageTextures_[id.value];
    cached.lastUsed = frame_;
    if (cached.texture && cached.revision == revision) return cached.texture.get();
    SDL_Texture* texture = SDL_CreateTextureFromSurface(target_, images_.Surface(id));
    if (!texture) {
        imageTextures_.erase(id.value);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Frees the texture of the previous revision.
    cached.texture.reset(texture);
    cached.revision = revision;
    return texture;
}

void DrawListRenderer::DropStaleEntries() {
    // The numbers are unsigned: at frame 100, subtracting 240 would wrap to a huge value and empty
    // the caches.
    if (frame_ <= CacheFrames) return;
    // At frame 300 this is 60: an entry last used in frame 60 stays and one from frame 59 goes.
    const std::uint64_t oldest = frame_ - CacheFrames;
    std::erase_if(texts_, [oldest](const auto& entry) { return entry.second.lastUsed < oldest; });
    std::erase_if(layouts_, [oldest](const auto& entry) { return entry.second.lastUsed < oldest; });
    std::erase_if(imageTextures_, [oldest](const auto& entry) { return entry.second.lastUsed < oldest; });
}

}  // namespace engine
