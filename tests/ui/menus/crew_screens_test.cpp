// The crew screen and the hire result in the running game: perk rows, the comparison arrows, the
// hire's draws and choice, what a hire records and assigns, a refused hire, one hire at a time,
// and the result screen's states.

#include "ui/menus/menus_fixture.h"

#include <cmath>
#include <limits>

#include "engine/core/template_registry.h"
#include "game/backend_services.h"
#include "ui/framework/ui_kit.h"
#include "ui/menus/crew_member_received_screen.h"

namespace {

using Indicator = CrewMemberPerkUI::IndicatorState;

// A missing arrow counts as hidden, and the up arrow is looked at first, so a row with both arrows
// on would read as Up.
Indicator ShownIndicator(const CrewMemberPerkUI& row) {
    if (row.upArrow.Get() != nullptr && row.upArrow.Get()->ActiveSelf()) return Indicator::Up;
    if (row.downArrow.Get() != nullptr && row.downArrow.Get()->ActiveSelf()) return Indicator::Down;
    return Indicator::None;
}

// The rows a detail panel shows, as "value:indicator".
std::vector<std::string> ShownRows(const CrewMemberDetailUI& panel) {
    std::vector<std::string> rows;
    for (const auto& handle : panel.Stats) {
        const CrewMemberPerkUI* row = handle.Get();
        // Rows that are switched off are left out, so the length of the result is also the number
        // of perks on show.
        if (row == nullptr || !row->GetObject().ActiveSelf()) continue;
        const char* arrow = ShownIndicator(*row) == Indicator::Up ? "up" : ShownIndicator(*row) == Indicator::Down ? "down" : "-";
        rows.push_back(row->value.Get()->text + ":" + arrow);
    }
    return rows;
}

}  // namespace

TEST_F(MenusTest, APerkRowShowsItsValueRoundedHalfToEvenAndDashesForNothingOrNoNumber) {
    UiKit kit(run.Engine().GetWorld());
    engine::Object* parent = run.Engine().GetWorld().CreateObject("Rows");
    CrewMemberPerkUI* row = CrewMemberPerkUI::Build(kit, "Row", parent, {0, 0, 200, 22}, true);
    struct Case {
        CrewMemberPerkTypes type;
        float value;
        const char* shown;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // 0.125 and 0.375 are exact in binary, so they become true ties: 12.5 goes to the even 12 and
    // 37.5 to the even 38. As a percentage 1e37 becomes 1e39, past the largest float of about
    // 3.4e38, so it ends up as dashes like infinity does.
    const Case cases[] = {
        {CrewMemberPerkTypes::Income, 0.125f, "+12%"},   {CrewMemberPerkTypes::Income, 0.375f, "+38%"},
        {CrewMemberPerkTypes::BonusLevel, 2, "+2"},      {CrewMemberPerkTypes::Duration, -0.1f, "-10%"},
        {CrewMemberPerkTypes::OfflineIncome, 0, "- - -"}, {CrewMemberPerkTypes::Income, std::nanf(""), "- - -"},
        {CrewMemberPerkTypes::Income, inf, "- - -"},     {CrewMemberPerkTypes::Duration, -inf, "- - -"},
        // Finite, yet beyond every whole number once shown (the percentage overflows, too).
        {CrewMemberPerkTypes::BonusLevel, 1e30f, "- - -"}, {CrewMemberPerkTypes::Income, 1e37f, "- - -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // One row takes all the cases in turn, so a text left over from the previous perk would
        // show up as a mismatch.
        row->SetPerk(c.type, c.value);
        EXPECT_EQ(row->value.Get()->text, c.shown);
        EXPECT_EQ(row->PerkType(), c.type);
        // Dashes replace just the value: a known perk type keeps its icon and name even when its
        // number is zero or not finite.
        EXPECT_NE(row->icon.Get()->sprite, nullptr);
        EXPECT_FALSE(row->nameLable.Get()->text.empty());
    }
    // A stored perk type the look-up does not know: no icon and no name, the value still shown.
    row->SetPerk(static_cast<CrewMemberPerkTypes>(42), 3);
    EXPECT_EQ(row->icon.Get()->sprite, nullptr);
    EXPECT_EQ(row->nameLable.Get()->text, "");
    EXPECT_EQ(row->value.Get()->text, "+3");
}

TEST_F(MenusTest, TheSelectedMemberShowsArrowsAgainstTheSlotsMember) {
    struct Case {
        const char* name;
        std::vector<PerkPair> assigned;  // empty: nobody in the slot
        std::vector<PerkPair> selected;
        std::vector<std::string> rows;
    };
    using P = CrewMemberPerkTypes;
    // For Duration less is better, which turns the arrow round. Against an empty slot +5% is down
    // and -10% is up; against a member with -20%, a selected -10% is the longer flight and so
    // down, although the number is higher. A perk that only the slot's member has adds a row of
    // dashes with a down arrow.
    const Case cases[] = {
        {"empty slot: a gain is up, a longer flight down, a shorter one up",
         {},
         {{P::Income, 0.1f}, {P::Duration, 0.05f}, {P::BonusLevel, 1}},
         {"+10%:up", "+5%:down", "+1:up"}},
        {"empty slot: a shorter flight is up", {}, {{P::Duration, -0.1f}}, {"-10%:up"}},
        {"equal values show no arrow, a perk lost is an extra row",
         {{P::Income, 0.2f}, {P::OfflineIncome, 0.3f}},
         {{P::Income, 0.2f}},
         {"+20%:-", "- - -:down"}},
        {"more income up, less down",
         {{P::Income, 0.2f}, {P::Duration, -0.2f}},
         {{P::Income, 0.3f}, {P::Duration, -0.1f}},
         {"+30%:up", "-10%:down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one tower, so both the crew and the slot are emptied first; a member
        // left in the slot would change what the arrows compare against.
        LiveTower().Crew() = TowersTowerCrew();
        LiveTower().GetFloor(1).ResignCrewMember(0, 0);
        if (!c.assigned.empty()) PutCrew("assigned", c.assigned, 0);
        PutCrew("selected", c.selected);
        CrewMemberListScreen* screen = OpenCrew();
        ASSERT_NE(screen, nullptr);
        // One entry is expected even when two members exist, because the one assigned to the slot
        // is not listed among those to choose from.
        ASSERT_EQ(screen->Entries().size(), 1u);
        screen->Entries()[0].Get()->button.Get()->InjectClick();
        EXPECT_EQ(screen->SelectedCrewMemberId(), "selected");
        EXPECT_EQ(ShownRows(*screen->SelectedCrew.Get()), c.rows);
        screen->CloseButton.Get()->InjectClick();
        Idle();
    }
    // Closing the screen without a video answers false, once per case.
    EXPECT_EQ(answers, std::vector<bool>(std::size(cases), false));
}

TEST_F(MenusTest, AssigningAndResigningRecordOnceAndTellTheFloor) {
    PutCrew("spare", {{CrewMemberPerkTypes::Income, 0.1f}});
    CrewMemberListScreen* screen = OpenCrew();
    ASSERT_NE(screen, nullptr);
    StatefulButton* assign = screen->SelectedCrew.Get()->Button.Get();
    // Nobody selected: the assign button is not even shown, and a click that still came records
    // nothing.
    EXPECT_FALSE(assign->GetObject().ActiveInHierarchy());
    // Goes past the hidden button straight to its event, so it is the handler that has to cope
    // with an empty selection.
    screen->SelectedCrew.Get()->Clicked.Invoke();
    EXPECT_EQ(JournalCount("AssignCrewMemberTransaction_v2"), 0u);

    screen->Entries()[0].Get()->button.Get()->InjectClick();
    assign->InjectClick();
    // The first click has already assigned the member and cleared the selection, so this one finds
    // nobody to assign and the journal count stays at 1.
    assign->InjectClick();
    EXPECT_EQ(JournalCount("AssignCrewMemberTransaction_v2"), 1u);
    EXPECT_EQ(LiveTower().GetFloor(1).GetAssignedCrewMember(0, 0), NullableString("spare"));
    EXPECT_TRUE(screen->SelectedCrewMemberId().empty());
    EXPECT_TRUE(screen->Entries().empty());

    screen->AssignedCrew.Get()->Button.Get()->InjectClick();
    // The click before it emptied the slot. This raises the event once more, and the handler must
    // not write a second resignation.
    screen->AssignedCrew.Get()->Clicked.Invoke();
    EXPECT_EQ(JournalCount("ResignCrewMemberTransaction_v2"), 1u) << "an empty slot has nobody to resign";
    EXPECT_FALSE(LiveTower().GetFloor(1).GetAssignedCrewMember(0, 0));
    EXPECT_EQ(screen->Entries().size(), 1u);
    // One call for the assignment and one for the resignation, both for floor 1; the clicks that
    // recorded nothing told the floor nothing either.
    EXPECT_EQ(floorUpgrades, (std::vector<std::int32_t>{1, 1}));
}

namespace {

// Candidate A of tier 1 (one perk), then B of tier 2 (two perks): floats tier, type, value per
// perk; integers character, first name, initial. A is Human_Male_01, B Alien_Male_01.
std::vector<float> Draws(float swap) { return {0.1f, 0.5f, 0.5f, 0.6f, 0.5f, 0.5f, 0.5f, 0.5f, swap}; }
// Consumed in the same order as the floats: A takes 0, 0, 0 and B takes 4, 0, 1, so a character
// draw of 0 gives Human_Male_01 and 4 gives Alien_Male_01. Of the nine floats A uses three, B five
// (it has a second perk) and the swap the last. An extra draw in the hire would shift all that
// follow it.
const std::vector<int> CharacterDraws{0, 0, 0, 4, 0, 1};

}  // namespace

// Runs hires with scripted draws, so that tier, perks and character of both candidates are known
// beforehand. The hired member is found through the journal, since the id is not known in advance.
class HireTest : public MenusTest {
protected:
    // Hires with the draws, skips the clip and takes candidate A; the member recorded, or null.
    const TowersTowerCrewMember* HireAndTakeA(CrewMemberListScreen& screen, std::shared_ptr<ScriptedRandom> draws) {
        // Must come before the click, because the candidates are drawn when the hire button is
        // tapped and not when the result is shown.
        engine::SetRandom(draws);
        screen.NewCrewMemberUI.Get()->Button.Get()->InjectClick();
        Idle();
        CrewMemberReceivedScreen* result = run.TopScreen<CrewMemberReceivedScreen>();
        // No result screen means the hire was not started; callers assert on the null.
        if (result == nullptr) return nullptr;
        EXPECT_EQ(result->CurrentState(), CrewMemberReceivedScreen::State::Rolling);
        result->ClickCatcher.Get()->InjectClick();
        run.Stepper().Step(2);
        EXPECT_EQ(result->CurrentState(), CrewMemberReceivedScreen::State::SelectOne);
        // B is not revealed yet: taking it does nothing.
        result->AcceptB.Get()->InjectClick();
        // Still pending after the tap on B, which shows that the tap neither answered nor closed
        // the result.
        EXPECT_TRUE(screen.HirePending());
        result->AcceptA.Get()->InjectClick();
        Idle();
        return LiveTower().Crew().GetById(lastHiredId());
    }

    // Searches from the newest record back, so after several hires it gives the latest one.
    // Without any hire in the journal the id is empty.
    std::string lastHiredId() const {
        const std::vector<TransactionPtr> journal = run.Journal();
        for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
            // A hire into an empty slot records an assignment as well, so records of other types
            // are passed over.
            if ((*it)->TypeName() != "AddCrewMemberTransaction_v5") continue;
            const std::string json = (*it)->ToJson();
            // 6 is the length of `"id":"`, which puts `at` on the first character of the id; the
            // id runs up to the next quote.
            const std::size_t at = json.find("\"id\":\"") + 6;
            return json.substr(at, json.find('"', at) - at);
        }
        return {};
    }
};

TEST_F(HireTest, TheBetterCandidateIsShownSecondUnlessTheLastDrawIsBelowOneFifth) {
    struct Case {
        float swap;
        std::int32_t tierTaken;
        const char* character;
    };
    // The comparison is strict. With 0.19 the pair is swapped and the tier 2 candidate stands in
    // A's place, while exactly 0.2 already leaves the tier 1 candidate there. The helper takes A
    // each time, so the tier taken tells which order was shown.
    const Case cases[] = {{0.19f, 2, "Alien_Male_01"}, {0.2f, 1, "Human_Male_01"}, {0.9f, 1, "Human_Male_01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swap);
        LiveTower().Crew() = TowersTowerCrew();
        LiveTower().GetFloor(1).ResignCrewMember(0, 0);
        SetCredits(1000);
        CrewMemberListScreen* screen = OpenCrew();
        ASSERT_NE(screen, nullptr);
        // A new script for each case, so the draw counters checked below start at zero.
        auto draws = std::make_shared<ScriptedRandom>(Draws(c.swap), CharacterDraws);
        const TowersTowerCrewMember* taken = HireAndTakeA(*screen, draws);
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(draws->floatsDrawn, 9u) << "tier and perks of A, then of B, then the swap";
        EXPECT_EQ(draws->intsDrawn, 6u) << "character, name and initial of A, then of B";
        EXPECT_EQ(taken->Tier(), c.tierTaken);
        EXPECT_EQ(taken->CharacterId(), NullableString(c.character));
        // The price is 100 in all three cases, whichever tier was taken, as the crew was emptied
        // before each hire.
        EXPECT_EQ(taken->PurchaseCost(), 100);
        screen->CloseButton.Get()->InjectClick();
        Idle();
    }
}

TEST_F(HireTest, CandidatesOfEqualTierAndSortValueAreSwappedOnce) {
    SetCredits(1000);
    CrewMemberListScreen* screen = OpenCrew();
    ASSERT_NE(screen, nullptr);
    // Both tier 1 with the same perk: A would be Human_Male_01, B Alien_Male_01.
    auto draws = std::make_shared<ScriptedRandom>(std::vector<float>{0.1f, 0.5f, 0.5f, 0.1f, 0.5f, 0.5f, 0.5f},
                                                  std::vector<int>{0, 0, 0, 4, 0, 1});
    // The last float, 0.5, is not below one fifth, so the random swap does not apply here. The
    // candidate drawn second still ends up in A's place, which comes from the ordering of two
    // equal candidates. Seven floats suffice, since both have one perk.
    const TowersTowerCrewMember* taken = HireAndTakeA(*screen, draws);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->CharacterId(), NullableString("Alien_Male_01"));
}

TEST_F(HireTest, AHireIntoAnEmptySlotPaysAssignsAndTellsTheFloorOnceAFilledSlotStaysAsItWas) {
    auto telemetry = std::make_shared<InMemoryTelemetry>();
    IGameTelemetry::SetInstance(telemetry);
    // Enough for exactly two hires, 100 for the first and 1000 for the second, so the balance must
    // end at 0.
    SetCredits(1100);
    CrewMemberListScreen* screen = OpenCrew();
    ASSERT_NE(screen, nullptr);
    const TowersTowerCrewMember* first = HireAndTakeA(*screen, std::make_shared<ScriptedRandom>(Draws(0.9f), CharacterDraws));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CurrencyManager::Instance().Credits(), 1000);
    EXPECT_EQ(JournalCount("AssignCrewMemberTransaction_v2"), 1u);
    EXPECT_EQ(LiveTower().GetFloor(1).GetAssignedCrewMember(0, 0), first->Id());
    EXPECT_EQ(floorUpgrades, std::vector<std::int32_t>{1});

    // The second hire costs 1000 and leaves the slot's member in place, the new one selected.
    const std::string firstId = first->Id().value_or("");
    // The first id was copied into a string above because this hire adds to the crew, and the slot
    // is compared with that id afterwards.
    const TowersTowerCrewMember* second = HireAndTakeA(*screen, std::make_shared<ScriptedRandom>(Draws(0.9f), CharacterDraws));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CurrencyManager::Instance().Credits(), 0);
    // Still the one record from the first hire: with the slot taken, the new member is selected in
    // the list but not assigned.
    EXPECT_EQ(JournalCount("AssignCrewMemberTransaction_v2"), 1u);
    EXPECT_EQ(LiveTower().GetFloor(1).GetAssignedCrewMember(0, 0), NullableString(firstId));
    EXPECT_EQ(screen->SelectedCrewMemberId(), second->Id().value_or(""));
    EXPECT_EQ(floorUpgrades, std::vector<std::int32_t>{1});

    screen->CloseButton.Get()->InjectClick();
    Idle();
    // Two hires but one answer, because the crew screen answers when it closes and not per hire.
    EXPECT_EQ(answers, std::vector<bool>{false}) << "no video was watched";
    // Each hire taken without a video is one crew impression, dismissed.
    int impressions = 0;
    for (const InMemoryTelemetry::Message& sent : telemetry->Sent()) {
        impressions += sent.kind == "adImpression" && sent.text == CrewMemberListScreen::AdPlacement ? 1 : 0;
    }
    EXPECT_EQ(impressions, 2);
    // The telemetry instance is global, so it is taken out again and later tests do not report
    // into this one.
    IGameTelemetry::SetInstance(nullptr);
}

TEST_F(HireTest, ARefusedHirePaysNothingAssignsNobodyAndClosesTheResult) {
    SetCredits(1000);
    CrewMemberListScreen* screen = OpenCrew();
    ASSERT_NE(screen, nullptr);
    // The steps of HireAndTakeA are written out here because the recovery has to begin between
    // skipping the clip and taking A.
    engine::SetRandom(std::make_shared<ScriptedRandom>(Draws(0.9f), CharacterDraws));
    screen->NewCrewMemberUI.Get()->Button.Get()->InjectClick();
    Idle();
    CrewMemberReceivedScreen* result = run.TopScreen<CrewMemberReceivedScreen>();
    ASSERT_NE(result, nullptr);
    result->ClickCatcher.Get()->InjectClick();
    run.Stepper().Step(2);
    // Started once the result is already open, so the draws and the screen work as usual and the
    // refusal comes when the hire is to be recorded.
    TransactionDBManager::Instance().BeginServerRecovery();
    result->AcceptA.Get()->InjectClick();
    Idle();
    EXPECT_EQ(run.TopScreen<CrewMemberReceivedScreen>(), nullptr);
    // The very same crew screen is on top again, and below it is no longer pending, so another
    // hire could be started from it.
    EXPECT_EQ(run.TopScreen<CrewMemberListScreen>(), screen);
    EXPECT_EQ(CurrencyManager::Instance().Credits(), 1000);
    EXPECT_EQ(LiveTower().Crew().Count(), 0);
    EXPECT_TRUE(floorUpgrades.empty());
    EXPECT_FALSE(screen->HirePending());
    EXPECT_TRUE(run.log.Contains("was refused; nothing was paid"));
}

TEST_F(HireTest, ASecondHireTapWhileAResultIsOpenDrawsNothing) {
    SetCredits(1000);
    CrewMemberListScreen* screen = OpenCrew();
    ASSERT_NE(screen, nullptr);
    auto draws = std::make_shared<ScriptedRandom>(Draws(0.9f), CharacterDraws);
    engine::SetRandom(draws);
    StatefulButton* hire = screen->NewCrewMemberUI.Get()->Button.Get();
    hire->InjectClick();
    // This tap falls in the same frame as the first, before the result has had time to appear; the
    // one after Idle comes with the result open. Both must be ignored.
    hire->InjectClick();
    Idle();
    hire->InjectClick();
    // Nine floats are the draws of a single hire, so a second hire would have gone beyond them.
    EXPECT_EQ(draws->floatsDrawn, 9u);
    EXPECT_TRUE(screen->HirePending());
}

TEST_F(HireTest, AHireAboveTheBalanceIsRefusedAtTheButton) {
    // One credit short of the first hire's price of 100.
    SetCredits(99);
    CrewMemberListScreen* screen = OpenCrew();
    ASSERT_NE(screen, nullptr);
    StatefulButton* hire = screen->NewCrewMemberUI.Get()->Button.Get();
    EXPECT_FALSE(hire->State());
    // Raising the event skips the disabled button, so the handler has to check the balance by
    // itself.
    screen->NewCrewMemberUI.Get()->HireClicked.Invoke();
    hire->InjectClick();
    Idle();
    EXPECT_EQ(run.TopScreen<CrewMemberReceivedScreen>(), nullptr);
    EXPECT_FALSE(screen->HirePending());
}

TEST_F(HireTest, AnUnreachablePriceShowsInfinityAndItsButtonStaysDisabled) {
    // A huge but finite balance: the button cannot be disabled for lack of ordinary money here,
    // only because the price can never be met.
    SetCredits(1e300);
    CrewMemberListScreen* screen = OpenCrew();
    ASSERT_NE(screen, nullptr);
    NewCrewMemberEntryUI* entry = screen->NewCrewMemberUI.Get();
    int hires = 0;
    const engine::Subscription counting = entry->HireClicked.Subscribe(engine::Action::Lambda([&hires] { ++hires; }, this));
    // NaN is tried as well because comparisons with it are false, so a plain "price above balance"
    // check would let it through.
    for (const double price : {std::numeric_limits<double>::infinity(), std::nan("")}) {
        SCOPED_TRACE(price);
        entry->SetPrice(price);
        EXPECT_NE(entry->Price.Get()->Shown().find("\u221E"), std::string::npos) << entry->Price.Get()->Shown();
        EXPECT_FALSE(entry->Button.Get()->State());
        entry->Button.Get()->InjectClick();
    }
    // The counter listens to the event that a click on the button would raise, so 0 shows that the
    // disabled button passed neither click on.
    EXPECT_EQ(hires, 0);
}

TEST_F(MenusTest, ADamagedStoredMemberShowsItsFirstPerksAndTheDefaultPortrait) {
    using P = CrewMemberPerkTypes;
    // Nothing is refused on storing: the character is unknown, there are five perks and the last
    // has NaN as its value. The screen has to cope with all of it when it shows the member.
    LiveTower().Crew().SetCrewMember("odd", "Odd", "no-such-character", 9, 0,
                                     std::vector<PerkPair>{{P::Income, 0.1f},
                                                           {P::OfflineIncome, 0.2f},
                                                           {P::BonusLevel, 3},
                                                           {P::ExtraLootChance, 0.4f},
                                                           {P::Duration, std::nanf("")}});
    CrewMemberListScreen* screen = OpenCrew();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Entries().size(), 1u);
    CrewMemberListEntryUI* entry = screen->Entries()[0].Get();
    EXPECT_EQ(entry->image.Get()->sprite, entry->defaultImage);
    EXPECT_EQ(entry->button.Get()->InterfaceId(), "0_0");
    entry->button.Get()->InjectClick();
    // The panel has room for the first three perks, so the fourth and the NaN one do not appear.
    // The slot is empty, so all three gains point up.
    EXPECT_EQ(ShownRows(*screen->SelectedCrew.Get()), (std::vector<std::string>{"+10%:up", "+20%:up", "+3:up"}));
}
