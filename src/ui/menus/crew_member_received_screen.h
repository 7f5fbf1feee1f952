#pragma once
// The result of a hire: a clip reveals candidate A, which the player takes ("crewroll_take_a") or
// rerolls ("crewroll_reroll") to reveal B by a second clip; after that either can be taken
// ("crewroll_take_b"). An ordinary player's reroll costs one rewarded video, once per hire; VIP
// members and no-ads owners reroll for free as often as they like. A tap on the background or the
// back key skips a clip; nothing closes the screen but taking a candidate. The crew screen that
// pushed it pops it on the answer.

#include <memory>

#include "engine/core/object_handle.h"
#include "engine/ui/text.h"
#include "game/balancing/tower_balancing.h"
#include "statedb/partitions/towers_crew.h"
#include "transactions/stored_enums.h"
#include "ui/framework/i_animated_screen.h"
#include "ui/framework/screen_config.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/stateful_button.h"
#include "ui/menus/crew_member_roll_ui.h"

class CrewMemberReceivedScreen : public IAnimatedScreen {
public:
    struct Result {
        VideoResult videoResult = VideoResult::None;
        bool SelectedA = true;
    };

    class Config : public TypedScreenConfig<Result> {
    public:
        const TowerBalancing* balancing = nullptr;
        TowersTowerCrewMember characterA;
        TowersTowerCrewMember characterB;
        bool isVip = false;  // a VIP member or a no-ads owner: rerolls are free
    };

    enum class State { None = 0, Rolling = 1, SelectOne = 2, Rerolling = 3, SelectTwo = 4, WatchingAd = 5 };

    static constexpr const char* TemplateName = "CrewMemberReceivedScreen";
    static constexpr const char* VipTemplateName = "CrewMemberReceivedVipScreen";
    static constexpr const char* NoAdsTemplateName = "CrewMemberReceivedNoAdsScreen";
    static constexpr const char* AdPlacement = "crew";

    // Set by the template's builder.
    engine::ComponentHandle<SimpleButton> ClickCatcher;
    engine::ComponentHandle<StatefulButton> Reroll;
    engine::ComponentHandle<StatefulButton> AcceptA;
    engine::ComponentHandle<StatefulButton> AcceptB;
    engine::ComponentHandle<engine::Text> AcceptAName;
    engine::ComponentHandle<engine::Text> AcceptBName;
    engine::ComponentHandle<CrewMemberRollUI> rollUI;

    // Anything but a Config leaves the screen without one: it then stays in None and answers
    // nothing.
    void Init(std::shared_ptr<ScreenData> data) override;
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

    State CurrentState() const { return state; }

protected:
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    void updateButtons();
    void reroll();
    void onReroll(StatefulButton&);
    void onAcceptA(StatefulButton&);
    void onAcceptB(StatefulButton&);
    void onClickCatcher(SimpleButton&) { skipClip(); }
    void onBackButton() { skipClip(); }
    void skipClip();
    void onVideo(bool watched);

    std::shared_ptr<Config> config;
    State state = State::None;
    VideoResult videoOrPremiumResult = VideoResult::None;
    // A video still playing when the screen goes must not call back into it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
