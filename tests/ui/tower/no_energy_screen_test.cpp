// The tower's no-energy dialog in the real tower scene: each way of answering, and its picture.

#include "ui/tower/no_energy_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rect_transform.h"
#include "game/economy/time_manager.h"
#include "game_run_fixture.h"
#include "statedb/transaction_db_manager.h"
#include "shop/premium_shop_screen.h"

namespace {

// Plays a real game run up to Tower_01, opens the dialog through the hub and answers it with
// pointer input at screen positions. SetUp has to reach the tower before Open can ask the hub for
// the dialog. The test goes through its three answers on one and the same run, so each pass must
// leave neither dialog nor shop behind for the next.
class NoEnergyDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.StartGame();
        ASSERT_TRUE(run.StepUntilTower("Tower_01"));
        run.Stepper().Step();
    }

    NoEnergyScreen* Open() {
        run.Hub()->ShowNoEnergyScreen();
        run.Stepper().Step(30);
        return run.TopScreen<NoEnergyScreen>();
    }

    void TapAt(engine::Vec2 at) {
        run.Engine().GetInput().FeedPointerDown(at);
        // A step between press and release lets the game see them in separate frames.
        run.Stepper().Step();
        run.Engine().GetInput().FeedPointerUp(at);
        run.Stepper().Step(30);
    }
    void Tap(const engine::Component& button) {
        const engine::Rect box = engine::RectTransform::Ensure(button.GetObject()).WorldRect();
        TapAt({box.x + box.w / 2, box.y + box.h / 2});
    }

    GameRun run;
};

TEST_F(NoEnergyDialogTest, ShowsTheEnergyAndOnlyTheShopButtonOpensTheShop) {
    NoEnergyScreen* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Energy is a function of time, so the expected number is read for the current moment, with
    // the dialog already open.
    const int energy = TransactionDBManager::Instance().Inventory().currencies.GetEnergy(TimeManager::UtcNow());
    EXPECT_NE(dialog->energyAmount.Get()->Shown().find(std::to_string(energy)), std::string::npos) << dialog->energyAmount.Get()->Shown();
    run.Render("tower_no_energy.png");

    enum class Way { Outside, Close, Shop };
    for (const Way way : {Way::Outside, Way::Close, Way::Shop}) {
        SCOPED_TRACE(static_cast<int>(way));
        dialog = Open();
        ASSERT_NE(dialog, nullptr);
        switch (way) {
            case Way::Outside: TapAt({6, 6}); break;
            case Way::Close: Tap(*dialog->closeButton.Get()); break;
            case Way::Shop: Tap(*dialog->shopButton.Get()); break;
        }
        EXPECT_EQ(run.TopScreen<NoEnergyScreen>(), nullptr);
        // Compares two truths, so it fails both when Shop opens no shop and when Outside or Close
        // opens one.
        EXPECT_EQ(run.TopScreen<PremiumShopScreen>() != nullptr, way == Way::Shop);
        if (PremiumShopScreen* shop = run.TopScreen<PremiumShopScreen>()) {
            // A failed EXPECT does not end the loop, so a shop opened by any way is closed here
            // before the next Open.
            shop->config->CallClosedCallback();
            run.Stepper().Step(30);
        }
    }
}

}  // namespace
