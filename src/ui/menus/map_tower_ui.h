#pragma once
// One tower's tile on the map. The current tower shows its highlight; every other one the credits
// its tower has earned since the player left it (worked out once a second, and at once when the
// tile shows, as entering would pay them, but never paid here). A claimed tower has an enter
// button ("map_enter_<tower id>"), an unclaimed one its price and, when the balance covers it, an
// unlock button ("map_unlock_<tower id>"), else a locked one ("map_locked_<tower id>").

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/system/date_time.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/stateful_button.h"

struct TowerBalancing;

class MapTowerUI : public engine::Component {
public:
    engine::Event<MapTowerUI&> Clicked;

    // Set by the template's builder.
    const TowerBalancing* towerBalancing = nullptr;
    engine::ComponentHandle<SimpleButton> enterButton;
    engine::ObjectHandle highlightUI;
    engine::ObjectHandle idleCreditsUI;
    engine::ComponentHandle<LocalizableText> idleCredits;
    engine::ComponentHandle<LocalizableText> lockedCost;
    engine::ComponentHandle<LocalizableText> unlockedCost;
    engine::ComponentHandle<StatefulButton> lockedButton;
    engine::ComponentHandle<StatefulButton> unlockedButton;

    // Empty without a balancing.
    std::string TowerId() const;

    void OnShow();
    void OnHide();
    // Nothing outside a tower scene.
    void updateUI();
    // The credits the tower's suspend state would pay now; 0 when none are pending. Writes nothing.
    double handleIdleReward() const;

protected:
    void OnCreate() override;
    void OnUpdate(double) override;

private:
    void onUnlockedButtopn(StatefulButton&);
    void onButton(SimpleButton&) { Clicked.Invoke(*this); }

    bool shown = false;
    engine::DateTime lastOfflineCreditsUpdate;
};
