// The item inventory opened from the HUD: its rows follow the LIVE inventory, using a boost item
// starts its boost (with the boost animation only when a boost started), an instant-credits item
// pays its credits once and only while it is owned, the running boosts replace the no-boost line,
// and the screen answers its closers once.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/template_registry.h"
#include "foundation/poolable.h"
#include "game/economy/currency_manager.h"
#include "shop/item_inventory_screen.h"
#include "shop/shop_dialogs.h"
#include "shop/shop_test_support.h"
#include "ui/framework/fx_layer_manager.h"

namespace {

using shop_test::FindAll;
using shop_test::Tap;

class ItemInventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.StartGame();
        ASSERT_TRUE(run.StepUntilTower("Tower_01"));
        run.Stepper().Step();
    }

    // Goes through the database singleton on each call, so counts read after a transaction are the
    // current ones and not a copy from before it.
    static InventoryItems& Items() { return TransactionDBManager::Instance().Inventory().items; }

    // Presses nothing: it asks the hub for the screen and gives it three frames to come up. The
    // result is null if another screen is on top, so tests assert it before use.
    ItemInventoryScreen* Open() {
        ItemInventoryScreen* screen = nullptr;
        run.Hub()->ShowInventroyScreen();
        run.Stepper().Step(3);
        screen = run.TopScreen<ItemInventoryScreen>();
        return screen;
    }

    // The rows' items, the shop row as Unknown.
    static std::vector<ItemTypes> RowItems(const ItemInventoryScreen& screen) {
        std::vector<ItemTypes> items;
        for (const auto& handle : screen.Rows()) {
            const auto* row = dynamic_cast<const ItemInventoryItemUI*>(handle.Get());
            items.push_back(row != nullptr && row->Item() != nullptr ? row->Item()->Type() : ItemTypes::Unknown);
        }
        return items;
    }

    // Returns the first row of that type, or null. Rows are rebuilt as the inventory changes, so
    // tests look a row up right before tapping it and don't keep the pointer.
    static ItemInventoryItemUI* Row(const ItemInventoryScreen& screen, ItemTypes type) {
        for (const auto& handle : screen.Rows()) {
            auto* row = dynamic_cast<ItemInventoryItemUI*>(handle.Get());
            if (row != nullptr && row->Item() != nullptr && row->Item()->Type() == type) return row;
        }
        return nullptr;
    }

    static bool BoostListShown(const ItemInventoryScreen& screen) { return screen.activeBoostsUI->GetObject().ActiveInHierarchy(); }
    static bool NoBoostShown(const ItemInventoryScreen& screen) { return screen.noActiveBoostUI.Get()->ActiveInHierarchy(); }

    // The scene's effects layer with its boost animation swapped for a plain pooled marker, so a
    // test can count plays.
    FXLayerManager* AddEffectsLayer() {
        // Must run before a boost item is used, because the marker has to be in place when the
        // animation is requested.
        engine::TemplateRegistry& templates = run.Engine().Templates();
        templates.Register("TestBoostAnimation", [](engine::Object& root) { root.AddComponent<EmptyPoolable>()->poolingId = "TestBoostAnimation"; });
        FXLayerManager* fx = FXLayerManager::Instance();
        // Uses the scene's own layer when there is one and creates one next to the menu otherwise,
        // so that the boost code finds an instance either way.
        if (fx == nullptr) {
            engine::Object* layer = run.Engine().GetWorld().CreateObject("FXLayer", run.Menu()->GetObject().Parent());
            fx = layer->AddComponent<FXLayerManager>();
        }
        fx->boostAnimation = templates.Asset("TestBoostAnimation")->GetComponent<Poolable>();
        return fx;
    }
    // Counts the layer's active children at this moment. Pooled markers that went back inactive
    // are left out, and an active child of another kind would be counted too, so this is meant for
    // a layer that is otherwise idle.
    static int Plays(const FXLayerManager& fx) {
        int plays = 0;
        for (const engine::Object* child : fx.GetObject().Children()) plays += child->ActiveSelf() ? 1 : 0;
        return plays;
    }

    GameRun run;
};

TEST_F(ItemInventoryTest, WithNoItemsTheListHoldsOnlyTheShopRowAndTheNoBoostLine) {
    ItemInventoryScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(RowItems(*screen), std::vector<ItemTypes>{ItemTypes::Unknown});
    EXPECT_TRUE(NoBoostShown(*screen));
    EXPECT_FALSE(BoostListShown(*screen));
}

TEST_F(ItemInventoryTest, OwnedItemsAreListedInTheItemListsOrderWithTheirCounts) {
    // Added in a different order from the one expected below, so a list that merely followed the
    // order of adding would fail.
    Items().AddItem(ItemTypes::Credits_1h, 2);
    Items().AddItem(ItemTypes::Boost_x5_7d, 1);
    Items().AddItem(ItemTypes::Boost_x2_1h, 3);
    ItemInventoryScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(RowItems(*screen), (std::vector<ItemTypes>{ItemTypes::Unknown, ItemTypes::Boost_x2_1h, ItemTypes::Boost_x5_7d,
                                                         ItemTypes::Credits_1h}));
    EXPECT_EQ(Row(*screen, ItemTypes::Boost_x2_1h)->countLabel->Shown(), "x3");
    EXPECT_EQ(Row(*screen, ItemTypes::Boost_x2_1h)->nameLabel->Shown(), "Income x2");
}

TEST_F(ItemInventoryTest, UsingTheLastBoostItemRemovesItsRowStartsTheBoostAndShowsItRunning) {
    FXLayerManager* fx = AddEffectsLayer();
    Items().AddItem(ItemTypes::Boost_x2_1h, 1);
    Items().AddItem(ItemTypes::Credits_3h, 2);
    ItemInventoryScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Tapping a row opens the confirmation dialog and uses nothing yet; the item is spent by the
    // dialog's own button.
    Tap(run, *Row(*screen, ItemTypes::Boost_x2_1h)->button.Get());
    ConfirmItemUseScreen* dialog = run.TopScreen<ConfirmItemUseScreen>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->countLabel->Shown(), "You own 1");
    run.Render("inventory_use_dialog.png");
    Tap(run, *dialog->activateButton.Get());
    run.Stepper().Step(3);

    // The same pointer as before means the inventory stayed open beneath the dialog and was
    // updated in place, not opened anew.
    ASSERT_EQ(run.TopScreen<ItemInventoryScreen>(), screen) << "the dialog is gone";
    // The last x2 item is gone and takes its row with it, while the untouched credits item keeps
    // its own.
    EXPECT_EQ(RowItems(*screen), (std::vector<ItemTypes>{ItemTypes::Unknown, ItemTypes::Credits_3h}));
    EXPECT_EQ(Items().GetItemCount(ItemTypes::Boost_x2_1h), 0);
    EXPECT_TRUE(BoostListShown(*screen));
    EXPECT_FALSE(NoBoostShown(*screen));
    ASSERT_EQ(screen->activeBoostsUI->Entries().size(), 1u);
    EXPECT_EQ(screen->activeBoostsUI->Entries().front()->type, GlobalBoostTypes::Boost_x2_Item);
    EXPECT_EQ(Plays(*fx), 1);
    run.Render("inventory_running_boost.png");
}

TEST_F(ItemInventoryTest, ABoostItemWhoseRecordIsRefusedStaysOwnedAndPlaysNoAnimation) {
    FXLayerManager* fx = AddEffectsLayer();
    Items().AddItem(ItemTypes::Boost_x2_1h, 1);
    ItemInventoryScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    Tap(run, *Row(*screen, ItemTypes::Boost_x2_1h)->button.Get());
    ConfirmItemUseScreen* dialog = run.TopScreen<ConfirmItemUseScreen>();
    ASSERT_NE(dialog, nullptr);
    // Taken with the dialog open and just before the use, so a difference afterwards can come from
    // the use alone.
    const std::size_t records = run.JournalClasses().size();
    // Armed after the dialog is open, so the write that fails is the one for the use and not an
    // earlier one. The faults are healed again before the results are read.
    run.Faults().FailWriteCall(1);
    Tap(run, *dialog->activateButton.Get());
    run.Stepper().Step(3);
    run.Faults().Heal();

    EXPECT_EQ(run.JournalClasses().size(), records);
    // The count, the animation, the rows and the no-boost line must all stay as they were: a use
    // whose record can't be written has no visible effect.
    EXPECT_EQ(Items().GetItemCount(ItemTypes::Boost_x2_1h), 1);
    EXPECT_EQ(Plays(*fx), 0);
    EXPECT_EQ(RowItems(*screen), (std::vector<ItemTypes>{ItemTypes::Unknown, ItemTypes::Boost_x2_1h}));
    EXPECT_TRUE(NoBoostShown(*screen));
}

TEST_F(ItemInventoryTest, DecliningTheUseDialogInEachWayKeepsTheItem) {
    Items().AddItem(ItemTypes::Boost_x10_2h, 2);
    ItemInventoryScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    enum class Way { Close, Outside, Back };
    // All three ways run on one screen and one stack of two items, so an item lost in any round
    // would show in the count of that round.
    for (const Way way : {Way::Close, Way::Outside, Way::Back}) {
        Tap(run, *Row(*screen, ItemTypes::Boost_x10_2h)->button.Get());
        ConfirmItemUseScreen* dialog = run.TopScreen<ConfirmItemUseScreen>();
        ASSERT_NE(dialog, nullptr);
        switch (way) {
            case Way::Close: Tap(run, *dialog->closeButton.Get()); break;
            // An x of 4 lies close to the screen's edge, beside the dialog.
            case Way::Outside: shop_test::TapAt(run, {4, 480}); break;
            case Way::Back: shop_test::PressBack(run); break;
        }
        run.Stepper().Step(3);
        EXPECT_EQ(run.TopScreen<ItemInventoryScreen>(), screen) << static_cast<int>(way);
        EXPECT_EQ(Items().GetItemCount(ItemTypes::Boost_x10_2h), 2) << static_cast<int>(way);
    }
}

TEST_F(ItemInventoryTest, AnInstantCreditsItemPaysItsCreditsOnceAndNothingOnceItIsGone) {
    Items().AddItem(ItemTypes::Credits_1h, 1);
    ItemInventoryScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    Tap(run, *Row(*screen, ItemTypes::Credits_1h)->button.Get());
    ConfirmInstantCreditsUseScreen* dialog = run.TopScreen<ConfirmInstantCreditsUseScreen>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->config, nullptr);
    const double amount = dialog->config->amount;
    // One hour of the global income: at 2 credits a second the item would pay 7200.
    EXPECT_DOUBLE_EQ(amount, run.Hub()->GetGlobalIncomePerSecond() * 3600);
    EXPECT_GT(amount, 0);
    // The balance before either use. Both checks below measure against it, first that nothing was
    // added and then that the amount was added exactly once.
    const double before = CurrencyManager::Instance().Credits();

    // The item is used elsewhere while the dialog is open: the use then pays nothing.
    auto keep = dialog->config;
    Items().AddItem(ItemTypes::Credits_1h, -1);
    const std::size_t records = run.JournalClasses().size();
    // used starts as true, so the false expected below has to come from the callback.
    bool answered = false, used = true;
    auto callback = keep->ClosedCallback;
    // Notes the answer and then passes it on to the original callback, so that the game's own
    // handling of the close still runs. The original is captured by value because this assignment
    // replaces it.
    keep->ClosedCallback = [&, callback](bool answer) {
        answered = true;
        used = answer;
        callback(answer);
    };
    Tap(run, *dialog->useButton.Get());
    EXPECT_TRUE(answered);
    EXPECT_FALSE(used);
    EXPECT_EQ(run.JournalClasses().size(), records);
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), before);

    // Owned again: one use, one record, the credits once, however often the button is hit.
    run.Stepper().Step(3);
    ASSERT_EQ(run.TopScreen<ItemInventoryScreen>(), screen);
    EXPECT_EQ(Row(*screen, ItemTypes::Credits_1h), nullptr) << "the list shows the item gone";
    // The screen is closed and opened again so that its list is built with the item that is added
    // in between.
    shop_test::PressBack(run);
    Items().AddItem(ItemTypes::Credits_1h, 1);
    screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(Row(*screen, ItemTypes::Credits_1h), nullptr);
    Tap(run, *Row(*screen, ItemTypes::Credits_1h)->button.Get());
    dialog = run.TopScreen<ConfirmInstantCreditsUseScreen>();
    ASSERT_NE(dialog, nullptr);
    // Two clicks in one frame: the first answers and pops the dialog.
    const engine::ComponentHandle<StatefulButton> use = dialog->useButton;
    for (int click = 0; click < 2; ++click) {
        // The handle gives null once the button is gone, so the second click is skipped in that
        // case. If the button is still there, the click goes through and the dialog itself must
        // ignore it.
        if (StatefulButton* button = use.Get()) button->InjectClick();
    }
    run.Stepper().Step(3);
    const std::vector<std::string> classes = run.JournalClasses();
    // Counts the record by class over the whole journal, so it also covers the failed use above:
    // two attempts and three clicks leave one record.
    EXPECT_EQ(std::count(classes.begin(), classes.end(), "UseInstantCreditsTransaction"), 1);
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), before + amount);
    EXPECT_EQ(Items().GetItemCount(ItemTypes::Credits_1h), 0);
}

TEST_F(ItemInventoryTest, TheCloseButtonAndTheBackKeyInOneFrameCloseItOnce) {
    ItemInventoryScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    int closes = 0;
    // Wrapped as a counter around the original callback, which still has to run because it is what
    // the real close goes through.
    auto callback = screen->config->ClosedCallback;
    screen->config->ClosedCallback = [&, callback] {
        ++closes;
        callback();
    };
    // The click and the back key follow each other with no step in between here, so the screen has
    // to remember that it has already answered.
    screen->closeButton->InjectClick();
    shop_test::PressBack(run);
    // Extra frames give a late second close the chance to show up before the count is checked.
    run.Stepper().Step(5);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(run.TopScreen<ItemInventoryScreen>(), nullptr);
}

}  // namespace
