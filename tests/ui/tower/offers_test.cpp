// The bonus-ad offer screen in the real tower scene: what its watch, close and back key answer for
// a player who watches, one who does not and an owner of the no-ads boost, and its picture.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/template_registry.h"
#include "engine/ui/rect_transform.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/platform_services.h"
#include "statedb/partitions/premium_purchase_config.h"
#include "statedb/transaction_db_manager.h"
#include "game/tower/tower_screen_configs.h"
#include "support/test_ad_libraries.h"
#include "ui/tower/game_run_fixture.h"
#include "shop/premium_shop_screen.h"
#include "ui/tower/watch_bonus_ad_screen.h"

namespace {

class NoAdsShop final : public IPremiumShopContext {
public:
    NoAdsShop() {
        product.productId = "no_ads";
        product.premiumBoosts.data = {{PremiumBoostTypes::NoAds, 0}};
    }
    // Links a purchase to its boost: the id "no_ads" leads to the product, whose premiumBoosts
    // list carries NoAds. Any other id gives null.
    const PremiumPurchaseConfig* GetConfigById(std::string_view id) const override { return id == "no_ads" ? &product : nullptr; }

    PremiumPurchaseConfig product;
};

class BonusOfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        RewardedAdsManager::ResetInstance();
        RewardedAdsManager::Instance().RegisterAdLibrary(ads);
        IPremiumShopContext::SetInstance(&shop);
        run.StartGame();
        ASSERT_TRUE(run.StepUntilTower("Tower_01"));
        run.Stepper().Step();
    }
    void TearDown() override {
        // The instance was set to the address of a fixture member, so it is cleared while that
        // member still exists.
        IPremiumShopContext::SetInstance(nullptr);
        PremiumBoostManager::Instance().Reset();
        RewardedAdsManager::ResetInstance();
    }

    void OwnNoAds() {
        // The id must equal the one NoAdsShop answers to, or the purchase leads to no product and
        // so to no boost.
        TransactionDBManager::Instance().Inventory().premiumPurchases.AddNonConsumable(std::string("no_ads"), std::string("t-no-ads"),
                                                                                      GameRun::Start);
        // Comes after the purchase is recorded, so that whatever the manager works out from here
        // on can take it into account.
        PremiumBoostManager::Instance().Reset();
    }

    // Pushes the offer of that kind for a bonus of `minutes`; its answers land in `answers`.
    WatchBonusAdScreen* Open(GlobalBoostTypes type, bool noAdsLook, int minutes) {
        engine::Object* asset = run.Engine().Templates().Asset(WatchBonusAdScreen::TemplateName(type, noAdsLook));
        IScreen* screenTemplate = asset != nullptr ? asset->GetComponent<IScreen>() : nullptr;
        // A missing template ends as a null return, which the tests catch with ASSERT_NE before
        // they touch the screen.
        if (screenTemplate == nullptr) return nullptr;
        auto config = std::make_shared<WatchBonusAdScreenConfig>();
        config->minutes = minutes;
        // The answer is stored before the pop, and the pop names the template the screen was
        // pushed with, not the screen on show. Each call adds an entry, so an offer that answered
        // twice would show as two.
        config->ClosedCallback = [this, screenTemplate](VideoResult answer) {
            answers.push_back(answer);
            run.Menu()->PopScreen(screenTemplate);
        };
        run.Menu()->PushScreen(screenTemplate, config);
        run.Stepper().Step(3);
        return run.TopScreen<WatchBonusAdScreen>();
    }

    void Tap(const engine::Component& button) {
        const engine::Rect box = engine::RectTransform::Ensure(button.GetObject()).WorldRect();
        const engine::Vec2 at{box.x + box.w / 2, box.y + box.h / 2};
        run.Engine().GetInput().FeedPointerDown(at);
        run.Stepper().Step();
        run.Engine().GetInput().FeedPointerUp(at);
        run.Stepper().Step(2);
    }

    void PressBack() {
        run.Engine().GetInput().FeedKeyDown(engine::Key::Escape);
        run.Stepper().Step();
        run.Engine().GetInput().FeedKeyUp(engine::Key::Escape);
        run.Stepper().Step(2);
    }

    // Members are destroyed in reverse order, so the run goes before the shop and the ad library
    // it was using.
    std::shared_ptr<HeldAdLibrary> ads = std::make_shared<HeldAdLibrary>();
    NoAdsShop shop;
    GameRun run;
    std::vector<VideoResult> answers;
};

using Answers = std::vector<VideoResult>;

TEST_F(BonusOfferTest, AWatchedVideoAnswersVideoAdAndTheBackKeyWaitsForIt) {
    WatchBonusAdScreen* screen = Open(GlobalBoostTypes::Boost_20_Speed_BonusAd, false, 30);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->watchButton->State());
    Tap(*screen->watchButton.Get());
    // The tap has started a video but not ended it: the library holds it until the test calls
    // Finish, which gives room to try the other buttons in between.
    EXPECT_EQ(ads->shows, 1);
    EXPECT_TRUE(screen->IsWatchingAd());
    EXPECT_FALSE(screen->watchButton->State());
    // While the video runs neither back nor close answers, and a second tap shows no second video.
    PressBack();
    Tap(*screen->closeButton.Get());
    Tap(*screen->watchButton.Get());
    EXPECT_EQ(answers, Answers());
    EXPECT_EQ(ads->shows, 1);
    ads->Finish(true);
    run.Stepper().Step(2);
    // Exactly one entry: had the earlier back or close only been delayed, a None would stand here
    // as well.
    EXPECT_EQ(answers, Answers({VideoResult::VideoAd}));
}

TEST_F(BonusOfferTest, AVideoNotWatchedAnswersNothingAndTheOfferStaysOpenUntilClosed) {
    WatchBonusAdScreen* screen = Open(GlobalBoostTypes::Boost_20_Speed_BonusAd, false, 30);
    ASSERT_NE(screen, nullptr);
    Tap(*screen->watchButton.Get());
    ads->Finish(false);
    run.Stepper().Step(2);
    EXPECT_EQ(answers, Answers());
    // An unwatched video puts the offer back to where it was, with the button on for another try.
    EXPECT_TRUE(screen->watchButton->State());
    // Without a video ready the button is off.
    ads->ready = false;
    run.Stepper().Step();
    EXPECT_FALSE(screen->watchButton->State());
    PressBack();
    // Back works again now that no video runs, and None is the only answer: the failed video added
    // none of its own.
    EXPECT_EQ(answers, Answers({VideoResult::None}));
}

TEST_F(BonusOfferTest, TheNoAdsBoostTakesTheBonusWithoutAVideo) {
    // With no video ready the button would be off for other players, so its being on below can
    // only come from the boost.
    ads->ready = false;
    OwnNoAds();
    WatchBonusAdScreen* screen = Open(GlobalBoostTypes::Boost_x5_Credits_BonusAd, true, 15);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->watchButton->State());
    Tap(*screen->watchButton.Get());
    EXPECT_EQ(answers, Answers({VideoResult::NoAds}));
    EXPECT_EQ(ads->shows, 0);
}

TEST_F(BonusOfferTest, TheNoAdsOfferOpensTheWholeShopAndComingBackWithTheBoostTakesTheBonus) {
    WatchBonusAdScreen* screen = Open(GlobalBoostTypes::Boost_20_Speed_BonusAd, false, 30);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->noAdButtonUi->GetObject().ActiveInHierarchy());
    Tap(*screen->noAdButtonUi.Get());
    PremiumShopScreen* shopScreen = run.TopScreen<PremiumShopScreen>();
    ASSERT_NE(shopScreen, nullptr);
    ASSERT_NE(shopScreen->config, nullptr);
    EXPECT_EQ(shopScreen->config->type, ShopType::Unknown) << "the shop opens on no section of its own";
    // Going to the shop is no answer; the offer waits underneath.
    EXPECT_EQ(answers, Answers());

    // The boost arrives while the shop covers the offer. Back then closes the shop, and the offer
    // answers NoAds by itself, with no further tap on its watch button.
    OwnNoAds();
    PressBack();
    EXPECT_EQ(answers, Answers({VideoResult::NoAds}));
    EXPECT_EQ(ads->shows, 0);
}

TEST_F(BonusOfferTest, PictureOfTheOfferOfAnHourOfVipShip) {
    WatchBonusAdScreen* screen = Open(GlobalBoostTypes::Boost_VipShip_BonusAd, false, 60);
    ASSERT_NE(screen, nullptr);
    run.Render("bonus_offer.png");
    const std::vector<std::string> texts = run.DrawnTexts();
    // Each text must match a drawn one in full, so the 60 minutes given to Open have to appear as
    // "60-minute" within the sentence.
    for (const char* expected : {"VIP ship", "Watch a short video for a 60-minute bonus!", "Close", "No more ads"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    }
    // The watch button is lit in the primary blue while a video is ready.
    const engine::Rect watch = engine::RectTransform::Ensure(screen->watchButton->GetObject()).WorldRect();
    // More than half of the button's area has to be strong in blue and low in red, which leaves
    // room for a label in another colour.
    EXPECT_GT(run.CountPixels(watch, [](engine::Color p) { return p.b > 200 && p.r < 150; }), watch.w * watch.h / 2);
}

}  // namespace
