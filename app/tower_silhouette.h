#pragma once
// A tower standing in space, drawn from the theme's hull and window colours: a stack of floors
// with lit windows under a roof with an antenna, narrowing towards the top. Decoration of the
// screens shown before a tower is loaded.

#include "engine/ui/graphic.h"

class TowerSilhouette : public engine::Graphic {
public:
    int floorCount = 6;

    void Draw(engine::DrawList& list) const override;
};
