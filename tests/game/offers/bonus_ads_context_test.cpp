// The bonus-ad buttons: when they come and go, what a tap offers, what each answer records, and
// the VIP-ship bonus the tower view follows.

#include "support/in_memory_telemetry.h"
#include "game/offers/bonus_ads_context.h"

#include <string>
#include <vector>

#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "game/backend_services.h"
#include "game/boosts/global_boost_manager.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/offers/offer_screen_configs.h"
#include "game/offers/offers_fixture.h"
#include "transactions/records/global_boost_records.h"
#include "ui/framework/ui_kit.h"

namespace {

// Sets up three buttons, A, B and C, whose boosts last 30 minutes, 15 minutes and an hour, with
// scripted screens for the offer with and without a video. A test changes `list` or `global`
// before `StartBonusAds`, because the first attempt to show a button is made at the start.
class BonusAdsTest : public OffersTest {
protected:
    BonusAdsTest() {
        engine::TemplateRegistry& templates = engine.Templates();
        for (const char* name : {"A", "B", "C"}) {
            // `name` is a pointer to a string literal, so the copy is still valid when the
            // template is built later.
            templates.Register(std::string("Button") + name, [name](engine::Object& root) {
                UiKit kit(root.GetWorld());
                kit.Button("Button", &root, {0, 0, 64, 64}, kit.Theme().primaryButton, "common.ok", std::string("bonus_") + name);
            });
        }
        for (const char* id : {"Offer", "OfferNoAds"}) {
            templates.Register(id, [id](engine::Object& root) { root.AddComponent<ScriptedScreen>()->screenId = id; });
        }
        // The tests' timelines rest on these two values: an attempt to show a button every five
        // minutes, and a shown button old enough to be taken down after three.
        global->bonusAds.waitTime = ZVTimeSpan{.minutes = 5};
        global->bonusAds.ignoreWaitTime = ZVTimeSpan{.minutes = 3};
        list = std::make_shared<BonusAdList>();
        Add("A", GlobalBoostTypes::Boost_20_Speed_BonusAd, ZVTimeSpan{.minutes = 30});
        Add("B", GlobalBoostTypes::Boost_x5_Credits_BonusAd, ZVTimeSpan{.minutes = 15});
        Add("C", GlobalBoostTypes::Boost_VipShip_BonusAd, ZVTimeSpan{.hours = 1});
    }

    // The order of the calls counts: a draw of 0 takes the first hidden button, and tests address
    // A as `bonusAds[0]`. The name must match a registered "Button" template.
    void Add(const char* name, GlobalBoostTypes type, ZVTimeSpan duration) {
        list->bonusAds.push_back({std::string("Button") + name, "Offer", "OfferNoAds", duration, type});
    }

    // The hub and the bonus context, started together in one frame.
    BonusAdsContext* StartBonusAds() {
        engine::Object* object = engine.GetWorld().CreateObject("BonusAds");
        // Kept inactive until balancing and list are set, so the context does not start without
        // them.
        object->SetActive(false);
        context = object->AddComponent<BonusAdsContext>();
        context->balancing = global;
        context->bonusAdList_v2 = list;
        object->SetActive(true);
        StartHub();
        return context;
    }

    // The interface ids of the shown buttons, the longest shown first.
    std::vector<std::string> Shown() const {
        std::vector<std::string> ids;
        for (StatefulButton* button : context->ShownAdButtons()) ids.push_back(button->InterfaceId());
        return ids;
    }

    std::shared_ptr<BonusAdList> list;
    BonusAdsContext* context = nullptr;
};

using Ids = std::vector<std::string>;

TEST_F(BonusAdsTest, AButtonComesEachWaitTimeAtMostTwoAreUpAndAFailedAttemptTakesTheOldestDown) {
    StartBonusAds();
    EXPECT_EQ(Shown(), Ids({"bonus_A"}));
    EXPECT_EQ(iconRow.moved, 1);
    // A's three minutes ran out, but buttons are only taken down in frames that try to show one.
    After(Minutes(3));
    // Clock at 3:00. No attempt is due before 5:00, so A stays.
    EXPECT_EQ(Shown(), Ids({"bonus_A"}));
    After(Minutes(2));
    EXPECT_EQ(Shown(), Ids({"bonus_A", "bonus_B"}));
    // Two are up: the attempt at 10:00 fails and takes A down; the next comes a second later.
    After(Minutes(5));
    EXPECT_EQ(Shown(), Ids({"bonus_B"}));
    // A went to the back, so the hidden order is now C, A, and the next draw of 0 gives C.
    EXPECT_EQ(context->HiddenAdButtons().size(), 2u);
    After(Seconds(1));
    EXPECT_EQ(Shown(), Ids({"bonus_B", "bonus_C"}));
}

TEST_F(BonusAdsTest, WithEveryButtonShownTheDrawFailsAndIsRetriedEachSecond) {
    // With C gone, the two remaining buttons can both be up at once, which leaves none hidden. The
    // hour of ignore time keeps them up during the attempts below.
    list->bonusAds.pop_back();
    global->bonusAds.ignoreWaitTime = ZVTimeSpan{.hours = 1};
    StartBonusAds();
    After(Minutes(5));
    ASSERT_EQ(Shown(), Ids({"bonus_A", "bonus_B"}));
    ASSERT_TRUE(context->HiddenAdButtons().empty());
    // Nothing is left to draw: each attempt fails, and the buttons stay until their hour is up.
    for (int second = 0; second < 5; ++second) After(Minutes(5) + Seconds(second));
    EXPECT_EQ(Shown(), Ids({"bonus_A", "bonus_B"}));
    // With no hidden button left, an attempt must give up before it asks the random source to pick
    // from nothing.
    EXPECT_EQ(random->emptyDraws, 0);
    // The clock is now at about 90 minutes, past the hour of A (up since 0) and of B (up since 5
    // minutes), yet only A goes: a failed attempt takes down one button, the oldest.
    After(Hours(1));
    EXPECT_EQ(Shown(), Ids({"bonus_B"}));
}

TEST_F(BonusAdsTest, WithoutAVideoOrTheNoAdsBoostNoButtonComesUntilOneIsReady) {
    ads->ready = false;
    StartBonusAds();
    After(Minutes(10));
    EXPECT_TRUE(Shown().empty());
    ads->ready = true;
    // One frame is enough: the attempt has been due since the start, and a failed one does not
    // begin a new five-minute wait.
    Frame();
    EXPECT_EQ(Shown(), Ids({"bonus_A"}));
}

TEST_F(BonusAdsTest, ARunningBoostOfTheDrawnKindShowsNoButton) {
    // Applied before the start, because the first attempt comes with it. This is the kind of
    // button A, which the default draw picks.
    AddGlobalBoostTransaction running(GlobalBoostTypes::Boost_20_Speed_BonusAd, Now(), Minutes(10), true);
    ASSERT_TRUE(Db().ApplyTransaction(running));
    StartBonusAds();
    EXPECT_TRUE(Shown().empty());
    // Retried a second later; this draw finds another kind.
    random->nextInt = 1;
    After(Seconds(1));
    EXPECT_EQ(Shown(), Ids({"bonus_B"}));
}

TEST_F(BonusAdsTest, TheOfferIsToldTheBonusLengthInWholeMinutes) {
    // The minutes are the whole length rounded down, not the minutes part: 1 h 30 min gives 90 and
    // not 30, and 59 s gives 0.
    const struct {
        ZVTimeSpan duration;
        int minutes;
    } cases[] = {{{.hours = 1}, 60}, {{.minutes = 30}, 30}, {{.hours = 1, .minutes = 30}, 90}, {{.days = 1}, 1440}, {{.seconds = 59}, 0}};
    for (const auto& c : cases) {
        list->bonusAds[0].bonusDuration = c.duration;
        StartBonusAds();
        SCOPED_TRACE(c.minutes);
        ASSERT_EQ(Shown(), Ids({"bonus_A"}));
        context->ShownAdButtons().front()->InjectClick();
        const auto config = TopConfig<WatchBonusAdScreenConfig>("Offer");
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->minutes, c.minutes);
        EXPECT_TRUE(context->BonusScreenActive());
        // Declined so that no boost is recorded; a running one would keep A from showing in the
        // next case.
        config->CallClosedCallback(VideoResult::None);
        // Each case builds a context and a hub of its own, so both go first. `context` must not be
        // used again until `StartBonusAds` sets it.
        engine.GetWorld().Destroy(&context->GetObject());
        EndHub();
    }
}

TEST_F(BonusAdsTest, EachAnswerRecordsTheBoostOnlyWhenEarned) {
    // An owner of the no-ads product gets the boost even by closing the offer. The impression is
    // left out only for the answer `NoAds`; closing sends one with or without a boost.
    const struct {
        const char* name;
        bool ownsNoAds;
        VideoResult answer;
        const char* screen;
        bool boosted;
        int telemetry;  // ad impressions sent
    } cases[] = {
        {"watched", false, VideoResult::VideoAd, "Offer", true, 1},
        {"closed", false, VideoResult::None, "Offer", false, 1},
        {"no-ads owner takes it", true, VideoResult::NoAds, "OfferNoAds", true, 0},
        {"no-ads owner closes it", true, VideoResult::None, "OfferNoAds", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ownsNoAds) OwnNoAds();
        StartBonusAds();
        // Taken after the start and before the tap, so only records written by the offer and its
        // answer count.
        const std::size_t before = Journal().size();
        context->ShownAdButtons().front()->InjectClick();
        const auto config = TopConfig<WatchBonusAdScreenConfig>(c.screen);
        ASSERT_NE(config, nullptr);
        config->CallClosedCallback(c.answer);
        Frame();
        EXPECT_FALSE(context->BonusScreenActive());
        // The answered button goes down, and no other follows at once because the next attempt is
        // still to come.
        EXPECT_TRUE(Shown().empty());
        const std::vector<std::string> added = JournalTypes(before);
        EXPECT_EQ(added, c.boosted ? Ids({"AddGlobalBoostTransaction"}) : Ids());
        const TowersBoostsEntry* boost = Db().Towers().GlobalBoosts().GetBoost(GlobalBoostTypes::Boost_20_Speed_BonusAd);
        EXPECT_EQ(boost != nullptr, c.boosted);
        if (c.boosted) {
            // The record holds the length in seconds: A's 30 minutes are 1800.
            EXPECT_EQ(JsonNumber(Journal().back()->ToJson(), "du"), 30 * 60);
            EXPECT_NE(Journal().back()->ToJson().find("\"ad\":true"), std::string::npos);
        }
        EXPECT_EQ(TelemetrySent().size(), static_cast<std::size_t>(c.telemetry));
        if (c.telemetry > 0) EXPECT_EQ(TelemetrySent().back().text, "sessionboost/Boost_20_Speed_BonusAd");

        engine.GetWorld().Destroy(&context->GetObject());
        EndHub();
        // Left in place, the boost would count as running and the next case would show no button
        // A.
        RemoveGlobalBoostTransaction remove(GlobalBoostTypes::Boost_20_Speed_BonusAd);
        if (boost != nullptr) ASSERT_TRUE(Db().ApplyTransaction(remove));
        // Ownership and sent telemetry must not reach the next case, which may expect the plain
        // offer and counts its impressions from zero.
        shop.products.clear();
        PremiumBoostManager::Instance().Reset();
        IGameTelemetry::SetInstance(nullptr);
    }
}

TEST_F(BonusAdsTest, ATapOnABonusAlreadyRunningAddsNothingAndAnEndedOneIsReplaced) {
    StartBonusAds();
    // The tap comes first on purpose: with the boost already running, A would not have been shown
    // at all. The check must therefore be made again when the answer arrives.
    context->ShownAdButtons().front()->InjectClick();
    // The same boost was started elsewhere while the offer was open.
    AddGlobalBoostTransaction running(GlobalBoostTypes::Boost_20_Speed_BonusAd, Now(), Minutes(10), true);
    ASSERT_TRUE(Db().ApplyTransaction(running));
    std::size_t before = Journal().size();
    TopConfig<WatchBonusAdScreenConfig>("Offer")->CallClosedCallback(VideoResult::VideoAd);
    EXPECT_EQ(JournalTypes(before), Ids());

    // Once it ended, a new one replaces the stored entry. A went back behind B and C.
    random->nextInt = 2;
    After(Minutes(20));
    ASSERT_EQ(Shown().size(), 1u);
    context->ShownAdButtons().front()->InjectClick();
    before = Journal().size();
    TopConfig<WatchBonusAdScreenConfig>("Offer")->CallClosedCallback(VideoResult::VideoAd);
    // An ended boost stays stored until something removes it, so the removal has to stand before
    // the new entry in the journal.
    EXPECT_EQ(JournalTypes(before), Ids({"RemoveGlobalBoostTransaction", "AddGlobalBoostTransaction"}));
    EXPECT_TRUE(Db().Towers().GlobalBoosts().GetBoost(GlobalBoostTypes::Boost_20_Speed_BonusAd)->IsActive(Now()));
}

TEST_F(BonusAdsTest, TheVipShipBonusIsReportedOnceWhenItStartsAndOnceWhenItEnds) {
    StartBonusAds();
    std::vector<bool> reported;
    const engine::Subscription listening = context->VipShipBonusStatusChanged.Subscribe(
        engine::Delegate<void(bool)>::Lambda([&reported](bool active) { reported.push_back(active); }));
    AddGlobalBoostTransaction vipShip(GlobalBoostTypes::Boost_VipShip_BonusAd, Now(), Minutes(60), true);
    ASSERT_TRUE(Db().ApplyTransaction(vipShip));
    // The transaction was applied straight to the database, so the boost manager is told that its
    // state is out of date.
    GlobalBoostManager::Instance().SetDirty();
    Frame(3);
    EXPECT_TRUE(context->VipBonusShipActive());
    EXPECT_EQ(IVipBonusShip::Instance(), context);
    // One minute past the end of the 60-minute boost.
    After(Minutes(61));
    Frame(3);
    // Compares the whole list, so a report repeated in any of the frames stepped would fail here
    // as well.
    EXPECT_EQ(reported, std::vector<bool>({true, false}));
}

}  // namespace
