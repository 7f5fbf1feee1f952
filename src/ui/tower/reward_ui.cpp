/*
 * Fills reward widgets from one entry. The base class picks the badge and the item's title;
 * RewardUI calls it first and then adds the amount. Each call sets all three badges, so a widget
 * can be reused for another entry.
 */
#include "ui/tower/reward_ui.h"

#include "ui/framework/number_format_util.h"

namespace {

void SetShown(const engine::ObjectHandle& handle, bool shown) {
    if (engine::Object* object = handle.Get()) object->SetActive(shown);
}

}  // namespace

void MiniRewardUI::SetReward(const RewardEntry& entry) {
    const bool isItem = entry.Type() == RewardEntry::RewardType::Item;
    // The item check comes first, so the currency is asked for only when the entry is not an item.
    SetShown(creditsUI, !isItem && entry.Currency() == CurrencyTypes::Credits);
    SetShown(spaceCashUI, !isItem && entry.Currency() == CurrencyTypes::SpaceCash);
    SetShown(itemUI, isItem);
    LocalizableText* image = itemImage.Get();
    if (image == nullptr || !isItem) return;
    const ItemConfig* item = allItems != nullptr ? allItems->GetConfig(entry.Item()) : nullptr;
    // Switched both ways, so a widget that hid its picture for an unknown item shows it again for
    // a known one.
    image->GetObject().SetActive(item != nullptr);
    if (item == nullptr) return;
    image->Text = item->Title();
    image->Render();
}

void RewardUI::SetReward(const RewardEntry& entry) {
    MiniRewardUI::SetReward(entry);
    LocalizableText* label = amountLabel.Get();
    if (label == nullptr) return;
    // Item counts are shown as they are; currency amounts go through the number formatter.
    if (entry.Type() == RewardEntry::RewardType::Item) {
        label->SetText(entry.Amount());
    } else {
        label->SetText(NumberFormatUtil::DoubleToFormatedString(entry.Amount(), false));
    }
}
