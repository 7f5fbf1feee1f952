#pragma once
// A camera over a part of the UI: each frame it films everything below its own object, within
// its object's rectangle, into its target texture, scaled so that the rectangle's width fills the
// texture's width. The filmed tree is usually kept out of every canvas, so that only the picture
// is seen (a ship on a hangar screen).
//
//   camera->targetTexture = texture.get();   // nothing is filmed while it is null

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/draw_list.h"

namespace engine {

class RenderTexture;

class UiCamera : public Component {
public:
    // Belongs to whoever set it, who clears it before the texture goes.
    RenderTexture* targetTexture = nullptr;
    Color background = colors::Transparent;

    // Films the tree into the target now; nothing without a target or a rectangle of no width.
    void Render();

protected:
    void OnUpdate(double deltaSeconds) override;

private:
    DrawList list_;
};

}  // namespace engine
