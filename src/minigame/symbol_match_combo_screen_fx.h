#pragma once
// The full-screen combo text of a finished code: a random text of the fast or the normal list,
// in the current language. A pooled effect of the effects layer.

#include "engine/core/object_handle.h"
#include "engine/ui/rich_text_label.h"
#include "ui/framework/fx_layer_combo_effect.h"
#include "ui/framework/fx_layer_full_screen_fx.h"
#include "ui/framework/streak_text_list.h"

class SymbolMatchComboScreenFx : public FullScreenFX, public IFxLayerComboEffect {
public:
    // Set by the template.
    engine::ComponentHandle<engine::RichTextLabel> comboText;
    StreakTextList normalText;
    StreakTextList fastText;

    // Draws the text from the engine's random source (one draw; none from an empty list).
    void SetFast(bool isFast) override;
};
