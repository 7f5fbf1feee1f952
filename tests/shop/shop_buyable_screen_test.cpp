// The product screen a banner opens, on the real purchase flow and store stand-in: it shows the
// store price, runs one purchase at a time and answers exactly once, after a purchase whether it
// succeeded or failed, and to its close button and the back key.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/lifecycle/lifecycle.h"
#include "shop/shop_buyable_screen.h"
#include "shop_flow_fixture.h"
#include "ui/framework/back_button_stack.h"

namespace {

using platform::StoreOutcome;
using Screens = std::vector<std::string>;

constexpr const char* NoAds = "no_ads";

// The product screen for no-ads pushed on the fixture's menu layer, popped by its answer as the
// banner does; `closed` counts the answers.
struct ProductScreen {
    // The template is registered before it is looked up, and the handle is taken only after a few
    // frames, once the pushed screen is on top. The callback captures this object, so it must not
    // be copied or moved, and must outlive the screen's chance to answer.
    explicit ProductScreen(ShopFlowFixture& f) : fixture(f) {
        ShopBuyableScreen::Register(f.engine.Templates(), NoAds);
        IScreen* prefab = f.Template(ShopBuyableScreen::TemplateFor(NoAds).c_str());
        auto config = std::make_shared<ShopBuyableScreenConfig>();
        config->ClosedCallback = [this, prefab] {
            // Counted before the pop, and not guarded, so a second answer would show up as 2.
            ++closed;
            fixture.menu->PopScreen(prefab);
        };
        f.menu->PushScreen(prefab, std::move(config));
        f.Step(3);
        screen = engine::ComponentHandle<ShopBuyableScreen>(f.Top<ShopBuyableScreen>());
    }

    void TapBuy() {
        // After the screen has closed the handle gives null and the tap is skipped, but the frames
        // still run.
        if (ShopBuyableScreen* shown = screen.Get()) shown->buyButton->InjectClick();
        fixture.Step(2);
    }

    bool OwnsNoAds() {
        // Reads the LIVE inventory, so it turns true with the grant and does not wait for an
        // acknowledgement.
        return fixture.Db().Inventory().premiumPurchases.HasPurchasedNonConsumable(&fixture.Config(NoAds));
    }

    ShopFlowFixture& fixture;
    engine::ComponentHandle<ShopBuyableScreen> screen;
    int closed = 0;
};

TEST(ShopBuyableScreen, ShowsTheStorePriceAndAnswersOnceAfterABoughtProductWithASecondTapIgnored) {
    ShopFlowFixture f;
    f.Start();  // the store's dialog waits for the player
    // Created before the purchase starts, so that the block on idle rewards can be compared before
    // and after the tap.
    Lifecycle* lifecycle = f.engine.GetWorld().CreateObject("Lifecycle")->AddComponent<Lifecycle>();
    ProductScreen product(f);
    ASSERT_NE(product.screen.Get(), nullptr);
    EXPECT_FALSE(lifecycle->IsIdleRewardBlocked());
    const std::string productScreen = ShopBuyableScreen::TemplateFor(NoAds);
    EXPECT_TRUE(product.screen->PriceSet());
    EXPECT_NE(product.screen->cost->text, "???");
    EXPECT_TRUE(product.screen->buyButton->State());

    product.TapBuy();
    EXPECT_TRUE(lifecycle->IsIdleRewardBlocked()) << "coming back from the store pays no offline earnings";
    ASSERT_NE(f.store->DialogProduct(), nullptr);
    EXPECT_TRUE(product.screen->PurchaseInProgress());
    product.TapBuy();  // ignored while the first purchase runs
    // Two taps leave a single block screen over the product screen; a second purchase would have
    // added to this list.
    EXPECT_EQ(f.Screens(), (Screens{productScreen, PremiumShopBlockScreen::TemplateName}));

    f.store->DialogBuy();
    f.Step(3);
    // The finish waits for the acknowledgement, so without this call the ledger would still show
    // the purchase open.
    f.Acknowledge();
    f.Step(4);
    EXPECT_EQ(product.closed, 1);
    EXPECT_EQ(f.Screens(), Screens{});
    EXPECT_TRUE(product.OwnsNoAds());
    EXPECT_EQ(f.Ledger(), (std::vector<std::string>{"android.no_ads finished"}));
}

TEST(ShopBuyableScreen, AFailedPurchaseShowsTheFlowsErrorAndThenClosesTheProductScreenToo) {
    for (const StoreOutcome outcome : {StoreOutcome::Cancel, StoreOutcome::Failure, StoreOutcome::Offline}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        ShopFlowFixture f;
        f.Start({outcome});
        ProductScreen product(f);
        product.TapBuy();
        // Listed from the bottom up: the error lies over the block screen, which lies over the
        // product screen. One click on OK must clear all three.
        EXPECT_EQ(f.Screens(), (Screens{ShopBuyableScreen::TemplateFor(NoAds), PremiumShopBlockScreen::TemplateName,
                                        PremiumShopErrorScreen::TemplateName}));
        EXPECT_EQ(product.closed, 0) << "the product screen waits for the error to be read";
        f.Top<PremiumShopErrorScreen>()->okButton->InjectClick();
        f.Step(3);
        EXPECT_EQ(product.closed, 1);
        EXPECT_EQ(f.Screens(), Screens{});
        EXPECT_FALSE(product.OwnsNoAds());
    }
}

TEST(ShopBuyableScreen, CloseAndBackKeyInOneFrameAnswerOnceAndBuyNothing) {
    // Both orders are run, because whichever input comes first may already take the screen away
    // before the other arrives.
    for (const bool backFirst : {false, true}) {
        SCOPED_TRACE(backFirst);
        ShopFlowFixture f;
        f.Start();
        ProductScreen product(f);
        // The button's handle is copied while the screen still exists; after the back key the
        // screen's own handle may be null and could not be followed to it.
        const engine::ComponentHandle<StatefulButton> close = product.screen->closeButton;
        if (backFirst) BackButtonStack::Instance().Notify();
        if (close.Get() != nullptr) close->InjectClick();
        if (!backFirst) BackButtonStack::Instance().Notify();
        f.Step(3);
        EXPECT_EQ(product.closed, 1);
        EXPECT_EQ(f.Screens(), Screens{});
        EXPECT_EQ(f.store->DialogProduct(), nullptr);
    }
}

TEST(ShopBuyableScreen, WithoutAnInitialisedStoreThePriceStaysUnknownAndBuyDoesNothing) {
    ShopFlowFixture f;
    f.Start({StoreOutcome::Unavailable});
    ProductScreen product(f);
    ASSERT_NE(product.screen.Get(), nullptr);
    EXPECT_FALSE(product.screen->PriceSet());
    EXPECT_EQ(product.screen->cost->text, "???");
    EXPECT_FALSE(product.screen->buyButton->State());
    // The click is injected although the button is off, so this also covers the handler: no
    // purchase starts and no block screen appears.
    product.TapBuy();
    EXPECT_FALSE(product.screen->PurchaseInProgress());
    EXPECT_EQ(f.Screens(), (Screens{ShopBuyableScreen::TemplateFor(NoAds)}));
    EXPECT_EQ(product.closed, 0);
}

}  // namespace
