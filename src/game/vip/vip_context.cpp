/*
 * Turns recorded subscription periods into a credits boost, daily SpaceCash deposits and a collect
 * icon. Membership and expiry are recomputed every frame and compared with two cached values; on a
 * difference the cache is refreshed first, because the boost pass reads the caches and not the
 * live state. The deposit pass works per product from the last paid day and ends by offering the
 * icon. A tap on the icon opens the popup, whose callback withdraws the deposits and removes the
 * icon.
 */
#include "game/vip/vip_context.h"

#include <algorithm>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "foundation/logger.h"
#include "game/balancing/global_balancing.h"
#include "game/boosts/global_boost_manager.h"
#include "game/economy/time_manager.h"
#include "game/offers/offer_view_hooks.h"
#include "game/vip/vip_screen_configs.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/global_boost_records.h"
#include "transactions/records/level_and_vip_records.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/stateful_button.h"

VipContext* VipContext::instance = nullptr;

namespace {

Logger& Log() {
    static Logger log("VipContext");
    return log;
}

constexpr engine::DateTime MinDateTime{};

// Without an installed shop the list is empty, which means no membership, no deposits and no icon.
std::vector<const PremiumPurchaseConfig*> SubscriptionProducts() {
    const IPremiumShopContext* shop = IPremiumShopContext::Instance();
    return shop ? shop->Subscriptions() : std::vector<const PremiumPurchaseConfig*>{};
}

bool Apply(ITransaction& record) { return TransactionDBManager::Instance().ApplyTransaction(record); }

// A period may be recorded under any of the product's three ids; a null id matches none of them.
bool NamesProduct(const PremiumPurchaseConfig& product, const NullableString& productId) {
    return productId && (*productId == product.productId || *productId == product.androidProductId ||
                         *productId == product.iosPproductId);
}

// The periods running at `now`, each under the one subscription product it was bought as, by
// start. A period whose product id names no subscription product goes to the first product, so a
// shop with one VIP product pays every period as before.
std::map<const PremiumPurchaseConfig*, std::vector<PremiumSubscriptionPeriode>> PeriodsByProduct(
    const std::vector<const PremiumPurchaseConfig*>& products, engine::DateTime now) {
    std::map<const PremiumPurchaseConfig*, std::vector<PremiumSubscriptionPeriode>> periods;
    if (products.empty()) return periods;
    for (const PremiumSubscriptionEntry& entry : TransactionDBManager::Instance().Inventory().premiumPurchases.Subscriptions()) {
        // A period that expires exactly at `now` is still kept.
        if (entry.Expires() < now) continue;
        const auto owner = std::find_if(products.begin(), products.end(),
                                        [&](const PremiumPurchaseConfig* product) { return NamesProduct(*product, entry.ProductId()); });
        periods[owner == products.end() ? products.front() : *owner].push_back({entry.Start(), entry.Expires()});
    }
    for (auto& [product, list] : periods) {
        // DepositFor moves its paid-up-to day forward from period to period, so the list has to
        // run from the earliest start to the latest.
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.Start < b.Start; });
    }
    return periods;
}

// 00:00 of the local calendar day before the one `start` falls on, as a local clock reading that
// carries no time zone.
engine::DateTime DayBeforeStart(engine::DateTime start) {
    // Where local time equals UTC, a start at 15:30 on the 10th gives 00:00 on the 9th. DepositFor
    // then finds 39.5 hours, one whole day, at the moment of the start, so the first day is paid
    // at once and the second from 00:00 on the 11th.
    const engine::DateTime local = start.ToLocalTime();
    return engine::DateTime{local.ticks - local.TimeOfDay().ticks, engine::DateTimeKind::Unspecified}.AddDays(-1);
}

}  // namespace

void VipContext::OnCreate() {
    if (instance && instance != this) {
        Log().Error("Found duplicate VipContext.");
        // The duplicate destroys its own object and never takes over `instance`, which is what
        // OnDestroy checks before it touches shared state.
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    IVipStatus::SetInstance(this);
}

void VipContext::OnDestroy() {
    if (instance != this) return;
    removeDailyRewardButton();
    instance = nullptr;
    if (IVipStatus::Instance() == this) IVipStatus::SetInstance(nullptr);
}

void VipContext::OnStart() {
    // The first pair runs with the caches as created (not a member): a running VIP boost is
    // removed, and for a member added again by the second pair.
    updateVipBoosts();
    updateDeposit();
    // Filled without raising VipStatusChanged: a membership already running at start is not
    // announced, so listeners have to read the status themselves.
    cachedVipStatus = GetVipMemberStatus();
    cachedVipExpireDate = VipExpiry();
    updateVipBoosts();
    updateDeposit();
}

void VipContext::OnUpdate(double) {
    const bool member = GetVipMemberStatus();
    if (member != cachedVipStatus) {
        // For a new member the expiry cache still holds the old value here. Coming from tick 0,
        // this boost pass adds nothing, and the expiry block below adds the boost in the same
        // frame.
        cachedVipStatus = member;
        updateVipBoosts();
        updateDeposit();
        VipStatusChanged.Invoke(member);
    }
    const engine::DateTime expiry = VipExpiry();
    if (expiry != cachedVipExpireDate) {
        cachedVipExpireDate = expiry;
        updateVipBoosts();
        updateDeposit();
    }
}

void VipContext::OnAppPause(bool paused) {
    // The passing of a day changes neither cached value, so OnUpdate alone would not pay the days
    // spent in the background.
    if (!paused) updateDeposit();
}

std::vector<PremiumSubscriptionPeriode> VipContext::ActivePeriods(engine::DateTime time) const {
    std::vector<PremiumSubscriptionPeriode> periods;
    const InventoryPremiumPurchases& purchases = TransactionDBManager::Instance().Inventory().premiumPurchases;
    for (const PremiumPurchaseConfig* product : SubscriptionProducts()) {
        const auto found = purchases.GetSubscriptionsAfter(product->productId, time);
        // Joined in product order, not by time, which is why VipExpiry and VipStart scan the whole
        // list.
        periods.insert(periods.end(), found.begin(), found.end());
    }
    return periods;
}

bool VipContext::GetVipMemberStatus() const {
    if (ActivePeriods(TimeManager::UtcNow()).empty()) return false;
    // The condition is evaluated only while a period runs.
    return !globalBalancing || globalBalancing->vip.unlockCondition.Evaluate();
}

engine::DateTime VipContext::VipExpiry() const {
    engine::DateTime latest = MinDateTime;
    bool found = false;
    for (const PremiumSubscriptionPeriode& period : ActivePeriods(TimeManager::UtcNow())) {
        if (!found || period.Expires > latest) latest = period.Expires;
        found = true;
    }
    return latest;
}

engine::DateTime VipContext::VipStart() const {
    engine::DateTime earliest = MinDateTime;
    bool found = false;
    for (const PremiumSubscriptionPeriode& period : ActivePeriods(TimeManager::UtcNow())) {
        // The flag lets the first period replace tick 0; without it no start would ever count as
        // earlier than the initial value.
        if (!found || period.Start < earliest) earliest = period.Start;
        found = true;
    }
    return earliest;
}

VipContext::ShipBoostTable VipContext::GetShipBoostTables(engine::DateTime time) const {
    // A period that began 2 hours before `time` and ends 22 hours after it gives (-2 h, 22 h, 2).
    // With no period running, both ends fall on the same tick and the window is empty.
    return {VipStart() - time, VipExpiry() - time, 2.0f};
}

void VipContext::updateVipBoosts() {
    const engine::DateTime now = TimeManager::UtcNow();
    TowersBoosts& boosts = TransactionDBManager::Instance().Towers().GlobalBoosts();
    bool changed = false;
    const auto remove = [&](GlobalBoostTypes type) {
        RemoveGlobalBoostTransaction record(type);
        Apply(record);
        changed = true;
    };

    const TowersBoostsEntry* vipBoost = boosts.GetBoost(GlobalBoostTypes::Boost_x2_Vip_Ad);
    if (cachedVipStatus) {
        const TowersBoostsEntry* adBoost = boosts.GetBoost(GlobalBoostTypes::Boost_x2_Ad);
        if (adBoost && adBoost->IsActive(now)) remove(GlobalBoostTypes::Boost_x2_Ad);
        // A boost that ends at or after the expiry is left alone. One ending at 18:00 when a
        // renewal has moved the expiry to the next day is removed and replaced by a boost from now
        // to the new expiry.
        const bool keep = vipBoost && vipBoost->IsActive(now) && vipBoost->EndTime() >= cachedVipExpireDate;
        if (vipBoost && !keep) remove(GlobalBoostTypes::Boost_x2_Vip_Ad);
        // Also keeps the duration below positive when the cached expiry is tick 0 or already past.
        if (!keep && cachedVipExpireDate > now) {
            AddGlobalBoostTransaction add(GlobalBoostTypes::Boost_x2_Vip_Ad, now, cachedVipExpireDate - now, false);
            Apply(add);
            changed = true;
        }
    } else if (vipBoost && vipBoost->IsActive(now)) {
        remove(GlobalBoostTypes::Boost_x2_Vip_Ad);
    }
    // Both branches do nothing when the boost already fits, so the boost manager is marked dirty
    // only after a removal or an addition was attempted.
    if (changed) GlobalBoostManager::Instance().SetDirty();
}

void VipContext::updateDeposit() {
    const engine::DateTime now = TimeManager::UtcNow();
    const std::vector<const PremiumPurchaseConfig*> products = SubscriptionProducts();
    const auto periods = PeriodsByProduct(products, now);
    static const std::vector<PremiumSubscriptionPeriode> none;
    for (const PremiumPurchaseConfig* product : products) {
        const auto own = periods.find(product);
        DepositFor(*product, own == periods.end() ? none : own->second, now);
    }
    // Runs even when nothing new was deposited, so amounts left from an earlier session or a
    // refused withdrawal get their icon too.
    pushDailyRewardButton();
}

void VipContext::DepositFor(const PremiumPurchaseConfig& product, const std::vector<PremiumSubscriptionPeriode>& periods,
                            engine::DateTime now) {
    engine::DateTime paidUpTo = TransactionDBManager::Instance().Statistics().vip.GetLastDailyRewardCheck(product.productId);
    // A last check later than now, for example after the clock was set back, ends the pass for
    // this product.
    if (paidUpTo > now) {
        Log().Warn("Last reward is in future!");
        return;
    }
    for (const PremiumSubscriptionPeriode& period : periods) {
        const engine::DateTime from = std::max(DayBeforeStart(period.Start), paidUpTo);
        const engine::DateTime till = std::min(period.Expires, now);
        // Division drops the part day, and a range that ends before it begins gives less than 1
        // and is skipped. Paid up to 00:00 on the 10th, with now at 06:00 on the 13th, gives 3
        // days; at 50 SpaceCash a day the record deposits 150.
        const std::int64_t days = (till - from).ticks / engine::TicksPerDay;
        if (days < 1) continue;
        // Advances by the whole days paid and not to `now`, so the 6 hours left over in that
        // example still count towards the next day.
        const engine::DateTime day = from.AddDays(static_cast<int>(days));
        DepositDailyVipRewardTransaction record(product.productId, day, static_cast<std::int32_t>(days) * product.dailySpaceCash);
        if (!Apply(record)) return;
        // The next period pays only the days after this one; periods that overlap, or meet on
        // the day one ends and the next begins, pay each day once.
        paidUpTo = day;
    }
}

std::int32_t VipContext::TotalDeposit() const {
    return TransactionDBManager::Instance().Inventory().currencies.GetTotalDepositAmount();
}

bool VipContext::WithdrawDeposits() {
    bool allApplied = true;
    for (const PremiumPurchaseConfig* product : SubscriptionProducts()) {
        const std::int32_t deposit = TransactionDBManager::Instance().Inventory().currencies.GetDepositAmount(product->productId);
        if (deposit <= 0) continue;
        WithdrawDailyVipRewardTransaction record(product->productId, deposit);
        // Apply stands first so that it runs for each product with a deposit; the other way round,
        // one refusal would keep the remaining records from being applied.
        allApplied = Apply(record) && allApplied;
    }
    return allApplied;
}

StatefulButton* VipContext::ActiveDailyRewardButton() const { return activeDailyRewardButton.Get(); }

void VipContext::pushDailyRewardButton() {
    // Every deposit pass ends here, so a living icon must stop a second one from being added.
    if (activeDailyRewardButton.Get() != nullptr) return;
    IHudIconRow* row = IHudIconRow::Instance();
    engine::TemplateRegistry& templates = GetEngine().Templates();
    if (row == nullptr || dailyRewardButton.empty() || !templates.Has(dailyRewardButton)) return;
    bool deposited = false;
    for (const PremiumPurchaseConfig* product : SubscriptionProducts()) {
        if (TransactionDBManager::Instance().Inventory().currencies.GetDepositAmount(product->productId) > 0) deposited = true;
    }
    if (!deposited) return;
    engine::Object* copy = templates.Instantiate(dailyRewardButton, &GetObject());
    StatefulButton* button = copy != nullptr ? copy->GetComponentInChildren<StatefulButton>(true) : nullptr;
    if (button == nullptr) {
        // A template without a StatefulButton could never be tapped, so its copy is destroyed
        // instead of staying in the scene.
        if (copy != nullptr) GetEngine().GetWorld().Destroy(copy);
        return;
    }
    dailyRewardClicks = button->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Bind(this, &VipContext::onDailyRewardButton));
    row->AddToIconList(*copy);
    // The handles are set last: each early return above leaves them empty, and the next deposit
    // pass tries again.
    activeDailyRewardButton = engine::ComponentHandle<StatefulButton>(button);
    activeDailyRewardIcon = engine::ObjectHandle(copy);
}

void VipContext::onDailyRewardButton(StatefulButton&) {
    ScreenController* menu = ScreenController::MenuInstance();
    IScreen* popup = dailyRewardPopup.Get();
    // A second tap while the popup is open would show the same deposits twice.
    if (dailyRewardPopupOpen || menu == nullptr || popup == nullptr) return;
    auto config = std::make_shared<DailyVipRewardPopupConfig>();
    // The amount is a snapshot for display. WithdrawDeposits reads the deposits again, so what is
    // added while the popup is open is collected with it.
    config->Amount = TotalDeposit();
    // The callback can run after this component is gone; the handle then yields null and only the
    // popup is closed.
    const engine::ComponentHandle<VipContext> self(this);
    config->ClosedCallback = [self, popup] {
        if (ScreenController* layer = ScreenController::MenuInstance()) layer->PopScreen(popup);
        if (VipContext* live = self.Get()) live->onDailyRewardTaken();
    };
    // Set before the push, so a callback that ran during the push would not have its reset
    // overwritten.
    dailyRewardPopupOpen = true;
    menu->PushScreen(popup, std::move(config));
}

void VipContext::onDailyRewardTaken() {
    dailyRewardPopupOpen = false;
    // What a refused record left deposited brings the icon back with the next deposit pass.
    if (!WithdrawDeposits()) Log().Error("Not every daily VIP reward was collected.");
    // The icon goes even after a refusal; with the handles cleared, a later pass can build a new
    // one.
    removeDailyRewardButton();
}

void VipContext::removeDailyRewardButton() {
    // Read before the handles are cleared, since the object is needed for the destruction below.
    // With no icon shown this is null and the method only resets empty members.
    engine::Object* icon = activeDailyRewardIcon.Get();
    dailyRewardClicks = {};
    activeDailyRewardButton = {};
    activeDailyRewardIcon = {};
    if (icon != nullptr) GetEngine().GetWorld().Destroy(icon);
}
