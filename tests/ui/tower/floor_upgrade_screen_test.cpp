// The floor hangar in the running tower scene of Tower_01: buying ships (bought, refused and
// ignored cases checked against the journal, the balance, the tower's messages and the popup),
// the ship and crew entries, the closing answers, the extra-ship popup and a picture.

#include "ui/tower/game_run_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <string>
#include <vector>

#include "engine/system/application.h"
#include "engine/ui/rect_transform.h"
#include "foundation/bus_messages.h"
#include "game/economy/currency_manager.h"
#include "game/economy/ship_helper.h"
#include "ui/framework/number_format_util.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/floor_records.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/ui_manager.h"
#include "ui/tower/additional_ship_unlocked_screen.h"
#include "ui/tower/crew_member_list_screen_config.h"
#include "ui/tower/floor_upgrade_screen.h"
#include "ui/tower/flying_ship_ui.h"
#include "ui/tower/new_ship_screen.h"
#include "ui/tower/tower_templates.h"

namespace {

// Tower and Floor are used by every helper below, so the tests all act on the same floor.
constexpr const char* Tower = "Tower_01";
// Floor 1 of Tower_01: slot 0 comes with the floor, slot 1 unlocks at level 10 for 159.5.
constexpr std::int32_t Floor = 1;
// The price carries a fraction on purpose of the checks: the label shows it rounded to 160, while
// the charge and the journal must hold 159.5.
constexpr double SlotOnePrice = 159.5;

// The crew screen stand-in: it keeps its config so the test answers for the player.
class ScriptedCrewScreen final : public IScreen {
public:
    static constexpr const char* TemplateName = "ScriptedCrewScreen";
    // A config of another type leaves the pointer null, which the test asserts against before
    // using it.
    void Init(std::shared_ptr<ScreenData> received) override { config = std::dynamic_pointer_cast<CrewMemberListScreenConfig>(received); }
    void OnShow(bool) override {}
    void OnHide(bool) override {}
    // Both fades finish at once by calling back immediately, so opening and closing this screen
    // costs no animation frames.
    void FadeIn(engine::Action callback) override { callback(); }
    void FadeOut(engine::Action callback) override { callback(); }
    std::shared_ptr<CrewMemberListScreenConfig> config;
};

// Press and release are fed before a single step, so one frame sees the whole tap. The tap goes
// through the input system, so whatever lies at that point receives it.
void Tap(GameRun& run, engine::Vec2 at) {
    run.Engine().GetInput().FeedPointerDown(at);
    run.Engine().GetInput().FeedPointerUp(at);
    run.Stepper().Step();
}

// Declared ahead because the pointer overload below hands over to it.
void Tap(GameRun& run, const engine::Component& button);

// Takes the result of ButtonById as it comes. A null button marks the test as failed and returns,
// so the test goes on instead of crashing.
void Tap(GameRun& run, const engine::Component* button) {
    if (button == nullptr) {
        ADD_FAILURE() << "no visible button";
        return;
    }
    Tap(run, *button);
}

// Taps the middle of the button's world rectangle: a box at x 100 with a width of 80 is hit at x
// 140.
void Tap(GameRun& run, const engine::Component& button) {
    const engine::Rect box = engine::RectTransform::Ensure(button.GetObject()).WorldRect();
    Tap(run, {box.x + box.w / 2, box.y + box.h / 2});
}

// The first shown button registered under the id, as the player can reach it.
const engine::Component* ButtonById(const std::string& id) {
    for (IButton* button : UIManager::Instance().GetButtons(id)) {
        const auto* component = dynamic_cast<const engine::Component*>(button);
        // Pooled copies stay registered while they wait in their pool, inactive.
        if (button->IsVisible() && component->GetObject().ActiveInHierarchy()) return component;
    }
    return nullptr;
}

void PressEscape(GameRun& run) {
    run.Engine().GetInput().FeedKeyDown(engine::Key::Escape);
    run.Engine().GetInput().FeedKeyUp(engine::Key::Escape);
    run.Stepper().Step();
}

// Looks the floor up on each call instead of keeping a reference, so it also serves the test that
// starts a new GameRun for every case.
TowersTowerFloor& LiveFloor() { return TransactionDBManager::Instance().Towers().GetTower(Tower).GetFloor(Floor); }

// Reaches the amount by adding or reducing the difference. From 50 to 200 it adds 150, after which
// the second condition no longer holds; an equal balance changes nothing.
void SetCredits(double credits) {
    CurrencyManager& currency = CurrencyManager::Instance();
    if (credits > currency.Credits()) currency.AddCredits(credits - currency.Credits());
    if (credits < currency.Credits()) currency.ReduceCredits(currency.Credits() - credits);
}

// The member is entered in the tower's crew first and then assigned by its id to seat 0 of the
// ship. Its character id has no entry in the drop config, so the seat shows the default picture.
void PutCrew(std::int32_t ship, const std::string& id, std::vector<PerkPair> perks) {
    TowersTower& tower = TransactionDBManager::Instance().Towers().GetTower(Tower);
    tower.Crew().SetCrewMember(id, "Nova", "missing-character", 1, 0, perks);
    LiveFloor().AssignCrewMember(ship, 0, id);
}

// Runs the game up to the tower and records the two hangar messages as text. Both listeners append
// to one list, so a test can check their order across types.
class HangarTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.StartGame();
        ASSERT_TRUE(run.StepUntilTower(Tower));
        bus.push_back(run.Hub()->EventBus().Subscribe(EventBus::Listener<FloorUpgradeMessage>::Lambda(
            [this](const FloorUpgradeMessage& m) { messages.push_back("upgrade " + m.towerId + " " + std::to_string(m.floorId)); })));
        bus.push_back(run.Hub()->EventBus().Subscribe(EventBus::Listener<ShipBoughtMessage>::Lambda(
            [this](const ShipBoughtMessage& m) { messages.push_back("bought " + m.towerId + " " + std::to_string(m.floorId)); })));
    }

    void SetLevel(std::int32_t level) { LiveFloor().SetLevel(level); }

    // Opens the hangar through the hub and waits up to 60 frames, until it is on top and the menu
    // has finished its transition. The result is null if that never happens, so callers assert on
    // it first.
    FloorUpgradeScreen* OpenHangar() {
        run.Hub()->ShowFloorUpgradeMenu(Floor);
        run.Stepper().StepUntil([this] { return run.TopScreen<FloorUpgradeScreen>() != nullptr && !run.Menu()->IsProcessing(); }, 60);
        run.Stepper().Step();
        return run.TopScreen<FloorUpgradeScreen>();
    }

    // Gives null for a missing list or a slot past its end. The slot must not be negative.
    FloorUpgradeShipEntryUI* Entry(FloorUpgradeScreen& hangar, int slot) {
        FloorUpgradeShipsUI* list = hangar.ShipList();
        return list != nullptr && slot < static_cast<int>(list->shipUi.size()) ? list->shipUi[slot].Get() : nullptr;
    }

    std::size_t JournalCount(std::string_view name) const {
        const std::vector<std::string> names = run.JournalClasses();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }

    GameRun run;
    // Declared after run, so the subscriptions are destroyed before the game whose bus they listen
    // to.
    std::vector<engine::Subscription> bus;
    std::vector<std::string> messages;
};

// Each case taps the buy button, or sends the click by hand, and then checks the journal, both
// balances, the floor, the message and the popup together. A refused purchase must leave all of
// them as they were.
TEST(HangarPurchase, BuyingAShipRecordsItChargesOnceAndOnlyWhenThePurchaseIsAllowed) {
    enum class Setup { None, AlreadyBought, DatabaseRefuses };
    struct Case {
        const char* name;
        std::int32_t level;
        double credits;
        Setup setup;
        bool bought;
    };
    // The values sit on the limits: 159.5 credits are enough and leave zero, 159 are not; level 10
    // unlocks the slot, level 9 does not even with a million credits.
    const Case cases[] = {
        {"affordable", 10, 200, Setup::None, true},
        {"exactly affordable", 12, SlotOnePrice, Setup::None, true},
        {"short of credits", 10, 159, Setup::None, false},
        {"below the unlock level", 9, 1e6, Setup::None, false},
        {"already bought", 10, 1e6, Setup::AlreadyBought, false},
        {"refused by the database", 10, 1e6, Setup::DatabaseRefuses, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun fresh;  // every case on its own new player
        fresh.StartGame();
        ASSERT_TRUE(fresh.StepUntilTower(Tower));
        std::vector<std::string> heard;
        // Kept in a local that is destroyed before fresh and heard, the order the subscription and
        // its captured reference need.
        engine::Subscription listen = fresh.Hub()->EventBus().Subscribe(EventBus::Listener<ShipBoughtMessage>::Lambda(
            [&heard](const ShipBoughtMessage& m) { heard.push_back(m.towerId + " " + std::to_string(m.floorId)); }));
        LiveFloor().SetLevel(c.level);
        if (c.setup == Setup::AlreadyBought) LiveFloor().MarkShipBought(1);
        // Level, ownership and credits are set before the hangar opens, so its buttons are built
        // from the case's state.
        SetCredits(c.credits);
        fresh.Hub()->ShowFloorUpgradeMenu(Floor);
        fresh.Stepper().Step(3);
        FloorUpgradeScreen* hangar = fresh.TopScreen<FloorUpgradeScreen>();
        ASSERT_NE(hangar, nullptr);
        FloorUpgradeShipEntryUI* slot = hangar->ShipList()->shipUi[1].Get();
        ASSERT_NE(slot, nullptr);
        StatefulButton* buy = slot->buyShipButton.Get();
        // Started only after the hangar is open, with the button still enabled. The refusal
        // therefore comes from the database when the purchase is applied, not from a disabled
        // button.
        if (c.setup == Setup::DatabaseRefuses) TransactionDBManager::Instance().BeginServerRecovery();
        // Both baselines are taken after the setup, so changes made by the setup itself do not
        // count as part of the purchase.
        const std::size_t journalBefore = fresh.JournalClasses().size();
        const double creditsBefore = CurrencyManager::Instance().Credits();

        if (c.setup == Setup::AlreadyBought) {
            // The buy button is gone with the locked look; a click that still arrives (a second one
            // in the same frame) must not charge again.
            EXPECT_FALSE(slot->locked.Get()->ActiveInHierarchy());
            slot->BuyShipClicked.Invoke(1);
            fresh.Stepper().Step();
        } else {
            // The button is enabled in the refused case too, as the screen cannot foresee the
            // refusal. In the other unbought cases it is disabled, and the tap that follows has to
            // be ignored.
            EXPECT_EQ(buy->State(), c.setup == Setup::DatabaseRefuses || c.bought) << "button enabled";
            Tap(fresh, *buy);
            fresh.Stepper().Step(2);
        }

        const std::vector<TransactionPtr> journal = fresh.Journal();
        if (c.bought) {
            ASSERT_EQ(journal.size(), journalBefore + 1);
            const std::string json = journal.back()->ToJson();
            EXPECT_EQ(journal.back()->TypeName(), "BuyShipTransaction_v2");
            EXPECT_NE(json.find("\"sid\":1"), std::string::npos) << json;
            EXPECT_NE(json.find("\"co\":159.5"), std::string::npos) << json;
            // The manager's balance and the stored inventory are compared separately, so a charge
            // that reaches only one of them is noticed.
            EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), c.credits - SlotOnePrice);
            EXPECT_DOUBLE_EQ(TransactionDBManager::Instance().Inventory().currencies.Credits(), c.credits - SlotOnePrice);
            EXPECT_TRUE(LiveFloor().HasBoughtShip(1));
            // Comparing the whole list also proves that the message was sent only once.
            EXPECT_EQ(heard, std::vector<std::string>{"Tower_01 1"});
            EXPECT_NE(fresh.TopScreen<NewShipScreen>(), nullptr) << "the new-ship popup above the hangar";
            EXPECT_TRUE(slot->unlocked.Get()->ActiveInHierarchy());
        } else {
            EXPECT_EQ(journal.size(), journalBefore);
            EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), creditsBefore);
            EXPECT_EQ(LiveFloor().HasBoughtShip(1), c.setup == Setup::AlreadyBought);
            EXPECT_TRUE(heard.empty());
            EXPECT_EQ(fresh.TopScreen<NewShipScreen>(), nullptr);
            // Still the same screen object: a refused purchase neither closes the hangar nor opens
            // a new one.
            EXPECT_EQ(fresh.TopScreen<FloorUpgradeScreen>(), hangar);
        }
    }
}

TEST_F(HangarTest, TheLastAffordableShipDisablesTheOtherBuyButtonsAndThePopupAnswersOnce) {
    // Floor 1 has slots for up to four ships; at level 40 slots 1 and 2 are unlocked.
    SetLevel(40);
    // Slot 2 costs 6240 here, so buying it leaves exactly 100, less than the 159.5 of slot 1.
    // Before that both are affordable.
    SetCredits(6240 + 100);
    FloorUpgradeScreen* hangar = OpenHangar();
    ASSERT_NE(hangar, nullptr);
    StatefulButton* slot1 = Entry(*hangar, 1)->buyShipButton.Get();
    StatefulButton* slot2 = Entry(*hangar, 2)->buyShipButton.Get();
    ASSERT_TRUE(slot1->State());
    ASSERT_TRUE(slot2->State());

    Tap(run, *slot2);
    run.Stepper().Step();
    // The order matters as well: the upgrade message comes before the bought message.
    EXPECT_EQ(messages, (std::vector<std::string>{"upgrade Tower_01 1", "bought Tower_01 1"}));
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), 100);
    // The hangar stays open during the purchase, so the other entry has to follow the new balance
    // by itself.
    EXPECT_FALSE(slot1->State()) << "100 credits no longer buy slot 1";

    NewShipScreen* popup = run.TopScreen<NewShipScreen>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->image->sprite, nullptr);
    EXPECT_EQ(popup->image->sprite->name, "ships/shuttle_small");
    Tap(run, ButtonById("newship_ok"));
    run.Stepper().Step(3);
    EXPECT_EQ(run.TopScreen<NewShipScreen>(), nullptr);
    EXPECT_EQ(run.TopScreen<FloorUpgradeScreen>(), hangar) << "the hangar stays open below the popup";
    EXPECT_EQ(JournalCount("BuyShipTransaction_v2"), 1u);
}

// Reads the entries twice: at level 5 with an empty ship, then at level 10 with a pilot on board.
// What was hidden the first time must be shown the second time, and the other way round.
TEST_F(HangarTest, EntriesShowLockedAndBoughtSlotsWithTheirCrewAndTheScreenWarnsOfPilotlessShips) {
    SetLevel(5);
    FloorUpgradeScreen* hangar = OpenHangar();
    ASSERT_NE(hangar, nullptr);
    ASSERT_EQ(hangar->ShipList()->shipUi.size(), 4u) << "floor 1 takes four ships at its last level";
    EXPECT_EQ(hangar->FloorLabel->Shown(), "Floor 1");
    EXPECT_EQ(hangar->LevelLabel->Shown(), "Level 5");

    FloorUpgradeShipEntryUI* first = Entry(*hangar, 0);
    FloorUpgradeShipEntryUI* second = Entry(*hangar, 1);
    // Ship 0 comes with the floor and has nobody on board yet.
    EXPECT_TRUE(first->unlocked.Get()->ActiveInHierarchy());
    EXPECT_TRUE(first->nonPilotUI.Get()->ActiveInHierarchy());
    EXPECT_TRUE(hangar->NonPilotWarning.Get()->ActiveInHierarchy());
    EXPECT_FALSE(hangar->IdleIncome->GetObject().ActiveInHierarchy());
    // Slot 1 is locked until level 10.
    EXPECT_TRUE(second->locked.Get()->ActiveInHierarchy());
    EXPECT_EQ(second->unlockLevel->Shown(), "Unlocks at level 10");
    EXPECT_TRUE(second->unlockLevel->GetObject().ActiveInHierarchy());
    // The label rounds the price of 159.5 up to 160.
    EXPECT_EQ(second->buyShipCost->Shown(), "Price: 160");
    EXPECT_FALSE(second->buyShipButton->State());
    ASSERT_EQ(first->CrewMembers().size(), 2u);
    // Seat buttons are registered as ship index, underscore, seat index: 0_1 is the second seat of
    // ship 0. Other tests find the seat by this id.
    EXPECT_EQ(first->CrewMembers()[1]->button->InterfaceId(), "0_1");

    // Perks are stored as fractions and shown as signed percentages: 0.15 becomes +15% and -0.1
    // becomes -10%.
    PutCrew(0, "pilot", {{CrewMemberPerkTypes::Income, 0.15f}, {CrewMemberPerkTypes::Duration, -0.1f}});
    SetLevel(10);
    PressEscape(run);  // close and open again: the hangar reads the floor afresh
    run.Stepper().Step(3);
    // The screen and its entries are fetched again, since the pointers from before belong to the
    // hangar that was closed.
    hangar = OpenHangar();
    ASSERT_NE(hangar, nullptr);
    first = Entry(*hangar, 0);
    second = Entry(*hangar, 1);
    CrewMemberListEntryUI* seat = first->CrewMembers()[0].Get();
    EXPECT_EQ(seat->CrewMemberId(), "pilot");
    EXPECT_EQ(seat->Name->text, "Nova");
    EXPECT_EQ(seat->image->sprite, seat->defaultImage) << "a character the drop config lacks keeps the default picture";
    EXPECT_EQ(seat->StatA->value->text, "+15%");
    EXPECT_EQ(seat->StatB->value->text, "-10%");
    EXPECT_EQ(first->CrewMembers()[1]->StatA->GetObject().ActiveInHierarchy(), false) << "the empty seat";
    EXPECT_FALSE(first->nonPilotUI.Get()->ActiveInHierarchy());
    EXPECT_FALSE(hangar->NonPilotWarning.Get()->ActiveInHierarchy());
    EXPECT_TRUE(hangar->IdleIncome->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(second->unlockLevel->GetObject().ActiveInHierarchy()) << "level 10 reached";

    Towers& towers = TransactionDBManager::Instance().Towers();
    const TowerBalancing& balancing = *run.Hub()->CurrentTowerBalancing();
    // The expected text comes from the same helpers that serve the game. This checks that the
    // screen shows the right ship's value in the right format, not the income formula itself.
    EXPECT_EQ(hangar->IdleIncome->Shown(),
              "Income: " + NumberFormatUtil::DoubleToFormatedString(ShipHelper::GetShipIncomePerSecond(balancing, towers, Floor, 0), false) +
                  "/s");
    EXPECT_EQ(first->durationLabel->Shown(),
              "Flight time: " + NumberFormatUtil::DoubleToFixedString(ShipHelper::GetShipDuration(balancing, towers, Floor, 0), 1));
}

// Opens the hangar four times in one game. Each time a scripted crew screen reports whether a
// video was shown, and the hangar must pass exactly that answer on when it closes.
TEST_F(HangarTest, CloseButtonTapBesideThePanelAndBackKeyAnswerWhetherACrewScreenShowedAVideo) {
    run.Engine().Templates().Register(ScriptedCrewScreen::TemplateName, [](engine::Object& root) {
        root.AddComponent<ScriptedCrewScreen>()->screenId = ScriptedCrewScreen::TemplateName;
    });
    // Screens are pushed by their template's component, so the test takes it from the registered
    // asset and not from an instance.
    IScreen* crewTemplate = run.Engine().Templates().Asset(ScriptedCrewScreen::TemplateName)->GetComponent<IScreen>();
    enum class Way { CloseButton, Beside, BackKey };
    struct Case {
        const char* name;
        Way way;
        bool watchVideo;
    };
    // The answers alternate between true and false in the same game, so a flag left over from the
    // previous opening would show up in the next case.
    const Case cases[] = {
        {"close button after a video", Way::CloseButton, true},
        {"tap beside the panel, no video", Way::Beside, false},
        {"back key after a video", Way::BackKey, true},
        {"close button, no video", Way::CloseButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloorUpgradeScreen* hangar = OpenHangar();
        ASSERT_NE(hangar, nullptr);
        // Set again in each round because every round opens the hangar anew. From here on a tap on
        // a seat opens the scripted screen.
        hangar->crewMemberListScreen = engine::ComponentHandle<IScreen>(crewTemplate);
        std::vector<bool> answers;
        // The hub's callback is taken out and wrapped: the test notes the answer and then passes
        // it on, so the hub still does its own part of the closing.
        auto hubAnswer = std::exchange(hangar->config->ClosedCallback, nullptr);
        hangar->config->ClosedCallback = [&answers, hubAnswer](bool watched) {
            answers.push_back(watched);
            hubAnswer(watched);
        };

        Tap(run, ButtonById("0_1"));
        run.Stepper().Step(2);
        auto* crew = run.TopScreen<ScriptedCrewScreen>();
        ASSERT_NE(crew, nullptr);
        ASSERT_NE(crew->config, nullptr);
        // The config must name the seat that was tapped: 0_1 means ship 0, seat 1.
        EXPECT_EQ(crew->config->floorId, Floor);
        EXPECT_EQ(crew->config->shipIdx, 0);
        EXPECT_EQ(crew->config->crewIdx, 1);
        // Answers in the player's place. This must both pop the crew screen and leave the answer
        // in the hangar.
        crew->config->CallClosedCallback(c.watchVideo);
        run.Stepper().Step(3);
        ASSERT_EQ(run.TopScreen<FloorUpgradeScreen>(), hangar) << "the crew screen was popped";
        EXPECT_EQ(hangar->AdWatched(), c.watchVideo);

        switch (c.way) {
            case Way::CloseButton: Tap(run, ButtonById("hangar_close")); break;
            case Way::Beside: Tap(run, engine::Vec2{270, 20}); break;
            case Way::BackKey: PressEscape(run); break;
        }
        run.Stepper().Step(3);
        // The comparison covers the whole list, so an answer given twice fails as well as a wrong
        // one.
        EXPECT_EQ(answers, std::vector<bool>{c.watchVideo});
        EXPECT_EQ(run.TopScreen<FloorUpgradeScreen>(), nullptr);
        // ButtonById skips inactive buttons, so null means that no seat with this id can be
        // reached any more, although its pooled copy may still be registered.
        EXPECT_EQ(ButtonById("0_1"), nullptr) << "the crew slots went back to their pool";
        EXPECT_EQ(ButtonById("buyship_1"), nullptr);
    }
}

// The counterpart to closing by a tap beside the panel: the level label lies inside it, so a tap
// on its centre must not count as one outside.
TEST_F(HangarTest, ATapInsideThePanelKeepsTheHangarOpen) {
    FloorUpgradeScreen* hangar = OpenHangar();
    ASSERT_NE(hangar, nullptr);
    const engine::Rect label = engine::RectTransform::Ensure(hangar->LevelLabel->GetObject()).WorldRect();
    Tap(run, engine::Vec2{label.x + label.w / 2, label.y + label.h / 2});
    run.Stepper().Step(2);
    EXPECT_EQ(run.TopScreen<FloorUpgradeScreen>(), hangar);
}

TEST_F(HangarTest, TheInfoButtonOpensTheInfoLinkWhichTheSelfCheckRequiresToBeAUsableLink) {
    // Stands in for the running application and records the links it is asked to open. The shared
    // pointer keeps it alive after it is replaced, so the list can still be read.
    auto app = std::make_shared<engine::RecordingApplication>(std::filesystem::temp_directory_path());
    engine::SetApp(app);
    FloorUpgradeScreen* hangar = OpenHangar();
    ASSERT_NE(hangar, nullptr);
    Tap(run, ButtonById("hangar_info"));
    engine::SetApp(nullptr);
    ASSERT_TRUE(hangar->infoLink.has_value());
    EXPECT_EQ(app->OpenedUrls(), std::vector<std::string>{*hangar->infoLink});

    // Keeps the messages and the object they refer to, so the test can check the wording and that
    // the report points at this screen.
    struct Logger final : ISanityCheckLogger {
        void Log(std::string_view message, const void* at) override {
            messages.emplace_back(message);
            context = at;
        }
        std::vector<std::string> messages;
        const void* context = nullptr;
    };
    // The first entry is a copy of the screen's own link, made before the loop overwrites the
    // field, and must pass. The other two are missing and malformed, and each must give exactly
    // one message.
    const std::pair<NullableString, const char*> links[] = {
        {*hangar->infoLink, nullptr},
        {std::nullopt, "Link infoLink is empty."},
        {"https://example.org/a b", "Link infoLink contains spaces."},
    };
    for (const auto& [link, problem] : links) {
        Logger logger;
        // Overwrites the link of the open screen only, followed directly by the check; a new
        // logger per round keeps the messages apart.
        hangar->infoLink = link;
        EXPECT_EQ(hangar->DoSanityCheck(logger), problem == nullptr);
        EXPECT_EQ(logger.messages, problem == nullptr ? std::vector<std::string>{} : std::vector<std::string>{problem});
        if (problem != nullptr) {
            EXPECT_EQ(logger.context, hangar);
        }
    }
}

TEST_F(HangarTest, TheExtraShipPopupShowsTheFloorsShipStandingStillAndReturnsItToThePool) {
    // Registers the tower templates first, because the popup's template is looked up right after.
    RegisterTowerTemplates(run.Engine().Templates());
    IScreen* popupTemplate = run.Engine().Templates().Asset(AdditionalShipUnlockedScreen::TemplateName)->GetComponent<IScreen>();
    int answers = 0;
    auto config = std::make_shared<AdditionalShipUnlockedScreen::Config>();
    config->balancing = run.Hub()->CurrentTowerBalancing();
    config->floorId = Floor;
    // The popup only reports the answer; removing it from the menu is left to this callback.
    // Without the pop it would stay on top.
    config->ClosedCallback = [&answers, this, popupTemplate] {
        ++answers;
        run.Menu()->PopScreen(popupTemplate);
    };
    run.Menu()->PushScreen(popupTemplate, config);
    run.Stepper().Step(2);
    auto* popup = run.TopScreen<AdditionalShipUnlockedScreen>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->description->Shown(), "Another ship now serves floor 1.");
    FlyingShipUI* ship = popup->Ship();
    ASSERT_NE(ship, nullptr);
    // The ship is on show only: it stands still inside the popup's container instead of flying its
    // route.
    EXPECT_EQ(ship->ShipState(), FlyingShipUI::State::Static);
    EXPECT_EQ(ship->GetObject().Parent(), popup->shipContainer.Get());

    Tap(run, *popup->button.Get());
    // The tap has already answered, but the popup may still be closing. The counter must stay at
    // one although the key press is a second way to answer.
    PressEscape(run);  // a second answer in the popup's last frames is not delivered
    run.Stepper().Step(3);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(run.TopScreen<AdditionalShipUnlockedScreen>(), nullptr);
    // The ship object outlives the popup because it belongs to a pool, so it can still be asked
    // whether it is active.
    EXPECT_FALSE(ship->GetObject().ActiveInHierarchy()) << "back in its pool";
}

// Renders the hangar and checks the drawn texts, then compares the look of one buy button before
// and after the player can afford the ship.
TEST(HangarPicture, ShowsTheFloorItsShipsCrewAndPricesOverTheDimmedTower) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower(Tower));
    // Level 12 lies between two unlock levels: slot 1, from level 10, offers a purchase, while
    // slot 2 still shows that it unlocks at 40.
    LiveFloor().SetLevel(12);
    PutCrew(0, "pilot", {{CrewMemberPerkTypes::Income, 0.15f}, {CrewMemberPerkTypes::Duration, 0}});
    SetCredits(100);
    run.Hub()->ShowFloorUpgradeMenu(Floor);
    run.Stepper().Step(3);
    FloorUpgradeScreen* hangar = run.TopScreen<FloorUpgradeScreen>();
    ASSERT_NE(hangar, nullptr);
    run.Render("hangar_floor_1.png");

    const std::vector<std::string> texts = run.DrawnTexts();
    for (const char* expected : {"Floor 1", "Level 12", "Close", "Buy ship", "Price: 160", "Unlocks at level 40", "+15%", "- - -", "Nova"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    }
    // Slot 1 is unlocked but 100 credits do not buy it: its button is drawn in the disabled look,
    // not the primary button's light blue.
    const engine::Rect buy = engine::RectTransform::Ensure(hangar->ShipList()->shipUi[1]->buyShipButton->GetObject()).WorldRect();
    // Counts light blue pixels inside the button: fewer than a tenth of its area may match while
    // it is disabled. For a button of 100 x 40 that is under 400 of 4000.
    EXPECT_LT(run.CountPixels(buy, [](engine::Color p) { return p.b > 200 && p.r < 150; }), buy.w * buy.h / 10);
    // The balance changes with the hangar open. One step has to be enough for the button to turn
    // to its enabled look, which covers more than half of the area.
    SetCredits(1000);
    run.Stepper().Step();
    run.Render();
    EXPECT_GT(run.CountPixels(buy, [](engine::Color p) { return p.b > 200 && p.r < 150; }), buy.w * buy.h / 2);
}

}  // namespace
