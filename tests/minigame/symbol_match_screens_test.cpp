/*
 * Opens the mini-game's dialog screens in a headless engine and checks the answers they give, the
 * numbers they show and how the video offer behaves. A test pushes a screen with a config whose
 * callback records the answer and pops the screen, then presses buttons by id or the back key and
 * steps frames. A started video runs until the test finishes it. The ads manager, the button
 * lookup and the back-key stack are reached through global instances, so each test has to clean up
 * after itself.
 */
#include "minigame/symbol_match_screens.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/ads/rewarded_ads_manager.h"
#include "support/test_ad_libraries.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/ui_manager.h"

namespace {

// The menu layer of a headless engine with the mini-game's screens registered.
class SymbolMatchScreensTest : public ::testing::Test {
protected:
    SymbolMatchScreensTest() {
        // The manager outlives a test, so it is reset before this test's library is registered
        // with it.
        RewardedAdsManager::ResetInstance();
        RewardedAdsManager::Instance().RegisterAdLibrary(ads);
        SymbolMatchScreens::Register(engine.Templates());
        engine::Object* canvas = engine.GetWorld().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        menu = engine.GetWorld().CreateObject("Menu", canvas)->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);
        stepper.Step();
    }
    ~SymbolMatchScreensTest() override {
        // The world is emptied and stepped while the manager still has this test's ad library;
        // only then is the manager reset.
        engine.GetWorld().DestroyEverything();
        stepper.Step();
        RewardedAdsManager::ResetInstance();
    }

    // The menu takes this template pointer for both pushing and popping. To reach the screen on
    // display, use Shown.
    IScreen* Template(const char* name) { return engine.Templates().Asset(name)->GetComponent<IScreen>(); }

    // Pushes the screen with a config answering into `answers`, which pops it; runs its fade-in.
    template <class Config>
    std::shared_ptr<Config> Push(const char* name, std::function<void(Config&)> fill = {}) {
        auto config = std::make_shared<Config>();
        // This runs before the callback is set, so a fill function cannot replace the recording
        // callback. Calling an empty std::function would throw, hence the check.
        if (fill) fill(*config);
        IScreen* screen = Template(name);
        // Screens with a yes-or-no answer take a callback with a bool, the others one without
        // arguments. The choice is made at compile time because each lambda fits only its own kind
        // of config.
        if constexpr (std::is_base_of_v<TypedScreenConfig<bool>, Config>) {
            config->ClosedCallback = [this, screen](bool answer) {
                answers.push_back(answer ? "true" : "false");
                menu->PopScreen(screen);
            };
        } else {
            config->ClosedCallback = [this, screen] {
                answers.push_back("answer");
                menu->PopScreen(screen);
            };
        }
        menu->PushScreen(screen, config);
        stepper.Step(60);
        return config;
    }

    void Tap(const std::string& id) {
        const std::vector<IButton*> buttons = UIManager::Instance().GetButtons(id);
        // With no such button front() would be undefined, and two would mean that an earlier
        // screen is still around. A failed ASSERT leaves only Tap, not the test that called it.
        ASSERT_EQ(buttons.size(), 1u) << id;
        buttons.front()->InjectClick();
    }

    template <class Screen>
    Screen* Shown() {
        for (const auto& child : menu->GetObject().Children()) {
            // A disposed screen can still be a child of the menu, so it is passed over. Null means
            // that no live screen of this type is shown.
            if (Screen* screen = child->GetComponent<Screen>(); screen != nullptr && !screen->IsDisposed()) return screen;
        }
        return nullptr;
    }

    // The engine must stay declared before the stepper, which is initialised from it.
    engine::Engine engine;
    engine::FrameStepper stepper{engine};
    ScreenController* menu = nullptr;
    std::shared_ptr<HeldAdLibrary> ads = std::make_shared<HeldAdLibrary>();
    std::vector<std::string> answers;
};

TEST_F(SymbolMatchScreensTest, EachButtonAndTheBackKeyGiveTheirScreensAnswerOnce) {
    struct Case {
        const char* screen;
        const char* button;  // null: the back key
        const char* answer;
    };
    // The back key gives the answer that declines: on the pause screen true means leaving, so back
    // is false there too. The score and reward screens have nothing to decide and answer without a
    // value. The watch button is absent because its answer waits for a video.
    const Case cases[] = {
        {SymbolMatchStartScreen::TemplateName, "sm_start_play", "true"},
        {SymbolMatchStartScreen::TemplateName, "sm_start_close", "false"},
        {SymbolMatchStartScreen::TemplateName, nullptr, "false"},
        {SymbolMatchPauseScreen::TemplateName, "sm_pause_leave", "true"},
        {SymbolMatchPauseScreen::TemplateName, "sm_pause_continue", "false"},
        {SymbolMatchPauseScreen::TemplateName, "sm_pause_close", "false"},
        {SymbolMatchPauseScreen::TemplateName, nullptr, "false"},
        {SymbolMatchContinueScreen::TemplateName, "sm_continue_play", "true"},
        {SymbolMatchContinueScreen::TemplateName, "sm_continue_leave", "false"},
        {SymbolMatchContinueScreen::TemplateName, nullptr, "false"},
        {SymbolMatchScoreScreen::TemplateName, "sm_score_take", "answer"},
        {SymbolMatchScoreScreen::TemplateName, nullptr, "answer"},
        {SymbolMatchAdScreen::TemplateName, "sm_ad_take", "false"},
        {SymbolMatchAdScreen::TemplateName, nullptr, "false"},
        {SymbolMatchAdRewardScreen::TemplateName, "sm_adreward_take", "answer"},
        {SymbolMatchAdRewardScreen::TemplateName, nullptr, "answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " / " + (c.button != nullptr ? c.button : "back key"));
        answers.clear();
        // As a std::string the name is compared by its text; two const char pointers would be
        // compared by address.
        const std::string name = c.screen;
        if (name == SymbolMatchScoreScreen::TemplateName) {
            Push<SymbolMatchScoreScreenConfig>(c.screen);
        } else if (name == SymbolMatchAdRewardScreen::TemplateName) {
            Push<SymbolMatchAdRewardScreenConfig>(c.screen);
        } else if (name == SymbolMatchAdScreen::TemplateName) {
            Push<SymbolMatchAdScreenConfig>(c.screen);
        } else if (name == SymbolMatchStartScreen::TemplateName) {
            Push<SymbolMatchStartScreenConfig>(c.screen);
        } else if (name == SymbolMatchPauseScreen::TemplateName) {
            Push<SymbolMatchPauseScreenConfig>(c.screen);
        } else {
            Push<SymbolMatchContinueScreenConfig>(c.screen);
        }
        // Twice in one frame: the second press finds the answer given.
        for (int press = 0; press < 2; ++press) {
            // The first press already asks for the pop, yet the button can still be found and
            // pressed in the same frame, so the answer has to be guarded against a repeat.
            if (c.button != nullptr) {
                Tap(c.button);
            } else {
                BackButtonStack::Instance().Notify();
            }
        }
        EXPECT_EQ(answers, std::vector<std::string>{c.answer});
        // These frames let the pop finish, so the next row starts with an empty menu.
        stepper.Step(60);
        EXPECT_EQ(menu->ScreenCount(), 0u);
    }
}

TEST_F(SymbolMatchScreensTest, TheScoreScreenShowsScoreBonusTheirSumAndTheMicrochips) {
    Push<SymbolMatchScoreScreenConfig>(SymbolMatchScoreScreen::TemplateName, [](SymbolMatchScoreScreenConfig& config) {
        config.score = 120;
        config.bonus = 90;
        config.microchipReward = 7;
    });
    SymbolMatchScoreScreen* screen = Shown<SymbolMatchScoreScreen>();
    ASSERT_NE(screen, nullptr);
    // Only the number is searched for, so the text around it may change. The config carries no
    // sum; 120 + 90 = 210 is worked out from its two parts.
    EXPECT_NE(screen->score.Get()->Shown().find("120"), std::string::npos) << screen->score.Get()->Shown();
    EXPECT_NE(screen->bonus.Get()->Shown().find("90"), std::string::npos);
    EXPECT_NE(screen->finalScore.Get()->Shown().find("210"), std::string::npos) << screen->finalScore.Get()->Shown();
    EXPECT_NE(screen->microchipReward.Get()->Shown().find("7"), std::string::npos);
}

TEST_F(SymbolMatchScreensTest, TheScoreSumSaturatesInsteadOfWrappingRound) {
    Push<SymbolMatchScoreScreenConfig>(SymbolMatchScoreScreen::TemplateName, [](SymbolMatchScoreScreenConfig& config) {
        config.score = INT32_MAX;
        config.bonus = INT32_MAX;
    });
    // Wrapped to 32 bits, the sum of the two would read -2.
    EXPECT_NE(Shown<SymbolMatchScoreScreen>()->finalScore.Get()->Shown().find(std::to_string(INT32_MAX)), std::string::npos);
}

TEST_F(SymbolMatchScreensTest, TheWatchButtonFollowsAvailabilityAndAVideoOnlyEndsTheOfferItself) {
    ads->ready = false;
    Push<SymbolMatchAdScreenConfig>(SymbolMatchAdScreen::TemplateName,
                                    [](SymbolMatchAdScreenConfig& config) { config.microchipExtraReward = 14; });
    SymbolMatchAdScreen* screen = Shown<SymbolMatchAdScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->microchipRewardAmount.Get()->Shown().find("14"), std::string::npos);
    EXPECT_NE(screen->microchipRewardButtonAmount.Get()->Shown().find("14"), std::string::npos);
    StatefulButton& watch = *screen->watchButton.Get();
    EXPECT_FALSE(watch.State());
    Tap("sm_ad_watch");
    EXPECT_EQ(ads->shows, 0) << "no video to show";

    ads->ready = true;
    stepper.Step();
    EXPECT_TRUE(watch.State()) << "within a frame of the video becoming available";
    Tap("sm_ad_watch");
    ASSERT_EQ(ads->shows, 1);
    EXPECT_TRUE(screen->blockTakeButton);
    // Taking, going back and watching again are all tried while the video runs. An answer from one
    // of them would pop the screen before the video's result is known.
    Tap("sm_ad_take");
    BackButtonStack::Instance().Notify();
    Tap("sm_ad_watch");
    stepper.Step();
    EXPECT_EQ(ads->shows, 1);
    EXPECT_FALSE(watch.State()) << "blocked for the rest of the screen's life";
    EXPECT_TRUE(answers.empty()) << "only the video answers once it has started";

    // The answer arrives within this call, with no frame in between.
    ads->Finish(true);
    EXPECT_EQ(answers, std::vector<std::string>{"true"});
}

TEST_F(SymbolMatchScreensTest, AVideoThatDidNotPayOutAnswersFalseAndOneEndingAfterTheScreenIsIgnored) {
    for (const bool disposeFirst : {false, true}) {
        SCOPED_TRACE(disposeFirst ? "screen gone first" : "screen shown");
        answers.clear();
        auto config = Push<SymbolMatchAdScreenConfig>(SymbolMatchAdScreen::TemplateName);
        Tap("sm_ad_watch");
        ASSERT_TRUE(ads->running);
        if (disposeFirst) {
            // The test shares the config with the screen, so clearing the callback takes away its
            // way to answer. The video then ends with neither a callback nor a shown screen left.
            config->ClosedCallback = nullptr;
            menu->PopScreen(Template(SymbolMatchAdScreen::TemplateName));
            stepper.Step(60);
        }
        ads->Finish(false);
        EXPECT_EQ(answers, disposeFirst ? std::vector<std::string>{} : std::vector<std::string>{"false"});
        // The screen popped by the answer must be gone before the next pass pushes the same one,
        // or Tap could find two watch buttons.
        stepper.Step(60);
    }
}

}  // namespace
