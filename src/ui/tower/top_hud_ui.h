#pragma once
// The bar at the top of the tower scene: the player's acknowledged level with the progress
// towards the next one (a button that opens the level-up screen while a reward waits, else the
// game menu), the mini-game button, and a row that other parts of the game put their offer
// icons into. While a reward waits the level badge shines.
//
// One instance: a later one logs an error and destroys its own object.

#include <memory>

#include "engine/anim/clip_player.h"
#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "foundation/logger.h"
#include "game/balancing/global_balancing.h"
#include "game/offers/offer_view_hooks.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/simple_progress_bar.h"
#include "ui/framework/stateful_button.h"

class TopHudUI final : public engine::Component, public IHudIconRow {
public:
    static TopHudUI* Instance() { return instance; }

    // Set by the template's builder.
    engine::ComponentHandle<StatefulButton> levelUpButton;
    engine::ComponentHandle<StatefulButton> miniGameButton;
    engine::ComponentHandle<LocalizableText> userLevel;
    // Plays its default clip on the level badge while a reward waits.
    engine::ComponentHandle<engine::ClipPlayer> userLevelAnim;
    engine::ObjectHandle userLevelShine;
    engine::ObjectHandle userProgressShine;
    engine::ComponentHandle<SimpleProgressBar> userProgressBar;
    engine::ObjectHandle iconList;
    // Its mini-game section says whether the mini-game button shows.
    std::shared_ptr<const GlobalBalancing> balancing;

    // Moves the icon into the icon row, keeping its placement relative to its parent.
    void AddToIconList(engine::Object& icon) override;

    // A level reached whose reward was not taken yet.
    bool RewardWaits() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void UpdateLevel();
    void RunBadgeAnimation(bool run);
    void UpdateMiniGameButton();
    void OnLevelUpClicked(StatefulButton&);
    void OnMiniGameClicked(StatefulButton&);

    static Logger log;
    static TopHudUI* instance;

    engine::Subscription levelUpdates;
};
