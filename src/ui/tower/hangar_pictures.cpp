/*
 * Draws ships, crew heads and perk dots as shapes in the theme's colours. The public functions
 * build a key from a kind prefix and a name or number and pass it to Cached with a maker, which
 * runs when that key is first asked for. The colours are read at that moment, so a picture already
 * made keeps its colours if the theme changes later.
 */
#include "ui/tower/hangar_pictures.h"

#include <functional>
#include <map>

#include "engine/render/theme.h"

namespace HangarPictures {
namespace {

using engine::Color;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The one store behind all the pictures, so keys of different kinds must differ: hence the
// prefixes. `make` runs inside this call or not at all, which lets callers capture their arguments
// by reference.
engine::SpriteRef Cached(const std::string& name, const std::function<engine::SpriteRef()>& make) {
    static std::map<std::string, engine::SpriteRef> made;
    auto it = made.find(name);
    if (it == made.end()) it = made.emplace(name, make()).first;
    return it->second;
}

engine::SpriteRef MakeShip(const std::string& name) {
    const engine::Palette& c = engine::CurrentTheme().colors;
    const bool locked = EndsWith(name, "_locked");
    // One ending is matched, so a name gets one variation: "ships/shuttle_locked" is dark at 160 x
    // 64, "ships/shuttle_small" is bright at 96 x 40.
    const Vec2 size = EndsWith(name, "_small") ? Vec2{96, 40} : Vec2{160, 64};
    const Color hull = locked ? c.hullShade.WithAlpha(140) : c.hull;
    const Color edge = locked ? c.textMuted : c.hullShade;
    const Color lights = locked ? c.hullShade : c.window;
    // Colours are captured by value, since the locals they come from end with this call.
    return engine::Sprite::FromShape(name, size, [hull, edge, lights](DrawList& list, const Rect& r, Color tint) {
        const Color body = engine::Tinted(hull, tint);
        const Rect cabin{r.x + r.w * 0.08f, r.y + r.h * 0.2f, r.w * 0.72f, r.h * 0.6f};
        list.AddRect(cabin, body, r.h * 0.3f);
        // The nose starts 2 units inside the cabin so that no seam shows. At 160 x 64 the cabin
        // spans x 12.8 to 128 and the nose runs from 126 to 160.
        list.AddPolygon({{cabin.x + cabin.w - 2, cabin.y}, {r.x + r.w, r.y + r.h * 0.5f}, {cabin.x + cabin.w - 2, cabin.y + cabin.h}},
                        body);
        list.AddOutline(cabin, engine::Tinted(edge, tint), 2, r.h * 0.3f);
        for (int i = 0; i < 3; ++i) {
            list.AddCircle({cabin.x + cabin.w * (0.3f + 0.2f * static_cast<float>(i)), cabin.y + cabin.h * 0.45f}, r.h * 0.1f,
                           engine::Tinted(lights, tint));
        }
    });
}

engine::SpriteRef MakeHead(const std::string& name, Color skin, Color suit) {
    return engine::Sprite::FromShape(name, {48, 48}, [skin, suit](DrawList& list, const Rect& r, Color tint) {
        list.AddEllipse({r.x + r.w / 2, r.y + r.h * 0.95f}, {r.w * 0.45f, r.h * 0.35f}, engine::Tinted(suit, tint));
        // Drawn after the suit, so the head lies on top where the two meet.
        list.AddCircle({r.x + r.w / 2, r.y + r.h * 0.4f}, r.w * 0.26f, engine::Tinted(skin, tint));
    });
}

}  // namespace

engine::SpriteRef Ship(const std::string& imageName) {
    if (imageName.empty()) return nullptr;
    return Cached("ship:" + imageName, [&imageName] { return MakeShip(imageName); });
}

engine::SpriteRef Portrait(const std::string& imageName) {
    if (imageName.empty()) return nullptr;
    return Cached("portrait:" + imageName, [&imageName] {
        const engine::Palette& c = engine::CurrentTheme().colors;
        // The name picks the suit colour, so members of different characters look apart.
        const Color suits[] = {c.accent, c.positive, c.premium, c.energy, c.microchips};
        // A name keeps its suit for the whole run, but with five suits two names can share one.
        const Color suit = suits[std::hash<std::string>{}(imageName) % std::size(suits)];
        return MakeHead(imageName, c.window, suit);
    });
}

engine::SpriteRef EmptyPortrait() {
    // The bare prefix cannot clash with a crew member's key, because Portrait returns early for an
    // empty name.
    return Cached("portrait:", [] {
        const engine::Palette& c = engine::CurrentTheme().colors;
        return MakeHead("crew.empty", c.hullShade, c.hullShade.WithAlpha(160));
    });
}

engine::SpriteRef PerkIcon(CrewMemberPerkTypes type) {
    const std::string name = "perk:" + std::to_string(static_cast<int>(type));
    return Cached(name, [&name, type] {
        const engine::Palette& c = engine::CurrentTheme().colors;
        // Stays in use for None and for a value outside the enumeration.
        Color color = c.textMuted;
        switch (type) {
            case CrewMemberPerkTypes::Income: color = c.credits; break;
            case CrewMemberPerkTypes::OfflineIncome: color = c.microchips; break;
            case CrewMemberPerkTypes::Duration: color = c.accent; break;
            case CrewMemberPerkTypes::ExtraLootChance: color = c.premium; break;
            case CrewMemberPerkTypes::BonusLevel: color = c.positive; break;
            case CrewMemberPerkTypes::None: break;
        }
        return engine::Sprite::FromShape(name, {16, 16}, [color](DrawList& list, const Rect& r, Color tint) {
            list.AddCircle({r.x + r.w / 2, r.y + r.h / 2}, r.w / 2, engine::Tinted(color, tint));
        });
    });
}

}  // namespace HangarPictures
