#pragma once
// The look of the game in one place: colours, corner radii, text sizes and the looks of panels
// and buttons. There is no artwork; every screen is drawn from these shapes and text, so changing
// the theme restyles the whole game. Sizes are in screen units of the 540 x 960 portrait screen.

#include <string>

#include "engine/render/color.h"
#include "engine/render/draw_list.h"

namespace engine {

struct Palette {
    Color backgroundTop = Color::Rgb(0x070B1E);     // deep space at the top of the screen
    Color backgroundBottom = Color::Rgb(0x18224A);  // and nearer the station
    Color star = Color::Rgba(0xDCE6FFC0);
    Color text = Color::Rgb(0xF2F5FF);
    Color textMuted = Color::Rgb(0x9AA6C8);
    Color textOnAccent = Color::Rgb(0x08101E);
    Color accent = Color::Rgb(0x5AC8FA);     // selection, links, highlights
    Color positive = Color::Rgb(0x5BE39A);   // gains, confirmations
    Color negative = Color::Rgb(0xFF6B6B);   // losses, warnings, "not enough"
    Color credits = Color::Rgb(0xFFD447);
    Color premium = Color::Rgb(0xC77DFF);    // the premium currency
    Color microchips = Color::Rgb(0x4DE8D0);
    Color energy = Color::Rgb(0xFFA43B);
    Color overlay = Color::Rgba(0x02040CB0);  // dims what lies behind a modal screen
    Color hull = Color::Rgb(0x8C9AB8);        // station floors and ships
    Color hullShade = Color::Rgb(0x4C5878);
    Color window = Color::Rgb(0xFFE8A0);      // lit windows of floors and ships
};

struct TextSizes {
    float small = 16;
    float body = 20;
    float button = 22;
    float title = 30;
    float headline = 40;
    float counter = 52;  // big amounts on reward screens
};

struct Radii {
    float small = 6;
    float medium = 12;
    float large = 20;
};

struct PanelLook {
    Color top;
    Color bottom;
    Color border;
    float borderWidth = 0;
    float radius = 0;
    Color shadow = colors::Transparent;
    float shadowOffset = 0;  // the shadow sits this far below the panel
};

struct ButtonLook {
    PanelLook normal;
    PanelLook pressed;
    PanelLook disabled;
    Color text;
    Color disabledText;
    float textSize = 22;
};

struct Theme {
    Palette colors;
    TextSizes textSizes;
    Radii radii;
    PanelLook panel;     // cards and list entries
    PanelLook dialog;    // modal screens
    PanelLook hudBar;    // the always-visible top and bottom bars
    ButtonLook primaryButton;    // the main action of a screen
    ButtonLook secondaryButton;  // other actions
    ButtonLook premiumButton;    // actions paid with the premium currency or real money
    float buttonHeight = 64;
    float padding = 16;
    float spacing = 10;
};

// The built-in space look.
Theme DefaultTheme();

// The theme screens draw with; DefaultTheme() until SetTheme is called.
const Theme& CurrentTheme();
void SetTheme(const Theme& theme);

// A panel: its shadow, its body (a vertical gradient) and its border.
void DrawPanel(DrawList& list, const Rect& rect, const PanelLook& look);

enum class ButtonState { Normal, Pressed, Disabled };

// A button's body in the look of its state with its label (rich text) centred on it.
void DrawButton(DrawList& list, const Rect& rect, const ButtonLook& look, ButtonState state, std::string label,
                FontFace face = FontFace::Sans);

}  // namespace engine
