#pragma once
// A surface the UI is drawn on: the object holding a Canvas and everything below it. A root
// canvas (one with no canvas above it) covers the whole screen; canvases are drawn one after the
// other by their sort order, higher orders on top. A canvas inside another canvas is drawn in
// place as part of the outer one.

#include "engine/core/component.h"
#include "engine/system/geometry.h"

#include <vector>

namespace engine {

class World;

class Canvas : public Component {
public:
    int sortOrder = 0;
    // The screen size the layout was made for; layouts read it, nothing scales by it.
    Vec2 referenceResolution{540, 960};

    // The screen in screen units (from the display settings).
    static Vec2 ScreenSize();

    // True when no active canvas is above this one.
    bool IsRootCanvas() const;

protected:
    // A root canvas takes its rectangle from the screen.
    void OnCreate() override;
};

// The active and enabled root canvases of the loaded scene and of the objects kept across scene
// loads, in drawing order: by sort order, ties in tree order (the loaded scene first).
std::vector<Canvas*> ActiveCanvases(World& world);

}  // namespace engine
