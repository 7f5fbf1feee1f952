#pragma once
// The bonus-ad buttons of the tower scene. From a while after the scene starts, and once the
// bonus-ads condition holds, it puts one button at a time into the top bar's offer row, at most
// two at once; each offers its bonus ad's timed boost for a rewarded video, or for free to an
// owner of the no-ads boost. A button left untouched is taken down again in time. It also tells
// the tower view when the VIP ship granted by a bonus starts and ends.
//
// One live instance: a later one logs an error and destroys its own object. Main thread only; all
// boosts change through records applied to TransactionDBManager::Instance().

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/system/date_time.h"
#include "foundation/logger.h"
#include "game/balancing/global_balancing.h"
#include "game/economy/economy_hooks.h"
#include "game/offers/bonus_ad.h"
#include "transactions/stored_enums.h"
#include "ui/framework/stateful_button.h"

class BonusAdsContext final : public engine::Component, public IVipBonusShip {
public:
    // The HUD holds no more bonus buttons than this at once.
    static constexpr std::size_t MaxShownButtons = 2;

    static BonusAdsContext* Instance() { return instance; }

    // Set by the scene's builder before the component starts.
    std::shared_ptr<const GlobalBalancing> balancing;
    std::shared_ptr<const ::BonusAdList> bonusAdList_v2;

    const std::vector<BonusAd>& BonusAdList() const;
    // The bonus-ads condition holds.
    bool isUnlocked() const;
    // IVipBonusShip: the VIP ship a bonus granted still has time left.
    bool VipBonusShipActive() const override;
    // Raised with the new value when the bonus VIP ship starts (true) or ends (false).
    engine::Event<bool> VipShipBonusStatusChanged;

    // Deactivates the button and moves it from the shown to the hidden buttons.
    void HideButton(StatefulButton& button);

    // The buttons in the HUD, the longest shown first, and those waiting.
    std::vector<StatefulButton*> ShownAdButtons() const { return Live(shownAdButtons); }
    std::vector<StatefulButton*> HiddenAdButtons() const { return Live(hiddenAdButtons); }
    bool BonusScreenActive() const { return bonusScreenActive; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    // A button and the top object of its template's copy, which moves into the HUD.
    struct AdButton {
        engine::ComponentHandle<StatefulButton> button;
        engine::ObjectHandle icon;
    };
    using ButtonList = std::vector<AdButton>;

    static std::vector<StatefulButton*> Live(const ButtonList& buttons);
    static const BonusAd* AdOf(const StatefulButton& button);

    bool TryShowButton(engine::DateTime now);
    void OnButtonClicked(StatefulButton& button);
    void OnAnswer(const engine::ComponentHandle<StatefulButton>& tapped, VideoResult answer);
    void ActivateBonus(const BonusAd& ad);

    static Logger log;
    static BonusAdsContext* instance;

    ButtonList hiddenAdButtons;
    ButtonList shownAdButtons;
    engine::DateTime nextBonus;
    engine::DateTime nextRemove;
    bool bonusScreenActive = false;
    bool cachedVipStatus = false;
};
