/*
 * Lays out the widget gallery from top to bottom on one canvas and sets up a second canvas for
 * modal screens. A running `y` carries the position from section to section, so a change in one
 * section's height shifts those below it. The places the tests sample are stored in the returned
 * WidgetGallery as they are laid out, which keeps picture and checks in step. Texts and faces for
 * the language lines come from the two helpers above the builder.
 */
#include "gallery_scene.h"

#include "gallery_builder.h"
#include "gallery_dialog_screen.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/render/theme.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/text_table.h"

#include <string>

namespace {

constexpr float Margin = 20;
// The page is 540 wide, so 500 units remain between the margins; the rows below are divided to
// fill exactly that.
constexpr float Width = 540 - 2 * Margin;

// The language's own name and a text of the game in it.
std::string LanguageLine(SupportedLanguages language) {
    const TextTable& texts = GameTexts();
    // The enum value doubles as the index into a key's list of texts, so the order of the enum and
    // the order of the table must agree.
    const std::size_t index = static_cast<std::size_t>(language);
    const auto name = texts.TextsOf("language." + std::string(LanguageName(language)));
    const auto sample = texts.TextsOf("common.watch_video");
    const auto pick = [index](const std::vector<std::string>& all) {
        // A language with no entry, or an empty one, shows "?" and the line is still drawn.
        return index < all.size() && !all[index].empty() ? all[index] : std::string("?");
    };
    // The escaped bytes are a middle dot in UTF-8. The space after them also ends the hex escape,
    // which would otherwise swallow a following hex digit.
    return std::string(LanguageName(language)) + "   " + pick(name) + " \xC2\xB7 " + pick(sample);
}

// Japanese and Korean need faces that hold their scripts; the other languages share the sans face.
engine::FontFace FaceOf(SupportedLanguages language) {
    switch (language) {
        case SupportedLanguages::JA: return engine::FontFace::Japanese;
        case SupportedLanguages::KO: return engine::FontFace::Korean;
        default: return engine::FontFace::Sans;
    }
}

}  // namespace

// Elements are created back to front: the background comes first, and a card comes before the
// texts that lie on it. The returned pointer and boxes describe this one scene, and the pointer
// must not be used after the scene is gone.
WidgetGallery BuildWidgetGallery(engine::World& world) {
    GalleryBuilder b(world);
    const engine::Theme& theme = b.Theme();
    const engine::Palette& c = theme.colors;
    WidgetGallery gallery;

    engine::Object* canvas = world.CreateObject("GalleryCanvas");
    canvas->AddComponent<engine::Canvas>();
    // The empty box is a placeholder, since FillParent then stretches the background over the
    // canvas.
    engine::RectTransform::Ensure(b.Fill("Background", canvas, {}, c.backgroundTop)->GetObject()).FillParent();

    b.Panel("HudBar", canvas, {0, 0, 540, 64}, theme.hudBar);
    gallery.title = {Margin, 10, Width, 44};
    b.Label("Title", canvas, gallery.title, "Widget gallery", theme.textSizes.title, c.text,
            engine::HorizontalAlign::Center)->bold = true;

    // Images: plain colour rectangles and panels of each look.
    float y = 76;
    b.Label("Caption", canvas, {Margin + 4, y, Width, 22}, "Images and panels", theme.textSizes.small, c.textMuted);
    y += 24;
    const engine::Color swatches[] = {c.accent, c.positive, c.negative, c.credits, c.premium, c.microchips, c.energy};
    // A step of 44 leaves gaps of 8 between the swatches. The seventh runs from 284 to 320, clear
    // of the card that starts at 336.
    for (int i = 0; i < 7; ++i) b.Fill("Swatch", canvas, {Margin + i * 44.0f, y, 36, 36}, swatches[i]);
    b.Panel("Card", canvas, {Margin + 316, y - 4, 80, 44}, theme.panel);
    b.Panel("Dialog", canvas, {Margin + 410, y - 4, 90, 44}, theme.dialog);
    y += 50;

    // Buttons: normal, held down, and not interactable.
    b.Label("Caption", canvas, {Margin + 4, y, Width, 22}, "Buttons: normal, pressed, disabled", theme.textSizes.small,
            c.textMuted);
    y += 26;
    // Three buttons of 156 and two gaps of 16 add up to the full 500.
    b.ThemedButton("Primary", canvas, {Margin, y, 156, theme.buttonHeight}, theme.primaryButton, "Collect");
    engine::Button* pressed =
        b.ThemedButton("Secondary", canvas, {Margin + 172, y, 156, theme.buttonHeight}, theme.secondaryButton, "Close");
    engine::Button* disabled =
        b.ThemedButton("Premium", canvas, {Margin + 344, y, 156, theme.buttonHeight}, theme.premiumButton, "Buy");
    disabled->SetInteractable(false);
    // The label does not take the disabled colour by itself here, so it is set by hand. back() is
    // the Premium label only because that button was made last.
    b.ButtonLabels().back()->color = theme.premiumButton.disabledText;
    // A button shows its pressed look only while a finger holds it; the gallery shows the look itself.
    pressed->transition = engine::Button::Transition::None;
    // With the transition off, the button does not choose a sprite by its state, so the pressed
    // one put in here stays.
    pressed->GetComponent<engine::Image>()->sprite = pressed->spriteState.pressedSprite;
    y += theme.buttonHeight + 16;

    // Text: plain (markup shown as written) and rich.
    b.Label("Caption", canvas, {Margin + 4, y, Width, 22}, "Text and rich text", theme.textSizes.small, c.textMuted);
    y += 24;
    b.Panel("TextCard", canvas, {Margin, y, Width, 84}, theme.panel);
    b.Label("Plain", canvas, {Margin + 14, y + 6, Width - 28, 34}, "Plain text keeps <b>markup</b> as written",
            theme.textSizes.body, c.text);
    b.Label<engine::RichTextLabel>("Rich", canvas, {Margin + 14, y + 42, Width - 28, 34},
                                   "Rich text: <b>bold</b>, <color=#FFD447>credits</color>, <color=#C77DFF>premium</color>",
                                   theme.textSizes.body, c.text);
    y += 96;

    // A canvas group at half alpha: white over a dark backdrop reads as mid grey.
    b.Label("Caption", canvas, {Margin + 4, y, Width, 22}, "Canvas group at half alpha, scroll view with mask",
            theme.textSizes.small, c.textMuted);
    y += 24;
    gallery.fadedBackdrop = {Margin, y, 160, 120};
    // The backdrop is a child of the canvas and not of the faded group, so it stays fully black
    // around and behind the swatch.
    b.Fill("FadedBackdrop", canvas, gallery.fadedBackdrop, engine::colors::Black);
    engine::Object* faded = b.Box("Faded", canvas, {Margin + 20, y + 20, 120, 80});
    // The box draws nothing itself; its alpha applies to the children. White at 0.5 over black
    // gives about 128 in every channel.
    faded->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    // Kept in canvas units because the tests read screen pixels, while the white child below is
    // placed relative to its parent and starts at 0, 0.
    gallery.fadedSwatch = {Margin + 20, y + 20, 120, 80};
    b.Fill("White", faded, {0, 0, 120, 80}, engine::colors::White);
    b.Label("Half", faded, {0, 0, 120, 80}, "50%", theme.textSizes.title, c.textOnAccent,
            engine::HorizontalAlign::Center)->bold = true;

    // A list taller than its viewport, scrolled part way, clipped to the viewport.
    gallery.scrollViewport = {Margin + 176, y, Width - 176, 120};
    engine::Object* viewport = b.Box("Viewport", canvas, gallery.scrollViewport);
    viewport->AddComponent<engine::Image>()->sprite =
        engine::Sprite::FromPanel("viewport", theme.panel, {gallery.scrollViewport.w, gallery.scrollViewport.h});
    viewport->AddComponent<engine::RectMask>();
    // Six rows of 44 make 264 units in a viewport of 120, so there is something to clip and 144
    // units to scroll.
    engine::Object* content = b.Box("Content", viewport, {0, 0, gallery.scrollViewport.w, 6 * 44.0f});
    for (int row = 0; row < 6; ++row) {
        b.Panel("Row", content, {8, row * 44.0f + 4, gallery.scrollViewport.w - 16, 38}, theme.panel);
        b.Label("RowText", content, {20, row * 44.0f + 4, gallery.scrollViewport.w - 40, 38},
                "List entry " + std::to_string(row + 1), theme.textSizes.body, row % 2 ? c.credits : c.text);
    }
    auto* scroll = viewport->AddComponent<engine::ScrollView>();
    // The content comes first because the position is a fraction of its travel: 0.6 splits the 144
    // units into 86.4 and 57.6.
    scroll->SetContent(&engine::RectTransform::Ensure(*content));
    scroll->SetVerticalNormalizedPosition(0.6f);
    // The 12 units beyond the viewport's height must stay empty: the clipping test compares pixels
    // 3 and 8 units below its edge.
    y += 132;

    // One line per language, each in its language's face.
    b.Label("Caption", canvas, {Margin + 4, y, Width, 22}, "Texts in every language", theme.textSizes.small, c.textMuted);
    y += 24;
    const float lineHeight = 36;
    // The extra 12 units are 6 above the first line and 6 below the last.
    b.Panel("Languages", canvas, {Margin, y, Width, lineHeight * SupportedLanguagesCount + 12}, theme.panel);
    for (int i = 0; i < SupportedLanguagesCount; ++i) {
        const auto language = static_cast<SupportedLanguages>(i);
        // Indexed by the language's enum value, as the tests do. The lines hang on the canvas and
        // not on the panel, so these boxes are screen positions as they stand.
        gallery.languageLines[i] = {Margin + 14, y + 6 + i * lineHeight, Width - 28, lineHeight};
        engine::Text* line = b.Label("Language", canvas, gallery.languageLines[i], LanguageLine(language),
                                     theme.textSizes.body, c.text);
        line->face = FaceOf(language);
    }

    // The menu layer, with the screen controller the gallery's modal screen is pushed on.
    GalleryDialogScreen::Register(world.GetEngine().Templates());
    engine::Object* menuCanvas = world.CreateObject("MenuCanvas");
    // The higher sort order draws this canvas over the gallery's, so a pushed screen covers the
    // widgets.
    menuCanvas->AddComponent<engine::Canvas>()->sortOrder = 10;
    engine::Object* layer = world.CreateObject("MenuLayer", menuCanvas);
    engine::RectTransform::Ensure(*layer).FillParent();
    gallery.menu = layer->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);
    return gallery;
}
