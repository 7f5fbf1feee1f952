/*
 * Builds the default look from a palette and turns looks into rectangles, gradients, outlines and
 * text on a draw list. One theme per process lives behind Current(): the first use fills it from
 * DefaultTheme, CurrentTheme returns a reference to it and SetTheme writes over it. DrawPanel and
 * DrawButton never read that shared theme; the caller picks a look and passes it in, and a
 * button's body goes through DrawPanel.
 */
#include "engine/render/theme.h"

namespace engine {

namespace {

// The normal face runs from `light` down to `base`; pressed shifts one step darker, from `base` to
// `dark`, and loses its shadow. Disabled colours ignore the arguments, so buttons of every colour
// look alike when disabled.
ButtonLook MakeButton(Color base, Color light, Color dark, Color text, float radius) {
    ButtonLook look;
    // Values follow PanelLook's field order: top, bottom, border, border width, radius, shadow,
    // shadow offset. The offset of 4 is also how far DrawButton lowers the pressed button.
    look.normal = {light, base, dark, 2, radius, Color::Rgba(0x00000070), 4};
    look.pressed = {base, dark, dark, 2, radius, colors::Transparent, 0};
    look.disabled = {Color::Rgb(0x3A4260), Color::Rgb(0x2C3350), Color::Rgb(0x232840), 2, radius, colors::Transparent, 0};
    look.text = text;
    look.disabledText = Color::Rgb(0x7A84A4);
    return look;
}

Theme& Current() {
    // Built on the first call, so code that runs during static initialisation can already ask for
    // the theme.
    static Theme theme = DefaultTheme();
    return theme;
}

}  // namespace

Theme DefaultTheme() {
    Theme theme;
    const Palette& c = theme.colors;
    theme.panel = {Color::Rgba(0x26345EE8), Color::Rgba(0x1A2446E8), Color::Rgba(0x5AC8FA60), 1.5f,
                   theme.radii.medium, Color::Rgba(0x00000060), 3};
    theme.dialog = {Color::Rgb(0x243260), Color::Rgb(0x141C3C), c.accent, 2, theme.radii.large,
                    Color::Rgba(0x00000090), 6};
    theme.hudBar = {Color::Rgba(0x0E1530F0), Color::Rgba(0x0A1026F0), Color::Rgba(0x5AC8FA50), 1, 0,
                    colors::Transparent, 0};
    theme.primaryButton = MakeButton(Color::Rgb(0x2FA8E0), Color::Rgb(0x6FD6FF), Color::Rgb(0x1A6E9C),
                                     c.textOnAccent, theme.radii.medium);
    theme.secondaryButton = MakeButton(Color::Rgb(0x3A4A7A), Color::Rgb(0x55679E), Color::Rgb(0x27325A), c.text,
                                       theme.radii.medium);
    theme.premiumButton = MakeButton(Color::Rgb(0x9B4DDB), Color::Rgb(0xC98BFF), Color::Rgb(0x64289A), c.text,
                                     theme.radii.medium);
    // MakeButton is not given the text sizes, so they are set here; the list holds pointers so
    // that the loop changes the theme's own looks, not copies.
    for (ButtonLook* look : {&theme.primaryButton, &theme.secondaryButton, &theme.premiumButton})
        look->textSize = theme.textSizes.button;
    return theme;
}

const Theme& CurrentTheme() { return Current(); }

// Assigns into the same object, so references obtained earlier from CurrentTheme stay valid and
// show the new values.
void SetTheme(const Theme& theme) { Current() = theme; }

void DrawPanel(DrawList& list, const Rect& rect, const PanelLook& look) {
    // The shadow is added before the body that overlaps it; with an offset of 3, a strip 3 units
    // high shows below the panel.
    if (look.shadow.a > 0 && look.shadowOffset > 0)
        list.AddRect({rect.x, rect.y + look.shadowOffset, rect.w, rect.h}, look.shadow, look.radius);
    list.AddGradient(rect, look.top, look.bottom, GradientDirection::Vertical, look.radius);
    if (look.borderWidth > 0 && look.border.a > 0) list.AddOutline(rect, look.border, look.borderWidth, look.radius);
}

void DrawButton(DrawList& list, const Rect& rect, const ButtonLook& look, ButtonState state, std::string label,
                FontFace face) {
    const PanelLook& body = state == ButtonState::Pressed ? look.pressed
                            : state == ButtonState::Disabled ? look.disabled : look.normal;
    // A pressed button sinks into where its shadow was.
    const Rect placed = state == ButtonState::Pressed ? Rect{rect.x, rect.y + look.normal.shadowOffset, rect.w, rect.h} : rect;
    DrawPanel(list, placed, body);
    // The label shares the body's box, so it sinks with a pressed button. TextRun's `wrap` stays
    // on, so a label wider than the button breaks into lines.
    list.AddText({.text = std::move(label),
                  .size = look.textSize,
                  .color = state == ButtonState::Disabled ? look.disabledText : look.text,
                  .face = face,
                  .box = placed,
                  .horizontalAlign = HorizontalAlign::Center,
                  .verticalAlign = VerticalAlign::Middle,
                  .rich = true,
                  .bold = true});
}

}  // namespace engine
