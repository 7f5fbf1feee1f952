// The HUD bars and the level-up screen in the real tower scene: the counters count up and restart
// from what they show, SpaceCash counts in whole numbers, levels reached are taken one after the
// other with one record each and fly their particles, a take that records nothing closes the
// screen, and pictures of the HUD and of the level-up screen.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "game/economy/currency_manager.h"
#include "game/progress/achievement_context.h"
#include "game/progress/player_level_context.h"
#include "ui/menus/game_menu_screen.h"
#include "ui/tower/game_run_fixture.h"
#include "statedb/partitions/statistics.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/hud_particle_manager.h"
#include "ui/tower/currency_ui.h"
#include "ui/tower/level_up_screen.h"
#include "ui/tower/top_hud_ui.h"

namespace {

// The counter of that type in the top bar.
CurrencyUI* Counter(CurrencyUI::Type type) {
    // Walks the object tree with an explicit stack, later children first, and returns the first
    // match, or null when the bar has no such counter. The top bar must exist already, which SetUp
    // takes care of by waiting for the tower.
    std::vector<engine::Object*> open{&TopHudUI::Instance()->GetObject()};
    while (!open.empty()) {
        engine::Object* object = open.back();
        open.pop_back();
        if (CurrencyUI* counter = object->GetComponent<CurrencyUI>(); counter != nullptr && counter->type == type) return counter;
        open.insert(open.end(), object->Children().begin(), object->Children().end());
    }
    return nullptr;
}

std::string Shown(CurrencyUI* counter) { return counter->Label->Shown(); }

void Tap(GameRun& run, const StatefulButton& button) {
    // The tap goes through the input system at the middle of the button's current box, so the
    // layout has to be up to date. Press and release are both fed before the single step and fall
    // into one frame.
    const engine::Rect box = engine::RectTransform::Ensure(button.GetObject()).WorldRect();
    const engine::Vec2 at{box.x + box.w / 2, box.y + box.h / 2};
    run.Engine().GetInput().FeedPointerDown(at);
    run.Engine().GetInput().FeedPointerUp(at);
    run.Stepper().Step();
}

// The last level whose reward was taken, as the database has it. It is 1 before any take, while
// PlayerLevelContext::Level() may already be higher.
std::int32_t AcknowledgedLevel() { return TransactionDBManager::Instance().Statistics().player.AcknowledgedLevel(); }

// The "lv" values of the level records in the journal, in order.
std::vector<int> RecordedLevels(const GameRun& run) {
    std::vector<int> levels;
    for (const TransactionPtr& record : run.Journal()) {
        if (record->TypeName() != "PlayerLevelUpTransaction") continue;
        const std::string json = record->ToJson();
        const std::size_t at = json.find("\"lv\":");
        // The number starts five characters after the match, behind the quoted key and its colon,
        // and stoi stops at the first character that is no digit: from "lv":3, it reads 3. A
        // record without the key gives -1, so the comparison in the test fails and the record is
        // not silently left out.
        levels.push_back(at == std::string::npos ? -1 : std::stoi(json.substr(at + 5)));
    }
    return levels;
}

PlayerLevelEntry Level(std::int32_t xp, std::vector<RewardEntry> rewards) {
    PlayerLevelEntry entry;
    entry.xp = xp;
    entry.rewards.data = std::move(rewards);
    return entry;
}

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests may rely on a
        // loaded tower and an idle menu layer.
        run.StartGame();
        ASSERT_TRUE(run.StepUntilTower("Tower_01"));
        run.Stepper().Step();
    }

    // Levels of one experience point each with these rewards, and floor 1 at `floorLevel`, so
    // the player stands at level floorLevel + 1.
    void ReachLevels(std::vector<std::vector<RewardEntry>> rewards, std::int32_t floorLevel) {
        // Each entry costs one point and the claimed floor's level is the experience. With three
        // entries and floorLevel 3 the player has 3 points, passes all three thresholds and stands
        // at level 4.
        auto balancing = std::make_shared<PlayerLevelBalancing>();
        for (auto& level : rewards) balancing->levels.Add(Level(1, std::move(level)));
        PlayerLevelContext* levels = PlayerLevelContext::Instance();
        ASSERT_NE(levels, nullptr);
        // Must be in place before the message below, because the level is worked out from it then.
        levels->playerLevelBalancing = balancing;
        TransactionDBManager::Instance().Towers().GetTower("Tower_01").GetFloor(1).SetLevel(floorLevel);
        // The floor was changed directly in the database, so the message that goes with an upgrade
        // is sent by hand; the level context recomputes on it.
        run.Hub()->EventBus().Notify(FloorUpgradeMessage{"Tower_01", 1});
        // A failure here leaves only this helper and the test goes on, but it is still reported as
        // failed.
        ASSERT_EQ(levels->Level(), floorLevel + 1);
    }

    LevelUpScreen* OpenLevelUp() {
        run.Hub()->ShowLevelUpScreen();
        // The screen needs some frames to open. The result is null if it did not come up, so
        // callers assert on it before use.
        run.Stepper().Step(3);
        return run.TopScreen<LevelUpScreen>();
    }

    GameRun run;
};

TEST_F(HudTest, CreditsCountUpOverHalfASecondAndANewPayoutStartsFromTheShownValue) {
    CurrencyUI* credits = Counter(CurrencyUI::Type::Credits);
    ASSERT_NE(credits, nullptr);
    const double start = CurrencyManager::Instance().Credits();
    // The expected texts below are worked out from a start at zero, so another starting balance
    // would make them meaningless.
    ASSERT_EQ(start, 0);

    CurrencyManager::Instance().AddCredits(1234);
    run.Stepper().Step(15);  // 0.25 s
    // The count is linear over 30 frames: after 15 of them half of 1,234 is shown, which is 617.
    EXPECT_EQ(Shown(credits), "617");
    run.Stepper().Step(15);
    EXPECT_EQ(Shown(credits), "1.23K");

    // A second payout in mid-count starts from what is shown then, not from the old target.
    CurrencyManager::Instance().AddCredits(1000);  // 2,234: counts from 1,234
    run.Stepper().Step(15);
    // Half of the way from 1,234 to 2,234 is 1,734.
    EXPECT_EQ(Shown(credits), "1.73K");
    CurrencyManager::Instance().AddCredits(2000);  // 4,234: counts from 1,734
    run.Stepper().Step(15);
    // Half of the way from 1,734 to 4,234 is 2,984. Had the count started from the old target
    // 2,234, it would show 3,234 here, so this value tells the two behaviours apart.
    EXPECT_EQ(Shown(credits), "2.98K");
    run.Stepper().Step(15);
    EXPECT_EQ(Shown(credits), "4.23K");
    // The label is shortened to three digits, so the exact end value is checked on the counter
    // itself.
    EXPECT_EQ(credits->CurrentAmount(), 4234);
}

TEST_F(HudTest, SpaceCashCountsUpInWholeNumbers) {
    CurrencyUI* cash = Counter(CurrencyUI::Type::SpaceCash);
    ASSERT_NE(cash, nullptr);
    ASSERT_EQ(Shown(cash), "0");
    // Added directly to the inventory partition and not through CurrencyManager, so the counter
    // has to notice the change in the database.
    TransactionDBManager::Instance().Inventory().currencies.AddSpaceCash(100);
    std::vector<int> shown;
    // Forty frames are two thirds of a second, which leaves ten frames after a half-second count
    // for the end value to settle.
    for (int frame = 0; frame < 40; ++frame) {
        run.Stepper().Step();
        const std::string text = Shown(cash);
        // A decimal point, a minus sign or a unit letter in any frame fails here, before stoi
        // could cut the text short without a word.
        ASSERT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
        shown.push_back(std::stoi(text));
    }
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // A jump from 0 to 100 would give no value in between. A linear half-second count passes
    // through up to 29 of them, so the limit of 20 leaves some slack.
    EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](int v) { return v > 0 && v < 100; }), 20) << "it counts, not jumps";
    EXPECT_EQ(shown.back(), 100);
}

TEST_F(HudTest, ThreeLevelsReachedAreTakenInOrderWithOneRecordEachAndTheirParticles) {
    // Experience 3 against three one-point entries puts the player at level 4 with level 1
    // acknowledged, so levels 2, 3 and 4 wait. The first entry is the reward for level 2, the
    // second for level 3, the third for level 4.
    ReachLevels({{RewardEntry::CurrencyReward(50, CurrencyTypes::SpaceCash)},
                 {RewardEntry::ItemReward(3, ItemTypes::Boost_x2_1h)},
                 {RewardEntry::CurrencyReward(5, CurrencyTypes::Credits)}},
                3);
    LevelUpScreen* screen = OpenLevelUp();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->bigLevelLabel->Shown(), "Level 2");
    EXPECT_EQ(screen->nextLevelLabel->Shown(), "Next: level 3");
    engine::ClipPlayer* levelClip = screen->animComp.Get();
    ASSERT_NE(levelClip, nullptr);
    EXPECT_TRUE(levelClip->IsPlaying(screen->animClip));
    // One second, long enough for the clip to end. Without this wait the check after the first
    // take could not tell a restarted clip from one still running.
    run.Stepper().Step(60);
    EXPECT_FALSE(levelClip->IsPlaying()) << "it plays once per level shown";
    HudParticleManager* particles = HudParticleManager::Instance();
    ASSERT_NE(particles, nullptr);

    // Each take records one level and shows the next; the bursts are the amount, at most 20,
    // and a credits reward flies none.
    const struct {
        // All levels recorded so far, not just the new one. The 50 SpaceCash are capped at 20
        // particles, the 3 boost items give 3, and the credits give none.
        std::vector<int> levels;
        int burst;  // 0: no burst
    } takes[] = {{{2}, 20}, {{2, 3}, 3}, {{2, 3, 4}, 0}};
    for (const auto& take : takes) {
        // The list of scheduled spawns keeps growing, so each take is compared with its length
        // just before the tap.
        const std::size_t burstsBefore = particles->ScheduledSpawns().size();
        Tap(run, *screen->takeButton.Get());
        EXPECT_EQ(RecordedLevels(run), take.levels);
        const auto& bursts = particles->ScheduledSpawns();
        if (take.burst == 0) {
            EXPECT_EQ(bursts.size(), burstsBefore);
        } else {
            ASSERT_EQ(bursts.size(), burstsBefore + 1);
            EXPECT_EQ(bursts.back().Count, take.burst);
        }
        // After two takes the screen shows level 4, the highest that three entries allow, so there
        // is no next level to announce.
        if (take.levels.size() == 2) {
            EXPECT_FALSE(screen->nextLevelLabel->GetObject().ActiveSelf()) << "at the top level";
        }
        // The third take leaves no level to show, so the clip is only expected after the first
        // two.
        if (take.levels.size() < 3) {
            EXPECT_TRUE(levelClip->IsPlaying(screen->animClip)) << "the next level is shown with the clip again";
            // Tap steps a single frame, so a restarted clip has run for about 0.017 s. A clip that
            // had merely gone on from the level before would be further along.
            EXPECT_LT(*levelClip->Time(screen->animClip), 0.1f);
        }
    }
    EXPECT_EQ(AcknowledgedLevel(), 4);
    // Only the first reward is SpaceCash; the boost items and the credits are booked elsewhere and
    // must not show up in this balance.
    EXPECT_EQ(TransactionDBManager::Instance().Inventory().currencies.SpaceCash(), 50);
    run.Stepper().Step(3);
    EXPECT_EQ(run.TopScreen<LevelUpScreen>(), nullptr) << "the third take closes the screen";
}

TEST_F(HudTest, ATakeThatRecordsNothingClosesTheScreenAndTheLevelKeepsWaiting) {
    // The reward list for level 2 is empty, which is what makes its take record nothing. Level 3
    // does have a reward, but it is behind level 2 in the order and stays out of reach.
    ReachLevels({{}, {RewardEntry::CurrencyReward(50, CurrencyTypes::SpaceCash)}}, 2);
    LevelUpScreen* screen = OpenLevelUp();
    ASSERT_NE(screen, nullptr);
    const std::size_t bursts = HudParticleManager::Instance()->ScheduledSpawns().size();
    Tap(run, *screen->takeButton.Get());
    run.Stepper().Step(3);
    EXPECT_EQ(run.TopScreen<LevelUpScreen>(), nullptr);
    EXPECT_TRUE(RecordedLevels(run).empty());
    // The player stands at level 3 by experience, yet the acknowledged level has not moved. That
    // gap is why the reward still waits at the end.
    EXPECT_EQ(AcknowledgedLevel(), 1);
    EXPECT_EQ(HudParticleManager::Instance()->ScheduledSpawns().size(), bursts) << "no particles without a record";
    EXPECT_TRUE(TopHudUI::Instance()->RewardWaits());
}

TEST_F(HudTest, TheLevelButtonOpensTheLevelUpScreenOnlyWhileARewardWaits) {
    StatefulButton* level = TopHudUI::Instance()->levelUpButton.Get();
    ASSERT_NE(level, nullptr);
    // This and the later tap hit the same button; which screen opens depends only on whether a
    // reward waits.
    Tap(run, *level);
    run.Stepper().Step(3);
    EXPECT_EQ(run.TopScreen<LevelUpScreen>(), nullptr) << "nothing waits at the start";
    GameMenuScreen* menu = run.TopScreen<GameMenuScreen>();
    ASSERT_NE(menu, nullptr) << "without a reward the badge opens the game menu";
    // The menu has to be gone before the second half, otherwise it would still lie on the menu
    // layer when the level-up screen is looked for.
    menu->CloseButton.Get()->InjectClick();
    run.Stepper().Step(3);
    ASSERT_EQ(run.TopScreen<GameMenuScreen>(), nullptr);

    engine::ClipPlayer* badge = TopHudUI::Instance()->userLevelAnim.Get();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->IsPlaying());
    // One entry and one experience point: the player reaches level 2, and exactly one reward
    // waits.
    ReachLevels({{RewardEntry::CurrencyReward(5, CurrencyTypes::SpaceCash)}}, 1);
    EXPECT_TRUE(TopHudUI::Instance()->userLevelShine.Get()->ActiveSelf());
    run.Stepper().Step(30);
    EXPECT_TRUE(badge->IsPlaying()) << "the badge pulses while the reward waits";
    Tap(run, *level);
    run.Stepper().Step(3);
    LevelUpScreen* screen = run.TopScreen<LevelUpScreen>();
    ASSERT_NE(screen, nullptr);
    Tap(run, *screen->takeButton.Get());
    // The only waiting reward was taken by this tap, so the pulse must end in the same frame. The
    // clip player is disabled too and not just stopped.
    EXPECT_FALSE(badge->IsPlaying());
    EXPECT_FALSE(badge->IsEnabled());
    EXPECT_FALSE(TopHudUI::Instance()->RewardWaits());
}

TEST_F(HudTest, TheLevelFollowsTheLevelsOfClaimedFloorsOnlyAndIsRecomputedOnTheTowerMessages) {
    auto balancing = std::make_shared<PlayerLevelBalancing>();
    // The costs add up: level 2 needs 10 points, level 3 needs 10 + 20 = 30 and level 4 needs 60.
    // Three entries therefore give a highest level of 4.
    for (std::int32_t xp : {10, 20, 30}) balancing->levels.Add(Level(xp, {RewardEntry::CurrencyReward(1, CurrencyTypes::SpaceCash)}));
    PlayerLevelContext* levels = PlayerLevelContext::Instance();
    ASSERT_NE(levels, nullptr);
    levels->playerLevelBalancing = balancing;
    EXPECT_EQ(levels->MaxLevel(), 4);
    TowersTower& tower = TransactionDBManager::Instance().Towers().GetTower("Tower_01");
    // If this floor counted, the experience in the first case would be 500 and not 0, and every XP
    // check below would fail.
    tower.GetFloor(2).SetLevel(500);  // not claimed: adds nothing
    int updates = 0;
    // The subscription is held in a variable for the whole test. It is declared after the counter
    // it captures by reference and so is destroyed first.
    engine::Subscription counted = levels->PlayerLevelUpdated.Subscribe(engine::Action::Lambda([&updates] { ++updates; }));

    const struct {
        // Each threshold is tried with its exact value and with one point less, then 1000 shows
        // that surplus experience does not lead past the top level.
        std::int32_t floorLevel;
        std::int32_t level;
    } cases[] = {{0, 1}, {9, 1}, {10, 2}, {29, 2}, {30, 3}, {59, 3}, {60, 4}, {1000, 4}};
    for (const auto& c : cases) {
        tower.GetFloor(1).SetLevel(c.floorLevel);
        run.Hub()->EventBus().Notify(FloorClaimMessage{"Tower_01", 1});
        EXPECT_EQ(levels->XP(), c.floorLevel);
        EXPECT_EQ(levels->Level(), c.level) << "experience " << c.floorLevel;
    }
    // One update for each of the eight messages, also where the level stays the same, as from 0 to
    // 9 points.
    EXPECT_EQ(updates, 8);
    tower.GetFloor(1).SetLevel(15);
    // Another message that makes the context recompute. It is sent after the updates were counted,
    // so it does not disturb the number above.
    run.Hub()->EventBus().Notify(PlayerLevelChangedMessage{});
    // Level 2 runs from 10 to 30 points, so 15 points are (15 - 10) / 20 = 0.25 of the way to
    // level 3.
    EXPECT_FLOAT_EQ(levels->GetPlayerLevelFraction(2), 0.25f);
    // Nobody is rewarded for the level they start with, and level 5 lies beyond the last entry;
    // both give null.
    EXPECT_EQ(levels->GetRewardsForLevel(1), nullptr);
    EXPECT_EQ(levels->GetRewardsForLevel(5), nullptr);
}

TEST_F(HudTest, AnAchievementIsUnlockedOnceWhileSignedOutAndWaitsForItsSubmission) {
    auto achievement = std::make_shared<AchievementBalancing>();
    achievement->id = "always";  // no conditions: it holds at once
    achievement->googleId = "games.always";
    auto list = std::make_shared<AchievementListConfig>();
    list->achievements.Add(engine::AssetRef<AchievementBalancing>{"always", achievement});
    AchievementContext* context = AchievementContext::Instance();
    // The tower scene need not contain the context, so the test makes one if it is absent. Either
    // way its list is replaced, so that only the achievement of this test is checked.
    if (context == nullptr) context = run.Engine().GetWorld().CreateObject("Achievements")->AddComponent<AchievementContext>();
    context->achievements = list;

    // Reads the journal again at each call, so it sees records written since the last one.
    const auto unlocks = [&] {
        const std::vector<std::string> names = run.JournalClasses();
        return std::count(names.begin(), names.end(), "UnlockAchievementTransaction");
    };
    context->CheckAchievementUnlock();
    // The second check finds the achievement unlocked already and must not record it again; the
    // resubmission after it must not either. Hence one unlock record after three calls.
    context->CheckAchievementUnlock();
    context->ResubmitPendingAchievements();
    EXPECT_EQ(unlocks(), 1);
    const StatisticsAchievements& flags = TransactionDBManager::Instance().Statistics().achievements;
    EXPECT_TRUE(flags.IsAchievementUnlocked("always"));
    EXPECT_FALSE(flags.IsAchievementSubmitted("always")) << "the games service is signed out here";
    const std::vector<std::string> names = run.JournalClasses();
    // The flag and the journal have to agree: while signed out, neither may say that the
    // achievement was submitted.
    EXPECT_EQ(std::count(names.begin(), names.end(), "MarkAchievementSubmittedTransaction"), 0);
}

TEST_F(HudTest, PictureOfTheHudOverTheTower) {
    // Rendering comes first, since both the texts and the pixels below are those of the last
    // rendered frame.
    run.Render("hud_tower.png");
    const std::vector<std::string> texts = run.DrawnTexts();
    for (const char* expected : {"Shop", "Items", "Boost", "Map", "1", "0/s", "5/5"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    }
    const engine::Theme& theme = engine::CurrentTheme();
    // The credits coin sits at the left of its counter, in the credits yellow.
    const engine::Rect credits = engine::RectTransform::Ensure(Counter(CurrencyUI::Type::Credits)->GetObject()).WorldRect();
    // Compared with the current theme within a tolerance, so blended edge pixels close to the
    // colour count and a change of the theme does not break the test.
    const auto yellow = [&](engine::Color p) {
        return std::abs(p.r - theme.colors.credits.r) < 20 && std::abs(p.g - theme.colors.credits.g) < 20 &&
               std::abs(p.b - theme.colors.credits.b) < 30;
    };
    // The box uses the counter's height for both sides, a square at its left end, so that yellow
    // elsewhere in the counter does not help to reach the number.
    EXPECT_GT(run.CountPixels({credits.x, credits.y, credits.h, credits.h}, yellow), 150);
    // The bottom bar covers the tower with its four buttons' light labels.
    EXPECT_GT(run.LightPixels({0, 880, 540, 60}), 400);
}

TEST_F(HudTest, PictureOfTheLevelUpScreenShowsTheLevelItsRewardAndTheTakeButton) {
    // Two entries with one point of experience: level 2 waits while level 3 is still ahead, which
    // the text "Next: level 3" needs. With a single entry level 2 would be the top.
    ReachLevels({{RewardEntry::CurrencyReward(50, CurrencyTypes::SpaceCash)}, {RewardEntry::CurrencyReward(5, CurrencyTypes::Credits)}}, 1);
    LevelUpScreen* screen = OpenLevelUp();
    ASSERT_NE(screen, nullptr);
    run.Stepper().Step();
    run.Render("hud_level_up.png");
    const std::vector<std::string> texts = run.DrawnTexts();
    for (const char* expected : {"Level up!", "Level 2", "SpaceCash", "50", "Next: level 3", "Collect"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    }
    const engine::Theme& theme = engine::CurrentTheme();
    const engine::Rect badge = engine::RectTransform::Ensure(screen->currentLevelReward->GetObject()).WorldRect();
    const auto purple = [&](engine::Color p) {
        return std::abs(p.r - theme.colors.premium.r) < 25 && std::abs(p.g - theme.colors.premium.g) < 25 &&
               std::abs(p.b - theme.colors.premium.b) < 25;
    };
    // Only the upper half of the badge is searched. That region has w * h / 2 pixels, so a limit
    // of w * h / 6 asks for a third of it to be purple.
    EXPECT_GT(run.CountPixels({badge.x, badge.y, badge.w, badge.h / 2}, purple), badge.w * badge.h / 6) << "the SpaceCash badge";
    const engine::Rect take = engine::RectTransform::Ensure(screen->takeButton->GetObject()).WorldRect();
    // More than half of the button must be in its blue fill, which leaves room for the label and
    // the edges.
    EXPECT_GT(run.CountPixels(take, [](engine::Color p) { return p.b > 200 && p.r < 150; }), take.w * take.h / 2);
}

}  // namespace
