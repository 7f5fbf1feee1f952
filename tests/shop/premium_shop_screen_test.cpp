// The premium shop opened from the HUD, in the whole game without a store: it scrolls to the
// section it was opened on one frame later (and keeps its place when there is nothing to move),
// and the in-game entries check the balance, ask, write one record and do nothing more after a
// refused record.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/template_registry.h"
#include "foundation/time_util.h"
#include "game/economy/currency_manager.h"
#include "shop/premium_shop_screen.h"
#include "shop/conditional_shop_button_ui.h"
#include "shop/shop_buyable_screen.h"
#include "shop/shop_dialogs.h"
#include "shop/shop_test_support.h"
#include "ui/framework/ui_kit.h"

namespace {

using shop_test::Tap;

// Each test plays in a game of its own, since the test framework builds a new fixture object, and
// with it a new run, for each test.
class PremiumShopScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.StartGame();
        // The first tower must stand before the shop is opened. A failure here keeps the test body
        // from running at all.
        ASSERT_TRUE(run.StepUntilTower("Tower_01"));
        run.Stepper().Step();
    }

    static InventoryCurrencies& Currencies() { return TransactionDBManager::Instance().Inventory().currencies; }
    // Sets the balance by adding the difference: from 30 to 100 it adds 70, from 30 to 10 it adds
    // -20.
    static void SetSpaceCash(std::int32_t amount) { Currencies().AddSpaceCash(amount - Currencies().SpaceCash()); }

    // Three frames cover both the opening and the scroll that follows a frame later. The result is
    // null if another screen is on top, so callers assert it first.
    PremiumShopScreen* Open(ShopType section) {
        run.Hub()->ShowPremiumShopMenu(section);
        run.Stepper().Step(3);
        return run.TopScreen<PremiumShopScreen>();
    }

    // The first shown entry of that class, optionally with that cost.
    template <class Entry>
    static Entry* Find(const PremiumShopScreen& shop) {
        for (const auto& handle : shop.EntryUIs()) {
            // An empty handle gives a null pointer, which the cast passes on as null, so the loop
            // moves on to the next entry.
            if (auto* entry = dynamic_cast<Entry*>(handle.Get())) return entry;
        }
        return nullptr;
    }

    // Counts the records of one class in the journal. Tests use it to show that a purchase was
    // written once, or not at all.
    std::size_t Count(const char* recordClass) const {
        const std::vector<std::string> classes = run.JournalClasses();
        return static_cast<std::size_t>(std::count(classes.begin(), classes.end(), recordClass));
    }

    GameRun run;
};

TEST_F(PremiumShopScreenTest, OpeningOnASectionCentresItsFirstEntryOneFrameLater) {
    run.Hub()->ShowPremiumShopMenu(ShopType::Energy);
    // After this one frame the shop is on top but has not scrolled yet; the two frames further
    // down bring the scroll.
    run.Stepper().Step();
    PremiumShopScreen* shop = run.TopScreen<PremiumShopScreen>();
    ASSERT_NE(shop, nullptr);
    engine::ScrollView& scroll = *shop->scrollRect.Get();
    // Without a scroll range the shop leaves its position alone, and the centring could not be
    // observed.
    ASSERT_GT(scroll.ScrollRange(), 0) << "the list is taller than its view";
    run.Stepper().Step(2);
    auto* energy = Find<EnergyShopUI>(*shop);
    ASSERT_NE(energy, nullptr);
    const engine::Rect view = scroll.Viewport().WorldRect();
    const engine::Rect entry = engine::RectTransform::Ensure(energy->GetObject()).WorldRect();
    // The middles are compared, not the edges: an entry at y 300 with height 200 and a view at y 0
    // with height 800 both have their middle at 400. One unit of rounding is allowed.
    EXPECT_NEAR(entry.y + entry.h / 2, view.y + view.h / 2, 1.0f);
    run.Render("shop_energy_section.png");
}

TEST_F(PremiumShopScreenTest, NoSectionOrNothingToMoveLeavesTheScrollPositionAlone) {
    PremiumShopScreen* shop = Open(ShopType::Unknown);
    ASSERT_NE(shop, nullptr);
    engine::ScrollView& scroll = *shop->scrollRect.Get();
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f) << "opened at its top";
    // A value between the two ends, so that a jump to the top or the bottom would be noticed.
    scroll.SetVerticalNormalizedPosition(0.4f);
    shop->ScrollToshopType(ShopType::Unknown);  // a section no entry has
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.4f);

    // A content no taller than the view: the centring formula would divide by zero or less.
    engine::RectTransform& content = engine::RectTransform::Ensure(*shop->content.Get());
    // Half the height of the viewport is clearly smaller than the view, so there is nothing left
    // to scroll.
    content.SetSizeDelta({content.SizeDelta().x, scroll.Viewport().WorldRect().h / 2});
    // Read after the resize, which may itself move the position; only the scroll call is under
    // test.
    const float before = scroll.VerticalNormalizedPosition();
    shop->ScrollToshopType(ShopType::Energy);
    EXPECT_FALSE(std::isnan(scroll.VerticalNormalizedPosition()));
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), before);
}

TEST_F(PremiumShopScreenTest, AnItemAtExactlyItsPriceAsksToBuyAndOneLessShowsWhatIsMissing) {
    PremiumShopScreen* shop = Open(ShopType::Boosts);
    ASSERT_NE(shop, nullptr);
    auto* item = Find<SimpleItemShopUI>(*shop);
    ASSERT_NE(item, nullptr);
    struct Case {
        std::int32_t spaceCash;
        bool asks;
    };
    // The two balances sit on either side of the limit. With exactly the cost the shop asks, and
    // with one less it reports a shortfall of cost - (cost - 1) = 1.
    for (const Case c : {Case{item->cost, true}, Case{item->cost - 1, false}}) {
        SetSpaceCash(c.spaceCash);
        Tap(run, *item->button.Get());
        if (c.asks) {
            ASSERT_NE(run.TopScreen<ConfirmItemPurchaseScreen>(), nullptr) << c.spaceCash;
        } else {
            auto* missing = run.TopScreen<NotEnoughPremiumCurrencyScreen>();
            ASSERT_NE(missing, nullptr) << c.spaceCash;
            EXPECT_EQ(missing->amountLabel->Shown(), "You need 1 more SpaceCash.");
        }
        // Back closes either dialog without a purchase, so the shop is on top again for the next
        // case and no record may exist at the end.
        shop_test::PressBack(run);
        EXPECT_EQ(run.TopScreen<PremiumShopScreen>(), shop);
    }
    EXPECT_EQ(Count("PurchaseItemTransaction_v2"), 0u);
}

TEST_F(PremiumShopScreenTest, ABoughtBoostItemCanBeUsedAtOnceOrKept) {
    PremiumShopScreen* shop = Open(ShopType::Boosts);
    ASSERT_NE(shop, nullptr);
    auto* item = Find<SimpleItemShopUI>(*shop);
    ASSERT_NE(item, nullptr);
    const ItemTypes type = item->item->Type();
    // The balance pays for exactly two items, so the zero at the end shows that both were charged
    // at full price.
    SetSpaceCash(2 * item->cost);
    // The first round keeps its item, leaving one in the inventory. The second buys another,
    // making two, and uses one of them, so one remains.
    for (const bool useNow : {false, true}) {
        Tap(run, *item->button.Get());
        auto* confirm = run.TopScreen<ConfirmItemPurchaseScreen>();
        ASSERT_NE(confirm, nullptr);
        Tap(run, *confirm->confirmButton.Get());
        auto* use = run.TopScreen<ConfirmInstantItemUseScreen>();
        ASSERT_NE(use, nullptr) << "bought, so it can be used";
        Tap(run, useNow ? *use->useButton.Get() : *use->keepButton.Get());
        EXPECT_EQ(run.TopScreen<PremiumShopScreen>(), shop);
    }
    EXPECT_EQ(Count("PurchaseItemTransaction_v2"), 2u);
    EXPECT_EQ(Currencies().SpaceCash(), 0);
    EXPECT_EQ(TransactionDBManager::Instance().Inventory().items.GetItemCount(type), 1) << "one kept, one used";
    // Using the item must start its boost among the global ones; a lower item count alone would
    // not show that.
    EXPECT_NE(TransactionDBManager::Instance().Towers().GlobalBoosts().GetBoost(BoostItemHelper::GetBoostType(type)), nullptr);
}

TEST_F(PremiumShopScreenTest, NothingFollowsARefusedRecord) {
    PremiumShopScreen* shop = Open(ShopType::InstantCreditsItems);
    ASSERT_NE(shop, nullptr);
    // The balance is ample for both purchases, so a missing record can only come from the failed
    // write. It must still be 1000 at the end.
    SetSpaceCash(1000);

    // An item not bought offers no use.
    auto* item = Find<SimpleItemShopUI>(*shop);
    ASSERT_NE(item, nullptr);
    item->button->InjectClick();  // scrolled out of view on this section
    run.Stepper().Step(2);
    auto* confirmItem = run.TopScreen<ConfirmItemPurchaseScreen>();
    ASSERT_NE(confirmItem, nullptr);
    // Armed only now, with the dialog already open, so that the write which fails is that of the
    // confirmed purchase.
    run.Faults().FailWriteCall(1);
    Tap(run, *confirmItem->confirmButton.Get());
    // The fault is lifted before the next part, which sets its own at the moment it needs it.
    run.Faults().Heal();
    EXPECT_EQ(run.TopScreen<ConfirmInstantItemUseScreen>(), nullptr);
    EXPECT_EQ(run.TopScreen<PremiumShopScreen>(), shop);

    // Credits not recorded are not paid.
    auto* credits = Find<InstantCreditsUI>(*shop);
    ASSERT_NE(credits, nullptr);
    // The credits are read right before the attempt, so that nothing earned during the first part
    // is counted in the comparison.
    const double before = CurrencyManager::Instance().Credits();
    Tap(run, *credits->button.Get());
    auto* confirmCredits = run.TopScreen<ConfirmInstantCreditsScreen>();
    ASSERT_NE(confirmCredits, nullptr);
    run.Faults().FailWriteCall(1);
    Tap(run, *confirmCredits->confirmButton.Get());
    run.Faults().Heal();
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), before);
    EXPECT_EQ(Count("PurchaseInstantCreditsTransaction"), 0u);
    EXPECT_EQ(Currencies().SpaceCash(), 1000);
}

TEST_F(PremiumShopScreenTest, InstantCreditsPayTheTowersIncomeOverTheirSpanOnce) {
    PremiumShopScreen* shop = Open(ShopType::InstantCreditsItems);
    ASSERT_NE(shop, nullptr);
    auto* credits = Find<InstantCreditsUI>(*shop);
    ASSERT_NE(credits, nullptr);
    SetSpaceCash(credits->cost);
    // Taken before the purchase, since this is the amount the player was offered and the one that
    // has to be paid out.
    const double amount = credits->InstantCredits();
    ASSERT_GT(amount, 0);
    const double before = CurrencyManager::Instance().Credits();
    Tap(run, *credits->button.Get());
    auto* confirm = run.TopScreen<ConfirmInstantCreditsScreen>();
    ASSERT_NE(confirm, nullptr);
    // The first click may close the dialog and take its button along, so the button is held
    // through a handle and fetched again for each click.
    const engine::ComponentHandle<StatefulButton> buy = confirm->confirmButton;
    for (int click = 0; click < 2; ++click) {
        // Both clicks fall between two frames. Whether or not the button survives the first, there
        // may be only one record and one payment.
        if (StatefulButton* button = buy.Get()) button->InjectClick();
    }
    run.Stepper().Step(3);
    EXPECT_EQ(Count("PurchaseInstantCreditsTransaction"), 1u);
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), before + amount);
    EXPECT_EQ(Currencies().SpaceCash(), 0);
}

TEST_F(PremiumShopScreenTest, EnergyIsBoughtOnlyAWholeSecondAfterTheStoredEnergyTime) {
    PremiumShopScreen* shop = Open(ShopType::Energy);
    ASSERT_NE(shop, nullptr);
    auto* energy = Find<EnergyShopUI>(*shop);
    ASSERT_NE(energy, nullptr);
    // Enough for three purchases, so a purchase that does not happen cannot be put down to a lack
    // of SpaceCash.
    SetSpaceCash(3 * energy->cost);
    // Opens the confirmation and accepts it. A failed assertion inside leaves only the lambda, so
    // the checks after each call still run.
    auto buy = [&] {
        Tap(run, *energy->button.Get());
        auto* confirm = run.TopScreen<ConfirmEnergyPurchaseScreen>();
        ASSERT_NE(confirm, nullptr);
        Tap(run, *confirm->confirmButton.Get());
    };
    // The stored energy time is not yet behind us (a change this second, or a clock set back):
    // the record would take the SpaceCash and keep no energy, so nothing is written.
    Currencies().SetEnergy(0, run.Stepper().UtcNow() + engine::TimeSpan{2 * engine::TicksPerSecond});
    buy();
    EXPECT_EQ(Count("PurchaseEnergyTransaction"), 0u);
    EXPECT_EQ(Currencies().SpaceCash(), 3 * energy->cost);
    // The frames carry the game's clock past the stored time, after which the same purchase goes
    // through.
    run.Stepper().Step(200);
    // Energy depends on the time it is asked for, so it is read after the wait and compared with a
    // reading taken right after the purchase.
    const std::int32_t before = Currencies().GetEnergy(run.Stepper().UtcNow());
    buy();
    EXPECT_EQ(Currencies().GetEnergy(run.Stepper().UtcNow()), before + energy->energyAmount);
    EXPECT_EQ(Count("PurchaseEnergyTransaction"), 1u);
    EXPECT_EQ(Currencies().SpaceCash(), 2 * energy->cost);
}

TEST_F(PremiumShopScreenTest, TheInstantCreditsDialogClampsItsBackgroundIndexAndAnEmptyListSelectsNothing) {
    // The component on the template's asset is what the menu pushes and pops by; the screen on
    // display is fetched separately from the top of the stack.
    IScreen* dialog = run.Engine().Templates().Asset(ConfirmInstantCreditsScreen::TemplateName)->GetComponent<IScreen>();
    struct Case {
        std::int32_t asked;
        std::int32_t selected;
    };
    // With three backgrounds the valid indexes are 0 to 2, so 5 becomes 2, -2 becomes 0 and 1
    // stays as it is.
    for (const Case c : {Case{5, 2}, Case{-2, 0}, Case{1, 1}}) {
        auto config = std::make_shared<ConfirmInstantCreditsScreenConfig>();
        config->bgIdx = c.asked;
        // The dialog is pushed without the shop behind it, so the test supplies the callback that
        // takes it off the stack again.
        config->ClosedCallback = [this, dialog](bool) { run.Menu()->PopScreen(dialog); };
        run.Menu()->PushScreen(dialog, config);
        run.Stepper().Step(2);
        auto* screen = run.TopScreen<ConfirmInstantCreditsScreen>();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->bgs.size(), 3u);
        // The clamped index is written back into the shared config, so whoever holds that config
        // sees the background really shown.
        EXPECT_EQ(config->bgIdx, c.selected) << c.asked;
        for (std::size_t i = 0; i < screen->bgs.size(); ++i) {
            EXPECT_EQ(screen->bgs[i].Get()->ActiveSelf(), static_cast<std::int32_t>(i) == c.selected) << c.asked << " " << i;
        }
        // Without backgrounds nothing is selected and the particles start at the origin.
        const std::vector<engine::ObjectHandle> kept = screen->bgs;
        screen->bgs.clear();
        EXPECT_EQ(screen->SelectBackground().x, 0);
        // The index falls back to 0 even when an earlier selection had set it to 2 or 1.
        EXPECT_EQ(config->bgIdx, 0);
        // The backgrounds are put back before the screen closes, so it ends with the list it came
        // with.
        screen->bgs = kept;
        shop_test::PressBack(run);
        EXPECT_EQ(run.TopScreen<ConfirmInstantCreditsScreen>(), nullptr);
    }
}

TEST_F(PremiumShopScreenTest, ABannerOpensItsProductScreenAndABoughtBannerGivesWayToItsPurchasedVariantInPlace) {
    shop_test::PermanentProducts products;  // the shop's catalogue, as far as this banner needs it
    products.Add("no_ads", PremiumBoostTypes::None, 0);
    PremiumShopScreen* shop = Open(ShopType::Boosts);
    ASSERT_NE(shop, nullptr);
    auto* banner = Find<ShopBannerUI>(*shop);
    ASSERT_NE(banner, nullptr);
    // Place and entry count are noted before the purchase, to tell a replacement in the same spot
    // from an entry added at the end.
    const int place = banner->GetObject().SiblingIndex();
    const std::size_t shown = shop->EntryUIs().size();
    run.Render("shop_boosts_banner.png");

    // No frame passes between the two clicks, so the banner is clicked again before the shop has
    // had a frame to react.
    banner->button->InjectClick();
    banner->button->InjectClick();  // the second tap lands on the product screen's blocker
    run.Stepper().Step(3);
    ShopBuyableScreen* product = run.TopScreen<ShopBuyableScreen>();
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->productId, banner->purchaseConfig);
    EXPECT_EQ(run.Menu()->ScreenCount(), 2) << "one product screen above the shop";
    run.Render("shop_product_screen.png");

    EXPECT_FALSE(banner->IsPurchased());
    // Ownership is granted directly, with no store involved. The shop swaps the banner once the
    // product screen has been closed and the shop is on top again.
    products.OwnProduct(banner->purchaseConfig);
    product->closeButton->InjectClick();
    run.Stepper().Step(3);
    ASSERT_EQ(run.TopScreen<PremiumShopScreen>(), shop);
    EXPECT_EQ(Find<ShopBannerUI>(*shop), nullptr);
    auto* purchased = Find<ShopPurchasedUI>(*shop);
    ASSERT_NE(purchased, nullptr);
    EXPECT_EQ(purchased->GetObject().SiblingIndex(), place);
    // The number of entries is unchanged: the purchased variant took the banner's slot and did not
    // join it.
    EXPECT_EQ(shop->EntryUIs().size(), shown);
}

// Counts what its collection forwards to it.
class CountingEntry : public ShopEntryBaseUI {
public:
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
    int shows = 0;
    int hides = 0;
};

// Keeps the context pointer next to each message, so a test can also check which object a
// complaint is about.
class RecordingSanityLog : public ISanityCheckLogger {
public:
    void Log(std::string_view message, const void* context) override { lines.emplace_back(std::string(message), context); }
    std::vector<std::pair<std::string, const void*>> lines;
};

TEST_F(PremiumShopScreenTest, ACollectionShowsAndHidesItsOwnEntriesAndItsCheckNamesEachEmptySlot) {
    engine::Object* root = run.Engine().GetWorld().CreateObject("Collection");
    auto* collection = root->AddComponent<ShopEntryCollectionUI>();
    auto* first = run.Engine().GetWorld().CreateObject("First", root)->AddComponent<CountingEntry>();
    auto* second = run.Engine().GetWorld().CreateObject("Second", root)->AddComponent<CountingEntry>();
    collection->entries = {first, second};
    collection->OnShow();
    collection->OnHide();
    collection->OnShow();
    // Show, hide, show makes two shows and one hide for each entry, so both were forwarded each
    // call exactly once.
    EXPECT_EQ(std::vector<int>({first->shows, first->hides, second->shows, second->hides}), std::vector<int>({2, 1, 2, 1}));

    RecordingSanityLog sound;
    EXPECT_TRUE(collection->DoSanityCheck(sound));
    EXPECT_TRUE(sound.lines.empty());
    // Two of the four slots are empty, and each must give a line of its own, with the filled slots
    // giving none.
    collection->entries = {first, nullptr, second, nullptr};
    collection->OnHide();  // an empty slot is passed over
    RecordingSanityLog log;
    EXPECT_FALSE(collection->DoSanityCheck(log));
    ASSERT_EQ(log.lines.size(), 2u);
    for (const auto& [message, context] : log.lines) {
        EXPECT_EQ(message, "ShopEntryCollection has null element!");
        // An empty slot has no object to point to, so the complaint carries the collection that
        // owns it.
        EXPECT_EQ(context, collection);
    }
}

TEST_F(PremiumShopScreenTest, AConditionalShopButtonOpensTheShopOnlyWhileShown) {
    UiKit kit(run.Engine().GetWorld());
    engine::Object* root = run.Engine().GetWorld().CreateObject("NoAdsHint");
    auto* hint = root->AddComponent<ConditionalShopButtonUI>();
    hint->shopButton = engine::ComponentHandle<StatefulButton>(
        kit.Button("Shop", root, {0, 0, 64, 64}, kit.Theme().primaryButton, "common.ok", "hint_shop"));

    // Clicked before OnShow: the button exists and works, but the hint must not react to it yet.
    hint->shopButton->InjectClick();
    run.Stepper().Step(3);
    EXPECT_EQ(run.TopScreen<PremiumShopScreen>(), nullptr) << "not listening before it is shown";

    hint->OnShow();
    hint->shopButton->InjectClick();
    run.Stepper().Step(3);
    PremiumShopScreen* shop = run.TopScreen<PremiumShopScreen>();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->config, nullptr);
    // The hint asks for no particular section, so the shop opens without scrolling to one.
    EXPECT_EQ(shop->config->type, ShopType::Unknown);
    // The shop has to be closed again first, otherwise the last check could not tell an ignored
    // click from a shop still open.
    shop->closeButton->InjectClick();
    run.Stepper().Step(3);
    ASSERT_EQ(run.TopScreen<PremiumShopScreen>(), nullptr);

    // After OnHide the click must go unheard again, so a hidden hint cannot open the shop.
    hint->OnHide();
    hint->shopButton->InjectClick();
    run.Stepper().Step(3);
    EXPECT_EQ(run.TopScreen<PremiumShopScreen>(), nullptr);
}

}  // namespace
