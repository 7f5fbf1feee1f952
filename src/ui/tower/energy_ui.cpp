/*
 * Reads the energy and the time to the next point for one shared moment each frame, and writes a
 * label only when its content differs.
 */
#include "ui/tower/energy_ui.h"

#include "game/economy/time_manager.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/number_format_util.h"

void EnergyUI::Refresh() {
    const engine::DateTime now = TimeManager::UtcNow();
    const InventoryCurrencies& currencies = TransactionDBManager::Instance().Inventory().currencies;
    const int energy = currencies.GetEnergy(now);
    // shownEnergy starts at -1, so an energy of 0 is written too; it is remembered only once a
    // label took it.
    if (LocalizableText* label = amount.Get(); label != nullptr && energy != shownEnergy) {
        label->SetText(energy, MaxShownEnergy);
        shownEnergy = energy;
    }
    LocalizableText* time = timeLeft.Get();
    if (time == nullptr) return;
    const engine::TimeSpan toNext = currencies.GetTimeToNextEnergy(now);
    const bool regenerating = toNext > engine::TimeSpan();
    time->GetObject().SetActive(regenerating);
    if (!regenerating) return;
    std::string text = NumberFormatUtil::TimespanToShortFormatedString(toNext);
    if (text != shownTime) {
        time->SetText(text);
        shownTime = std::move(text);
    }
}
