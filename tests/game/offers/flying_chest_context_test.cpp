// The flying chest: when chests come, what a tap offers (cash or credits, and how much), and
// what each way of taking the reward records and pays.

#include "support/in_memory_telemetry.h"
#include "game/offers/flying_chest_context.h"

#include <string>
#include <vector>

#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "foundation/pooled_object_manager.h"
#include "game/backend_services.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/economy/currency_manager.h"
#include "game/economy/income_util.h"
#include "game/offers/offer_screen_configs.h"
#include "game/offers/offers_fixture.h"
#include "game/vip/vip_context.h"
#include "script/generic_condition.h"
#include "statedb/partitions/statistics.h"

namespace {

// A chest whose flight ends when the test says so.
class TestChest final : public Poolable, public IFlyingChest {
public:
    // The pool hooks reset nothing, so `playing` shows what `Play` and `Stop` did and can still be
    // read after the chest went back to the pool.
    void OnPooledInit() override {}
    void OnPooledRelease() override {}
    void Play() override { playing = true; }
    void Stop() override { playing = false; }
    engine::Event<>& AnimationEndedEvent() override { return AnimationEnded; }
    engine::Event<>& ClickedEvent() override { return Clicked; }

    bool playing = false;
    // Tests invoke this event and `Clicked` directly, in place of a flight running out and a
    // finger on the chest.
    engine::Event<> AnimationEnded;
    engine::Event<> Clicked;
};

// Each id serves as template name and as screen id, and `TopConfig` looks a screen up by it. A new
// screen needs its id here and a field set in `StartChests`.
const char* const ChestScreens[] = {"ChestOffer", "ChestVip", "ChestNoAds", "ChestWatched", "CashOffer", "CashNoAds", "CashWatched"};

class FlyingChestTest : public OffersTest {
protected:
    FlyingChestTest() {
        engine::TemplateRegistry& templates = engine.Templates();
        templates.Register("TestChest", [](engine::Object& root) { root.AddComponent<TestChest>()->poolingId = "TestChest"; });
        for (const char* id : ChestScreens) {
            templates.Register(id, [id](engine::Object& root) { root.AddComponent<ScriptedScreen>()->screenId = id; });
        }
        GlobalFlyingChestBalancing& chest = global->flyingChest_v3;
        // The schedule the tests count by: the first chest after 30 seconds, the next after 8
        // minutes, or after 15 when the video was declined.
        chest.startOffset = ZVTimeSpan{.seconds = 30};
        chest.waitTime = ZVTimeSpan{.minutes = 8};
        chest.dismissedWaitTime = ZVTimeSpan{.minutes = 15};
        // A credit reward is worth 20 minutes of the tower's income; a cash reward is the fixed 5
        // below, at most once in six hours.
        chest.rewardTime = ZVTimeSpan{.minutes = 20};
        chest.cashRewardAmount = 5;
        chest.cashCooldown = ZVTimeSpan{.hours = 6};
        // A draw up to and including 0.1 gives cash, so the 0.5 below means credits.
        chest.cashAppearanceChance = 0.1f;
        // Not the cash draw, unless a test says so.
        random->nextFloat = 0.5f;
    }

    // Starts the hub before the chests. A test sets balancing, draw and ownership before this call
    // and may call it again once context and hub are gone.
    FlyingChestContext* StartChests() {
        StartHub();
        engine::TemplateRegistry& templates = engine.Templates();
        // Dereferences the asset unchecked, so the id must be one of `ChestScreens`.
        auto screen = [&templates](const char* id) {
            return engine::ComponentHandle<IScreen>(templates.Asset(id)->GetComponent<IScreen>());
        };
        engine::Object* object = engine.GetWorld().CreateObject("Chests");
        // Inactive while the prefab and the screens are filled in, so the context starts with all
        // of them set.
        object->SetActive(false);
        context = object->AddComponent<FlyingChestContext>();
        context->chestPrefab = templates.Asset("TestChest")->GetComponent<Poolable>();
        context->content = engine::ObjectHandle(engine.GetWorld().CreateObject("ChestLayer"));
        context->chestScreen = screen("ChestOffer");
        context->chestVipScreen = screen("ChestVip");
        context->chestNoAdsScreen = screen("ChestNoAds");
        context->watchedScreen = screen("ChestWatched");
        context->chestCashScreen = screen("CashOffer");
        context->chestCashScreenNoAds = screen("CashNoAds");
        context->watchedCashScreen = screen("CashWatched");
        object->SetActive(true);
        // Lets the context start and plan its first chest; without it, `Schedule` would not be set
        // when this returns.
        Frame();
        return context;
    }

    // Null when no chest is flying, because a cast of null gives null.
    TestChest* Chest() const { return dynamic_cast<TestChest*>(context->Chest()); }

    // Lets the first chest come and taps it.
    void TapFirstChest() {
        After(Seconds(30));
        // Leaves only this helper when it fails; the test itself goes on and stops at its check
        // for the offer.
        ASSERT_NE(Chest(), nullptr);
        Chest()->Clicked.Invoke();
    }

    // The one flying-chest record written since `before`, as JSON; empty when there is none.
    std::string ChestRecordSince(std::size_t before) const {
        const std::vector<TransactionPtr> records = Journal();
        std::string json;
        for (std::size_t i = before; i < records.size(); ++i) {
            if (records[i]->TypeName() != "FlyingChestTransaction_v6") continue;
            EXPECT_TRUE(json.empty()) << "a second chest record";
            json = records[i]->ToJson();
        }
        return json;
    }

    FlyingChestContext* context = nullptr;
};

using State = FlyingChestContext::State;

TEST_F(FlyingChestTest, ChestsComeOnTheirScheduleAndTheNextWaitsByHowTheLastEnded) {
    StartChests();
    EXPECT_EQ(context->GetState(), State::Scheduled);
    EXPECT_EQ(context->Schedule(), Now() + Seconds(30));
    After(Seconds(29));
    EXPECT_EQ(Chest(), nullptr);
    After(Seconds(1));
    ASSERT_NE(Chest(), nullptr);
    EXPECT_TRUE(Chest()->playing);
    EXPECT_EQ(context->GetState(), State::Flying);

    // Flown away untouched: the next one waits the wait time.
    TestChest* first = Chest();
    first->AnimationEnded.Invoke();
    EXPECT_EQ(Chest(), nullptr);
    EXPECT_FALSE(first->playing);
    EXPECT_EQ(context->GetState(), State::Scheduled);
    EXPECT_EQ(context->Schedule(), Now() + Minutes(8));

    // Tapped and the video declined: the dismissed wait time, and nothing paid.
    After(Minutes(8));
    ASSERT_NE(Chest(), nullptr);
    const std::size_t before = Journal().size();
    Chest()->Clicked.Invoke();
    // The state stays at flying for as long as the offer is open, although the chest has already
    // gone.
    EXPECT_EQ(context->GetState(), State::Flying);
    const auto offer = TopConfig<FlyingChestOpenScreenConfig>("ChestOffer");
    ASSERT_NE(offer, nullptr);
    // No further chest while the offer is open.
    After(Hours(1));
    EXPECT_EQ(Chest(), nullptr);
    offer->CallClosedCallback(VideoResult::None);
    // The wait counts from the answer and not from the tap an hour earlier.
    EXPECT_EQ(context->Schedule(), Now() + Minutes(15));
    EXPECT_EQ(JournalTypes(before), std::vector<std::string>());
    // One impression is sent although the video was declined.
    ASSERT_EQ(TelemetrySent().size(), 1u);
    EXPECT_EQ(TelemetrySent().back().text, "sessionboost/currency");
}

TEST_F(FlyingChestTest, TheFirstChestComesItsOffsetAfterTheConditionFirstHoldsNotAfterTheSceneStarted) {
    // A condition that never holds until the test clears it.
    global->flyingChest_v3.condition.conditions.emplace_back(std::string("not a condition"), ScriptObjects{});
    StartChests();
    After(Minutes(10));
    EXPECT_EQ(context->GetState(), State::Disabled);
    EXPECT_EQ(Chest(), nullptr);

    global->flyingChest_v3.condition.Clear();
    Frame();
    EXPECT_EQ(context->GetState(), State::Scheduled);
    // The clock stands at about 10 minutes, so the chest is due at 10:30. Counted from the start
    // of the scene it would have been due at 0:30 and would come at once.
    EXPECT_EQ(context->Schedule(), Now() + Seconds(30));
    After(Seconds(29));
    EXPECT_EQ(Chest(), nullptr);
    After(Seconds(1));
    EXPECT_NE(Chest(), nullptr);
}

TEST_F(FlyingChestTest, NoChestComesToAPlayerWhoCannotTakeIt) {
    ads->ready = false;
    StartChests();
    After(Minutes(10));
    EXPECT_EQ(Chest(), nullptr);
    // The chest has been due since 0:30 and is held back without being planned anew, which is why
    // one frame is enough below.
    EXPECT_EQ(context->GetState(), State::Scheduled);
    // There is still no video, but an owner of the no-ads product does not need one.
    OwnNoAds();
    Frame();
    EXPECT_NE(Chest(), nullptr);
}

TEST_F(FlyingChestTest, ATapOffersCashOnlyAfterTheCooldownAndWithinTheChanceElseCredits) {
    // The second case draws exactly the chance, 0.1, and still gets cash, so the bound is
    // inclusive. With a cooldown of 6 hours, 5 hours ago blocks even a draw of 0, and 7 hours ago
    // does not.
    const struct {
        const char* name;
        std::optional<double> lastCashHoursAgo;
        float draw;
        const char* screen;
        double amount;
    } cases[] = {
        {"never had cash, lucky draw", std::nullopt, 0.05f, "CashOffer", 5},
        {"never had cash, draw on the chance", std::nullopt, 0.1f, "CashOffer", 5},
        {"never had cash, unlucky draw", std::nullopt, 0.2f, "ChestOffer", 2000},
        {"inside the cooldown, whatever the draw", 5.0, 0.0f, "ChestOffer", 2000},
        {"past the cooldown", 7.0, 0.0f, "CashOffer", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written straight into the statistics. The value stays for later cases, so the ones
        // without a cash reward have to come first.
        if (c.lastCashHoursAgo) Db().Statistics().flyingChest.SetLastCashReward(Now() - Hours(*c.lastCashHoursAgo));
        random->nextFloat = c.draw;
        StartChests();
        TapFirstChest();
        const auto offer = TopConfig<FlyingChestOpenScreenConfig>(c.screen);
        ASSERT_NE(offer, nullptr);
        EXPECT_NEAR(offer->amount, c.amount, 1e-9);
        // Declined so that nothing is booked: a cash reward would set the last cash time and put
        // the next "never had cash" case inside the cooldown.
        offer->CallClosedCallback(VideoResult::None);
        engine.GetWorld().Destroy(&context->GetObject());
        EndHub();
    }
}

TEST_F(FlyingChestTest, EachWayOfTakingTheRewardBooksItOnceAndPaysWhatItBooked) {
    // The booked result does not simply repeat the answer: a VIP member who closes the cash offer
    // with `None` still gets the cash and is booked as 3. The other codes are 1 for a video, 0 for
    // taking it without one and 4 for a no-ads owner.
    const struct {
        const char* name;
        bool vip;
        bool noAds;
        float draw;
        const char* offer;     // the first screen
        VideoResult answer;    // its answer
        const char* handedOut; // then, or null
        bool paysCredits;      // 20 minutes of the tower's income, with its boosts
        int cash;              // SpaceCash added
        int result;            // "re" of the record
        int rewardedAds;       // videos counted
    } cases[] = {
        {"credits for a video", false, false, 0.5f, "ChestOffer", VideoResult::VideoAd, "ChestWatched", true, 0, 1, 1},
        {"credits without a video", false, false, 0.5f, "ChestOffer", VideoResult::NoAds, "ChestWatched", true, 0, 0, 0},
        {"credits for a VIP member", true, false, 0.5f, "ChestVip", VideoResult::None, nullptr, true, 0, 3, 0},
        {"credits for a no-ads owner", false, true, 0.5f, "ChestNoAds", VideoResult::None, nullptr, true, 0, 4, 0},
        {"cash for a video", false, false, 0.0f, "CashOffer", VideoResult::VideoAd, "CashWatched", false, 5, 1, 1},
        {"cash for a VIP member, closed", true, false, 0.0f, "CashNoAds", VideoResult::None, nullptr, false, 5, 3, 0},
    };
    // Put back after each case. The last two cases both expect cash, and the first of them would
    // otherwise start the six-hour cooldown for the second.
    const engine::DateTime noCashYet = Db().Statistics().flyingChest.LastCashReward();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.vip) BecomeVip();
        if (c.noAds) OwnNoAds();
        random->nextFloat = c.draw;
        // A new manager, so each case starts from exactly 100 credits and the sum below holds.
        CurrencyManager::ResetInstance();
        CurrencyManager::Instance().AddCredits(100);
        StartChests();
        // Counts are taken after the start and before the tap, so they leave out what the set-up
        // wrote.
        const std::size_t before = Journal().size();
        const std::int32_t cashBefore = Db().Inventory().currencies.SpaceCash();
        const std::int32_t adsBefore = Db().Statistics().ads.RewardedAds();
        TapFirstChest();
        const engine::DateTime tapped = Now();
        // 20 minutes are 1200 seconds of income: at 2 credits a second this would be 2400. It is
        // worked out at the moment of the tap, before the clock moves on.
        const double credits =
            c.paysCredits ? 20 * 60 * IncomeUtil::getTowerIncomePerSecond(hub->CurrentTower(), Db().Towers(), true, false) : 0;
        if (c.paysCredits) EXPECT_GE(credits, 2000);
        // The tapped chest is gone at once, so a second tap cannot open a second offer.
        EXPECT_EQ(Chest(), nullptr);

        // There are three ways through. An offer with a video is followed by a reward screen; the
        // cash offer without ads is itself the last screen; and for credits, a VIP member or
        // no-ads owner gets the reward screen at once.
        if (c.handedOut != nullptr) {
            const auto offer = TopConfig<FlyingChestOpenScreenConfig>(c.offer);
            ASSERT_NE(offer, nullptr);
            offer->CallClosedCallback(c.answer);
            const auto reward = TopConfig<FlyingChestWatchedScreenConfig>(c.handedOut);
            ASSERT_NE(reward, nullptr);
            EXPECT_EQ(ChestRecordSince(before), "") << "booked before it was taken";
            // Moves the clock so that the time of the tap and the time of booking differ;
            // otherwise the check on the last cash time could not tell them apart.
            After(Seconds(5));
            reward->CallClosedCallback();
            // Closed a second time on purpose: this must neither write another record nor pay
            // again.
            reward->CallClosedCallback();
        } else if (std::string(c.offer) == "CashNoAds") {
            const auto offer = TopConfig<FlyingChestOpenScreenConfig>(c.offer);
            ASSERT_NE(offer, nullptr);
            After(Seconds(5));
            offer->CallClosedCallback(c.answer);
        } else {
            const auto offer = TopConfig<FlyingChestWatchedScreenConfig>(c.offer);
            ASSERT_NE(offer, nullptr);
            offer->CallClosedCallback();
        }
        const std::string record = ChestRecordSince(before);
        ASSERT_FALSE(record.empty());
        EXPECT_NEAR(JsonNumber(record, "cr"), credits, 1e-6);
        EXPECT_EQ(JsonNumber(record, "ca"), c.cash);
        EXPECT_EQ(JsonNumber(record, "re"), c.result);
        EXPECT_NEAR(CurrencyManager::Instance().Credits(), 100 + credits, 1e-6);
        EXPECT_EQ(Db().Inventory().currencies.SpaceCash(), cashBefore + c.cash);
        EXPECT_EQ(Db().Statistics().ads.RewardedAds(), adsBefore + c.rewardedAds);
        // A cash reward's time is the moment the offer opened.
        if (c.cash > 0) EXPECT_EQ(Db().Statistics().flyingChest.LastCashReward(), tapped);
        EXPECT_EQ(context->GetState(), State::Scheduled);
        // A reward taken leads to the normal 8 minutes and not to the 15 of a declined one.
        EXPECT_EQ(context->Schedule(), Now() + Minutes(8));

        engine.GetWorld().Destroy(&context->GetObject());
        EndHub();
        // VIP and no-ads status must both go: a VIP status left over would give the following
        // no-ads case the wrong screen and result.
        if (VipContext* vip = VipContext::Instance()) engine.GetWorld().Destroy(&vip->GetObject());
        Frame();
        shop.products.clear();
        shop.subscriptions.clear();
        PremiumBoostManager::Instance().Reset();
        Db().Statistics().flyingChest.SetLastCashReward(noCashYet);
        IGameTelemetry::SetInstance(nullptr);
    }
}

TEST_F(FlyingChestTest, ARefusedRecordPaysNothing) {
    // A VIP member needs no video, so a single callback leads straight to the booking.
    BecomeVip();
    CurrencyManager::Instance().AddCredits(100);
    const engine::DateTime noCashYet = Db().Statistics().flyingChest.LastCashReward();
    // 0.5 leads to the credit reward and 0 to cash, so both kinds are refused once.
    for (const float draw : {0.5f, 0.0f}) {
        SCOPED_TRACE(draw);
        random->nextFloat = draw;
        StartChests();
        const std::size_t before = Journal().size();
        TapFirstChest();
        // Armed after the tap, so the write that fails is the one that books the reward and not an
        // earlier one.
        faults->FailWriteCall(1);
        if (draw > 0) {
            ASSERT_NE(TopConfig<FlyingChestWatchedScreenConfig>("ChestVip"), nullptr);
            TopConfig<FlyingChestWatchedScreenConfig>("ChestVip")->CallClosedCallback();
        } else {
            ASSERT_NE(TopConfig<FlyingChestOpenScreenConfig>("CashNoAds"), nullptr);
            TopConfig<FlyingChestOpenScreenConfig>("CashNoAds")->CallClosedCallback(VideoResult::Vip);
        }
        EXPECT_EQ(ChestRecordSince(before), "");
        // The payment depends on the record: when the write fails, the balance stays at 100.
        EXPECT_EQ(CurrencyManager::Instance().Credits(), 100);
        EXPECT_EQ(Db().Inventory().currencies.SpaceCash(), 0);
        // A refused cash reward does not start the cooldown either.
        EXPECT_EQ(Db().Statistics().flyingChest.LastCashReward(), noCashYet);
        // The chests go on.
        EXPECT_EQ(context->GetState(), State::Scheduled);
        engine.GetWorld().Destroy(&context->GetObject());
        EndHub();
    }
}

}  // namespace
