#pragma once
// The code above the board: shown with its start clip, then one clip queued per tapped symbol
// until the third; the finishing tap plays none.

#include "engine/anim/clip_player.h"
#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "minigame/symbol_match_code_images.h"

#include <cstdint>
#include <string>

class SymbolMatchPreviewUI : public engine::Component {
public:
    using ImageList = SymbolMatchCodeImageList;

    // Set by the template.
    ImageList images;
    engine::ComponentHandle<engine::ClipPlayer> animation;
    std::string initAnimation;
    std::string anim2;
    std::string anim3;
    std::string anim4;

    void Initialize(const SymbolList& code);
    void NextAnim();

    std::int32_t AnimState() const { return animState; }

private:
    std::int32_t animState = 0;
};
