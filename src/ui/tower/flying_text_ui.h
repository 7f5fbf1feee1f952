#pragma once
// The flying credits text over a ship that has just paid: every label shows the amount, the
// default clip lifts and fades it, and once the clip has stopped the text goes back to its pool.
// The HUD effects layer takes it from the pool and places it.

#include "engine/anim/clip_player.h"
#include "engine/core/object_handle.h"
#include "foundation/logger.h"
#include "foundation/poolable.h"
#include "foundation/sanity_check_logger.h"
#include "ui/framework/hud_flying_text.h"
#include "ui/framework/localizable_text.h"

#include <string>
#include <vector>

class FlyingTextUI : public Poolable, public IHudFlyingText {
public:
    static Logger log;

    // Set by the template.
    engine::ComponentHandle<engine::ClipPlayer> animationComp;
    std::vector<engine::ComponentHandle<LocalizableText>> labels;  // a shadow and the text itself

    void PlayAnim(const std::string& text) override;

    void OnPooledInit() override;
    void OnPooledRelease() override {}

    // Every label that is missing is reported; false when one was.
    bool DoSanityCheck(ISanityCheckLogger& logger) const;

protected:
    void OnUpdate(double deltaSeconds) override;

private:
    bool active = false;
};
