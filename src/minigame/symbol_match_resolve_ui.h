#pragma once
// The code just replaced, fading away beside the new one.

#include "engine/anim/clip_player.h"
#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "minigame/symbol_match_code_images.h"

#include <string>

class SymbolMatchResolveUI : public engine::Component {
public:
    using ImageList = SymbolMatchCodeImageList;

    // Set by the template.
    ImageList images;
    engine::ComponentHandle<engine::ClipPlayer> animation;
    std::string resolveAnimation;

    void PlayResolve(const SymbolList& code);
};
