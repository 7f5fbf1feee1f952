/*
 * Registers the template from which the gallery's modal screen is made. The root carries the
 * canvas group, the overlay, the clip player and the screen component, and the dialog panel with
 * its contents hangs below it. Fading the root's group therefore fades the overlay and the dialog
 * together. Register has to run before the template is looked up by name for a push.
 */
#include "gallery_dialog_screen.h"

#include "engine/anim/clip_player.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/render/theme.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/click_catcher.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace {

engine::RectTransform& PlaceBox(engine::Object& object, engine::Rect box) {
    engine::RectTransform& rect = engine::RectTransform::Ensure(object);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({box.w, box.h});
    rect.SetAnchoredPosition({box.x, box.y});
    return rect;
}

// The last key and the clip length both use FadeSeconds, so the fade reaches its end value exactly
// as the clip ends. With 0 to 1 over 0.25 s, the alpha is half way at 0.125 s.
engine::AnimationClip FadeClip(const char* name, float from, float to) {
    engine::AnimationClip clip{.name = name, .length = GalleryDialogScreen::FadeSeconds};
    clip.tracks.push_back(engine::AlphaTrack{"", {{0, from}, {GalleryDialogScreen::FadeSeconds, to}}});
    return clip;
}

}  // namespace

void GalleryDialogScreen::Register(engine::TemplateRegistry& templates) {
    // The theme is read when the template is built, not when it is registered.
    templates.Register(TemplateName, [](engine::Object& root) {
        const engine::Theme& theme = engine::CurrentTheme();
        engine::World& world = root.GetWorld();
        engine::RectTransform::Ensure(root).FillParent();
        // Starting at zero matches the first key of the "in" clip, so the dialog does not flash at
        // full strength before the fade begins.
        root.AddComponent<engine::CanvasGroup>()->alpha = 0;
        root.AddComponent<engine::ClickCatcher>()->color = theme.colors.overlay;

        auto* player = root.AddComponent<engine::ClipPlayer>();
        player->AddClip(FadeClip("in", 0, 1));
        player->AddClip(FadeClip("out", 1, 0));
        auto* screen = root.AddComponent<GalleryDialogScreen>();
        // The controller reports this id for the current screen, and the gallery test compares it
        // with TemplateName.
        screen->screenId = TemplateName;
        screen->animationComp = engine::ComponentHandle<engine::ClipPlayer>(player);
        // These must equal the names given to the two clips above; the strings are the link
        // between the screen and its fades.
        screen->fadeInAnim = "in";
        screen->fadeOutAnim = "out";

        engine::Object* panel = world.CreateObject("Panel", &root);
        PlaceBox(*panel, {PanelX, PanelY, PanelW, PanelH});
        panel->AddComponent<engine::Image>()->sprite =
            engine::Sprite::FromPanel("dialog", theme.dialog, {PanelW, PanelH});

        engine::Object* title = world.CreateObject("Title", panel);
        // A margin of 20 on both sides leaves 360 of the panel's 400 units, so centring the text
        // in this box also centres it on the panel.
        PlaceBox(*title, {20, 24, PanelW - 40, 40});
        auto* titleText = title->AddComponent<engine::Text>();
        titleText->text = "A screen on top";
        titleText->fontSize = theme.textSizes.title;
        titleText->bold = true;
        titleText->color = theme.colors.text;
        titleText->horizontalAlign = engine::HorizontalAlign::Center;

        engine::Object* body = world.CreateObject("Body", panel);
        PlaceBox(*body, {30, 80, PanelW - 60, 60});
        auto* bodyText = body->AddComponent<engine::Text>();
        bodyText->text = "Pushed on the menu layer, faded in by its canvas group.";
        bodyText->fontSize = theme.textSizes.body;
        bodyText->color = theme.colors.textMuted;
        bodyText->horizontalAlign = engine::HorizontalAlign::Center;

        engine::Object* button = world.CreateObject("Ok", panel);
        // Half of the 180 width is taken off the panel's middle: x is 200 - 90 = 110, which leaves
        // 110 on the right too. The top edge is at 250 - 90 = 160, below the body text that ends
        // at 140.
        PlaceBox(*button, {PanelW / 2 - 90, PanelH - 90, 180, theme.buttonHeight});
        button->AddComponent<engine::Image>()->sprite =
            engine::Sprite::FromPanel("ok", theme.primaryButton.normal, {180, theme.buttonHeight});
        engine::Object* label = world.CreateObject("Label", button);
        engine::RectTransform::Ensure(*label).FillParent();
        auto* labelText = label->AddComponent<engine::Text>();
        labelText->text = "OK";
        labelText->fontSize = theme.primaryButton.textSize;
        labelText->bold = true;
        labelText->color = theme.primaryButton.text;
        labelText->horizontalAlign = engine::HorizontalAlign::Center;
        labelText->verticalAlign = engine::VerticalAlign::Middle;
    });
}
