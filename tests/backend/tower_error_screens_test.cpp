#include "backend/tower_error_screens.h"

#include <gtest/gtest.h>

#include "backend/sync_screens.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/world.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/i_button.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/ui_manager.h"

namespace {

// The tower scene's error screens over a menu layer of their own.
class TowerErrorScreensTest : public ::testing::Test {
protected:
    TowerErrorScreensTest() {
        menu = world.GetWorld().CreateObject("Menu")->AddComponent<ScreenController>(
            AbstractScreenController::ScreenType::Menu);
        screens = TowerErrorScreens::AddTo(world.GetWorld());
        stepper.Step();
    }
    ~TowerErrorScreensTest() override { world.GetWorld().DestroyEverything(); }

    void ClickConfirm() {
        const auto buttons = UIManager::Instance().GetButtons("syncerror_ok");
        ASSERT_EQ(buttons.size(), 1u);
        buttons[0]->InjectClick();
    }

    engine::Engine world;
    engine::FrameStepper stepper{world, 1.0 / 60};
    ScreenController* menu = nullptr;
    TowerErrorScreens* screens = nullptr;
};

// Each reason shows its own template of the same screen; the button and the back key in one frame
// confirm once, and the callback comes after the screen is gone.
TEST_F(TowerErrorScreensTest, EachReasonShowsItsScreenAndConfirmsOnceWhenItIsGone) {
    const struct {
        ValidationErrorType type;
        const char* screen;
    } cases[] = {
        {ValidationErrorType::OldLocalDB, SyncErrorScreen::OldLocalDbTemplate},
        {ValidationErrorType::ServerDenied, SyncErrorScreen::ServerDeniedTemplate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        int confirmed = 0;
        std::optional<std::string> screenWhenConfirmed;
        ASSERT_EQ(ErrorScreenUI::Instance(), screens);
        ErrorScreenUI::Instance()->ShowConflictScreen(c.type, [&] {
            ++confirmed;
            screenWhenConfirmed = menu->GetCurrentScreenId();
        });
        stepper.Step(30);
        ASSERT_EQ(menu->GetCurrentScreenId(), c.screen);
        ClickConfirm();
        BackButtonStack::Instance().Notify();
        stepper.Step(60);
        EXPECT_EQ(confirmed, 1);
        EXPECT_EQ(screenWhenConfirmed, std::nullopt);
        EXPECT_EQ(menu->GetCurrentScreenId(), std::nullopt);
    }
}

TEST_F(TowerErrorScreensTest, NoReasonShowsNothingAndNeverCallsBack) {
    int confirmed = 0;
    screens->ShowConflictScreen(ValidationErrorType::None, [&] { ++confirmed; });
    stepper.Step(30);
    EXPECT_EQ(menu->GetCurrentScreenId(), std::nullopt);
    BackButtonStack::Instance().Notify();
    stepper.Step(30);
    EXPECT_EQ(confirmed, 0);
}

// The first instance is the installed one; a later one removes itself, and the slot empties when
// the first goes.
TEST_F(TowerErrorScreensTest, OnlyTheFirstInstanceIsInstalled) {
    TowerErrorScreens* second = TowerErrorScreens::AddTo(world.GetWorld());
    const engine::ComponentHandle<TowerErrorScreens> secondHandle(second);
    stepper.Step();
    EXPECT_EQ(ErrorScreenUI::Instance(), screens);
    EXPECT_FALSE(secondHandle.Exists());
    world.GetWorld().Destroy(&screens->GetObject());
    stepper.Step();
    EXPECT_EQ(ErrorScreenUI::Instance(), nullptr);
}

}  // namespace
