/*
 * Runs a repeating cycle: wait for a due time, fly a pooled chest across the view, turn a tap into
 * an offer, and book the reward. OnUpdate drives only the waiting and the start; from then on the
 * chest's events and the closed-callbacks of the pushed screens carry control. Those callbacks run
 * later, so they capture the amount and how it was earned, and look the balancing up again. The
 * state stays Flying through the whole offer, which keeps a second chest from starting, and
 * ScheduleNext is what opens the next round.
 */
#include "game/offers/flying_chest_context.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "foundation/pooled_object_manager.h"
#include "game/backend_services.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/economy/currency_manager.h"
#include "game/economy/income_util.h"
#include "game/economy/time_manager.h"
#include "game/offers/offer_screen_configs.h"
#include "game/offers/offer_view_hooks.h"
#include "game/platform_services.h"
#include "game/tower/tower_context.h"
#include "game/vip/vip_context.h"
#include "statedb/partitions/statistics.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/flying_chest_records.h"
#include "ui/framework/screen_controller.h"

Logger FlyingChestContext::log("FlyingChestContext");
FlyingChestContext* FlyingChestContext::instance = nullptr;

namespace {

constexpr const char* CreditsPlacement = "sessionboost/currency";
constexpr const char* CashPlacement = "sessionboost/currency_cash";

// Without a VIP context the player counts as a normal one.
bool IsVipMember() {
    const VipContext* vip = VipContext::Instance();
    return vip != nullptr && vip->GetVipMemberStatus();
}

bool OwnsNoAds() { return PremiumBoostManager::Instance().HasBoost(PremiumBoostTypes::NoAds); }

// Only a viewed or a dismissed video is reported; any other answer showed no ad to count, so it
// passes silently.
void TrackVideoAnswer(const char* placement, VideoResult answer) {
    if (answer == VideoResult::VideoAd) {
        IGameTelemetry::Instance().TrackAdImpression(placement, TelemetryAdType::Rewarded, TelemetryAdImpressionResult::Viewed, 0);
    } else if (answer == VideoResult::None) {
        IGameTelemetry::Instance().TrackAdImpression(placement, TelemetryAdType::Rewarded, TelemetryAdImpressionResult::Dismissed, 0);
    }
}

void Pop(const engine::ComponentHandle<IScreen>& screen) {
    if (ScreenController* menu = ScreenController::MenuInstance()) menu->PopScreen(screen.Get());
}

// Pushes `screen` on the menu layer; its closed-callback reaches `then` only while the context
// lives. False without a menu layer or a screen.
template <class Config, class Then>
bool Push(FlyingChestContext& context, const engine::ComponentHandle<IScreen>& screen, std::shared_ptr<Config> config,
          Then then) {
    ScreenController* menu = ScreenController::MenuInstance();
    if (menu == nullptr || screen.Get() == nullptr) return false;
    // The screen can close after the context is gone, so the callback holds a handle and checks it
    // instead of keeping a plain pointer.
    const engine::ComponentHandle<FlyingChestContext> self(&context);
    // The screen's config decides what the callback receives: the open screens pass a VideoResult,
    // the watched screens pass nothing. The variadic parameter lets one helper serve both.
    config->ClosedCallback = [self, then = std::move(then)](auto... answer) {
        if (FlyingChestContext* live = self.Get()) then(*live, answer...);
    };
    menu->PushScreen(screen.Get(), std::move(config));
    return true;
}

}  // namespace

const GlobalFlyingChestBalancing* FlyingChestContext::Balancing() {
    const TowerContext* hub = TowerContext::Instance();
    const GlobalBalancing* global = hub != nullptr ? hub->GlobalBalancing() : nullptr;
    return global != nullptr ? &global->FlyingChest() : nullptr;
}

IFlyingChest* FlyingChestContext::Chest() const {
    Poolable* chest = chestInstance.Get();
    // The handle keeps the pooled component, and the chest interface is reached from it by a cast,
    // which gives null for a component that does not implement it.
    return chest != nullptr ? dynamic_cast<IFlyingChest*>(chest) : nullptr;
}

void FlyingChestContext::OnCreate() {
    if (instance != nullptr && instance != this) {
        // The later instance never takes over the static pointer, so the instance checks in
        // OnUpdate and OnDestroy leave it inert until it is destroyed.
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
}

void FlyingChestContext::OnDestroy() {
    // Without this check a duplicate going away would clear the pointer to the live context.
    if (instance != this) return;
    RemoveChest();
    instance = nullptr;
}

void FlyingChestContext::OnUpdate(double) {
    if (instance != this) return;
    const GlobalFlyingChestBalancing* chest = Balancing();
    if (chest == nullptr) return;
    const engine::DateTime now = TimeManager::UtcNow();
    switch (state) {
        case State::Disabled:
            // The unlock condition is read only in this state, and no code here returns to
            // Disabled, so the start offset applies once per context.
            if (chest->IsUnlocked()) ScheduleNext(chest->StartOffset());
            break;
        case State::Scheduled:
            // A start that fails leaves the state and the due time as they are, so it is tried
            // again on each update until a chest can fly.
            if (now >= schedule && TryStartChest()) state = State::Flying;
            break;
        case State::Flying:
            break;
    }
}

bool FlyingChestContext::TryStartChest() {
    // A VIP member or no-ads owner takes the reward without a video, so for them the chest does
    // not wait for a loaded ad.
    const bool canTake = RewardedAdsManager::Instance().IsRewardedAdAvailable() || IsVipMember() || OwnsNoAds();
    if (!canTake || chestInstance.Get() != nullptr || chestPrefab == nullptr) return false;
    PooledObjectManager* pools = PooledObjectManager::Instance();
    engine::Object* parent = content.Get();
    engine::Object* copy = pools != nullptr && parent != nullptr ? pools->GetObject(chestPrefab) : nullptr;
    Poolable* pooled = copy != nullptr ? copy->GetComponent<Poolable>() : nullptr;
    IFlyingChest* chest = pooled != nullptr ? dynamic_cast<IFlyingChest*>(pooled) : nullptr;
    if (chest == nullptr) {
        // A pooled copy without the chest interface goes back to its pool, so that repeated tries
        // do not pile up copies.
        if (pooled != nullptr) pools->ReleaseObject(pooled);
        log.Error("The chest template makes no flying chest.");
        return false;
    }
    copy->SetParent(parent, false);
    chestInstance = engine::ComponentHandle<Poolable>(pooled);
    // Both handlers are attached before Play, so the events of this flight find them in place.
    // RemoveChest must detach the same two.
    chest->AnimationEndedEvent().Add(engine::Action::Bind(this, &FlyingChestContext::OnChestGone));
    chest->ClickedEvent().Add(engine::Action::Bind(this, &FlyingChestContext::OnChestTapped));
    chest->Play();
    return true;
}

void FlyingChestContext::RemoveChest() {
    Poolable* pooled = chestInstance.Get();
    // The handle is emptied before Stop, so a nested call finds no chest and the copy is released
    // only once.
    chestInstance = {};
    IFlyingChest* chest = pooled != nullptr ? dynamic_cast<IFlyingChest*>(pooled) : nullptr;
    if (chest == nullptr) return;
    chest->Stop();
    // The copy returns to the pool and may fly again. A handler left on it would be joined by a
    // second one at the next start, and one tap would then be handled twice.
    chest->AnimationEndedEvent().Remove(engine::Action::Bind(this, &FlyingChestContext::OnChestGone));
    chest->ClickedEvent().Remove(engine::Action::Bind(this, &FlyingChestContext::OnChestTapped));
    if (PooledObjectManager* pools = PooledObjectManager::Instance()) pools->ReleaseObject(pooled);
}

// Sets the state and the due time together, as OnUpdate needs both. A span of 90 seconds set at
// 12:00:00 makes the chest due at 12:01:30, and that exact moment already counts.
void FlyingChestContext::ScheduleNext(engine::TimeSpan span) {
    state = State::Scheduled;
    schedule = TimeManager::UtcNow() + span;
}

void FlyingChestContext::OnChestGone() {
    RemoveChest();
    if (const GlobalFlyingChestBalancing* chest = Balancing()) ScheduleNext(chest->WaitTime());
}

void FlyingChestContext::OnChestTapped() {
    // The chest leaves the screen before the offer opens, so it can be neither tapped twice nor
    // end its flight behind the screen. The state is left at Flying until the offer is settled.
    RemoveChest();
    const GlobalFlyingChestBalancing* chest = Balancing();
    if (chest == nullptr) return;
    const engine::DateTime now = TimeManager::UtcNow();
    const engine::DateTime lastCash = TransactionDBManager::Instance().Statistics().flyingChest.LastCashReward();
    // The comparison is strict: with a cooldown of 4 hours and a tap at 12:00, a last reward at
    // 08:00 still blocks SpaceCash, and one at 07:59 does not.
    const bool cooledDown = lastCash < now - chest->CashCooldown();
    // The dice are rolled only after the cooldown has passed; a tap that fails either test falls
    // back to credits.
    if (cooledDown && chest->rollDiceCashAppearance()) {
        OfferCash(*chest, now);
    } else {
        OfferCredits(*chest);
    }
}

void FlyingChestContext::OfferCredits(const GlobalFlyingChestBalancing& chest) {
    const TowerContext* hub = TowerContext::Instance();
    const double income = IncomeUtil::getTowerIncomePerSecond(hub != nullptr ? hub->CurrentTower() : nullptr,
                                                              TransactionDBManager::Instance().Towers(), true, false);
    // The amount is fixed here, at the tap, and handed through the callbacks, so the sum shown is
    // the sum booked even if the income changes meanwhile.
    const double amount = chest.getReward(income);
    bool pushed = false;
    if (IsVipMember() || OwnsNoAds()) {
        // VIP goes first: a member who also owns no-ads sees the VIP screen and is booked as VIP.
        const bool vip = IsVipMember();
        const engine::ComponentHandle<IScreen>& screen = vip ? chestVipScreen : chestNoAdsScreen;
        auto config = std::make_shared<FlyingChestWatchedScreenConfig>();
        config->amount = amount;
        // The capture copies the screen handle, so the callback does not depend on the local
        // reference. The wait for the next chest starts when this screen closes, not at the tap.
        pushed = Push(*this, screen, std::move(config), [screen, amount, vip](FlyingChestContext& context) {
            Pop(screen);
            context.PayCredits(amount, vip ? VideoResult::Vip : VideoResult::NoAds);
            if (const GlobalFlyingChestBalancing* balancing = Balancing()) context.ScheduleNext(balancing->WaitTime());
        });
    } else {
        auto config = std::make_shared<FlyingChestOpenScreenConfig>();
        config->amount = amount;
        pushed = Push(*this, chestScreen, std::move(config), [amount](FlyingChestContext& context, VideoResult answer) {
            context.OnCreditsVideoAnswer(amount, answer);
        });
    }
    // Without a screen to offer it on, the chest counts as gone.
    if (!pushed) ScheduleNext(chest.WaitTime());
}

void FlyingChestContext::OnCreditsVideoAnswer(double amount, VideoResult answer) {
    TrackVideoAnswer(CreditsPlacement, answer);
    Pop(chestScreen);
    const GlobalFlyingChestBalancing* chest = Balancing();
    // No reward was earned, so nothing is booked and the dismissed wait replaces the usual one.
    if (answer == VideoResult::None) {
        if (chest != nullptr) ScheduleNext(chest->DismissedWaitTime());
        return;
    }
    auto config = std::make_shared<FlyingChestWatchedScreenConfig>();
    config->amount = amount;
    // Only a watched video is booked as one; a reward taken another way carries no flag.
    const VideoResult booked = answer == VideoResult::VideoAd ? VideoResult::VideoAd : VideoResult::None;
    const bool pushed = Push(*this, watchedScreen, config, [amount, booked](FlyingChestContext& context) {
        Pop(context.watchedScreen);
        context.PayCredits(amount, booked);
        if (const GlobalFlyingChestBalancing* balancing = Balancing()) context.ScheduleNext(balancing->WaitTime());
    });
    // The reward was earned: with nothing to show it on, it is paid at once.
    if (!pushed) config->CallClosedCallback();
}

void FlyingChestContext::OfferCash(const GlobalFlyingChestBalancing& chest, engine::DateTime rewardTime) {
    const std::int32_t amount = chest.CashRewardAmount();
    auto config = std::make_shared<FlyingChestOpenScreenConfig>();
    config->amount = amount;
    bool pushed = false;
    if (IsVipMember() || OwnsNoAds()) {
        // VIP members and no-ads owners share one cash screen, so the difference between them
        // survives only in this value, chosen at the tap. The callback ignores the screen's own
        // answer.
        const VideoResult taker = IsVipMember() ? VideoResult::Vip : VideoResult::NoAds;
        pushed = Push(*this, chestCashScreenNoAds, std::move(config),
                      [amount, rewardTime, taker](FlyingChestContext& context, VideoResult) {
                          Pop(context.chestCashScreenNoAds);
                          context.PayCash(amount, rewardTime, taker);
                          if (const GlobalFlyingChestBalancing* balancing = Balancing()) context.ScheduleNext(balancing->WaitTime());
                      });
    } else {
        pushed = Push(*this, chestCashScreen, std::move(config), [amount, rewardTime](FlyingChestContext& context, VideoResult answer) {
            context.OnCashVideoAnswer(amount, rewardTime, answer);
        });
    }
    if (!pushed) ScheduleNext(chest.WaitTime());
}

// Follows the same steps as the credits answer, with the cash screens and placement. The tap's
// time is passed on unchanged, so the record carries that moment and not the one when the last
// screen closes.
void FlyingChestContext::OnCashVideoAnswer(std::int32_t amount, engine::DateTime rewardTime, VideoResult answer) {
    TrackVideoAnswer(CashPlacement, answer);
    Pop(chestCashScreen);
    const GlobalFlyingChestBalancing* chest = Balancing();
    if (answer == VideoResult::None) {
        if (chest != nullptr) ScheduleNext(chest->DismissedWaitTime());
        return;
    }
    auto config = std::make_shared<FlyingChestWatchedScreenConfig>();
    config->amount = amount;
    const VideoResult booked = answer == VideoResult::VideoAd ? VideoResult::VideoAd : VideoResult::None;
    const bool pushed = Push(*this, watchedCashScreen, config, [amount, rewardTime, booked](FlyingChestContext& context) {
        Pop(context.watchedCashScreen);
        context.PayCash(amount, rewardTime, booked);
        if (const GlobalFlyingChestBalancing* balancing = Balancing()) context.ScheduleNext(balancing->WaitTime());
    });
    if (!pushed) config->CallClosedCallback();
}

void FlyingChestContext::PayCredits(double amount, VideoResult result) {
    const TowerContext* hub = TowerContext::Instance();
    const TowerBalancing* tower = hub != nullptr ? hub->CurrentTower() : nullptr;
    CurrencyManager& currency = CurrencyManager::Instance();
    FlyingChestTransaction_v6 record(tower != nullptr ? NullableString(tower->Id()) : NullableString());
    // The record holds both the reward and the resulting balance, read before anything is added:
    // 500 credits and a reward of 120 give 620. Adding to the balance first would count the reward
    // twice in that total.
    record.SetCreditsReward(amount, currency.Credits() + amount, TimeManager::UtcNow());
    switch (result) {
        case VideoResult::VideoAd: record.SetAdWatched(); break;
        case VideoResult::Vip: record.SetVip(); break;
        case VideoResult::NoAds: record.SetNoAds(); break;
        // An answer of None sets no flag, which is how a reward taken without a video, VIP or
        // no-ads is booked.
        default: break;
    }
    if (!TransactionDBManager::Instance().ApplyTransaction(record)) {
        log.Error("The chest's credits were not recorded; nothing is paid.");
        return;
    }
    currency.AddCredits(amount);
}

void FlyingChestContext::PayCash(std::int32_t amount, engine::DateTime rewardTime, VideoResult result) {
    const TowerContext* hub = TowerContext::Instance();
    const TowerBalancing* tower = hub != nullptr ? hub->CurrentTower() : nullptr;
    FlyingChestTransaction_v6 record(tower != nullptr ? NullableString(tower->Id()) : NullableString());
    // Unlike credits, the record takes no resulting balance, and no in-memory currency is raised
    // here afterwards.
    record.SetCashReward(amount, rewardTime);
    switch (result) {
        case VideoResult::VideoAd: record.SetAdWatched(); break;
        case VideoResult::Vip: record.SetVip(); break;
        case VideoResult::NoAds: record.SetNoAds(); break;
        default: break;
    }
    if (!TransactionDBManager::Instance().ApplyTransaction(record)) log.Error("The chest's SpaceCash was not recorded.");
}
