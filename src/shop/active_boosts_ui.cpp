/*
 * Shows the running boosts as pooled countdown entries and notices when one ends. UpdateUI drops
 * the old entries and takes one from the pool for each listed boost that is active, stacking them
 * downwards and listening to each one's end. From then on every entry refreshes itself per frame
 * from the stored boost and the clock.
 */
#include "shop/active_boosts_ui.h"

#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/ui/rect_transform.h"
#include "foundation/pooled_object_manager.h"
#include "game/economy/time_manager.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/number_format_util.h"

namespace {

const TowersBoostsEntry* ActiveBoost(GlobalBoostTypes type, engine::DateTime now) {
    const TowersBoostsEntry* boost = TransactionDBManager::Instance().Towers().GlobalBoosts().GetBoost(type);
    return boost != nullptr && boost->IsActive(now) ? boost : nullptr;
}

}  // namespace

void TimedBoostUI::Refresh() {
    const engine::DateTime now = TimeManager::UtcNow();
    const TowersBoostsEntry* boost = ActiveBoost(type, now);
    const engine::TimeSpan left = boost != nullptr ? boost->EndTime() - now : engine::TimeSpan{};
    const std::int64_t seconds = left.ticks / engine::TicksPerSecond;
    // Compares whole seconds, not ticks: 90.7 s left counts as 90, and the label is written again
    // only at 89. An ended boost counts as 0.
    if (engine::Text* label = text.Get(); label != nullptr && seconds != shownSeconds) {
        label->text = NumberFormatUtil::TimespanToShortFormatedString(left);
        shownSeconds = seconds;
    }
    // Last: a listener may hand this entry back to its pool, and nothing here touches it after.
    if (boost == nullptr) BoostEnded.Invoke();
}

void ActiveBoostsUI::UpdateUI() {
    ReleaseAll();
    if (allBoosts == nullptr) return;
    PooledObjectManager* pools = PooledObjectManager::Instance();
    engine::Object* parent = content.Get();
    if (pools == nullptr || parent == nullptr) return;
    const engine::DateTime now = TimeManager::UtcNow();
    float y = 0;
    for (const TimedBoostConfig* config : allBoosts->Boosts()) {
        if (ActiveBoost(config->Type(), now) == nullptr) continue;
        engine::Object* templateObject = GetEngine().Templates().Asset(config->UiTemplate());
        TimedBoostUI* prefab = templateObject != nullptr ? templateObject->GetComponent<TimedBoostUI>() : nullptr;
        engine::Object* taken = prefab != nullptr ? pools->GetObject(prefab) : nullptr;
        TimedBoostUI* entry = taken != nullptr ? taken->GetComponent<TimedBoostUI>() : nullptr;
        // A missing template or an empty pool result skips this boost alone; y has not moved yet,
        // so no gap is left.
        if (entry == nullptr) continue;
        taken->SetParent(parent, false);
        engine::RectTransform& rect = engine::RectTransform::Ensure(*taken);
        rect.SetAnchoredPosition({0, y});
        // The next entry starts where this one ends: entries 34 high stand at 0, 34 and 68.
        y += rect.SizeDelta().y;
        endListeners.push_back(entry->BoostEnded.Subscribe(engine::Delegate<void()>::Bind(this, &ActiveBoostsUI::OnBoostEnded)));
        uis.emplace_back(entry);
    }
}

// Ends the listeners before the entries go back, so an entry taken from the pool by another list
// no longer reports its end here.
void ActiveBoostsUI::ReleaseAll() {
    endListeners.clear();
    PooledObjectManager* pools = PooledObjectManager::Instance();
    for (const engine::ComponentHandle<TimedBoostUI>& handle : uis) {
        if (TimedBoostUI* entry = handle.Get(); entry != nullptr && pools != nullptr) pools->ReleaseObject(entry);
    }
    uis.clear();
}
