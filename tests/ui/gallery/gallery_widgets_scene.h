#pragma once
// The second page of the widget gallery: the game's own widgets on top of the toolkit. Stateful
// buttons enabled, held and disabled beside a simple button; toggles on and off, slider switches
// and a row of tabs; both progress bars at known fractions; localised texts filled with formatted
// amounts and time spans; and the HUD effects: a burst of icons flying into a counter, a flying
// credits text and a boost effect. The effects start when the page is built and play on from
// there, so a picture taken a few frames later catches them in flight.

#include "engine/system/geometry.h"

#include <array>

namespace engine {
class World;
}
class DetailedProgressBar;
class HudFxLayer;
class HudParticleManager;
class LocalizableText;
class SimpleProgressBar;
class SliderToggleButton;
class StatefulButton;
class ToggleButton;
class ToggleGroup;

struct GameWidgetGallery {
    static constexpr float SimpleBarFraction = 0.6f;
    // The detailed bar runs from 10 to 20 and shows 14, with 5 more to come.
    static constexpr float DetailedMin = 10, DetailedMax = 20, DetailedIncrement = 5, DetailedValue = 14;

    StatefulButton* enabledButton = nullptr;
    StatefulButton* heldButton = nullptr;  // its pressed look locked on
    StatefulButton* disabledButton = nullptr;
    std::array<ToggleButton*, 2> toggles{};       // on, off
    std::array<SliderToggleButton*, 2> sliders{};  // on, off
    ToggleGroup* tabs = nullptr;
    SimpleProgressBar* simpleBar = nullptr;
    DetailedProgressBar* detailedBar = nullptr;
    std::array<LocalizableText*, 2> localizedLines{};
    HudParticleManager* particles = nullptr;
    HudFxLayer* flyingTexts = nullptr;

    // Where the parts sit, for the tests that look at the picture.
    engine::Rect title;
    engine::Rect disabledButtonBox;
    engine::Rect simpleBarBox;      // the whole bar; the fill covers its left part
    engine::Rect detailedBarBox;
    std::array<engine::Rect, 2> localizedLineBoxes;
    engine::Rect effectsBox;        // the HUD effects play inside it, clipped to it
    engine::Rect counterBox;        // the icons' target
    engine::Rect flyingTextStart;   // where the flying text is first shown
};

// Builds the page into the loaded scene and starts its effects. The localised lines need the
// language services in place.
GameWidgetGallery BuildGameWidgetGallery(engine::World& world);
