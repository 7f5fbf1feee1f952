/*
 * Builds a perk row and fills it from a perk type and an amount. Build creates the icon, the value
 * and, if asked, the name, and gives the row the shared table of perk looks from PerkLookup.
 * SetPerk then finds the icon and name in that table and formats the amount. Build creates no
 * arrows, so SetIndicator has an effect only where they were set separately.
 */
#include "ui/tower/crew_member_perk_ui.h"

#include <cmath>
#include <utility>

#include "engine/ui/rect_transform.h"
#include "ui/framework/ui_kit.h"
#include "ui/tower/hangar_pictures.h"

namespace {

// Whether the value, scaled as it is shown, rounds to a whole number at all: stored data may
// hold NaN, an infinity or a finite value beyond every whole number (2^63 and above).
bool ShowsAsWholeNumber(CrewMemberPerkTypes type, float amount) {
    // The scaled value is the one to test: 1e17 is below 2^63 (about 9.2e18), but as a percentage
    // it becomes 1e19 and is beyond it.
    const float shown = CrewMemberPerkTypesExtension::isPercentage(type) ? amount * 100.0f : amount;
    return std::isfinite(shown) && std::fabs(shown) < 0x1p63f;
}

std::shared_ptr<const CrewMemberPerkUIConfig> PerkLookup() {
    // Filled once, on the first call, and shared by all later rows; the icons are therefore
    // fetched at that moment, while the names are localized on each SetPerk.
    static const std::shared_ptr<const CrewMemberPerkUIConfig> lookup = [] {
        auto config = std::make_shared<CrewMemberPerkUIConfig>();
        const std::pair<CrewMemberPerkTypes, const char*> perks[] = {
            {CrewMemberPerkTypes::Income, "crew.perk.income"},
            {CrewMemberPerkTypes::OfflineIncome, "crew.perk.offline_income"},
            {CrewMemberPerkTypes::Duration, "crew.perk.duration"},
            {CrewMemberPerkTypes::ExtraLootChance, "crew.perk.extra_loot"},
            {CrewMemberPerkTypes::BonusLevel, "crew.perk.bonus_level"},
        };
        for (const auto& [type, key] : perks) {
            config->perkList.push_back({type, HangarPictures::PerkIcon(type), LocalizableTextProperty::FromKey(key)});
        }
        return config;
    }();
    return lookup;
}

}  // namespace

CrewMemberPerkUI* CrewMemberPerkUI::Build(const UiKit& kit, const char* name, engine::Object* parent, engine::Rect box,
                                          bool withName) {
    engine::Object* row = kit.Box(name, parent, box);
    auto* perk = row->AddComponent<CrewMemberPerkUI>();
    // Centres the 16-unit icon vertically: a box 24 high puts it at 4.
    perk->icon = engine::ComponentHandle<engine::Image>(kit.Picture("Icon", row, {0, (box.h - 16) / 2}, nullptr));
    engine::RectTransform::Ensure(perk->icon->GetObject()).SetSizeDelta({16, 16});
    // With a name, the value spans 20 to 64, the arrow's place starts at 66 and the name at 86.
    // Without one, the value takes all the width after the icon.
    const float valueWidth = withName ? ValueWidth : box.w - 20;
    perk->value = engine::ComponentHandle<engine::Text>(
        kit.PlainText("Value", row, {20, 0, valueWidth, box.h}, kit.Theme().textSizes.small, kit.Theme().colors.positive));
    if (withName) {
        perk->nameLable = engine::ComponentHandle<engine::Text>(kit.PlainText(
            "Name", row, {ArrowX + 20, 0, box.w - ArrowX - 20, box.h}, kit.Theme().textSizes.small, kit.Theme().colors.text));
    }
    perk->uiLookup = PerkLookup();
    return perk;
}

void CrewMemberPerkUI::SetPerk(CrewMemberPerkTypes type, float amount) {
    perkType = type;
    const CrewMemberPerkUIEntry* entry = uiLookup != nullptr ? uiLookup->GetPerkUI(type) : nullptr;
    // A type without an entry clears the icon, and the name below, so the previous perk's look
    // does not remain.
    if (engine::Image* picture = icon.Get()) picture->sprite = entry != nullptr ? entry->icon : nullptr;
    if (engine::Text* name = nameLable.Get()) name->text = entry != nullptr ? entry->name.LocalizedText() : std::string();
    if (engine::Text* shown = value.Get()) {
        // Converting a value no whole number holds is undefined.
        shown->text = amount == 0 || !ShowsAsWholeNumber(type, amount)
                          ? "- - -"
                          : CrewMemberPerkTypesExtension::formatValueString(type, amount);
    }
}

// Both arrows are set on each call, so going from Up to Down needs no reset, and None hides both.
void CrewMemberPerkUI::SetIndicator(IndicatorState state) {
    if (engine::Object* arrow = downArrow.Get()) arrow->SetActive(state == IndicatorState::Down);
    if (engine::Object* arrow = upArrow.Get()) arrow->SetActive(state == IndicatorState::Up);
}
