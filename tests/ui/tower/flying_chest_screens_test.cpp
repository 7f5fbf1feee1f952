// The flying chest's reward screen: every way of closing it takes the reward, once.

#include "ui/tower/flying_chest_screens.h"

#include <gtest/gtest.h>

#include "engine/core/template_registry.h"
#include "game_run_fixture.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/number_format_util.h"

namespace {

TEST(FlyingChestRewardScreen, TakeCloseBesideAndBackEachTakeTheRewardOnce) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    run.Stepper().Step();
    engine::Object* asset = run.Engine().Templates().Asset(FlyingChestScreens::CreditsWatched);
    ASSERT_NE(asset, nullptr);
    IScreen* shown = asset->GetComponent<IScreen>();

    enum class Way { Take, Close, Beside, Back };
    for (const Way way : {Way::Take, Way::Close, Way::Beside, Way::Back}) {
        SCOPED_TRACE(static_cast<int>(way));
        int taken = 0;
        auto config = std::make_shared<FlyingChestWatchedScreen::Config>();
        config->amount = 1500;
        config->ClosedCallback = [&taken, &run, shown] {
            ++taken;
            run.Menu()->PopScreen(shown);
        };
        run.Menu()->PushScreen(shown, config);
        run.Stepper().Step(2);
        FlyingChestWatchedScreen* screen = run.TopScreen<FlyingChestWatchedScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_NE(screen->amountText.Get()->Shown().find(NumberFormatUtil::DoubleToFormatedString(1500, false)), std::string::npos) << screen->amountText.Get()->Shown();
        const engine::ComponentHandle<StatefulButton> take = screen->takeButton, close = screen->closeButton;
        const engine::ComponentHandle<SimpleButton> beside = screen->clickCatcher;
        switch (way) {
            case Way::Take: take.Get()->InjectClick(); break;
            case Way::Close: close.Get()->InjectClick(); break;
            case Way::Beside: beside.Get()->InjectClick(); break;
            case Way::Back: BackButtonStack::Instance().Notify(); break;
        }
        // A second answer in the same frame takes nothing more.
        if (StatefulButton* again = take.Get()) again->InjectClick();
        run.Stepper().Step(2);
        EXPECT_EQ(taken, 1);
        EXPECT_EQ(run.TopScreen<FlyingChestWatchedScreen>(), nullptr);
    }
}

}  // namespace
