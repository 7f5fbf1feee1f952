/*
 * Builds a single 540 by 960 page that shows game widgets in fixed states, and returns a struct of
 * references and boxes through which the caller can reach them. The page is laid out from top to
 * bottom: a section takes a y, creates its objects under one shared canvas and returns the y where
 * the next section starts, and the effects panel takes the height that is left. Widgets with
 * fields to fill in are mostly assembled on an inactive object and activated afterwards. Effect
 * templates have to be registered before the layers look them up, and the counter is set up before
 * particles are sent to it by id.
 */
#include "gallery_widgets_scene.h"

#include "gallery_builder.h"
#include "gallery_flying_text.h"

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/render/theme.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "ui/framework/detailed_progress_bar.h"
#include "ui/framework/fx_layer_full_screen_fx.h"
#include "ui/framework/fx_layer_manager.h"
#include "ui/framework/highlightable_ui.h"
#include "ui/framework/hud_fx_layer.h"
#include "ui/framework/hud_particle.h"
#include "ui/framework/hud_particle_manager.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/number_format_util.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/simple_progress_bar.h"
#include "ui/framework/slider_toggle_button.h"
#include "ui/framework/stateful_button.h"
#include "ui/framework/toggle_button.h"
#include "ui/framework/toggle_group.h"

#include <string>

namespace {

constexpr float Margin = 20;
// The page is 540 wide, so content is 500 wide and runs from x 20 to 520. The row layouts below
// are sized to add up to exactly this.
constexpr float Width = 540 - 2 * Margin;

constexpr const char* CoinTemplate = "GalleryCoin";
constexpr const char* FlyingTextTemplate = "GalleryFlyingCredits";
constexpr const char* BoostTemplate = "GalleryBoostFx";
// Written to the counter's interfaceId and passed to SpawnParticles, so both sides have to keep
// using the same string.
constexpr const char* CounterId = "gallery_credits";

engine::ComponentHandle<engine::RectTransform> RectOf(engine::Object& object) {
    return engine::ComponentHandle<engine::RectTransform>(&engine::RectTransform::Ensure(object));
}

// A rounded bar or a disc, in the image's colour.
engine::SpriteRef Pill(const std::string& name, engine::Vec2 size) {
    return engine::Sprite::FromShape(name, size, [](engine::DrawList& list, const engine::Rect& dest, engine::Color tint) {
        // Half the shorter side as corner radius gives fully round ends: a 68 by 36 track gets
        // radius 18, and a square 28 by 28 knob gets radius 14, which makes it a disc.
        list.AddRect(dest, tint, std::min(dest.w, dest.h) / 2);
    });
}

engine::SpriteRef Coin(const std::string& name, engine::Vec2 size) {
    return engine::Sprite::FromShape(name, size, [](engine::DrawList& list, const engine::Rect& dest, engine::Color tint) {
        const float radius = std::min(dest.w, dest.h) / 2;
        list.AddCircle(dest.Center(), radius, tint);
        // The inner circle sits at 0.62 of the radius and takes its colour from the tint, moved 30
        // % towards black. Nothing here fixes a hue, so the same drawing serves whatever colour
        // the image has.
        list.AddCircle(dest.Center(), radius * 0.62f, engine::Color::Lerp(tint, engine::colors::Black, 0.3f), 2);
    });
}

class WidgetsPage {
public:
    WidgetsPage(engine::World& world, GameWidgetGallery& gallery)
        : b(world), theme(b.Theme()), c(theme.colors), gallery(gallery) {}

    // Creation order matters, because later objects are drawn over earlier ones: the background
    // comes first, then the bar, then the title. Sections are chained through y, so a change in
    // one section's height moves those below it and shrinks the effects panel.
    void Build() {
        canvas = b.World().CreateObject("GameWidgetsCanvas");
        canvas->AddComponent<engine::Canvas>();
        // The empty rectangle is a placeholder, since FillParent then stretches the background
        // over the whole canvas.
        engine::RectTransform::Ensure(b.Fill("Background", canvas, {}, c.backgroundTop)->GetObject()).FillParent();
        b.Panel("HudBar", canvas, {0, 0, 540, 64}, theme.hudBar);
        gallery.title = {Margin, 10, Width, 44};
        b.Label("Title", canvas, gallery.title, "Game widgets", theme.textSizes.title, c.text,
                engine::HorizontalAlign::Center)->bold = true;

        float y = 76;
        y = Buttons(y);
        y = Toggles(y);
        y = ProgressBars(y);
        y = LocalizedTexts(y);
        y = Formats(y);
        Effects(y);
    }

private:
    // A stateful button as its template makes it: every field in place before it is created.
    StatefulButton* MakeStatefulButton(const char* name, engine::Rect box, const engine::ButtonLook& look,
                                       const engine::PanelLook& pressedLook, const char* text) {
        engine::Object* object = b.Box(name, canvas, box);
        // Switched off until the images, the label and the content fields are set, so that
        // activation at the end finds a complete button.
        object->SetActive(false);
        object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<StatefulButton>();
        const std::string id(name);
        const engine::Vec2 size{box.w, box.h};
        button->idPrefix = "gallery_" + id;
        button->enabledImage = engine::Sprite::FromPanel(id + ".enabled", look.normal, size);
        button->enabledPressedImage = engine::Sprite::FromPanel(id + ".enabledPressed", pressedLook, size);
        button->disabledImage = engine::Sprite::FromPanel(id + ".disabled", look.disabled, size);
        // Both disabled states share one sprite, so pressing a disabled button does not change its
        // picture.
        button->disabledPressedImage = button->disabledImage;
        engine::Text* label = b.Label(name, object, {0, 0, box.w, box.h}, text, look.textSize, look.text,
                                      engine::HorizontalAlign::Center);
        label->bold = true;
        // The label is the content that the button shifts by contentOffset in its pressed state,
        // so text and background move together.
        button->contentTransform = RectOf(label->GetObject());
        button->contentOffset = {0, 4};
        object->SetActive(true);
        return button;
    }

    float Buttons(float y) {
        b.Caption(canvas, Margin, y, Width, "Stateful buttons: enabled, held, disabled; a simple button");
        y += 26;
        // Four buttons of 116 with three gaps of 12 make 464 + 36 = 500, the full content width. A
        // change to w or gap has to keep that sum.
        const float w = 116, gap = 12, h = theme.buttonHeight;
        gallery.enabledButton =
            MakeStatefulButton("Collect", {Margin, y, w, h}, theme.primaryButton, theme.primaryButton.pressed, "Collect");
        gallery.heldButton = MakeStatefulButton("Held", {Margin + (w + gap), y, w, h}, theme.secondaryButton,
                                                theme.secondaryButton.pressed, "Held");
        // A locked pressed look is how a held-down button looks, content offset included.
        gallery.heldButton->LockPressedState(true);
        // The box is kept in the gallery as well as the button, in the page coordinates used to
        // create it.
        gallery.disabledButtonBox = {Margin + 2 * (w + gap), y, w, h};
        gallery.disabledButton = MakeStatefulButton("Buy", gallery.disabledButtonBox, theme.premiumButton,
                                                    theme.premiumButton.pressed, "Buy");
        // MakeStatefulButton gives the label the look's normal text colour, so the disabled text
        // colour is put on it here, separately from the state change.
        gallery.disabledButton->SetState(false);
        gallery.disabledButton->GetObject().Children().front()->GetComponent<engine::Text>()->color =
            theme.premiumButton.disabledText;

        // The simple button has no looks of its own: its image is whatever its template gives it.
        engine::Object* info = b.Box("Info", canvas, {Margin + 3 * (w + gap), y, w, h});
        info->SetActive(false);
        info->AddComponent<engine::Image>()->sprite = engine::Sprite::FromPanel("info", theme.panel, {w, h});
        info->AddComponent<SimpleButton>()->idPrefix = "gallery_info";
        b.Label("Info", info, {0, 0, w, h}, "Info", theme.textSizes.button, c.accent, engine::HorizontalAlign::Center)
            ->bold = true;
        info->SetActive(true);
        // The row's height plus 16 of space, so a taller theme button height pushes the later
        // sections down.
        return y + h + 16;
    }

    // Builds a toggle on top of a stateful button: the button's own label becomes the left-aligned
    // title, and a separate child carries the ToggleButton that links the button with its ON and
    // OFF contents. It returns the toggle, from which the button can be reached through the
    // toggle's handle.
    ToggleButton* MakeToggle(const char* name, engine::Rect box, bool on) {
        StatefulButton* button = MakeStatefulButton(name, box, theme.secondaryButton, theme.secondaryButton.pressed, "");
        engine::Object& object = button->GetObject();
        // The label was made with empty text and centred. It is reused as the title, so it gets
        // its text, size, alignment and an inset of 18 here.
        engine::Text* title = object.Children().front()->GetComponent<engine::Text>();
        title->text = name;
        title->fontSize = theme.textSizes.body;
        title->horizontalAlign = engine::HorizontalAlign::Left;
        engine::RectTransform::Ensure(title->GetObject()).SetAnchoredPosition({18, 0});
        // ON and OFF occupy the same box, so they would overlap if both were shown. In a button
        // 156 wide it runs from 86 to 142, which leaves 14 free at the right edge.
        engine::Object* onContent = b.Box("On", &object, {box.w - 70, 0, 56, box.h});
        b.Label("OnText", onContent, {0, 0, 56, box.h}, "ON", theme.textSizes.body, c.positive,
                engine::HorizontalAlign::Right)->bold = true;
        engine::Object* offContent = b.Box("Off", &object, {box.w - 70, 0, 56, box.h});
        b.Label("OffText", offContent, {0, 0, 56, box.h}, "OFF", theme.textSizes.body, c.textMuted,
                engine::HorizontalAlign::Right)->bold = true;

        // The holder has no size because it draws nothing and just carries the component. Being a
        // separate object, it can be inactive while the handles are filled in, although the button
        // is already active.
        engine::Object* holder = b.Box("Toggle", &object, {0, 0, 0, 0});
        holder->SetActive(false);
        auto* toggle = holder->AddComponent<ToggleButton>();
        toggle->button = engine::ComponentHandle<StatefulButton>(button);
        toggle->OnContent = engine::ObjectHandle(onContent);
        toggle->OffContent = engine::ObjectHandle(offContent);
        holder->SetActive(true);
        // The state is applied after activation, once the button and both contents are linked.
        toggle->SetState(on);
        return toggle;
    }

    // The switch: a track tinted by its state with a knob that slides between the ends.
    SliderToggleButton* MakeSlider(const char* name, engine::Rect box, bool on) {
        const float knob = box.h - 8;
        // The knob keeps a distance of 4 from the track's edges. For a box of 68 by 36 the knob is
        // 28 wide, so it rests at x 4 when off and at 68 - 28 - 4 = 36 when on.
        const engine::Vec2 offAt{4, 4}, onAt{box.w - knob - 4, 4};
        engine::Object* object = b.Box(name, canvas, box);
        object->SetActive(false);
        auto* track = object->AddComponent<engine::Image>();
        track->sprite = Pill(std::string(name) + ".track", {box.w, box.h});
        // The colour matches the requested state from the start, while the knob below is created
        // at the off end and relies on the animator to reach the on end.
        track->color = on ? c.positive : c.hullShade;
        engine::Image* knobImage = b.Fill("Knob", object, {offAt.x, offAt.y, knob, knob}, c.text);
        knobImage->sprite = Pill(std::string(name) + ".knob", {knob, knob});

        const float slide = 0.2f;
        engine::AnimatorController controller;
        // Each of the two clips starts with the position and colour the other one ends with, so
        // switching from a finished state does not jump. Knob and colour run over the same 0.2 s.
        engine::AnimationClip off{.name = "off", .length = slide};
        off.tracks.push_back(engine::PositionTrack{"Knob", {{0, onAt}, {slide, offAt}}});
        off.tracks.push_back(engine::ColorTrack{"", {{0, c.positive}, {slide, c.hullShade}}});
        engine::AnimationClip onClip{.name = "on", .length = slide};
        // The track addresses the knob by its object name, so renaming the knob created above
        // would leave this animation without its target.
        onClip.tracks.push_back(engine::PositionTrack{"Knob", {{0, offAt}, {slide, onAt}}});
        onClip.tracks.push_back(engine::ColorTrack{"", {{0, c.hullShade}, {slide, c.positive}}});
        controller.states = {{.name = SliderToggleButton::DeactivationState, .clip = off},
                             {.name = SliderToggleButton::ActivationState, .clip = onClip}};
        controller.bools = {{SliderToggleButton::ActivatedParameter, false}};
        // The single bool drives both directions: set, it leads from the deactivated to the
        // activated state, and cleared, it leads back. It starts out false.
        controller.transitions = {
            {.from = SliderToggleButton::DeactivationState,
             .to = SliderToggleButton::ActivationState,
             .conditions = {{engine::AnimatorCondition::Kind::If, SliderToggleButton::ActivatedParameter}}},
            {.from = SliderToggleButton::ActivationState,
             .to = SliderToggleButton::DeactivationState,
             .conditions = {{engine::AnimatorCondition::Kind::IfNot, SliderToggleButton::ActivatedParameter}}},
        };
        auto* animator = object->AddComponent<engine::Animator>();
        // The controller is moved into the animator and must not be used after this line.
        animator->SetController(std::move(controller));
        auto* slider = object->AddComponent<SliderToggleButton>();
        slider->animator = engine::ComponentHandle<engine::Animator>(animator);
        slider->interfaceId = std::string("gallery_") + name;
        // Here the state is set while the object is still inactive, the reverse of the order in
        // MakeToggle, so the switch already has its state when it is activated.
        slider->SetState(on);
        object->SetActive(true);
        return slider;
    }

    float Toggles(float y) {
        b.Caption(canvas, Margin, y, Width, "Toggles on and off, slider switches, tabs");
        y += 26;
        const float h = 52;
        // The row fills the content width: toggles at 0 to 156 and 172 to 328, switches at 352 to
        // 420 and 432 to 500. The switches are 36 high in a row of 52, so an offset of 8 centres
        // them.
        gallery.toggles = {MakeToggle("Music", {Margin, y, 156, h}, true), MakeToggle("Sound", {Margin + 172, y, 156, h}, false)};
        gallery.sliders = {MakeSlider("SliderOn", {Margin + 352, y + 8, 68, 36}, true),
                           MakeSlider("SliderOff", {Margin + 432, y + 8, 68, 36}, false)};
        y += h + 12;

        // Tabs: the selected one shows its pressed look, locked.
        engine::Object* holder = b.Box("Tabs", canvas, {Margin, y, Width, h});
        gallery.tabs = holder->AddComponent<ToggleGroup>();
        const char* names[] = {"Ships", "Crew", "Items"};
        for (int i = 0; i < 3; ++i) {
            // The pressed look is the primary style's normal look, so the selected tab stands out
            // by colour. Tabs 156 wide at a step of 172 end at 2 * 172 + 156 = 500.
            StatefulButton* tab = MakeStatefulButton(names[i], {Margin + i * 172.0f, y, 156, h}, theme.secondaryButton,
                                                     theme.primaryButton.normal, names[i]);
            gallery.tabs->buttons.emplace_back(tab);
        }
        // The group is shown and a tab selected after the list is complete, because the selection
        // refers to a position in it. The buttons are in the same order as the names.
        gallery.tabs->OnShow();
        gallery.tabs->SelectButtonIdx(1);
        return y + h + 16;
    }

    // A bar of the page's width: a dark track, and masks clipping full-width fills to their part.
    engine::ComponentHandle<engine::RectTransform> Mask(const char* name, engine::Rect bar, engine::Color fill) {
        // The mask starts with no width, so nothing of the fill is visible until a progress bar
        // widens it. The fill inside keeps the full bar width and is uncovered rather than
        // stretched: a mask 300 wide shows the left 300 of a 500 wide fill.
        engine::Object* mask = b.Box(name, canvas, {bar.x, bar.y, 0, bar.h});
        mask->AddComponent<engine::RectMask>();
        b.Fill("Fill", mask, {0, 0, bar.w, bar.h}, fill);
        return RectOf(*mask);
    }

    float ProgressBars(float y) {
        b.Caption(canvas, Margin, y, Width, "Progress bars: simple at 60 %, detailed at 14 of 10..20, +5");
        y += 26;
        const float h = 24;
        gallery.simpleBarBox = {Margin, y, Width, h};
        b.Fill("SimpleTrack", canvas, gallery.simpleBarBox, c.hullShade);
        engine::Object* simple = b.Box("SimpleBar", canvas, gallery.simpleBarBox);
        gallery.simpleBar = simple->AddComponent<SimpleProgressBar>();
        gallery.simpleBar->maskTransform = Mask("SimpleMask", gallery.simpleBarBox, c.positive);
        // The bar needs the full width to turn progress into a mask width, since the mask itself
        // starts at zero. For the caption's 60 % that is 300 of 500.
        gallery.simpleBar->width = Width;
        gallery.simpleBar->easingTime = 0.25f;
        gallery.simpleBar->easingType = SplineEasing::QuadOut;
        // Eased from empty: the picture shows it once it has arrived.
        gallery.simpleBar->SetProgress(GameWidgetGallery::SimpleBarFraction);
        y += h + 12;

        gallery.detailedBarBox = {Margin, y, Width, h};
        b.Fill("DetailedTrack", canvas, gallery.detailedBarBox, c.hullShade);
        engine::Object* detailed = b.Box("DetailedBar", canvas, gallery.detailedBarBox);
        gallery.detailedBar = detailed->AddComponent<DetailedProgressBar>();
        // The increment's mask first, so the value's mask is drawn over it.
        gallery.detailedBar->incMaskTransform = Mask("IncrementMask", gallery.detailedBarBox, c.credits);
        gallery.detailedBar->maskTransform = Mask("ValueMask", gallery.detailedBarBox, c.accent);
        gallery.detailedBar->width = Width;
        // The bounds come before the progress, because this bar is given a value on the scale of
        // those bounds and not a fraction. By the caption's numbers, 14 in 10 to 20 lies 4 / 10 of
        // the way, or 200 of 500 units along.
        gallery.detailedBar->SetBounds(GameWidgetGallery::DetailedMin, GameWidgetGallery::DetailedMax,
                                       GameWidgetGallery::DetailedIncrement);
        gallery.detailedBar->SetProgress(GameWidgetGallery::DetailedValue);
        return y + h + 16;
    }

    // Creates one line whose wording comes from a localisation key. The key is in place before
    // activation, and the caller then supplies the formatted value through SetText on the returned
    // component.
    LocalizableText* LocalizedLine(engine::Rect box, const char* key) {
        engine::Object* object = b.Box("Localized", canvas, box);
        object->SetActive(false);
        auto* label = object->AddComponent<engine::Text>();
        label->fontSize = theme.textSizes.body;
        label->color = c.text;
        label->verticalAlign = engine::VerticalAlign::Middle;
        label->raycastTarget = false;
        auto* text = object->AddComponent<LocalizableText>();
        text->Text = LocalizableTextProperty::FromKey(key);
        object->SetActive(true);
        return text;
    }

    float LocalizedTexts(float y) {
        b.Caption(canvas, Margin, y, Width, "Localised texts with formatted values");
        y += 24;
        const float lineHeight = 34;
        b.Panel("LocalizedCard", canvas, {Margin, y, Width, 2 * lineHeight + 12}, theme.panel);
        // Lines are inset by 14 at the sides and 6 at the top. The card's height of 2 * 34 + 12 =
        // 80 leaves the same 6 below the second line.
        for (int i = 0; i < 2; ++i) gallery.localizedLineBoxes[i] = {Margin + 14, y + 6 + i * lineHeight, Width - 28, lineHeight};
        gallery.localizedLines[0] = LocalizedLine(gallery.localizedLineBoxes[0], "hangar.ship_income");
        gallery.localizedLines[0]->SetText(NumberFormatUtil::DoubleToFormatedString(1'500'000, false));
        gallery.localizedLines[1] = LocalizedLine(gallery.localizedLineBoxes[1], "hangar.ship_duration");
        // One hour and five seconds, a span whose minutes are zero between two parts that are not.
        gallery.localizedLines[1]->SetText(
            NumberFormatUtil::TimespanToLongFormatedString(engine::TimeSpan::FromSeconds(3600 + 5)));
        return y + 2 * lineHeight + 24;
    }

    float Formats(float y) {
        b.Caption(canvas, Margin, y, Width, "Amounts and time spans");
        y += 24;
        const float row = 26;
        b.Panel("FormatsCard", canvas, {Margin, y, Width, 4 * row + 12}, theme.panel);
        const auto amount = [](double value) { return NumberFormatUtil::DoubleToFormatedString(value, false); };
        // The samples range from a value below a thousand with a fraction up to 1e93, so that very
        // different magnitudes go through the same formatter.
        const std::string amounts[] = {
            "999.5  \xE2\x86\x92  " + amount(999.5),
            "1 500 000  \xE2\x86\x92  " + amount(1'500'000),
            "2.5e15  \xE2\x86\x92  " + amount(2.5e15),
            "1e93  \xE2\x86\x92  " + amount(1e93),
        };
        for (int i = 0; i < 4; ++i) {
            // Fills a grid of two by two: the remainder picks the column and the quotient the row,
            // so index 3 lands in column 1, row 1. The right column starts at x 284 and is 222
            // wide, ending at 506, which is 14 inside the card.
            const float x = Margin + 14 + (i % 2) * (Width / 2);
            b.Label("Amount", canvas, {x, y + 6 + (i / 2) * row, Width / 2 - 28, row}, amounts[i], theme.textSizes.body,
                    c.credits);
        }
        // The second span is 1 day, 2 hours, 3 minutes and 4 seconds: 26 h * 60 + 3 = 1563 min,
        // and 1563 * 60 + 4 = 93 784 s. A different number in each unit makes a swapped or dropped
        // unit visible.
        const struct {
            const char* what;
            engine::TimeSpan span;
        } spans[] = {{"65 s", engine::TimeSpan::FromSeconds(65)},
                     {"93 784 s", engine::TimeSpan::FromSeconds(((24 + 2) * 60 + 3) * 60 + 4)}};
        for (int i = 0; i < 2; ++i) {
            const std::string line = std::string(spans[i].what) + "  \xE2\x86\x92  " +
                                     NumberFormatUtil::TimespanToShortFormatedString(spans[i].span) + "  \xC2\xB7  " +
                                     NumberFormatUtil::TimespanToLongFormatedString(spans[i].span);
            // The spans use rows 2 and 3 of the card, below the two rows of amounts.
            b.Label("Span", canvas, {Margin + 14, y + 6 + (2 + i) * row, Width - 28, row}, line, theme.textSizes.body,
                    c.text);
        }
        return y + 4 * row + 24;
    }

    // Registers the three templates that Effects fetches by name, so it has to run before those
    // lookups. The builders are stored in the registry and can run after this page object is gone,
    // so they must not capture it.
    void RegisterEffectTemplates() {
        engine::TemplateRegistry& templates = b.World().GetEngine().Templates();
        // A local copy, captured by value. Using the palette member inside the lambda would
        // capture this, and the page is a temporary that ends with the build.
        const engine::Color coin = c.credits;
        templates.Register(CoinTemplate, [coin](engine::Object& root) {
            engine::RectTransform& rect = engine::RectTransform::Ensure(root);
            rect.SetAnchors({0, 0}, {0, 0});
            // With a single anchor point and a centred pivot, a position set on the coin places
            // its centre.
            rect.SetPivot({0.5f, 0.5f});
            rect.SetSizeDelta({18, 18});
            root.AddComponent<engine::CanvasGroup>();
            auto* image = root.AddComponent<engine::Image>();
            image->sprite = Coin("coin", {18, 18});
            image->color = coin;
            image->raycastTarget = false;
            auto* particle = root.AddComponent<HudParticle>();
            // The same name the template is registered under, as with the boost effect below.
            particle->poolingId = CoinTemplate;
            particle->scaleVariation = 1.3f;
        });
        GalleryFlyingText::Register(templates, FlyingTextTemplate, c.credits, theme.textSizes.title);

        // The boost effect: a banner that pops in, holds and fades away.
        const engine::Theme& look = theme;
        templates.Register(BoostTemplate, [&look](engine::Object& root) {
            engine::RectTransform::Ensure(root).FillParent();
            // Starts fully transparent, so the banner stays invisible until the clip raises the
            // alpha.
            root.AddComponent<engine::CanvasGroup>()->alpha = 0;
            auto* player = root.AddComponent<engine::ClipPlayer>();
            engine::AnimationClip clip{.name = "boost", .length = 2.0f};
            // Fades in over 0.2 s, holds until 1.5 s and is gone at 2.0 s, the clip's length.
            // Meanwhile the banner grows from 0.4 to 1.1 at 0.25 s and settles at 1 by 0.4 s.
            clip.tracks.push_back(engine::AlphaTrack{"", {{0, 0}, {0.2f, 1}, {1.5f, 1}, {2.0f, 0}}});
            clip.tracks.push_back(engine::ScaleTrack{"Banner", {{0, {0.4f, 0.4f}}, {0.25f, {1.1f, 1.1f}}, {0.4f, {1, 1}}}});
            player->AddClip(clip);
            auto* effect = root.AddComponent<FullScreenFX>();
            effect->poolingId = BoostTemplate;
            effect->animation = engine::ComponentHandle<engine::ClipPlayer>(player);
            // Has to equal the name given to the clip above.
            effect->animationClip = "boost";

            // The name is what the clip's scale track refers to. At its peak scale of 1.1 the
            // banner is 154 wide, which still fits the boost area of 160 in which it is shown.
            engine::Object* banner = root.GetWorld().CreateObject("Banner", &root);
            engine::RectTransform& rect = engine::RectTransform::Ensure(*banner);
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect.SetSizeDelta({140, 64});
            auto* image = banner->AddComponent<engine::Image>();
            image->sprite = engine::Sprite::FromPanel("boost", look.premiumButton.normal, {140, 64});
            image->raycastTarget = false;
            engine::Object* text = root.GetWorld().CreateObject("Text", banner);
            engine::RectTransform::Ensure(*text).FillParent();
            auto* label = text->AddComponent<engine::Text>();
            label->text = "BOOST x2";
            label->fontSize = look.textSizes.button;
            label->bold = true;
            label->color = look.colors.text;
            label->horizontalAlign = engine::HorizontalAlign::Center;
            label->verticalAlign = engine::VerticalAlign::Middle;
            label->raycastTarget = false;
        });
    }

    void Effects(float y) {
        b.Caption(canvas, Margin, y, Width, "HUD effects: icons into a counter, flying credits, a boost");
        y += 24;
        // Takes the rest of the page and stops 16 above its bottom edge, at y 944. Its height
        // shrinks as the sections above grow.
        gallery.effectsBox = {Margin, y, Width, 960 - 16 - y};
        const engine::Rect& box = gallery.effectsBox;
        engine::Object* area = b.Box("Effects", canvas, box);
        area->AddComponent<engine::Image>()->sprite = engine::Sprite::FromPanel("effects", theme.panel, {box.w, box.h});
        area->GetComponent<engine::Image>()->raycastTarget = false;
        area->AddComponent<engine::RectMask>();
        RegisterEffectTemplates();

        // The counter the icons fly into, registered as a HUD element.
        const engine::Rect counterLocal{12, 12, 150, 40};
        // Children are placed relative to the area, while the gallery records page coordinates, so
        // the area's origin is added. The ship below is handled the same way.
        gallery.counterBox = {box.x + counterLocal.x, box.y + counterLocal.y, counterLocal.w, counterLocal.h};
        engine::Object* counter = b.Box("Counter", area, counterLocal);
        counter->SetActive(false);
        counter->AddComponent<engine::Image>()->sprite =
            engine::Sprite::FromPanel("counter", theme.hudBar, {counterLocal.w, counterLocal.h});
        engine::Image* icon = b.Fill("Icon", counter, {8, 8, 24, 24}, c.credits);
        icon->sprite = Coin("counterCoin", {24, 24});
        b.Label("Amount", counter, {40, 0, 100, 40}, NumberFormatUtil::DoubleToFormatedString(1'500'000, false),
                theme.textSizes.body, c.credits)->bold = true;
        auto* element = counter->AddComponent<HighlightableUI>();
        // The id and container are filled in while the counter is inactive, and it is activated
        // before SpawnParticles names it as the target further down.
        element->interfaceId = CounterId;
        element->container = engine::ObjectHandle(counter);
        counter->SetActive(true);

        // A ship that unloads, where the credits text rises from.
        const engine::Rect shipLocal{200, box.h - 40, 90, 22};
        const engine::Rect ship{box.x + shipLocal.x, box.y + shipLocal.y, shipLocal.w, shipLocal.h};
        b.Panel("Ship", area, shipLocal, {c.hull, c.hullShade, c.hullShade, 1, 8});
        b.Fill("Window", area, {shipLocal.x + 56, shipLocal.y + 6, 14, 8}, c.window);

        // The layers, over everything else of the area and clipped with it.
        engine::Object* layers = b.Box("Layers", area, {0, 0, box.w, box.h});
        engine::Object* particleLayer = b.Box("HudParticles", layers, {0, 0, box.w, box.h});
        gallery.particles = particleLayer->AddComponent<HudParticleManager>();
        engine::Object* fxObject = b.Box("HudFx", layers, {0, 0, box.w, box.h});
        fxObject->SetActive(false);
        gallery.flyingTexts = fxObject->AddComponent<HudFxLayer>();
        // The templates must be registered by now, because the returned asset is dereferenced
        // straight away. One template serves the default, double and crit slots, so the Crit
        // request below uses the same flying text as the others would.
        Poolable* flying = b.World().GetEngine().Templates().Asset(FlyingTextTemplate)->GetComponent<Poolable>();
        gallery.flyingTexts->defaultTemplate = flying;
        gallery.flyingTexts->doubleTemplate = flying;
        gallery.flyingTexts->critTemplate = flying;
        gallery.flyingTexts->creditsFLayer = engine::ObjectHandle(fxObject);
        fxObject->SetActive(true);
        engine::Object* boostArea = b.Box("BoostLayer", layers, {box.w - 170, 20, 160, box.h - 40});
        boostArea->SetActive(false);
        auto* fullScreen = boostArea->AddComponent<FXLayerManager>();
        // Set before activation, and needed by the PlayBoostAnimation call at the end of this
        // method.
        fullScreen->boostAnimation = b.World().GetEngine().Templates().Asset(BoostTemplate)->GetComponent<Poolable>();
        boostArea->SetActive(true);

        Poolable* coin = b.World().GetEngine().Templates().Asset(CoinTemplate)->GetComponent<Poolable>();
        // Twenty coins start near the bottom left of the panel, in page coordinates: 120 from its
        // left edge and 30 above its bottom, so at x 140, y 914.
        gallery.particles->SpawnParticles(coin, {box.x + 120, box.Bottom() - 30, 0}, 20, CounterId, nullptr);
        // A box centred on the point given to StartCreditsFX, 24 above the ship's top edge. The
        // two have to change together for the recorded box to match where the text starts.
        gallery.flyingTextStart = {ship.Center().x - GalleryFlyingText::Width / 2, ship.y - 24 - GalleryFlyingText::Height / 2,
                                   GalleryFlyingText::Width, GalleryFlyingText::Height};
        gallery.flyingTexts->StartCreditsFX(HudFxLayer::CreditsFXType::Crit, {ship.Center().x, ship.y - 24, 0},
                                            "+" + NumberFormatUtil::DoubleToFormatedString(1500, false));
        fullScreen->PlayBoostAnimation();
    }

    // Members are initialised in the order of declaration, and the constructor reads the theme
    // through this one and then the palette through the theme, so these three have to stay in this
    // order.
    GalleryBuilder b;
    const engine::Theme& theme;
    const engine::Palette& c;
    GameWidgetGallery& gallery;
    engine::Object* canvas = nullptr;
};

}  // namespace

GameWidgetGallery BuildGameWidgetGallery(engine::World& world) {
    GameWidgetGallery gallery;
    // The page object lives for this statement alone. It writes through its reference into the
    // local struct, which is complete when it is returned, while the objects themselves stay in
    // the world.
    WidgetsPage(world, gallery).Build();
    return gallery;
}
