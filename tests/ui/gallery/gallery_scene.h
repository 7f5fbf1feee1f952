#pragma once
// The widget gallery: one screen that shows every widget of the UI toolkit at once, in the game's
// theme, so that a headless picture of it shows at a glance whether each one still draws right
// (the game's own widgets have a page of their own, gallery_widgets_scene.h): images
// and panels, buttons in their states, plain and rich text, a faded canvas group, a scrolled and
// clipped list, a line of text in each of the nine languages, and a menu layer on which a modal
// screen is pushed and popped with fades.

#include "engine/system/geometry.h"
#include "ui/framework/supported_languages.h"

#include <array>

namespace engine {
class World;
}
class ScreenController;

struct WidgetGallery {
    ScreenController* menu = nullptr;  // the menu layer, above the gallery

    // Where the parts sit, for the tests that look at the picture.
    engine::Rect title;
    engine::Rect fadedSwatch;      // white at half alpha over `fadedBackdrop`
    engine::Rect fadedBackdrop;
    engine::Rect scrollViewport;   // the list is clipped to it
    std::array<engine::Rect, SupportedLanguagesCount> languageLines;
};

// Builds the gallery into the loaded scene.
WidgetGallery BuildWidgetGallery(engine::World& world);
