/*
 * Offers timed boosts through HUD buttons that move between a hidden and a shown list. OnStart
 * makes the buttons hidden, OnUpdate shows a random one when a bonus is due and takes down the
 * oldest when its time is up. A tap opens an offer screen, whose callback leads to OnAnswer and,
 * if the bonus is granted, to ActivateBonus. While that screen is open, bonusScreenActive holds
 * back the button timing and further taps. The buttons carry pointers into the ad list, so the
 * list must stay unchanged while they exist.
 */
#include "game/offers/bonus_ads_context.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/system/random.h"
#include "game/backend_services.h"
#include "game/boosts/global_boost_manager.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/economy/time_manager.h"
#include "game/offers/offer_screen_configs.h"
#include "game/offers/offer_view_hooks.h"
#include "game/platform_services.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/global_boost_records.h"
#include "ui/framework/fx_layer_manager.h"
#include "ui/framework/screen_controller.h"

Logger BonusAdsContext::log("BonusAdsContext");
BonusAdsContext* BonusAdsContext::instance = nullptr;

namespace {

const engine::TimeSpan RetryDelay = engine::TimeSpan::FromSeconds(1);

bool OwnsNoAds() { return PremiumBoostManager::Instance().HasBoost(PremiumBoostTypes::NoAds); }

// The boost kind's name as the ad placements carry it.
std::string BoostTypeName(GlobalBoostTypes type) {
    switch (type) {
        case GlobalBoostTypes::Unknown: return "Unknown";
        case GlobalBoostTypes::Boost_x2_Ad: return "Boost_x2_Ad";
        case GlobalBoostTypes::Boost_x2_Item: return "Boost_x2_Item";
        case GlobalBoostTypes::Boost_x5_Item: return "Boost_x5_Item";
        case GlobalBoostTypes::Boost_x10_Item: return "Boost_x10_Item";
        case GlobalBoostTypes::Boost_x100_Item: return "Boost_x100_Item";
        case GlobalBoostTypes::Boost_x2_Vip_Ad: return "Boost_x2_Vip_Ad";
        case GlobalBoostTypes::Boost_x2_No_Ads: return "Boost_x2_No_Ads";
        case GlobalBoostTypes::Boost_20_Speed_BonusAd: return "Boost_20_Speed_BonusAd";
        case GlobalBoostTypes::Boost_x5_Credits_BonusAd: return "Boost_x5_Credits_BonusAd";
        case GlobalBoostTypes::Boost_VipShip_BonusAd: return "Boost_VipShip_BonusAd";
    }
    // A number outside the enum still gives a usable name for logs and placements.
    return std::to_string(static_cast<int>(type));
}

bool StoredBoostActive(GlobalBoostTypes type, engine::DateTime now) {
    // An ended boost can still be stored, so finding an entry is not enough; its time must be
    // checked too.
    const TowersBoostsEntry* stored = TransactionDBManager::Instance().Towers().GlobalBoosts().GetBoost(type);
    return stored != nullptr && stored->IsActive(now);
}

void PlayBoostAnimation() {
    if (FXLayerManager* fx = FXLayerManager::Instance()) fx->PlayBoostAnimation();
}

}  // namespace

const std::vector<BonusAd>& BonusAdsContext::BonusAdList() const {
    // Static, so that the returned reference stays valid when no list is set.
    static const std::vector<BonusAd> none;
    return bonusAdList_v2 != nullptr ? bonusAdList_v2->bonusAds : none;
}

bool BonusAdsContext::isUnlocked() const { return balancing != nullptr && balancing->BonusAds().IsUnlocked(); }

bool BonusAdsContext::VipBonusShipActive() const {
    return GlobalBoostManager::Instance().VipShipBoost.BoostDuration() > engine::TimeSpan{};
}

std::vector<StatefulButton*> BonusAdsContext::Live(const ButtonList& buttons) {
    std::vector<StatefulButton*> live;
    for (const AdButton& entry : buttons) {
        // Handles whose button has been destroyed are left out.
        if (StatefulButton* button = entry.button.Get()) live.push_back(button);
    }
    return live;
}

const BonusAd* BonusAdsContext::AdOf(const StatefulButton& button) {
    // The pointer form of any_cast gives null for an empty or different payload instead of
    // throwing. The type must match exactly what OnStart stores, a pointer to a const BonusAd.
    const BonusAd* const* ad = std::any_cast<const BonusAd*>(&button.Payload());
    return ad != nullptr ? *ad : nullptr;
}

void BonusAdsContext::OnCreate() {
    if (instance != nullptr && instance != this) {
        log.Error("Found duplicate BonusAdsContext.");
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    IVipBonusShip::SetInstance(this);
}

void BonusAdsContext::OnStart() {
    // A duplicate that lost in OnCreate must not build a second set of buttons.
    if (instance != this) return;
    // Without balancing the first bonus is due at once, but isUnlocked then keeps OnUpdate from
    // showing it.
    nextBonus = TimeManager::UtcNow() + (balancing != nullptr ? balancing->BonusAds().StartOffset() : engine::TimeSpan{});
    engine::TemplateRegistry& templates = GetEngine().Templates();
    for (const BonusAd& ad : BonusAdList()) {
        engine::Object* copy = templates.Has(ad.Button()) ? templates.Instantiate(ad.Button(), &GetObject()) : nullptr;
        StatefulButton* button = copy != nullptr ? copy->GetComponentInChildren<StatefulButton>(true) : nullptr;
        if (button == nullptr) {
            log.Error("No button template \"" + ad.Button() + "\" for the bonus " + BoostTypeName(ad.BoostType()));
            // A missing template costs only this one bonus; the others are still set up.
            continue;
        }
        // Points at the list's own element, since the loop runs by reference; a loop over copies
        // would leave the payload dangling.
        button->SetPayLoad(&ad);
        Listen(button->Clicked, engine::Delegate<void(StatefulButton&)>::Bind(this, &BonusAdsContext::OnButtonClicked));
        copy->SetActive(false);
        hiddenAdButtons.push_back({engine::ComponentHandle<StatefulButton>(button), engine::ObjectHandle(copy)});
    }
}

void BonusAdsContext::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    if (IVipBonusShip::Instance() == this) IVipBonusShip::SetInstance(nullptr);
}

void BonusAdsContext::OnUpdate(double) {
    if (instance != this || !isUnlocked()) return;
    const bool vipShip = VipBonusShipActive();
    // Comes before the check for an open offer screen, so listeners hear of a VIP ship change even
    // while one is open.
    if (vipShip != cachedVipStatus) {
        cachedVipStatus = vipShip;
        VipShipBonusStatusChanged.Invoke(vipShip);
    }
    // The due time is not moved while the screen is open, so a bonus that came due meanwhile is
    // tried as soon as it closes.
    if (bonusScreenActive) return;
    const engine::DateTime now = TimeManager::UtcNow();
    if (now < nextBonus) return;

    const GlobalBonusAdsBalancing& timing = balancing->BonusAds();
    if (TryShowButton(now)) {
        nextBonus = now + timing.WaitTime();
        // Each newly shown button also postpones the next removal. With 60 seconds of wait and 90
        // of ignore time, a button shown at 0 sets removal to 90, and a second one at 60 moves it
        // to 150.
        nextRemove = now + timing.IgnoreWaitTime();
    } else {
        // From the old due time, so a due time long past is tried every frame until it caught up.
        nextBonus = nextBonus + RetryDelay;
    }
    // Reached only when a bonus was due. Once showing fails, for instance because the row is full,
    // the one-second retries bring control here until the removal time has come.
    if (now >= nextRemove && !shownAdButtons.empty()) {
        nextRemove = now + timing.IgnoreWaitTime();
        if (StatefulButton* oldest = shownAdButtons.front().button.Get()) {
            HideButton(*oldest);
        } else {
            // HideButton finds entries by their live button, so a destroyed one is dropped here;
            // otherwise it would stay at the front and block the removal of those behind it.
            shownAdButtons.erase(shownAdButtons.begin());
        }
    }
}

bool BonusAdsContext::TryShowButton(engine::DateTime now) {
    // Owners of the no-ads boost need no video, so they get buttons even when no ad is available.
    if (!RewardedAdsManager::Instance().IsRewardedAdAvailable() && !OwnsNoAds()) return false;
    // Every button already shown leaves nothing to draw.
    if (hiddenAdButtons.empty()) return false;
    const int drawn = engine::Random().NextInt(0, static_cast<int>(hiddenAdButtons.size()));
    // A copy, because the entry is erased from the hidden list before it is added to the shown
    // one.
    const AdButton entry = hiddenAdButtons[static_cast<std::size_t>(drawn)];
    StatefulButton* button = entry.button.Get();
    engine::Object* icon = entry.icon.Get();
    const BonusAd* ad = button != nullptr ? AdOf(*button) : nullptr;
    if (ad == nullptr || icon == nullptr) return false;
    // The try ends here instead of drawing another button; OnUpdate's retry makes the next draw.
    if (StoredBoostActive(ad->BoostType(), now)) return false;
    // The last test before anything changes, so a failed try leaves both lists as they were.
    if (shownAdButtons.size() >= MaxShownButtons) return false;

    if (IHudIconRow* row = IHudIconRow::Instance()) row->AddToIconList(*icon);
    icon->SetActive(true);
    hiddenAdButtons.erase(hiddenAdButtons.begin() + drawn);
    // Appending keeps the shown list in order of appearance, which lets OnUpdate take the front as
    // the oldest.
    shownAdButtons.push_back(entry);
    return true;
}

void BonusAdsContext::HideButton(StatefulButton& button) {
    auto shown = std::find_if(shownAdButtons.begin(), shownAdButtons.end(),
                              [&](const AdButton& entry) { return entry.button.Get() == &button; });
    if (shown == shownAdButtons.end()) return;
    // Copied before the erase, which invalidates the iterator. Going back to the hidden list makes
    // the button available for later draws.
    const AdButton entry = *shown;
    if (engine::Object* icon = entry.icon.Get()) icon->SetActive(false);
    shownAdButtons.erase(shown);
    hiddenAdButtons.push_back(entry);
}

void BonusAdsContext::OnButtonClicked(StatefulButton& button) {
    const BonusAd* ad = AdOf(button);
    ScreenController* menu = ScreenController::MenuInstance();
    if (ad == nullptr || menu == nullptr || bonusScreenActive) return;
    const std::string& screenName = OwnsNoAds() ? ad->NoAdScreen() : ad->Screen();
    engine::TemplateRegistry& templates = GetEngine().Templates();
    engine::Object* screenTemplate = templates.Has(screenName) ? templates.Asset(screenName) : nullptr;
    IScreen* screen = screenTemplate != nullptr ? screenTemplate->GetComponent<IScreen>() : nullptr;
    if (screen == nullptr) {
        log.Error("No offer screen \"" + screenName + "\" for the bonus " + BoostTypeName(ad->BoostType()));
        return;
    }

    // Set only once the screen has been found. Set earlier, a missing template would leave it true
    // with no callback to clear it, and no button would be shown or answered again.
    bonusScreenActive = true;
    auto config = std::make_shared<WatchBonusAdScreenConfig>();
    // The whole length in minutes: a bonus of an hour is offered as 60 minutes, not as the
    // minutes part of its duration, which is 0.
    config->minutes = static_cast<std::int32_t>(ad->BonusDuration().TotalSeconds() / 60);
    // The context and the button may both be destroyed while the screen is open, so the callback
    // holds handles and looks them up when the answer arrives.
    const engine::ComponentHandle<BonusAdsContext> self(this);
    const engine::ComponentHandle<StatefulButton> tapped(&button);
    config->ClosedCallback = [self, tapped, screen](VideoResult answer) {
        // The screen is closed first, even when this context no longer exists.
        if (ScreenController* layer = ScreenController::MenuInstance()) layer->PopScreen(screen);
        if (BonusAdsContext* live = self.Get()) live->OnAnswer(tapped, answer);
    };
    menu->PushScreen(screen, std::move(config));
}

void BonusAdsContext::OnAnswer(const engine::ComponentHandle<StatefulButton>& tapped, VideoResult answer) {
    // Cleared before the early returns, so that a vanished button cannot leave the offers blocked.
    bonusScreenActive = false;
    StatefulButton* button = tapped.Get();
    if (button == nullptr) return;
    const BonusAd* ad = AdOf(*button);
    HideButton(*button);
    if (ad == nullptr) return;
    const std::string placement = "sessionboost/" + BoostTypeName(ad->BoostType());
    if (answer == VideoResult::VideoAd) {
        IGameTelemetry::Instance().TrackAdImpression(placement, TelemetryAdType::Rewarded, TelemetryAdImpressionResult::Viewed, 0);
        ActivateBonus(*ad);
        return;
    }
    if (answer == VideoResult::None) {
        IGameTelemetry::Instance().TrackAdImpression(placement, TelemetryAdType::Rewarded, TelemetryAdImpressionResult::Dismissed, 0);
    }
    // A viewed video has already granted the bonus above, whoever watched it; after any other
    // answer only an owner of the no-ads boost receives it.
    if (OwnsNoAds()) ActivateBonus(*ad);
}

void BonusAdsContext::ActivateBonus(const BonusAd& ad) {
    const engine::DateTime now = TimeManager::UtcNow();
    TransactionDBManager& database = TransactionDBManager::Instance();
    // Checked again, since the same boost may have started after the button was shown. The running
    // one keeps its time, and only the animation plays.
    if (StoredBoostActive(ad.BoostType(), now)) {
        PlayBoostAnimation();
        return;
    }
    // An entry still stored at this point has ended. It is removed before the new one is added,
    // and if the removal is refused, nothing is added.
    if (database.Towers().GlobalBoosts().GetBoost(ad.BoostType()) != nullptr) {
        RemoveGlobalBoostTransaction remove(ad.BoostType());
        if (!database.ApplyTransaction(remove)) {
            log.Error("The ended bonus " + BoostTypeName(ad.BoostType()) + " was not removed; no new one is started.");
            return;
        }
    }
    // The with-ad flag stands for a bonus ad, so a no-ads owner's bonus carries it too.
    AddGlobalBoostTransaction add(ad.BoostType(), now, ad.BonusDuration(), true);
    if (!database.ApplyTransaction(add)) {
        log.Error("The bonus " + BoostTypeName(ad.BoostType()) + " was not recorded.");
        return;
    }
    // Marked only after the record is accepted, so a refused bonus neither touches the boost
    // manager nor plays the animation.
    GlobalBoostManager::Instance().SetDirty();
    PlayBoostAnimation();
}
