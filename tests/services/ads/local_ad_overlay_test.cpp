// The stand-in's full-screen ad as the player sees it: above every layer of the game, with the
// labels the consent switches it got call for. Writes ad_personalised.png and
// ad_non_personalised_age_restricted.png.

#include "services/ads/local_ad_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_presenter.h"

namespace {

// Keeps the order of the draw list, which the test below relies on to tell what lies over what.
std::vector<std::string> DrawnTexts(const engine::DrawList& list) {
    std::vector<std::string> texts;
    for (const engine::TextCommand* text : list.All<engine::TextCommand>()) texts.push_back(text->run.text);
    return texts;
}

// Compares whole texts, so "personalised" is not found in "non-personalised".
bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Each case gets a fresh device, so no consent switch carries over from the case before.
TEST(LocalAdPictures, TheAdCoversEveryLayerWithTheLabelsOfItsSwitches) {
    struct Case {
        bool personalAds;
        bool overAge;
        const char* personalisation;
        bool ageRestricted;
        const char* picture;
    };
    const Case cases[] = {
        {true, true, "personalised", false, "ad_personalised.png"},
        {false, false, "non-personalised", true, "ad_non_personalised_age_restricted.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        AdsOnDevice ads;
        // A game layer with a high order of its own; the ad must still be drawn over it.
        engine::Object* layer = ads.engine.GetWorld().CreateObject("GameLayer");
        layer->AddComponent<engine::Canvas>()->sortOrder = 100;
        engine::Object* label = ads.engine.GetWorld().CreateObject("GameText", layer);
        engine::RectTransform::Ensure(*label).FillParent();
        label->AddComponent<engine::Text>()->text = "The game";

        RewardedAdsManager& facade = RewardedAdsManager::Instance();
        facade.SetUserConsent(c.personalAds);
        // One choice drives two switches in opposite directions: with personalAds false, consent
        // is false and do-not-sell is true.
        facade.SetDoNotSell(!c.personalAds);
        facade.SetAgeRestrictedUser(!c.overAge);
        ASSERT_TRUE(ads.Start());
        // 36 frames, past the fill delay of 0.5 s, so a video is ready to show.
        ads.Seconds(0.6);
        engine::UiPresenter presenter(ads.engine.GetWorld(), engine::colors::Black);
        EXPECT_FALSE(Has(DrawnTexts(presenter.Build()), c.personalisation)) << "no ad before a show";

        facade.ShowRewardedAd("bonus", nullptr);
        // Six frames are enough for the ad to come up, while the one-second countdown still reads
        // 1 s.
        ads.Seconds(0.1);
        const std::vector<std::string> texts = DrawnTexts(presenter.Build());
        EXPECT_TRUE(Has(texts, c.personalisation));
        // Compares with the flag, so the label must also be absent when the player is not
        // restricted.
        EXPECT_EQ(Has(texts, "age-restricted"), c.ageRestricted);
        EXPECT_TRUE(Has(texts, "Reward in 1 s"));
        EXPECT_TRUE(Has(texts, "Close"));
        const auto game = std::find(texts.begin(), texts.end(), "The game");
        const auto ad = std::find(texts.begin(), texts.end(), "Advertisement");
        ASSERT_NE(game, texts.end());
        // Both iterators point into the same list in draw order, so the smaller one was drawn
        // earlier.
        EXPECT_LT(game, ad) << "the ad is drawn after, so over, the game's layer";

        // The same size as the display that the fixture sets up.
        std::unique_ptr<engine::OffscreenRenderer> target = engine::OffscreenRenderer::Create(540, 960);
        ASSERT_TRUE(target);
        presenter.Render(*target);
        EXPECT_TRUE(target->SavePng(c.picture));

        // Together with the 0.1 s before, 1.1 s have passed on screen, more than the countdown of
        // 1 s.
        ads.Seconds(1);
        EXPECT_TRUE(Has(DrawnTexts(presenter.Build()), "Reward earned"));
        ASSERT_TRUE(ads.TapClose());
        // The tap must take the ad off the screen, not merely stop its countdown.
        EXPECT_FALSE(Has(DrawnTexts(presenter.Build()), "Advertisement"));
    }
}

}  // namespace
