#pragma once
// A list of 2D points set in the editor (for example the dock positions of a floor template).

#include <cstddef>
#include <vector>

#include "engine/system/geometry.h"

class Vector2List {
public:
    std::vector<engine::Vec2> data;

    std::size_t Count() const { return data.size(); }
    // The point at `index`, or null when the index is out of range.
    const engine::Vec2* Item(std::size_t index) const { return index < data.size() ? &data[index] : nullptr; }
};
