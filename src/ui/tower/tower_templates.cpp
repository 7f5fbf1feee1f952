/*
 * Fills the template registry with the tower view's ships, docks, texts and effects, each as a
 * builder function that assembles an object tree from shapes drawn in code and short animation
 * clips. RegisterTowerTemplates runs the single Register functions, which share small helpers for
 * placing rectangles, drawing sprites and starting clips. A ship's builder asks the registry for
 * the bar, marker and flash templates by name, so those are registered first. Tracks find their
 * targets by child name, so renaming a child means changing its tracks too.
 * ShipTemplateFlightTimes goes the other way and asks the registered ship templates for their
 * shortest duration.
 */
#include "ui/tower/tower_templates.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_player.h"
#include "engine/core/world.h"
#include "engine/render/theme.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "foundation/poolable.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/simple_button.h"
#include "ui/tower/flying_chest_ui.h"
#include "ui/tower/flying_ship_ui.h"
#include "ui/tower/flying_text_ui.h"
#include "ui/tower/floor_dock_ui.h"
#include "ui/tower/floor_templates.h"
#include "ui/tower/one_time_poolable_anim.h"
#include "ui/tower/ship_progress_bar.h"

#include <array>

namespace {

using engine::Object;
using engine::Rect;
using engine::Vec2;
namespace names = tower_templates;

// One flying-ship template: its name, its size in reference units and the seconds of its two
// flights. Bigger ships take longer to leave and to come back.
struct ShipLook {
    // Serves as registry key, as pooling id and as prefix of the ship's sprite names, so no two
    // rows may share it.
    const char* templateName;
    Vec2 size;
    // Length of the fly-in clip and again of the fly-out clip, and the time of their last keys. It
    // has to stay above zero, or the first and last key would fall on the same moment.
    float flySeconds;
};

// A new row needs the array's count raised as well. VipShip has the size of the Freighter but the
// quick flights of the Shuttle, 1 second each way.
constexpr std::array<ShipLook, 7> ShipLooks{{
    {"FlyingShip_Shuttle", {96, 40}, 1.0f},
    {"FlyingShip_Hauler", {108, 44}, 1.2f},
    {"FlyingShip_Freighter", {120, 48}, 1.4f},
    {"FlyingShip_Cruiser", {132, 50}, 1.6f},
    {"FlyingShip_Carrier", {144, 54}, 1.8f},
    {"FlyingShip_Leviathan", {156, 58}, 2.0f},
    {"VipShip", {120, 48}, 1.0f},
}};

// How far a ship flies off to the side before it turns back, in reference units.
constexpr float FlightDistance = 420;
// Height of the idle bob in reference units. The flights use ten times this value, 40 units, as
// the height above the dock at which a ship enters and leaves, so changing it alters both.
constexpr float HoverBob = 4;
constexpr float HoverSeconds = 2;

// A rectangle of `size` hanging from its parent's top-left corner, placed by its centre.
engine::RectTransform& Centered(Object& object, Vec2 size, Vec2 at = {}) {
    engine::RectTransform& rect = engine::RectTransform::Ensure(object);
    // Both anchors lie in the parent's middle, so `at` is an offset from the parent's centre, with
    // y growing downwards, and the rectangle keeps `size` whatever the parent's size is.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
}

Object* Child(Object& parent, const char* name) { return parent.GetWorld().CreateObject(name, &parent); }

// `hit` decides whether the picture takes taps. It is off by default so that decorations let a tap
// through; the ship's body and the chest turn it on because their buttons need a surface to be
// hit.
engine::Image* Picture(Object& object, engine::SpriteRef sprite, bool hit = false) {
    auto* image = object.AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->raycastTarget = hit;
    return image;
}

// A ship seen from the side: hull, nose, a row of lit windows; in the hull colours when bought,
// as a see-through outline in the accent colour while it is a hologram.
engine::SpriteRef ShipSprite(const char* name, Vec2 size, bool hologram) {
    const engine::Palette& c = engine::CurrentTheme().colors;
    const engine::Color hull = hologram ? c.accent.WithAlpha(90) : c.hull;
    const engine::Color shade = hologram ? c.accent.WithAlpha(204) : c.hullShade;
    const engine::Color lights = hologram ? c.accent.WithAlpha(153) : c.window;
    // The colours are captured by value, so the drawing function does not depend on locals that
    // are gone once this function returns.
    return engine::Sprite::FromShape(name, size, [hull, shade, lights](engine::DrawList& list, const Rect& r, engine::Color tint) {
        const engine::Color body = engine::Tinted(hull, tint);
        const engine::Color edge = engine::Tinted(shade, tint);
        // Measures are shares of the rectangle drawn into, so one drawing serves all ship sizes.
        // At 96 by 40 the cabin starts at (7.68, 8) and is 69.12 wide and 24 high, which leaves
        // the right fifth for the nose.
        const Rect cabin{r.x + r.w * 0.08f, r.y + r.h * 0.2f, r.w * 0.72f, r.h * 0.6f};
        list.AddRect(cabin, body, r.h * 0.3f);
        // The nose starts 2 units inside the cabin, so the two shapes overlap, and ends in a tip
        // halfway down the right edge. The ship therefore faces right.
        list.AddPolygon({{cabin.x + cabin.w - 2, cabin.y}, {r.x + r.w, r.y + r.h * 0.5f}, {cabin.x + cabin.w - 2, cabin.y + cabin.h}},
                        body);
        list.AddOutline(cabin, edge, 2, r.h * 0.3f);
        const float window = r.h * 0.16f;
        // The windows sit at 30, 50 and 70 percent of the cabin's width.
        for (int i = 0; i < 3; ++i) {
            list.AddCircle({cabin.x + cabin.w * (0.3f + 0.2f * static_cast<float>(i)), cabin.y + cabin.h * 0.45f}, window,
                           engine::Tinted(lights, tint));
        }
    });
}

// The outline's colour is fixed when the sprite is made, while its corner radius is read from the
// theme each time it is drawn.
engine::SpriteRef Frame(const char* name, Vec2 size, engine::Color color) {
    return engine::Sprite::FromShape(name, size, [color](engine::DrawList& list, const Rect& r, engine::Color tint) {
        list.AddOutline(r, engine::Tinted(color, tint), 3, engine::CurrentTheme().radii.medium);
    });
}

// A triangle with its tip on the left and its flat side on the right, so that it fits against the
// stern of a ship facing right.
engine::SpriteRef Flame(const char* name, Vec2 size) {
    const engine::Color color = engine::CurrentTheme().colors.energy;
    return engine::Sprite::FromShape(name, size, [color](engine::DrawList& list, const Rect& r, engine::Color tint) {
        list.AddPolygon({{r.x + r.w, r.y}, {r.x, r.y + r.h * 0.5f}, {r.x + r.w, r.y + r.h}}, engine::Tinted(color, tint));
    });
}

// The ellipse fills the rectangle, so it is a circle only in a square one: 120 by 120 gives a
// circle, 360 by 160 a flat oval.
engine::SpriteRef Disc(const char* name, Vec2 size, engine::Color color) {
    return engine::Sprite::FromShape(name, size, [color](engine::DrawList& list, const Rect& r, engine::Color tint) {
        list.AddEllipse({r.x + r.w / 2, r.y + r.h / 2}, {r.w / 2, r.h / 2}, engine::Tinted(color, tint));
    });
}

// Starts a clip without tracks. The builders add them and put the last key of each track at
// `length`, so movement and clip end together.
engine::AnimationClip Clip(std::string_view name, float length, engine::WrapMode wrap = engine::WrapMode::Once) {
    engine::AnimationClip clip;
    clip.name = std::string(name);
    clip.length = length;
    clip.wrapMode = wrap;
    return clip;
}

// Gives the Poolable of the template itself, not of a pooled copy. The result is null when the
// registry has no asset to give or the asset has no Poolable.
Poolable* TemplateOf(engine::TemplateRegistry& templates, std::string_view name) {
    Object* asset = templates.Asset(name);
    return asset != nullptr ? asset->GetComponent<Poolable>() : nullptr;
}

// The root stays where it is placed and holds the ship component, the clip player and the progress
// bar slot. The child "Ship" carries the picture with jet, warp and frame, and it is the only
// object the three clips move.
void RegisterShip(engine::TemplateRegistry& templates, const ShipLook& look) {
    const std::string name = look.templateName;
    // `look` and `name` are copied because the builder can run after this call has returned. The
    // registry is held by reference, so it must still be alive whenever the builder runs.
    templates.Register(name, [&templates, look, name](Object& root) {
        Centered(root, look.size);
        auto* ship = root.AddComponent<FlyingShipUI>();
        ship->poolingId = name;

        Object* body = Child(root, "Ship");
        Centered(*body, look.size);
        ship->defaultImage = ShipSprite((name + "_image").c_str(), look.size, false);
        ship->holoImage = ShipSprite((name + "_holo").c_str(), look.size, true);
        // The picture starts out as the hologram; the bought look waits in defaultImage. It is a
        // hit target because the button sits on this same object.
        engine::Image* picture = Picture(*body, ship->holoImage, true);
        ship->ShipContainer = engine::ComponentHandle<engine::Image>(picture);
        auto* tapTarget = body->AddComponent<engine::Button>();
        // The button only supplies the tap; without a transition it does not restyle the picture
        // when pressed.
        tapTarget->transition = engine::Button::Transition::None;
        ship->button = engine::ComponentHandle<engine::Button>(tapTarget);

        // The jet scales with the ship's height and touches the stern. For a ship of 96 by 40 it
        // is 24 by 16 and centred at x = -60, so its right edge lies at -48, exactly the ship's
        // left edge.
        const Vec2 jetSize{look.size.y * 0.6f, look.size.y * 0.4f};
        Object* jet = Child(*body, "Jet");
        Centered(*jet, jetSize, {-(look.size.x + jetSize.x) / 2, 0});
        Picture(*jet, Flame((name + "_jet").c_str(), jetSize));
        ship->JetContainer = engine::ObjectHandle(jet);

        Object* warp = Child(*body, "Warp");
        // The disc reaches past the hull on both sides, by 14.4 units left and right for a ship 96
        // wide.
        Centered(*warp, {look.size.x * 1.3f, look.size.y * 1.3f});
        Picture(*warp, Disc((name + "_warp").c_str(), look.size, engine::CurrentTheme().colors.accent.WithAlpha(102)));
        ship->warpContainer = {engine::ObjectHandle(warp)};

        Object* frame = Child(*body, "HighlightFrame");
        // 16 units more in width and height leave 8 units between ship and frame on each side.
        Centered(*frame, {look.size.x + 16, look.size.y + 16});
        Picture(*frame, Frame((name + "_frame").c_str(), look.size, engine::CurrentTheme().colors.accent));
        ship->HighlightContainer = engine::ObjectHandle(frame);

        // The slot hangs on the root and not on "Ship", so the bar stays still while the ship
        // flies and bobs. For a ship 40 high its centre is 30 below the ship's, which leaves 4
        // units between the hull and a bar 12 high.
        Object* barSlot = Child(root, "ProgressBar");
        ship->progressBarSize = {look.size.x, 12};
        ship->progressBarContainer =
            engine::ComponentHandle<engine::RectTransform>(&Centered(*barSlot, ship->progressBarSize, {0, look.size.y / 2 + 10}));

        auto* player = root.AddComponent<engine::ClipPlayer>();
        engine::AnimationClip flyIn = Clip(names::FlyInClip, look.flySeconds);
        // The ship comes in from 420 units to the right and 40 above and grows from 60 percent to
        // full size. It ends at offset zero and scale 1, which is where the hover starts, so the
        // change of clips shows no jump.
        flyIn.tracks.push_back(engine::PositionTrack{"Ship", {{0, {FlightDistance, -HoverBob * 10}}, {look.flySeconds, {0, 0}}}});
        flyIn.tracks.push_back(engine::ScaleTrack{"Ship", {{0, {0.6f, 0.6f}}, {look.flySeconds, {1, 1}}}});
        engine::AnimationClip hover = Clip(names::HoverClip, HoverSeconds, engine::WrapMode::Loop);
        // First and last key are equal, so the loop closes without a jerk; halfway, after 1
        // second, the ship is 4 units up.
        hover.tracks.push_back(
            engine::PositionTrack{"Ship", {{0, {0, 0}}, {HoverSeconds / 2, {0, -HoverBob}}, {HoverSeconds, {0, 0}}}});
        engine::AnimationClip flyOut = Clip(names::FlyOutClip, look.flySeconds);
        // The way out mirrors the way in but continues to the left, so a ship crosses the view
        // from right to left over both flights.
        flyOut.tracks.push_back(engine::PositionTrack{"Ship", {{0, {0, 0}}, {look.flySeconds, {-FlightDistance, -HoverBob * 10}}}});
        flyOut.tracks.push_back(engine::ScaleTrack{"Ship", {{0, {1, 1}}, {look.flySeconds, {0.6f, 0.6f}}}});
        player->AddClip(std::move(flyIn));
        player->AddClip(std::move(hover));
        player->AddClip(std::move(flyOut));
        ship->animationComp = engine::ComponentHandle<engine::ClipPlayer>(player);
        ship->FlyInAnim = names::FlyInClip;
        ship->HoverAnim = names::HoverClip;
        ship->FlyOutAnim = names::FlyOutClip;

        // A template that cannot be found, or is of another type, leaves its field null, since
        // dynamic_cast passes a null pointer through.
        ship->progressBarTemplate = dynamic_cast<ShipProgressBar*>(TemplateOf(templates, names::ProgressBar));
        ship->TapIndicatorTemplate = TemplateOf(templates, names::TapIndicator);
        ship->HighlightTemplate = TemplateOf(templates, names::ShipHighlight);
        ship->spawnAnim = dynamic_cast<OneTimePoolableAnim*>(TemplateOf(templates, names::SpawnFlash));
    });
}

void RegisterProgressBar(engine::TemplateRegistry& templates) {
    templates.Register(std::string(names::ProgressBar), [](Object& root) {
        const engine::Theme& theme = engine::CurrentTheme();
        const Vec2 size{96, 12};
        constexpr float margin = 2;
        Centered(root, size);
        auto* group = root.AddComponent<engine::CanvasGroup>();
        // Lets taps pass through the bar to whatever lies beneath it.
        group->blocksRaycasts = false;
        Picture(root, engine::Sprite::FromPanel("shipBar_back", theme.hudBar, size));

        Object* mask = Child(root, "Mask");
        engine::RectTransform& maskRect = engine::RectTransform::Ensure(*mask);
        // Mask and fill are anchored and pivoted at the same corner, so when their width changes
        // only the right edge moves and the left one stays in place.
        maskRect.SetAnchors({0, 0}, {0, 0});
        maskRect.SetPivot({0, 0});
        // Taking the margin off twice leaves 2 units free on each side: 92 by 8 inside the 96 by
        // 12 panel.
        maskRect.SetSizeDelta({size.x - 2 * margin, size.y - 2 * margin});
        maskRect.SetAnchoredPosition({margin, margin});
        mask->AddComponent<engine::RectMask>();

        Object* fill = Child(*mask, "Fill");
        engine::RectTransform& fillRect = engine::RectTransform::Ensure(*fill);
        fillRect.SetAnchors({0, 0}, {0, 0});
        fillRect.SetPivot({0, 0});
        fillRect.SetSizeDelta({size.x - 2 * margin, size.y - 2 * margin});
        auto* fillImage = fill->AddComponent<engine::Image>();
        fillImage->color = theme.colors.credits;
        fillImage->raycastTarget = false;

        auto* bar = root.AddComponent<ShipProgressBar>();
        bar->poolingId = std::string(names::ProgressBar);
        bar->canvasGroup = engine::ComponentHandle<engine::CanvasGroup>(group);
        bar->MaskTransform = engine::ComponentHandle<engine::RectTransform>(&maskRect);
        bar->FillTransform = engine::ComponentHandle<engine::RectTransform>(&fillRect);
        bar->easingTime = 0.25f;
        bar->easingType = SplineEasing::QuadOut;
    });
}

// A marker that pulses over whatever it is parented to, while it is out of its pool.
class PulsingMarker final : public engine::Component {
protected:
    // Starts the pulse on each enable, so a marker that comes back from its pool pulses again
    // without help from its user. An object without a player is left alone.
    void OnEnable() override {
        if (auto* player = GetComponent<engine::ClipPlayer>()) player->Play();
    }
};

void RegisterMarker(engine::TemplateRegistry& templates, std::string_view name, Vec2 size, Vec2 at, engine::SpriteRef sprite) {
    const std::string templateName(name);
    templates.Register(templateName, [templateName, size, at, sprite](Object& root) {
        Centered(root, size, at);
        Picture(root, sprite);
        auto* player = root.AddComponent<engine::ClipPlayer>();
        engine::AnimationClip pulse = Clip("pulse", 1.0f, engine::WrapMode::Loop);
        // The empty target name stands for the root itself. The scale goes up to 1.15 at half a
        // second and back to 1, so the loop has no visible seam.
        pulse.tracks.push_back(engine::ScaleTrack{"", {{0, {1, 1}}, {0.5f, {1.15f, 1.15f}}, {1.0f, {1, 1}}}});
        player->AddClip(std::move(pulse));
        player->defaultClip = "pulse";
        // Comes after the player has its clip and default clip, because OnEnable looks up the
        // player and calls Play without naming a clip.
        root.AddComponent<PulsingMarker>();
        root.AddComponent<EmptyPoolable>()->poolingId = templateName;
    });
}

// The triangle points down. Its marker is registered with an offset of 40 units upwards, so it
// points at the thing it is parented to.
engine::SpriteRef TapArrow(Vec2 size) {
    const engine::Color color = engine::CurrentTheme().colors.accent;
    return engine::Sprite::FromShape("shipTapArrow", size, [color](engine::DrawList& list, const Rect& r, engine::Color tint) {
        list.AddPolygon({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w / 2, r.y + r.h}}, engine::Tinted(color, tint));
    });
}

// Registers a disc that swells and fades once. The default clip must be set as well as added,
// since the clip is not named anywhere else.
void RegisterOneShot(engine::TemplateRegistry& templates, std::string_view name, Vec2 size, float seconds) {
    const std::string templateName(name);
    templates.Register(templateName, [templateName, size, seconds](Object& root) {
        Centered(root, size);
        root.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
        Picture(root, Disc((templateName + "_disc").c_str(), size, engine::CurrentTheme().colors.window));
        auto* player = root.AddComponent<engine::ClipPlayer>();
        engine::AnimationClip burst = Clip("burst", seconds);
        // The scale applies to the template's own size: a flash of 120 by 120 grows from 36 to 168
        // units across while it fades out.
        burst.tracks.push_back(engine::ScaleTrack{"", {{0, {0.3f, 0.3f}}, {seconds, {1.4f, 1.4f}}}});
        burst.tracks.push_back(engine::AlphaTrack{"", {{0, 1}, {seconds, 0}}});
        player->AddClip(std::move(burst));
        player->defaultClip = "burst";
        auto* oneShot = root.AddComponent<OneTimePoolableAnim>();
        oneShot->poolingId = templateName;
        oneShot->anim = engine::ComponentHandle<engine::ClipPlayer>(player);
    });
}

// The movement is keyed on a child that must be called "Label", so the clip leaves the root's
// position, which its user sets, untouched. The alpha is keyed on the root.
engine::AnimationClip RiseAndFade(float seconds, float rise) {
    engine::AnimationClip clip = Clip("rise", seconds);
    clip.tracks.push_back(engine::PositionTrack{"Label", {{0, {0, 0}}, {seconds, {0, -rise}}}});
    // Stays fully visible for the first 60 percent and fades over the rest: a clip of 1.2 seconds
    // starts to fade at 0.72.
    clip.tracks.push_back(engine::AlphaTrack{"", {{0, 1}, {seconds * 0.6f, 1}, {seconds, 0}}});
    return clip;
}

void RegisterFloorBonusText(engine::TemplateRegistry& templates) {
    templates.Register(std::string(names::FloorBonusText), [](Object& root) {
        const engine::Theme& theme = engine::CurrentTheme();
        const Vec2 size{200, 48};
        Centered(root, size);
        root.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
        // The name has to be "Label", as the clip from RiseAndFade looks for it.
        Object* labelObject = Child(root, "Label");
        Centered(*labelObject, size);
        auto* label = labelObject->AddComponent<engine::Text>();
        label->fontSize = theme.textSizes.title;
        label->bold = true;
        label->color = theme.colors.positive;
        label->horizontalAlign = engine::HorizontalAlign::Center;
        label->verticalAlign = engine::VerticalAlign::Middle;
        label->raycastTarget = false;
        auto* player = root.AddComponent<engine::ClipPlayer>();
        player->AddClip(RiseAndFade(1.2f, 60));
        player->defaultClip = "rise";
        auto* oneShot = root.AddComponent<OneTimePoolableTextAnim>();
        oneShot->poolingId = std::string(names::FloorBonusText);
        oneShot->anim = engine::ComponentHandle<engine::ClipPlayer>(player);
        oneShot->text = engine::ComponentHandle<engine::Text>(label);
    });
}

// The flying credits text of a payout, in the colour and size of its kind.
void RegisterCreditsText(engine::TemplateRegistry& templates, std::string_view name, engine::Color color, float size) {
    const std::string templateName(name);
    templates.Register(templateName, [templateName, color, size](Object& root) {
        const engine::Theme& theme = engine::CurrentTheme();
        // The box follows the font size with 16 units to spare, so larger kinds of payout are not
        // cut off.
        const Vec2 box{220, size + 16};
        Centered(root, box);
        root.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
        // Both text layers hang under this one object, so a single position track lifts them
        // together and their offset stays the same.
        Object* labelRoot = Child(root, "Label");
        Centered(*labelRoot, box);
        auto* flying = root.AddComponent<FlyingTextUI>();
        flying->poolingId = templateName;
        // A dark copy a little below and to the right keeps the amount legible over any floor.
        const std::array<std::pair<Vec2, engine::Color>, 2> layers{{{{2, 2}, theme.colors.textOnAccent}, {{0, 0}, color}}};
        // The order matters: the dark layer comes first, so the coloured one, a later sibling, is
        // drawn over it.
        for (const auto& [offset, shade] : layers) {
            Object* labelObject = Child(*labelRoot, "Text");
            Centered(*labelObject, box, offset);
            auto* text = labelObject->AddComponent<engine::Text>();
            text->fontSize = size;
            text->bold = true;
            text->color = shade;
            text->horizontalAlign = engine::HorizontalAlign::Center;
            text->verticalAlign = engine::VerticalAlign::Middle;
            text->raycastTarget = false;
            auto* localized = labelObject->AddComponent<LocalizableText>();
            localized->Text = LocalizableTextProperty::FromKey("fx.credits");
            // Both layers are listed, so that whatever fills in the text can reach the shadow as
            // well; otherwise the two would show different amounts.
            flying->labels.emplace_back(localized);
        }
        auto* player = root.AddComponent<engine::ClipPlayer>();
        player->AddClip(RiseAndFade(1.0f, 70));
        player->defaultClip = "rise";
        flying->animationComp = engine::ComponentHandle<engine::ClipPlayer>(player);
    });
}

void RegisterFlyingChest(engine::TemplateRegistry& templates) {
    templates.Register(std::string(names::FlyingChest), [](Object& root) {
        const engine::Theme& theme = engine::CurrentTheme();
        const Vec2 size{84, 64};
        // Hangs from the top-left corner of the tower view and crosses it from left to right.
        engine::RectTransform& rect = engine::RectTransform::Ensure(root);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta(size);
        Object* body = Child(root, "Chest");
        Centered(*body, size);
        engine::Image* picture = Picture(*body, engine::Sprite::FromPanel("flyingChest", theme.premiumButton.normal, size), true);
        auto* button = body->AddComponent<SimpleButton>();
        button->idPrefix = "flying_chest";
        button->SetTargetGraphic(picture);
        auto* player = root.AddComponent<engine::ClipPlayer>();
        constexpr float seconds = 12;
        engine::AnimationClip across = Clip("flyAcross", seconds);
        // The keys are offsets from the view's top-left corner at 0, 3, 6, 9 and 12 seconds. The
        // chest is 84 wide, so at x = -60 its right edge is at -18, still outside, and at x = 600
        // its left edge is at 558, beyond any view up to that width.
        across.tracks.push_back(engine::PositionTrack{
            "", {{0, {-60, 420}}, {seconds * 0.25f, {135, 340}}, {seconds * 0.5f, {270, 400}}, {seconds * 0.75f, {405, 320}}, {seconds, {600, 380}}}});
        // The tilt is keyed on the child while the path is keyed on the root, so the two do not
        // interfere.
        across.tracks.push_back(engine::RotationTrack{"Chest", {{0, -8}, {seconds * 0.5f, 8}, {seconds, -8}}});
        player->AddClip(std::move(across));
        player->defaultClip = "flyAcross";
        auto* chest = root.AddComponent<FlyingChestUI>();
        chest->poolingId = std::string(names::FlyingChest);
        chest->animation = engine::ComponentHandle<engine::ClipPlayer>(player);
        // Must be the same name as the clip added above.
        chest->animationClip = "flyAcross";
        chest->button = engine::ComponentHandle<SimpleButton>(button);
    });
}

// The dock's panel is no hit target, so it does not catch taps meant for something else.
void RegisterDock(engine::TemplateRegistry& templates) {
    templates.Register(std::string(names::FloorDock), [](Object& root) {
        const engine::Theme& theme = engine::CurrentTheme();
        const Vec2 size{120, 16};
        Centered(root, size);
        Picture(root, engine::Sprite::FromPanel("floorDock", {theme.colors.hullShade, theme.colors.hullShade, theme.colors.hull, 1, 4}, size));
        root.AddComponent<FloorDockUI>()->poolingId = std::string(names::FloorDock);
    });
}

}  // namespace

// Needs the theme to be set up, since sprites and text styles are taken from it. Colours and sizes
// passed along here are fixed at registration; what a builder reads from the theme itself is read
// when it runs.
void RegisterTowerTemplates(engine::TemplateRegistry& templates) {
    const engine::Palette& c = engine::CurrentTheme().colors;
    const engine::TextSizes& sizes = engine::CurrentTheme().textSizes;
    // The bar, both markers and the flash come before the ships, whose builders look them up by
    // name.
    RegisterProgressBar(templates);
    RegisterMarker(templates, names::TapIndicator, {24, 18}, {0, -40}, TapArrow({24, 18}));
    RegisterMarker(templates, names::ShipHighlight, {150, 80}, {0, 0}, Frame("shipHighlight", {150, 80}, c.positive));
    RegisterOneShot(templates, names::SpawnFlash, {120, 120}, 0.5f);
    RegisterOneShot(templates, names::FloorUpgradeBurst, {360, 160}, 0.8f);
    RegisterFloorBonusText(templates);
    RegisterCreditsText(templates, names::CreditsText, c.credits, sizes.button);
    RegisterCreditsText(templates, names::DoubleCreditsText, c.positive, sizes.title);
    RegisterCreditsText(templates, names::CritCreditsText, c.premium, sizes.headline);
    RegisterFlyingChest(templates);
    RegisterDock(templates);
    for (const ShipLook& look : ShipLooks) RegisterShip(templates, look);
    RegisterFloorTemplates(templates);
}

// Checks Has before asking for the asset, so an unknown name gives 0. So does a template that is
// no ship, such as FloorDock, because it has no FlyingShipUI.
float ShipTemplateFlightTimes::MinimumDuration(const std::string& shipTemplate) const {
    engine::Object* asset = templates.Has(shipTemplate) ? templates.Asset(shipTemplate) : nullptr;
    const FlyingShipUI* ship = asset != nullptr ? asset->GetComponent<FlyingShipUI>() : nullptr;
    return ship != nullptr ? ship->MinimumDuration() : 0.0f;
}
