#pragma once
// The deep-space background of the screens without a tower: the theme's gradient from the top
// of the screen to the bottom, and a fixed field of stars (the same on every run, so pictures of
// the screen can be compared).

#include "engine/ui/graphic.h"

class SpaceBackdrop : public engine::Graphic {
public:
    int starCount = 90;

    void Draw(engine::DrawList& list) const override;
};
