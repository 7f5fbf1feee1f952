#pragma once
// The red flash of a wrong tap.

#include "engine/anim/clip_player.h"
#include "engine/core/component.h"
#include "engine/core/object_handle.h"

class SymbolMatchDangerUI : public engine::Component {
public:
    // Set by the template; its default clip is the flash.
    engine::ComponentHandle<engine::ClipPlayer> dangerAnimation;

    // The flash from its start, also over one still playing.
    void ShowDanger();
};
