// The rating prompt in the running tower scene: when it is queued, that it waits for an empty menu
// layer, what each answer records and opens, the star question's own rules and its picture.

#include "game/rating/rating_context.h"
#include "ui/menus/rating_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/template_registry.h"
#include "game/conditions/player_level_condition.h"
#include "game/economy/time_manager.h"
#include "platform/url_opener.h"
#include "script/comparators.h"
#include "script/condition_util.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/progress_records.h"
#include "ui/framework/back_button_stack.h"
#include "ui/menus/leave_game_screen.h"
#include "ui/tower/game_run_fixture.h"

namespace {

using engine::TimeSpan;

// A day is 86400 seconds, so Days(3) is 259200 seconds.
constexpr TimeSpan Days(double days) { return TimeSpan::FromSeconds(days * 86400); }

// Stands in for the platform's opener, so a test can read what would have been opened and nothing
// leaves the process.
class CapturingUrlOpener final : public platform::UrlOpener {
public:
    bool OpenUrl(const std::string& url) override {
        // The address is noted before it is judged: an empty one is reported as not opened but
        // still appears in urls, which the five-star case relies on.
        urls.push_back(url);
        return !url.empty();
    }
    std::vector<std::string> urls;
};

// Fetched through the manager at each call, so it reads the statistics of the run that is current
// then.
const StatisticsRating& Rating() { return TransactionDBManager::Instance().Statistics().rating; }

// Puts an earlier answer into the save through the same transaction type the prompt journals,
// dated `ago` before the game's present time.
void Answered(bool rated, TimeSpan ago) {
    RatingTransaction record(rated, TimeManager::UtcNow() - ago);
    ASSERT_TRUE(TransactionDBManager::Instance().ApplyTransaction(record));
}

// One running tower with the capturing opener in place. Check asks for the prompt and Click
// presses a button; both step two frames, so their effects are visible on return.
class RatingPromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetUrlOpener(opener);
        run.StartGame();
        ASSERT_TRUE(run.StepUntilTower("Tower_01"));
        run.Stepper().Step();
        ASSERT_NE(RatingContext::Instance(), nullptr);
    }
    // The opener is global and would otherwise stay in place for later tests.
    void TearDown() override { platform::SetUrlOpener(nullptr); }

    // Asks the prompt and lets a frame pass; answers the star question shown, or null.
    RatingInteractiveScreen* Check() {
        // The check only queues; the screen comes up in the frames after it. Null therefore means
        // that another screen is on top or that nothing was due.
        RatingContext::Instance()->CheckRatingPopup();
        run.Stepper().Step(2);
        return run.TopScreen<RatingInteractiveScreen>();
    }
    void Click(const engine::ComponentHandle<StatefulButton>& button) {
        ASSERT_NE(button.Get(), nullptr);
        button.Get()->InjectClick();
        run.Stepper().Step(2);
    }

    std::shared_ptr<CapturingUrlOpener> opener = std::make_shared<CapturingUrlOpener>();
    GameRun run;
};

// The prompt's condition: the player has reached `level`.
ConditionList LevelAtLeast(std::int32_t level) {
    // The comparison is level >= value, so 1 is met by a fresh save and 50 is not.
    PlayerLevelCondition condition;
    condition.type = static_cast<std::int32_t>(PlayerLevelCondition::Type::Level);
    condition.comp = static_cast<std::int32_t>(NumericComparator::greaterOrEqual);
    condition.value = level;
    GenericCondition stored;
    // The prompt's settings hold conditions in serialized form, so the condition is packed the
    // same way before it goes into the list.
    stored.data = ConditionUtil::SerializeConditionBase64(condition, stored.dataObjects);
    ConditionList list;
    list.conditions.push_back(std::move(stored));
    return list;
}

// Each case on a save of its own.
TEST(RatingPrompt, IsQueuedOnlyWhenDue) {
    enum class Past { None, Rated, FourAnswers, FiveAnswers, AnswerADayAgo, AnswerThreeDaysAgo };
    const struct {
        const char* name;
        Past past;
        std::int32_t levelNeeded;  // 0: the shipped condition
        bool shown;
    } cases[] = {
        {"a fresh save", Past::None, 0, true},
        {"rated once", Past::Rated, 0, false},
        {"four answers without a rating", Past::FourAnswers, 0, true},
        {"five answers without a rating", Past::FiveAnswers, 0, false},
        {"an answer within the delay", Past::AnswerADayAgo, 0, false},
        {"an answer the delay ago", Past::AnswerThreeDaysAgo, 0, true},
        {"a condition the player meets", Past::None, 1, true},
        {"a condition the player does not meet", Past::None, 50, false},
    };
    // Rated or repeated answers are dated 30 days back, which keeps the delay out of those cases:
    // one rating ends the prompt for good, and without a rating the fifth answer does. The delay
    // is tried with a single answer: one day ago is too soon, exactly three days ago is enough.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Answers pile up in the save, so a shared one would carry the count of one case into the
        // next.
        GameRun fresh;
        fresh.StartGame();
        ASSERT_TRUE(fresh.StepUntilTower("Tower_01"));
        switch (c.past) {
            case Past::None: break;
            case Past::Rated: Answered(true, Days(30)); break;
            case Past::FourAnswers:
            case Past::FiveAnswers:
                for (int i = 0; i < (c.past == Past::FourAnswers ? 4 : 5); ++i) Answered(false, Days(30));
                break;
            case Past::AnswerADayAgo: Answered(false, Days(1)); break;
            case Past::AnswerThreeDaysAgo: Answered(false, Days(3)); break;
        }
        // Replaced before the check, which judges by the condition in the settings at that moment.
        if (c.levelNeeded > 0) RatingContext::Instance()->settings.condition = LevelAtLeast(c.levelNeeded);
        RatingContext::Instance()->CheckRatingPopup();
        // The queue is read before any Step, since showing the prompt comes later.
        EXPECT_EQ(RatingContext::Instance()->QueuedPopup(), c.shown);
        // Queued twice, it still shows once.
        RatingContext::Instance()->CheckRatingPopup();
        fresh.Stepper().Step(3);
        EXPECT_EQ(fresh.Menu()->ScreenCount(), c.shown ? 1u : 0u);
    }
}

TEST_F(RatingPromptTest, APromptDueWhileAMenuIsOpenWaitsForTheEmptyLayer) {
    // With no menu open, Escape brings up the leave question, which serves here as the menu in the
    // way.
    run.Engine().GetInput().FeedKeyDown(engine::Key::Escape);
    run.Engine().GetInput().FeedKeyUp(engine::Key::Escape);
    run.Stepper().Step(2);
    LeaveGameScreen* leave = run.TopScreen<LeaveGameScreen>();
    ASSERT_NE(leave, nullptr);
    // Two frames pass inside Check and the star question still must not appear, yet the request
    // stays queued.
    EXPECT_EQ(Check(), nullptr);
    EXPECT_TRUE(RatingContext::Instance()->QueuedPopup());
    Click(leave->StayButton);
    run.Stepper().Step(2);
    // No second check is made: the queued prompt has to come up by itself once Stay has emptied
    // the layer.
    EXPECT_NE(run.TopScreen<RatingInteractiveScreen>(), nullptr);
}

TEST(RatingPrompt, EachAnswerIsRecordedAndOpensWhatItShould) {
    auto opener = std::make_shared<CapturingUrlOpener>();
    // This test starts a game per case and does without the fixture, so it sets the opener here
    // and takes it away at the end itself.
    platform::SetUrlOpener(opener);
    const struct {
        int stars;
        bool rated;
        bool feedbackOffered;
    } cases[] = {{0, false, false}, {3, true, true}, {5, true, false}};
    // 0 stands for closing without a choice, which is no rating. 3 counts as a rating and leads to
    // the feedback question, 5 counts as a rating and goes to the store page.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        GameRun fresh;
        fresh.StartGame();
        ASSERT_TRUE(fresh.StepUntilTower("Tower_01"));
        // One opener serves all cases, so addresses from the previous one are dropped.
        opener->urls.clear();
        RatingContext::Instance()->CheckRatingPopup();
        fresh.Stepper().Step(2);
        RatingInteractiveScreen* stars = fresh.TopScreen<RatingInteractiveScreen>();
        ASSERT_NE(stars, nullptr);
        if (c.stars == 0) {
            stars->closeButton.Get()->InjectClick();
        } else {
            // Stars count from 1 and buttons from 0: three stars press starButtons[2]. Choosing
            // alone sends nothing; the rate button does.
            stars->starButtons[c.stars - 1].Get()->button.Get()->InjectClick();
            stars->rateButton.Get()->InjectClick();
        }
        fresh.Stepper().Step(2);
        EXPECT_EQ(fresh.TopScreen<RatingInteractiveScreen>(), nullptr);
        // Closing counts as a showing too, so the count is 1 in every case while HasRated depends
        // on the answer.
        EXPECT_EQ(Rating().ShowCount(), 1);
        EXPECT_EQ(Rating().HasRated(), c.rated);
        EXPECT_FALSE(RatingContext::Instance()->QueuedPopup());
        RatingFeedbackScreen* feedback = fresh.TopScreen<RatingFeedbackScreen>();
        ASSERT_EQ(feedback != nullptr, c.feedbackOffered);
        // This build has no store of its own: the store page is empty and nothing opens.
        EXPECT_EQ(opener->urls, c.stars >= 4 ? std::vector<std::string>{""} : std::vector<std::string>{});
        if (feedback != nullptr) {
            feedback->feedbackButton.Get()->InjectClick();
            fresh.Stepper().Step(2);
            EXPECT_EQ(fresh.TopScreen<RatingFeedbackScreen>(), nullptr);
            ASSERT_EQ(opener->urls.size(), 1u);
            // rfind with position 0 finds only a match at the very start, so this is a prefix test
            // and leaves open what follows in the subject.
            EXPECT_EQ(opener->urls[0].rfind("mailto:support@spacetowers.example?subject=SpaceTowers", 0), 0u) << opener->urls[0];
        }
        const std::vector<std::string> classes = fresh.JournalClasses();
        // Sending feedback afterwards must not journal a second answer.
        EXPECT_EQ(std::count(classes.begin(), classes.end(), "RatingTransaction"), 1);
    }
    platform::SetUrlOpener(nullptr);
}

// With a handle the subject becomes product, "Feedback" and handle: "Star Tower" with K7Q2 gives
// "Star Tower Feedback K7Q2" before escaping. Without one it is the product alone. A plus in the
// name turns into %2B, and blanks become %20 because a mailto address does not read a plus as a
// blank.
TEST_F(RatingPromptTest, TheFeedbackSubjectWritesBlanksAsPercent20AndKeepsPlusEscaped) {
    const struct {
        const char* product;
        bool hasHandle;
        const char* handle;
        const char* expected;
    } cases[] = {
        {"Star Tower", true, "K7Q2", "mailto:a@b.c?subject=Star%20Tower%20Feedback%20K7Q2"},
        {"Star Tower", false, "", "mailto:a@b.c?subject=Star%20Tower"},
        {"Towers+", false, "", "mailto:a@b.c?subject=Towers%2B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RatingContext::FeedbackMailUrl("a@b.c", c.product, c.hasHandle, c.handle), c.expected);
    }
}

TEST_F(RatingPromptTest, TheStarQuestionClosesBesideOrByBackOnlyOnceAStarWasChosen) {
    RatingInteractiveScreen* stars = Check();
    ASSERT_NE(stars, nullptr);
    EXPECT_FALSE(stars->ActionsContainer.Get()->ActiveInHierarchy());
    // Back and a click beside the question arrive together, before a star is chosen; neither may
    // close it or record a showing.
    BackButtonStack::Instance().Notify();
    stars->clickCatcher.Get()->InjectClick();
    run.Stepper().Step(2);
    ASSERT_EQ(run.TopScreen<RatingInteractiveScreen>(), stars) << "nothing chosen yet: the question stays";
    EXPECT_EQ(Rating().ShowCount(), 0);

    // Reads the five stars afresh at each call, so one lambda serves after every choice.
    const auto lit = [&stars] {
        std::vector<bool> shown;
        for (const auto& star : stars->activeStars) shown.push_back(star.Get()->ActiveInHierarchy());
        return shown;
    };
    // Index 2 is the third star, and choosing it lights all stars up to it.
    Click(stars->starButtons[2].Get()->button);
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(stars->ActionsContainer.Get()->ActiveInHierarchy());
    run.Render("rating_three_stars.png");
    Click(stars->starButtons[4].Get()->button);
    EXPECT_EQ(lit(), std::vector<bool>(5, true));
    // A later choice may also be lower: from five stars, index 1 brings the selection down to 2.
    Click(stars->starButtons[1].Get()->button);
    EXPECT_EQ(stars->SelectedStars(), 2);

    // Chosen but dismissed by the back key: a shown prompt, not a rating.
    BackButtonStack::Instance().Notify();
    run.Stepper().Step(2);
    EXPECT_EQ(run.TopScreen<RatingInteractiveScreen>(), nullptr);
    EXPECT_EQ(Rating().ShowCount(), 1);
    EXPECT_FALSE(Rating().HasRated());
    // Two stars were selected but never sent, so the feedback question that a low rating brings
    // must not follow.
    EXPECT_EQ(run.TopScreen<RatingFeedbackScreen>(), nullptr);
}

// Each way to answer pushes the template anew and must give one answer, true for the rate button
// and false for the rest.
TEST_F(RatingPromptTest, ThePlainRatingQuestionSaysYesOnlyByItsRateButton) {
    engine::Object* asset = run.Engine().Templates().Asset(RatingScreens::Simple);
    ASSERT_NE(asset, nullptr);
    IScreen* shown = asset->GetComponent<IScreen>();
    enum class Way { Rate, Close, Beside, Back };
    for (const Way way : {Way::Rate, Way::Close, Way::Beside, Way::Back}) {
        SCOPED_TRACE(static_cast<int>(way));
        // The callback holds this by reference, so it must live until the screen has answered; the
        // steps at the end of the round see to that.
        std::vector<bool> answers;
        auto config = std::make_shared<RatingScreen::Config>();
        config->ClosedCallback = [&answers, this, shown](bool rate) {
            answers.push_back(rate);
            run.Menu()->PopScreen(shown);
        };
        run.Menu()->PushScreen(shown, config);
        run.Stepper().Step(2);
        RatingScreen* screen = run.TopScreen<RatingScreen>();
        ASSERT_NE(screen, nullptr);
        // Copied before the answer, because the callback pops the screen at once and `screen` may
        // not be used after that. The handle can still be asked and gives null if the button is
        // gone.
        const engine::ComponentHandle<StatefulButton> rate = screen->rateButton;
        switch (way) {
            case Way::Rate: rate.Get()->InjectClick(); break;
            case Way::Close: screen->closeButton.Get()->InjectClick(); break;
            case Way::Beside: screen->clickCatcher.Get()->InjectClick(); break;
            case Way::Back: BackButtonStack::Instance().Notify(); break;
        }
        // A late click on Rate follows every way. After Close the result must still be {false},
        // not {false, true}.
        if (StatefulButton* again = rate.Get()) again->InjectClick();
        run.Stepper().Step(2);
        EXPECT_EQ(answers, std::vector<bool>{way == Way::Rate});
    }
}

}  // namespace
