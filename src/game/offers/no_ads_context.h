#pragma once
// The no-ads offer of the tower scene: while the no-ads product's unlock condition holds and the
// player owns no no-ads boost, a button in the top bar's offer row opens the premium shop. A VIP
// member is not offered it (a button already up stays).

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "game/balancing/global_balancing.h"
#include "ui/framework/stateful_button.h"

class NoAdsContext final : public engine::Component {
public:
    // Set by the scene's builder before the component starts.
    std::string noAdsButton;  // the button's template
    std::shared_ptr<const GlobalBalancing> balancing;

    // The button in the HUD, or null.
    StatefulButton* ActiveNoAdsButton() const { return activeNoAdsButton.Get(); }

protected:
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    void RemoveButton();
    void OnClicked(StatefulButton&);

    engine::ComponentHandle<StatefulButton> activeNoAdsButton;
    engine::ObjectHandle activeIcon;  // the template's copy that holds the button
    engine::Subscription clicks;
};
