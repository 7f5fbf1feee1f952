/*
 * Shows and changes who sits in one crew slot, reading the tower from TransactionDBManager and
 * sending changes through CrewMemberWriter. updateList rebuilds the pooled entries and both panels
 * from the tower, and runs again after each write, accepted or refused; a click on an entry
 * changes just the selection, highlights and panels. A hire takes two steps: onHireNewCrewMember
 * draws two candidates, parks them in pendingHire and pushes the result screen, and onHireAnswer
 * takes them back out, writes the chosen one and pops that screen. No write is made before that
 * answer.
 */
#include "ui/menus/crew_member_list_screen.h"

#include "engine/system/application.h"
#include "engine/system/random.h"
#include "engine/ui/rect_transform.h"
#include "foundation/bus_messages.h"
#include "foundation/pooled_object_manager.h"
#include "foundation/sanity_check_util.h"
#include "game/backend_services.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/crew/crew_member_drop.h"
#include "game/economy/currency_manager.h"
#include "game/economy/time_manager.h"
#include "game/tower/tower_context.h"
#include "game/vip/vip_context.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/abstract_screen_controller.h"
#include "ui/framework/back_button_stack.h"
#include "ui/menus/crew_member_writer.h"

Logger CrewMemberListScreen::log("CrewMemberListScreen");

namespace {

// List entries stand in rows of this many, in list order.
constexpr int EntriesPerRow = 3;

bool IsVipMember() {
    const VipContext* vip = VipContext::Instance();
    return vip != nullptr && vip->GetVipMemberStatus();
}

bool OwnsNoAds() { return PremiumBoostManager::Instance().HasBoost(PremiumBoostTypes::NoAds); }

}  // namespace

// Later shows return at once, so the handlers are added once and stay until the last OnHide. The
// panels get their balancing before updateList runs, since SetCrewMember needs it to find a
// figure.
void CrewMemberListScreen::OnShow(bool firstTime) {
    if (!firstTime) return;
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &CrewMemberListScreen::onBackButton));
    if (SimpleButton* catcher = ClickCatcher.Get()) {
        catcher->Clicked.Add(engine::Delegate<void(SimpleButton&)>::Bind(this, &CrewMemberListScreen::onClickCatcher));
    }
    if (StatefulButton* button = CloseButton.Get()) {
        button->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &CrewMemberListScreen::onCloseButton));
    }
    if (StatefulButton* button = InfoButton.Get()) {
        button->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &CrewMemberListScreen::onInfoButton));
    }
    if (config != nullptr) {
        if (CrewMemberDetailUI* panel = AssignedCrew.Get()) panel->SetBalancing(config->balancing);
        if (CrewMemberDetailUI* panel = SelectedCrew.Get()) panel->SetBalancing(config->balancing);
    }
    if (CrewMemberDetailUI* panel = AssignedCrew.Get()) {
        panel->SetEmpty();
        panel->Clicked.Add(engine::Action::Bind(this, &CrewMemberListScreen::onCrewResign));
        panel->OnShow();
    }
    if (CrewMemberDetailUI* panel = SelectedCrew.Get()) {
        panel->SetEmpty();
        panel->Clicked.Add(engine::Action::Bind(this, &CrewMemberListScreen::onCrewAssign));
        panel->OnShow();
    }
    if (NewCrewMemberEntryUI* hire = NewCrewMemberUI.Get()) {
        hire->OnShow();
        hire->HireClicked.Add(engine::Action::Bind(this, &CrewMemberListScreen::onHireNewCrewMember));
    }
    updateList();
}

void CrewMemberListScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &CrewMemberListScreen::onBackButton));
    if (SimpleButton* catcher = ClickCatcher.Get()) {
        catcher->Clicked.Remove(engine::Delegate<void(SimpleButton&)>::Bind(this, &CrewMemberListScreen::onClickCatcher));
    }
    if (StatefulButton* button = CloseButton.Get()) {
        button->Clicked.Remove(engine::Delegate<void(StatefulButton&)>::Bind(this, &CrewMemberListScreen::onCloseButton));
    }
    if (StatefulButton* button = InfoButton.Get()) {
        button->Clicked.Remove(engine::Delegate<void(StatefulButton&)>::Bind(this, &CrewMemberListScreen::onInfoButton));
    }
    if (CrewMemberDetailUI* panel = AssignedCrew.Get()) {
        panel->Clicked.Remove(engine::Action::Bind(this, &CrewMemberListScreen::onCrewResign));
        panel->OnHide();
    }
    if (CrewMemberDetailUI* panel = SelectedCrew.Get()) {
        panel->Clicked.Remove(engine::Action::Bind(this, &CrewMemberListScreen::onCrewAssign));
        panel->OnHide();
    }
    if (NewCrewMemberEntryUI* hire = NewCrewMemberUI.Get()) {
        hire->HireClicked.Remove(engine::Action::Bind(this, &CrewMemberListScreen::onHireNewCrewMember));
        hire->OnHide();
    }
    cleanupCrew();
}

// Covers a screen destroyed without a last OnHide: the back button stack is shared and would keep
// a callback bound to a dead object.
void CrewMemberListScreen::OnDestroy() {
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &CrewMemberListScreen::onBackButton));
    IAnimatedScreen::OnDestroy();
}

bool CrewMemberListScreen::DoSanityCheck(ISanityCheckLogger& logger) const {
    return SanityCheckUtil::checkLink(InfoLink, "infoLink", this, logger);
}

// Rebuilds rather than patches, so the list matches the tower after a change. The counter, panels
// and hire price come first and so still update when the pool, the content object or the entry
// template is missing.
void CrewMemberListScreen::updateList() {
    if (IsDisposed() || config == nullptr || config->balancing == nullptr) return;
    const TowersTower& tower = TransactionDBManager::Instance().Towers().GetTower(config->balancing->Id());
    if (LocalizableText* count = CrewCount.Get()) count->SetText(tower.Crew().Count());
    updateDetailUI();
    if (const CrewMemberDropConfig* drop = config->balancing->CrewMember()) {
        // The price is for the member about to join: with 4 in the crew it asks for the cost of
        // number 5. onHireNewCrewMember uses the same count, and the two must agree for the button
        // to show what a hire costs.
        if (NewCrewMemberEntryUI* hire = NewCrewMemberUI.Get()) hire->SetPrice(CrewMemberDrop::GetCost(*drop, tower.Crew().Count() + 1));
    }
    cleanupCrew();
    const std::vector<TowersTowerCrewMember> unassigned = tower.GetUnassignedCrewMembers();
    if (engine::Object* empty = EmptyListUI.Get()) empty->SetActive(unassigned.empty());
    PooledObjectManager* pools = PooledObjectManager::Instance();
    engine::Object* content = Content.Get();
    if (pools == nullptr || content == nullptr || CrewMemberTemplate == nullptr) return;
    for (std::size_t i = 0; i < unassigned.size(); ++i) {
        engine::Object* taken = pools->GetObject(CrewMemberTemplate);
        CrewMemberListEntryUI* entry = taken != nullptr ? taken->GetComponent<CrewMemberListEntryUI>() : nullptr;
        if (entry == nullptr) break;
        taken->SetParent(content, false);
        taken->SetActive(true);
        if (auto* rect = taken->GetComponent<engine::RectTransform>()) {
            const float gap = engine::CurrentTheme().spacing;
            const engine::Vec2 size = rect->SizeDelta();
            // Entry 4 is in column 1 of row 1; at a size of 100 by 120 with a gap of 10 it stands
            // at (110, 130).
            const int column = static_cast<int>(i) % EntriesPerRow;
            const int row = static_cast<int>(i) / EntriesPerRow;
            rect->SetAnchoredPosition({static_cast<float>(column) * (size.x + gap), static_cast<float>(row) * (size.y + gap)});
        }
        // The index has to equal the entry's place in crewUI, because onCrewClicked looks the
        // entry up by it. It does, as the loop stops at the first entry it cannot get and appends
        // one handle per pass.
        entry->SetCrewIdx(0, static_cast<int>(i));
        entry->SetBalancing(config->balancing);
        entry->SetCrewMember(unassigned[i]);
        entry->SetHighlight(entry->CrewMemberId() == selectedCrewMemberId);
        entry->Clicked.Add(engine::Delegate<void(int)>::Bind(this, &CrewMemberListScreen::onCrewClicked));
        entry->OnShow();
        crewUI.emplace_back(entry);
    }
}

// The handler must be off before the object goes back: the pool hands it out again, and a leftover
// binding would still lead here. Without a pool manager the entries are just hidden.
void CrewMemberListScreen::cleanupCrew() {
    PooledObjectManager* pools = PooledObjectManager::Instance();
    for (const engine::ComponentHandle<CrewMemberListEntryUI>& handle : crewUI) {
        CrewMemberListEntryUI* entry = handle.Get();
        if (entry == nullptr) continue;
        entry->Clicked.Remove(engine::Delegate<void(int)>::Bind(this, &CrewMemberListScreen::onCrewClicked));
        entry->OnHide();
        entry->GetObject().SetActive(false);
        if (pools != nullptr) pools->ReleaseObject(entry);
    }
    crewUI.clear();
}

// Ids that no longer resolve to a crew member count as an empty slot or as no selection.
void CrewMemberListScreen::updateDetailUI() {
    if (IsDisposed() || config == nullptr || config->balancing == nullptr) return;
    TowersTower& tower = TransactionDBManager::Instance().Towers().GetTower(config->balancing->Id());
    const NullableString assignedId = tower.GetFloor(config->floorId).GetAssignedCrewMember(config->shipIdx, config->crewIdx);
    const TowersTowerCrewMember* assigned = assignedId ? tower.Crew().GetById(*assignedId) : nullptr;
    if (CrewMemberDetailUI* panel = AssignedCrew.Get()) {
        if (assigned != nullptr) {
            panel->ClearStats();
            panel->SetCrewMember(*assigned);
        } else {
            panel->SetEmpty();
        }
    }
    CrewMemberDetailUI* panel = SelectedCrew.Get();
    if (panel == nullptr) return;
    const TowersTowerCrewMember* selected = selectedCrewMemberId.empty() ? nullptr : tower.Crew().GetById(selectedCrewMemberId);
    if (selected == nullptr) {
        panel->SetEmpty();
        return;
    }
    panel->ClearStats();
    panel->SetCrewMember(*selected);
    for (const TowersTowerCrewMemberPerk& perk : selected->Perks()) {
        // A 12 against the slot member's 10 gives +2 and an Up arrow; for a perk where lower is
        // better the sign flips to -2 and Down. With nobody in the slot the base is 0, so the
        // whole value counts as the difference.
        const float base = assigned != nullptr ? assigned->GetPerkValue(perk.Type()) : 0.0f;
        const float difference = perk.Value() - base;
        // For a perk where lower is better, a drop is the gain.
        panel->SetPerkIndicator(perk.Type(), CrewMemberPerkTypesExtension::isNegative(perk.Type()) ? -difference : difference);
    }
    if (assigned == nullptr) return;
    // Comes after the selected member's own perks, so that the lost ones take the rows left over.
    for (const TowersTowerCrewMemberPerk& perk : assigned->Perks()) {
        if (!selected->HasPerk(perk.Type())) panel->AddRemovedPerk(perk.Type());
    }
}

void CrewMemberListScreen::onCrewClicked(int index) {
    if (index >= 0 && index < static_cast<int>(crewUI.size())) {
        if (const CrewMemberListEntryUI* entry = crewUI[static_cast<std::size_t>(index)].Get()) {
            selectedCrewMemberId = entry->CrewMemberId();
        }
    }
    refreshSelection();
}

void CrewMemberListScreen::selectCrewMember(const std::string& id) {
    selectedCrewMemberId = id;
    refreshSelection();
}

// Touches highlights and panels and leaves the entries in place. It runs inside an entry's Clicked
// event, where updateList would release the entry whose click is still being handled.
void CrewMemberListScreen::refreshSelection() {
    if (IsDisposed()) return;
    for (const engine::ComponentHandle<CrewMemberListEntryUI>& handle : crewUI) {
        if (CrewMemberListEntryUI* entry = handle.Get()) entry->SetHighlight(entry->CrewMemberId() == selectedCrewMemberId);
    }
    updateDetailUI();
}

// A refusal keeps the selection, so the player can try again, and redraws from the tower. On
// success the selection is cleared before the panels are drawn, which leaves the selected panel
// empty.
void CrewMemberListScreen::onCrewAssign() {
    if (config == nullptr || config->balancing == nullptr || selectedCrewMemberId.empty()) return;
    if (!CrewMemberWriter::Assign(config->balancing->Id(), config->floorId, config->shipIdx, config->crewIdx, selectedCrewMemberId)) {
        log.Error("The assignment of crew member " + selectedCrewMemberId + " was refused.");
        updateList();
        return;
    }
    selectedCrewMemberId.clear();
    updateDetailUI();
    updateList();
    notifyCrewChange();
}

// slotIsEmpty reads the tower through config->balancing, so the null checks must stay in front of
// it.
void CrewMemberListScreen::onCrewResign() {
    // An empty slot has nobody to resign: a second tap must not record the resignation again.
    if (config == nullptr || config->balancing == nullptr || slotIsEmpty()) return;
    if (!CrewMemberWriter::Resign(config->balancing->Id(), config->floorId, config->shipIdx, config->crewIdx)) {
        log.Error("The resignation from the crew slot was refused.");
        updateList();
        return;
    }
    updateDetailUI();
    updateList();
    notifyCrewChange();
}

// Reports a crew change as a FloorUpgradeMessage for the slot's floor; without a TowerContext
// nothing is sent.
void CrewMemberListScreen::notifyCrewChange() {
    if (TowerContext* hub = TowerContext::Instance(); hub != nullptr && config != nullptr && config->balancing != nullptr) {
        hub->EventBus().Notify(FloorUpgradeMessage{config->balancing->Id(), config->floorId});
    }
}

// Needs config and its balancing, which the callers check or have used before. An id that matches
// no crew member counts as empty.
bool CrewMemberListScreen::slotIsEmpty() const {
    TowersTower& tower = TransactionDBManager::Instance().Towers().GetTower(config->balancing->Id());
    const NullableString id = tower.GetFloor(config->floorId).GetAssignedCrewMember(config->shipIdx, config->crewIdx);
    return !id || tower.Crew().GetById(*id) == nullptr;
}

// Charges nothing: the candidates, the price and the balance after payment are fixed here and kept
// until the result screen answers. A return for want of credits, a controller or a template leaves
// pendingHire unset, so a later tap can start over.
void CrewMemberListScreen::onHireNewCrewMember() {
    if (config == nullptr || config->balancing == nullptr || config->balancing->CrewMember() == nullptr) return;
    // A second hire tap while a result is on its way would draw new candidates under the ones
    // shown, and the member recorded would not be the one the player took.
    if (pendingHire.has_value()) return;
    AbstractScreenController* controller = ScreenController();
    if (controller == nullptr) return;
    const CrewMemberDropConfig& drop = *config->balancing->CrewMember();
    const TowersTower& tower = TransactionDBManager::Instance().Towers().GetTower(config->balancing->Id());
    const double cost = CrewMemberDrop::GetCost(drop, tower.Crew().Count() + 1);
    const double balance = CurrencyManager::Instance().Credits();
    // Written as a negated <= so that a cost or balance that is not a number also stops the hire;
    // a balance equal to the cost passes.
    if (!(cost <= balance)) return;

    PendingHire hire;
    hire.cost = cost;
    hire.characterA = genrateCrewMember(cost);
    hire.characterB = genrateCrewMember(cost);
    // After this swap B is the better or equal one, and a draw below 0.2 then moves it to A. With
    // tiers 3 and 2, the 3 goes to B; a draw of 0.1 brings it to A, a draw of 0.5 leaves it. The
    // result screen lets B be taken only after a reroll. Both swaps must precede the copies into
    // the config below, because the answer names just A or B.
    if (isBetter(hire.characterA, hire.characterB)) std::swap(hire.characterA, hire.characterB);
    if (engine::Random().NextFloat() < 0.2f) std::swap(hire.characterA, hire.characterB);
    hire.tapTime = TimeManager::UtcNow();
    hire.balanceAfter = balance - cost;
    const bool vip = IsVipMember();
    const bool noAds = !vip && OwnsNoAds();
    hire.screenTemplate = vip ? crewMemberReceivedVipScreen.Get() : noAds ? crewMemberReceivedNoAdsScreen.Get() : crewMemberReceivedScreen.Get();
    if (hire.screenTemplate == nullptr) {
        log.Error("No template for the hire result.");
        return;
    }

    auto received = std::make_shared<CrewMemberReceivedScreen::Config>();
    received->balancing = config->balancing;
    received->characterA = hire.characterA;
    received->characterB = hire.characterB;
    received->isVip = vip || noAds;
    // A handle in place of a bare this: the answer may come when the list screen is gone, and is
    // then dropped.
    engine::ComponentHandle<CrewMemberListScreen> self(this);
    received->ClosedCallback = [self](CrewMemberReceivedScreen::Result result) {
        if (CrewMemberListScreen* screen = self.Get()) screen->onHireAnswer(result);
    };
    IScreen* screenTemplate = hire.screenTemplate;
    // Stored before the push, so that an answer finds the hire waiting.
    pendingHire = std::move(hire);
    controller->PushScreen(screenTemplate, std::move(received));
}

void CrewMemberListScreen::onHireAnswer(const CrewMemberReceivedScreen::Result& result) {
    if (!pendingHire.has_value()) return;
    // Taken out before anything else runs, so a second answer finds nothing pending and cannot
    // hire twice.
    const PendingHire hire = std::move(*pendingHire);
    pendingHire.reset();

    if (result.videoResult == VideoResult::None) {
        IGameTelemetry::Instance().TrackAdImpression(AdPlacement, TelemetryAdType::Rewarded, TelemetryAdImpressionResult::Dismissed, 0);
    } else if (result.videoResult == VideoResult::VideoAd) {
        IGameTelemetry::Instance().TrackAdImpression(AdPlacement, TelemetryAdType::Rewarded, TelemetryAdImpressionResult::Viewed, 0);
    }
    // VIP and no-ads are read again at this moment and take precedence over what the screen
    // reported, in the order used to pick the template.
    const VideoResult recorded = IsVipMember() ? VideoResult::Vip : OwnsNoAds() ? VideoResult::NoAds : result.videoResult;
    const TowersTowerCrewMember& chosen = result.SelectedA ? hire.characterA : hire.characterB;
    const std::string chosenId = chosen.Id().value_or(std::string());
    const bool accepted =
        CrewMemberWriter::Hire(config->balancing->Id(), recorded, chosen, hire.cost, hire.balanceAfter, hire.tapTime);
    if (AbstractScreenController* controller = ScreenController()) controller->PopScreen(hire.screenTemplate);
    // Set before the outcome is checked: the video was watched even if the hire is refused. It
    // stays set for close to report.
    if (result.videoResult == VideoResult::VideoAd) adWatched = true;
    if (!accepted) {
        log.Error("The hire of crew member " + chosenId + " was refused; nothing was paid.");
        selectedCrewMemberId.clear();
        updateList();
        return;
    }
    // onCrewAssign works on the selection, so the new member must be selected first; if the slot
    // is taken, the newcomer simply stays selected.
    selectedCrewMemberId = chosenId;
    updateList();
    if (slotIsEmpty()) onCrewAssign();
}

// Needs a drop config, which onHireNewCrewMember has checked. Without a character the name and
// character id stay empty, yet the candidate still gets perks, tier and cost.
TowersTowerCrewMember CrewMemberListScreen::genrateCrewMember(double cost) const {
    const CrewMemberDropConfig& drop = *config->balancing->CrewMember();
    std::int32_t tier = 0;
    const CrewMemberPerkSet perks = CrewMemberDrop::GenerateRandomPerks(drop, tier);
    const CrewMemberCharacterConfig* character = CrewMemberDrop::GetRandomCharacter(drop);
    std::string name;
    std::string characterId;
    if (character != nullptr) {
        characterId = character->id;
        name = CrewMemberDrop::GenerateRandomName(drop, character->species, character->gender);
    }
    return TowersTowerCrewMember(std::move(name), std::move(characterId), tier, cost, perks);
}

// Tier decides first and the perk sort value breaks a tie: tier 3 beats tier 2 whatever the perks.
// Equal members each count as better than the other, so this is no strict order and does not suit
// std::sort.
bool CrewMemberListScreen::isBetter(const TowersTowerCrewMember& a, const TowersTowerCrewMember& b) {
    if (a.Tier() != b.Tier()) return a.Tier() > b.Tier();
    return a.GetPerkSortValue() >= b.GetPerkSortValue();
}

// A null link and an empty one both make the button do nothing.
void CrewMemberListScreen::onInfoButton(StatefulButton&) {
    if (InfoLink && !InfoLink->empty()) engine::App().OpenUrl(*InfoLink);
}

// Without a config there is nobody to answer, and the tap has no effect.
void CrewMemberListScreen::close() {
    if (config != nullptr) config->CallClosedCallback(adWatched);
}
