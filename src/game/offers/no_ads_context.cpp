/*
 * Re-evaluates the offer on every update and makes the HUD match it: when the offer fails, the
 * button is torn down, otherwise one copy of the template is built, subscribed to and moved into
 * the icon row. While the row or the template is not there yet, the update leaves without building
 * anything and a later one tries again. RemoveButton serves both a withdrawn offer and the
 * component's destruction.
 */
#include "game/offers/no_ads_context.h"

#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/offers/offer_view_hooks.h"
#include "game/tower/tower_context.h"
#include "game/vip/vip_context.h"

void NoAdsContext::OnUpdate(double) {
    const bool offered = balancing != nullptr && balancing->NoAds().UnlockCondition().Evaluate() &&
                         !PremiumBoostManager::Instance().HasBoost(PremiumBoostTypes::NoAds);
    if (!offered) {
        RemoveButton();
        return;
    }
    const VipContext* vip = VipContext::Instance();
    // A handle that still resolves means the button is up, so repeated updates do not add a second
    // copy.
    if ((vip != nullptr && vip->GetVipMemberStatus()) || activeNoAdsButton.Get() != nullptr) return;
    IHudIconRow* row = IHudIconRow::Instance();
    engine::TemplateRegistry& templates = GetEngine().Templates();
    if (row == nullptr || !templates.Has(noAdsButton)) return;
    engine::Object* copy = templates.Instantiate(noAdsButton, &GetObject());
    StatefulButton* button = copy != nullptr ? copy->GetComponentInChildren<StatefulButton>(true) : nullptr;
    if (button == nullptr) {
        // No handle refers to the copy yet, so RemoveButton could not reach it later; it has to go
        // here.
        if (copy != nullptr) GetEngine().GetWorld().Destroy(copy);
        return;
    }
    clicks = button->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Bind(this, &NoAdsContext::OnClicked));
    row->AddToIconList(*copy);
    activeNoAdsButton = engine::ComponentHandle<StatefulButton>(button);
    activeIcon = engine::ObjectHandle(copy);
}

void NoAdsContext::OnDestroy() { RemoveButton(); }

void NoAdsContext::RemoveButton() {
    // Read before the handles are cleared, because activeIcon is the only way back to the copy.
    engine::Object* icon = activeIcon.Get();
    clicks = {};
    activeNoAdsButton = {};
    activeIcon = {};
    if (icon != nullptr) GetEngine().GetWorld().Destroy(icon);
}

void NoAdsContext::OnClicked(StatefulButton&) {
    if (TowerContext* hub = TowerContext::Instance()) hub->ShowPremiumShopMenu();
}
