#pragma once
// The space behind a tower: the theme's gradient from the top of the screen to the bottom and a
// field of stars, with a distant planet on a layer of its own so that it can drift with the
// column. Each tower's background template draws them with its own seed, so the towers differ
// while every run of one tower looks the same.

#include <cstdint>

#include "engine/ui/graphic.h"

class TowerBackdrop : public engine::Graphic {
public:
    std::uint32_t seed = 1;
    int starCount = 110;

    void Draw(engine::DrawList& list) const override;
};

// The planet of the backdrop with the same seed, placed in its own rectangle.
class TowerBackdropPlanet : public engine::Graphic {
public:
    std::uint32_t seed = 1;

    void Draw(engine::DrawList& list) const override;
};
