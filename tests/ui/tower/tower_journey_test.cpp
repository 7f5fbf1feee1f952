// The game played headless on the frame stepper: the boot into the first tower, a pause and a
// resume after time away with the reward dialog answered by a tap, a transit to another tower,
// a reboot through the transit scene, and the leave dialog answered with the Escape key and a tap;
// and the pictures of the tower after boot and of the reward dialog after ten hours away.

#include "ui/tower/game_run_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "statedb/partitions/towers.h"
#include "ui/tower/tower_hud.h"
#include "ui/tower/ship_progress_bar.h"
#include "ui/tower/flying_ship_ui.h"
#include "game/conditions/vip_status.h"
#include "foundation/context_config_store.h"
#include "game/economy/currency_manager.h"
#include "game/lifecycle/lifecycle.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/number_format_util.h"
#include "ui/framework/parallax_reference.h"
#include "ui/framework/ui_manager.h"
#include "ui/tower/idle_reward_screen.h"
#include "ui/menus/leave_game_screen.h"
#include "ui/menus/rating_screens.h"
#include "ui/tower/tower_event_bus.h"
#include "ui/tower/tower_ui.h"

namespace {

const engine::TimeSpan TenHours = engine::TimeSpan::FromSeconds(10 * 3600);

// A tap in the middle of the button, as the player's finger gives it.
void Tap(GameRun& run, const StatefulButton& button) {
    const engine::Rect box = engine::RectTransform::Ensure(button.GetObject()).WorldRect();
    const engine::Vec2 at{box.x + box.w / 2, box.y + box.h / 2};
    run.Engine().GetInput().FeedPointerDown(at);
    run.Engine().GetInput().FeedPointerUp(at);
    run.Stepper().Step();
}

void PressEscape(GameRun& run) {
    run.Engine().GetInput().FeedKeyDown(engine::Key::Escape);
    run.Engine().GetInput().FeedKeyUp(engine::Key::Escape);
    run.Stepper().Step();
}

// The record class names from position `from` on.
std::vector<std::string> From(const std::vector<std::string>& names, std::size_t from) {
    return {names.begin() + static_cast<std::ptrdiff_t>(std::min(from, names.size())), names.end()};
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

const TowersTowerSuspendState& Suspend(const std::string& towerId) {
    return TransactionDBManager::Instance().Towers().GetTower(towerId).SuspendState();
}

// Floor 1's ship put half through its cycle.
void HalfWay(FloorUI& floor) {
    TowersTowerFloorSuspendState state;
    state.SetProgress({0.5f});
    floor.SetShipProgress(state);
}

// Pauses with floor 1's ship half through its cycle, moves the clock on and resumes.
void BeAway(GameRun& run, engine::TimeSpan away) {
    auto* view = dynamic_cast<TowerUI*>(run.Hub()->towerUI.Get());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Floor(1), nullptr);
    HalfWay(*view->Floor(1));
    run.Engine().SetAppPaused(true);
    run.Stepper().AdvanceUtc(away);
    run.Engine().SetAppPaused(false);
    run.Stepper().Step();
}

// The player is a VIP member while this lives.
class MemberVip final : public IVipStatus {
public:
    MemberVip() { IVipStatus::SetInstance(this); }
    ~MemberVip() override { IVipStatus::SetInstance(nullptr); }
    bool GetVipMemberStatus() const override { return true; }
};

// Every floor of the tower claimed at its last level, every ship slot bought and crewed, so every
// ship flies by itself.
void ClaimEverything(const TowerBalancing& balancing) {
    TowersTower& tower = TransactionDBManager::Instance().Towers().GetTower(balancing.Id());
    for (std::int32_t floorId = 1; floorId <= balancing.FloorCount(); ++floorId) {
        const FloorBalancing* floorBalancing = balancing.GetFloor(floorId);
        ASSERT_NE(floorBalancing, nullptr) << floorId;
        TowersTowerFloor& floor = tower.GetFloor(floorId);
        floor.SetClaimed();
        floor.SetLevel(std::min(floorBalancing->LevelCount(), balancing.maxFloorLevel));
        for (std::int32_t ship = 0; ship < floorBalancing->MaxShipCount(); ++ship) {
            const std::string pilot = "pilot_" + std::to_string(floorId) + "_" + std::to_string(ship);
            tower.Crew().SetCrewMember(pilot, "Nova", "missing-character", 1, 0, {});
            floor.MarkShipBought(ship);
            floor.AssignCrewMember(ship, 0, pilot);
        }
    }
}

TEST(TowerJourney, BootPauseTransitRebootAndLeave) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    EXPECT_EQ(run.JournalClasses(),
              (std::vector<std::string>{"InitGameTransaction_v3", "ZorvekIdTransaction", "SessionStartTransaction_v2"}));
    auto* view = dynamic_cast<TowerUI*>(run.Hub()->towerUI.Get());
    ASSERT_NE(view, nullptr);
    // Only the claimed floor 1 has a floor widget; floor 2 is offered by the construction floor.
    EXPECT_EQ(view->Floors().size(), 1u);
    ASSERT_NE(view->Floor(1), nullptr);
    ASSERT_NE(view->Construction(), nullptr);
    EXPECT_EQ(view->Construction()->FloorId(), 2);
    EXPECT_EQ(run.Menu()->ScreenCount(), 0u) << "a first start has nothing to settle";

    // A pause, an hour away, and the dialog taken with its collect button.
    std::size_t seen = run.JournalClasses().size();
    BeAway(run, engine::TimeSpan::FromSeconds(3600));
    EXPECT_EQ(Sorted(From(run.JournalClasses(), seen)),
              (std::vector<std::string>{"LeaveTowerTransaction_v3", "SessionEndTransaction_v2", "SessionStartTransaction_v2"}));
    IdleRewardScreen* reward = run.TopScreen<IdleRewardScreen>();
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(reward->config, nullptr);
    const double earned = reward->config->credits;
    EXPECT_GT(earned, 0);
    // No ad library in this build: the doubling waits on a video that never gets ready.
    ASSERT_NE(reward->WatchButton.Get(), nullptr);
    EXPECT_FALSE(reward->WatchButton->State());
    EXPECT_EQ(reward->TakeButton->InterfaceId(), "idle_take");
    EXPECT_EQ(reward->WatchButton->InterfaceId(), "idle_watch");
    seen = run.JournalClasses().size();
    Tap(run, *reward->WatchButton.Get());
    EXPECT_EQ(run.JournalClasses().size(), seen) << "a disabled watch button neither pays nor closes";
    EXPECT_EQ(run.TopScreen<IdleRewardScreen>(), reward);
    Tap(run, *reward->TakeButton.Get());
    EXPECT_EQ(From(run.JournalClasses(), seen), std::vector<std::string>{"EnterTowerTransaction_v6"});
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), earned);
    EXPECT_FALSE(Suspend("Tower_01").PendingIdleReward());
    run.Stepper().Step();
    EXPECT_EQ(run.Menu()->ScreenCount(), 0u);

    // The map chooses the second tower: the first one records its leave before the second is
    // built.
    run.Hub()->ShowMap();
    ScriptedMapScreen* map = run.TopScreen<ScriptedMapScreen>();
    ASSERT_NE(map, nullptr);
    seen = run.JournalClasses().size();
    std::dynamic_pointer_cast<MapScreenConfig>(map->data)->CallClosedCallback({true, "Tower_02"});
    ASSERT_TRUE(run.StepUntilTower("Tower_02"));
    EXPECT_EQ(From(run.JournalClasses(), seen), std::vector<std::string>{"LeaveTowerTransaction_v3"});
    EXPECT_TRUE(Suspend("Tower_01").PendingIdleReward());
    EXPECT_EQ(Lifecycle::Instance()->State(), LifecycleState::Tower);
    view = dynamic_cast<TowerUI*>(run.Hub()->towerUI.Get());
    ASSERT_NE(view, nullptr);
    // Nothing of the second tower is claimed yet: the construction floor offers its floor 1.
    EXPECT_TRUE(view->Floors().empty());
    ASSERT_NE(view->Construction(), nullptr);
    EXPECT_EQ(view->Construction()->FloorId(), 1);

    // A transit without a record boots the game again, which opens the first tower.
    seen = run.JournalClasses().size();
    Lifecycle::Instance()->SwitchToClearScene();
    ASSERT_TRUE(run.Stepper().StepUntil([] { return Lifecycle::Instance()->State() == LifecycleState::Boot; }, 60));
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    const std::vector<std::string> reboot = From(run.JournalClasses(), seen);
    ASSERT_FALSE(reboot.empty());
    EXPECT_EQ(reboot.front(), "LeaveTowerTransaction_v3") << "the second tower's leave";
    EXPECT_EQ(std::count(reboot.begin(), reboot.end(), "InitGameTransaction_v3"), 0);
    // Coming back settles the first tower's leave, with a dialog when its ship earned anything.
    if (IdleRewardScreen* again = run.TopScreen<IdleRewardScreen>()) Tap(run, *again->TakeButton.Get());
    EXPECT_FALSE(Suspend("Tower_01").PendingIdleReward());

    // Escape asks to leave; "yes" records the leave and the session end, then quits.
    PressEscape(run);
    LeaveGameScreen* leave = run.TopScreen<LeaveGameScreen>();
    ASSERT_NE(leave, nullptr);
    seen = run.JournalClasses().size();
    Tap(run, *leave->LeaveButton.Get());
    EXPECT_EQ(Sorted(From(run.JournalClasses(), seen)),
              (std::vector<std::string>{"LeaveTowerTransaction_v3", "SessionEndTransaction_v2"}));
    EXPECT_TRUE(run.Engine().IsQuitRequested());
}

TEST(TowerJourney, EscapeThenNoKeepsPlaying) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    PressEscape(run);
    LeaveGameScreen* leave = run.TopScreen<LeaveGameScreen>();
    ASSERT_NE(leave, nullptr);
    run.Render("tower_leave_dialog.png");
    const std::vector<std::string> texts = run.DrawnTexts();
    for (const char* expected : {"Leave the game?", "Yes", "No"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    }
    const std::size_t seen = run.JournalClasses().size();
    Tap(run, *leave->StayButton.Get());
    run.Stepper().Step();
    EXPECT_EQ(run.Menu()->ScreenCount(), 0u);
    EXPECT_EQ(run.JournalClasses().size(), seen);
    EXPECT_FALSE(run.Engine().IsQuitRequested());
}

TEST(TowerJourney, TheLeaveOfATowerSwitchCarriesTheShipsProgressOfTheViewLeft) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    auto* view = dynamic_cast<TowerUI*>(run.Hub()->towerUI.Get());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Floor(1), nullptr);
    HalfWay(*view->Floor(1));
    const std::vector<float> shown = view->GetProgress().Find(1) != nullptr ? *view->GetProgress().Find(1) : std::vector<float>{};
    ASSERT_EQ(shown.size(), 1u);

    run.Hub()->ShowMap();
    ScriptedMapScreen* map = run.TopScreen<ScriptedMapScreen>();
    ASSERT_NE(map, nullptr);
    std::dynamic_pointer_cast<MapScreenConfig>(map->data)->CallClosedCallback({true, "Tower_02"});
    ASSERT_TRUE(run.StepUntilTower("Tower_02"));
    TowersTowerSuspendState left = Suspend("Tower_01");
    EXPECT_TRUE(left.PendingIdleReward());
    // The ship flew on through the frames of the switch; the leave has where the view had it.
    ASSERT_EQ(left.GetFloor(1).GetProgress().size(), 1u);
    EXPECT_NEAR(left.GetFloor(1).GetProgress()[0], 0.5f, 0.05f);
}

// Scripts and the tutorial find what the player taps by these names: a new tower shows each of them.
TEST(TowerJourney, AFreshTowerShowsTheColumnsAndTheHudsInterfaceIds) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    for (const char* id : {"ship_1_0", "upgrade_1", "hangar_1", "floorinfo_1", "claim_2", "roof_shop", "bot_inventory",
                           "hud_level", "hud_credits", "hud_spacecash", "hud_shop", "hud_inventory",
                           "hud_boost", "hud_map"}) {
        EXPECT_TRUE(UIManager::Instance().IsVisible(id)) << id;
    }
    EXPECT_TRUE(UIManager::Instance().IsRegistered("hud_minigame"));
    EXPECT_FALSE(UIManager::Instance().IsVisible("hud_minigame")) << "the mini-game is still locked";
    EXPECT_FALSE(UIManager::Instance().IsVisible("idle_take")) << "no dialog is open";
}

// The lifecycle, the mini-game button or a restore may change the scene without asking the hub;
// the leave recorded then still holds where each ship was in its cycle.
TEST(TowerJourney, ASceneChangeStartedOutsideTheHubKeepsTheShipsProgressInTheLeave) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    auto* view = dynamic_cast<TowerUI*>(run.Hub()->towerUI.Get());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Floor(1), nullptr);
    HalfWay(*view->Floor(1));

    Lifecycle::Instance()->SwitchToClearScene();
    ASSERT_TRUE(run.Stepper().StepUntil([] { return TowerContext::Instance() == nullptr; }, 60));
    ASSERT_TRUE(Suspend("Tower_01").PendingIdleReward());
    TowersTowerSuspendState stored = Suspend("Tower_01");
    const std::vector<float> progress = stored.GetFloor(1).GetProgress();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_NEAR(progress[0], 0.5f, 0.02f);
}

// A VIP member's dialog opens already doubled: both amounts shown, nothing to watch for, and the
// take answers Vip once.
TEST(TowerJourney, TheVipDialogOpensDoubledAndItsTakeAnswersVipOnce) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    engine::Object* asset = run.Engine().Templates().Asset(IdleRewardScreen::VipTemplateName);
    ASSERT_NE(asset, nullptr);
    auto config = std::make_shared<IdleRewardScreenConfig>();
    config->credits = 1500;
    config->videoResult = VideoResult::Vip;
    std::vector<VideoResult> answers;
    config->ClosedCallback = [&answers](VideoResult answer) { answers.push_back(answer); };
    run.Menu()->PushScreen(asset->GetComponent<IScreen>(), config);
    run.Stepper().Step(3);
    IdleRewardScreen* dialog = run.TopScreen<IdleRewardScreen>();
    ASSERT_NE(dialog, nullptr);
    const std::string earned = NumberFormatUtil::DoubleToFormatedString(1500, false);
    const std::string doubled = NumberFormatUtil::DoubleToFormatedString(3000, false);
    ASSERT_NE(dialog->OldCredits.Get(), nullptr);
    EXPECT_TRUE(dialog->OldCredits->GetObject().ActiveInHierarchy());
    EXPECT_EQ(dialog->OldCredits->Shown(), earned);
    EXPECT_EQ(dialog->NewCredits->Shown(), doubled);
    EXPECT_FALSE(dialog->WatchButton->State());

    Tap(run, *dialog->TakeButton.Get());
    PressEscape(run);
    EXPECT_EQ(answers, std::vector<VideoResult>{VideoResult::Vip});
}

TEST(TowerJourney, DialogsOpenWhenTheTowerSceneEndsLeaveNoBackKeyHandlerBehind) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    const std::size_t before = BackButtonStack::Instance().ScreenCallbackCount();
    PressEscape(run);
    ASSERT_NE(run.TopScreen<LeaveGameScreen>(), nullptr);
    BeAway(run, TenHours);  // the reward dialog over the leave dialog
    ASSERT_NE(run.TopScreen<IdleRewardScreen>(), nullptr);
    EXPECT_EQ(BackButtonStack::Instance().ScreenCallbackCount(), before + 2);

    Lifecycle::Instance()->SwitchToClearScene();
    ASSERT_TRUE(run.Stepper().StepUntil([] { return TowerContext::Instance() == nullptr; }, 60));
    EXPECT_EQ(BackButtonStack::Instance().ScreenCallbackCount(), before);

    // Back in the tower the key reaches only the new scene's dialog and hub.
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    IdleRewardScreen* reward = run.TopScreen<IdleRewardScreen>();
    ASSERT_NE(reward, nullptr) << "the leave is still to be settled";
    PressEscape(run);  // collects
    run.Stepper().Step();
    // Ten hours away ask for a rating once the reward is taken; closing it empties the layer.
    RatingInteractiveScreen* rating = run.TopScreen<RatingInteractiveScreen>();
    ASSERT_NE(rating, nullptr);
    Tap(run, *rating->closeButton.Get());
    run.Stepper().Step();
    EXPECT_EQ(run.Menu()->ScreenCount(), 0u);
    PressEscape(run);
    EXPECT_NE(run.TopScreen<LeaveGameScreen>(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Pictures.

TEST(TowerPictures, TheTowerAfterBootShowsItsFloorsFromTheBottom) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    run.Stepper().Step();
    run.Render("tower_after_boot.png");

    const std::vector<std::string> texts = run.DrawnTexts();
    for (const char* expected : {"Floor 1", "Level 1", "Claim floor: 480", "Claim floor"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    }
    // The column opens at its bottom: the basement, then floor 1 right above it with its name in
    // light text, the construction floor and the roof above that; all of it on screen.
    auto* view = dynamic_cast<TowerUI*>(run.Hub()->towerUI.Get());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Floor(1), nullptr);
    const engine::Rect floor1 = engine::RectTransform::Ensure(view->Floor(1)->GetObject()).WorldRect();
    const engine::Rect basement = engine::RectTransform::Ensure(view->Basement()->GetObject()).WorldRect();
    const engine::Rect roof = engine::RectTransform::Ensure(view->Roof()->GetObject()).WorldRect();
    EXPECT_NEAR(floor1.Bottom(), basement.y, 0.5f);
    EXPECT_LE(basement.Bottom(), 960 - TowerUI::BottomOffset + 0.5f);
    EXPECT_GE(roof.y, 0);
    EXPECT_GT(run.LightPixels({floor1.x, floor1.y, floor1.w / 3, floor1.h / 3}), 150);
}

TEST(TowerPictures, TheRewardDialogAfterTenHoursShowsTheCreditsOverTheTower) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    BeAway(run, TenHours);
    IdleRewardScreen* reward = run.TopScreen<IdleRewardScreen>();
    ASSERT_NE(reward, nullptr);
    run.Stepper().Step();
    run.Render("tower_reward_after_10h.png");

    const std::vector<std::string> texts = run.DrawnTexts();
    const std::string earned = NumberFormatUtil::DoubleToFormatedString(reward->config->credits, false);
    for (const std::string& expected : {std::string("Welcome back!"), std::string("While you were away, your towers earned"),
                                        earned, std::string("Collect")}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    }
    // The dialog is drawn over the dimmed tower: its title is light, its collect button in the
    // accent's light blue, and the floor below it darker than it was.
    const engine::Rect button = engine::RectTransform::Ensure(reward->TakeButton->GetObject()).WorldRect();
    EXPECT_GT(run.CountPixels(button, [](engine::Color p) { return p.b > 200 && p.r < 150; }), button.w * button.h / 2);
    EXPECT_GT(run.LightPixels({button.x - 60, 320, button.w + 120, 60}), 300) << "the title";
    auto* view = dynamic_cast<TowerUI*>(run.Hub()->towerUI.Get());
    const engine::Rect floor1 = engine::RectTransform::Ensure(view->Floor(1)->GetObject()).WorldRect();
    EXPECT_LT(run.LightPixels({floor1.x, floor1.y, floor1.w / 3, floor1.h / 3}), 20);
}

TEST(TowerPictures, MidUnloadTheShipsBarShowsHowMuchIsUnloaded) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    auto* ship = dynamic_cast<FlyingShipUI*>(UIManager::Instance().GetUIObjects("ship_1_0").front());
    ASSERT_NE(ship, nullptr);
    const engine::Rect box = engine::RectTransform::Ensure(ship->GetObject()).WorldRect();
    const engine::Vec2 at{box.x + box.w / 2, box.y + box.h / 2};
    run.Engine().GetInput().FeedPointerDown(at);
    run.Engine().GetInput().FeedPointerUp(at);
    run.Stepper().Step();
    ASSERT_TRUE(run.Stepper().StepUntil([ship] { return ship->ShipState() == FlyingShipState::Unload; }, 1200));
    run.Stepper().Step(static_cast<int>(ship->UnloadTime() * 60 / 2));  // half of the unload
    run.Render("tower_mid_unload.png");

    // The bar's fill, in the credits yellow, covers its left part and not its right one.
    ShipProgressBar* bar = ship->ProgressBar();
    ASSERT_NE(bar, nullptr);
    const engine::Rect whole = engine::RectTransform::Ensure(bar->GetObject()).WorldRect();
    const engine::Rect track{whole.x + 2, whole.y + 2, whole.w - 4, whole.h - 4};  // inside the frame
    const auto yellow = [](engine::Color p) { return p.r > 200 && p.g > 160 && p.b < 120; };
    const float third = track.w / 3;
    EXPECT_GT(run.CountPixels({track.x, track.y, third, track.h}, yellow), third * track.h * 0.8f);
    EXPECT_LT(run.CountPixels({track.x + 2 * third, track.y, third, track.h}, yellow), third * track.h * 0.1f);
}

TEST(TowerPictures, TheLargestTowerWithVipShowsEveryShipFlyingAndTheVipFloorAtTheTop) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    const TowerBalancing* largest = run.Hub()->GetTowerBalancingById("Tower_03");
    ASSERT_NE(largest, nullptr);
    ClaimEverything(*largest);
    MemberVip vip;
    run.Hub()->ShowMap();
    ScriptedMapScreen* map = run.TopScreen<ScriptedMapScreen>();
    ASSERT_NE(map, nullptr);
    std::dynamic_pointer_cast<MapScreenConfig>(map->data)->CallClosedCallback({true, "Tower_03"});
    ASSERT_TRUE(run.StepUntilTower("Tower_03"));
    // The new scene's own VIP logic took the membership over; the stand-in takes it back and the
    // column is built again with it.
    IVipStatus::SetInstance(&vip);
    auto* view = dynamic_cast<TowerUI*>(run.Hub()->towerUI.Get());
    ASSERT_NE(view, nullptr);
    view->updateFloorUI();
    run.Stepper().Step(240);

    EXPECT_EQ(view->Floors().size(), static_cast<std::size_t>(largest->FloorCount()));
    EXPECT_EQ(view->Construction(), nullptr) << "nothing is left to claim";
    ASSERT_NE(view->Vip(), nullptr);
    run.Render("tower_largest_bottom.png");
    // At the bottom: floor 1 on its basement, its ships drawn over its lit name.
    const engine::Rect floor1 = engine::RectTransform::Ensure(view->Floor(1)->GetObject()).WorldRect();
    EXPECT_GT(floor1.y, 0);
    EXPECT_LT(floor1.Bottom(), 960 - TowerUI::BottomOffset + 1);
    EXPECT_GT(run.LightPixels({floor1.x, floor1.y, floor1.w / 3, floor1.h / 3}), 150);

    view->scrollRect->SetVerticalNormalizedPosition(1);
    run.Stepper().Step();
    run.Render("tower_largest_top.png");
    const engine::Rect vipFloor = engine::RectTransform::Ensure(view->Vip()->GetObject()).WorldRect();
    EXPECT_GE(vipFloor.y, TowerHud::TopBarHeight - 1) << "the VIP floor is in view under the top bar";
    EXPECT_LT(vipFloor.Bottom(), 960);
    // Its violet band stands out of the column.
    const auto violet = [](engine::Color p) { return p.r > 150 && p.b > 200 && p.g < 170; };
    EXPECT_GT(run.CountPixels(vipFloor, violet), vipFloor.w * vipFloor.h / 2);
}

}  // namespace

namespace {

TEST(TowerView, KeepsOneProgressValuePerDockOfEachClaimedFloor) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    auto* view = dynamic_cast<TowerUI*>(run.Hub()->towerUI.Get());
    ASSERT_NE(view, nullptr);
    struct Case {
        std::vector<float> saved;
        bool hasRecord;
        std::vector<float> kept;  // floor 1 has one dock
    };
    const Case cases[] = {
        {{0.25f}, true, {0.25f}},
        {{0.25f, 0.75f}, true, {0.25f}},
        {{}, true, {0.0f}},
        {{}, false, {0.0f}},
    };
    for (const Case& c : cases) {
        HalfWay(*view->Floor(1));
        TowersTowerSuspendState state;
        if (c.hasRecord) state.GetFloor(1).SetProgress(c.saved);
        view->SetProgress(state);
        const ShipProgressByFloor progress = view->GetProgress();
        EXPECT_EQ(progress.Size(), 1u) << "floors not claimed have no ships";
        ASSERT_NE(progress.Find(1), nullptr);
        EXPECT_EQ(*progress.Find(1), c.kept);
    }
}

}  // namespace

namespace {

TEST(TowerView, ParallaxBackgroundsAndTheViewsWidgetsReachTheTowerSceneOnlyWhileItLives) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    ParallaxReference follower;
    follower.type = ParallaxReference::ReferenceType::StationContext;
    auto* view = dynamic_cast<TowerUI*>(run.Hub()->towerUI.Get());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->FloorLayer(), nullptr);
    EXPECT_EQ(follower.Reference(), view->FloorLayer());
    ASSERT_NE(ITowerEventBus::Instance(), nullptr);
    EXPECT_EQ(&ITowerEventBus::Instance()->TowerBus(), &run.Hub()->EventBus());

    Lifecycle::Instance()->SwitchToClearScene();
    ASSERT_TRUE(run.Stepper().StepUntil([] { return TowerContext::Instance() == nullptr; }, 60));
    EXPECT_EQ(follower.Reference(), nullptr);
    EXPECT_EQ(ITowerEventBus::Instance(), nullptr);
}

}  // namespace
