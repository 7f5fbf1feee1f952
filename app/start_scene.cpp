/*
 * Assembles the title screen under one canvas: a backdrop that fills it, the tower, the title with
 * a line below it, and the loading element. Place pins an element to a fraction of its parent,
 * while AddText creates and styles a label that the caller still has to place. Colours and the
 * text size are read from the theme once, at build time, and the graphics added here take no
 * raycasts.
 */
#include "start_scene.h"

#include "loading_indicator.h"
#include "space_backdrop.h"
#include "tower_silhouette.h"

#include "engine/core/world.h"
#include "engine/render/theme.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

// The title is the game's name as the player knows it; it is the same in every language.
constexpr const char* Title = "SPACE TOWERS";

// An element of `size` hung from a point of the screen given as fractions of its width and
// height, centred on that point.
engine::RectTransform& Place(engine::Object& object, engine::Vec2 anchor, engine::Vec2 size) {
    // With both anchors on one point the parent's size adds nothing to the element's, so the size
    // delta is its full width and height.
    engine::RectTransform& rect = engine::RectTransform::Ensure(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta(size);
    return rect;
}

engine::Text& AddText(engine::World& world, engine::Object& parent, const char* name, std::string text, float size,
                      engine::Color color, bool bold) {
    engine::Text* label = world.CreateObject(name, &parent)->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->horizontalAlign = engine::HorizontalAlign::Center;
    label->verticalAlign = engine::VerticalAlign::Middle;
    label->raycastTarget = false;
    return *label;
}

}  // namespace

void BuildStartScene(engine::World& world) {
    const engine::Theme& theme = engine::CurrentTheme();
    engine::Object* canvas = world.CreateObject("StartCanvas");
    canvas->AddComponent<engine::Canvas>();

    engine::Object* backdrop = world.CreateObject("Backdrop", canvas);
    engine::RectTransform::Ensure(*backdrop).FillParent();
    backdrop->AddComponent<SpaceBackdrop>()->raycastTarget = false;

    engine::Object* tower = world.CreateObject("Tower", canvas);
    Place(*tower, {0.5f, 0.63f}, {230, 330});
    tower->AddComponent<TowerSilhouette>()->raycastTarget = false;

    engine::Text& title = AddText(world, *canvas, "Title", Title, theme.textSizes.headline * 1.3f, theme.colors.text, true);
    Place(title.GetObject(), {0.5f, 0.24f}, {500, 70});
    engine::Object* underline = world.CreateObject("TitleLine", canvas);
    // The gap to the title scales with the canvas height: at 960 units the centres lie 0.045 * 960
    // = 43.2 apart, more than the title's half height of 35 plus the line's 1.5.
    Place(*underline, {0.5f, 0.285f}, {220, 3});
    engine::Image* line = underline->AddComponent<engine::Image>();
    line->color = theme.colors.accent;
    line->raycastTarget = false;

    engine::Object* loading = world.CreateObject("Loading", canvas);
    Place(*loading, {0.5f, 0.89f}, {300, 40});
    loading->AddComponent<LoadingIndicator>()->raycastTarget = false;
}
