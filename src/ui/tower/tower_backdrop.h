#pragma once
// The space behind a tower: the theme's gradient from the top of the screen to the bottom, a
// field of stars and a distant planet. Each tower's background template draws it with its own
// seed, so the towers differ while every run of one tower looks the same.

#include <cstdint>

#include "engine/ui/graphic.h"

class TowerBackdrop : public engine::Graphic {
public:
    std::uint32_t seed = 1;
    int starCount = 110;

    void Draw(engine::DrawList& list) const override;
};
