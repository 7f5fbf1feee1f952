/*
 * Builds the page out of ordinary UI objects: a canvas, a click catcher that fills it with colour,
 * and three labels. The page is remembered by handle in Shown(), which the next call uses to
 * remove it before building its replacement. A tap destroys the page through a delegate with its
 * own copy of the handle.
 */
#include "games_service_view.h"

#include "engine/core/engine.h"
#include "engine/core/object_handle.h"
#include "engine/core/world.h"
#include "engine/render/theme.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_catcher.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

constexpr const char* ViewName = "GamesServiceView";
// Above every layer of the game: the view belongs to another app.
constexpr int AboveTheGame = 1'000'000;

engine::ObjectHandle& Shown() {
    // A handle and not a raw pointer, since a tap can destroy the page between two calls. Users
    // test Get() for null before they touch the object.
    static engine::ObjectHandle shown;
    return shown;
}

engine::Text& AddText(engine::World& world, engine::Object& parent, const char* name, std::string text, float size,
                      engine::Color color, engine::Vec2 anchorMin, engine::Vec2 anchorMax) {
    engine::Object* object = world.CreateObject(name, &parent);
    engine::RectTransform& rect = engine::RectTransform::Ensure(*object);
    rect.SetAnchors(anchorMin, anchorMax);
    // Makes the label 48 units narrower than the span between its anchors, which leaves a margin
    // at the sides; the height follows the anchors alone.
    rect.SetSizeDelta({-48, 0});
    engine::Text* label = object->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    // Labels lie on top of the click catcher, so they must let taps through for a tap on the text
    // to close the page too.
    label->raycastTarget = false;
    return *label;
}

}  // namespace

engine::Object* ShowGamesServiceView(const std::string& title, const std::vector<std::string>& lines) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return nullptr;
    engine::World& world = engine->GetWorld();
    if (engine::Object* previous = Shown().Get()) world.Destroy(previous);

    const engine::Theme& theme = engine::CurrentTheme();
    engine::Object* view = world.CreateObject(ViewName);
    world.KeepAcrossSceneLoads(view);
    view->AddComponent<engine::Canvas>()->sortOrder = AboveTheGame;
    engine::ClickCatcher* page = view->AddComponent<engine::ClickCatcher>();
    page->color = theme.colors.backgroundTop;
    const engine::ObjectHandle handle(view);
    // The lambda captures the handle by value and looks the object up when the tap arrives, so a
    // page that is already gone is left alone.
    page->Clicked.Add(engine::Delegate<void()>::Lambda([handle] {
        if (engine::Object* open = handle.Get()) open->GetWorld().Destroy(open);
    }));

    std::string body;
    for (const std::string& line : lines) body += line + "\n";
    if (lines.empty()) body = "Nothing here yet.";
    AddText(world, *view, "Title", title, theme.textSizes.headline, theme.colors.text, {0, 0.04f}, {1, 0.12f}).bold = true;
    AddText(world, *view, "Entries", body, theme.textSizes.body, theme.colors.text, {0, 0.14f}, {1, 0.9f});
    AddText(world, *view, "Close", "Tap to close", theme.textSizes.small, theme.colors.textMuted, {0, 0.92f}, {1, 0.97f})
        .horizontalAlign = engine::HorizontalAlign::Center;
    Shown() = handle;
    return view;
}

engine::Object* ShownGamesServiceView() { return Shown().Get(); }
