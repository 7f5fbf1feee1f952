// The hire result screen on its own, pushed with two candidates: its states under taps, videos
// and the free rerolls of VIP members, and a push without a config.

#include "ui/menus/menus_fixture.h"

#include "game/ads/rewarded_ads_manager.h"
#include "support/test_ad_libraries.h"
#include "ui/menus/crew_member_received_screen.h"
#include "ui/menus/map_screen.h"

namespace {

using RollState = CrewMemberReceivedScreen::State;
using Result = CrewMemberReceivedScreen::Result;

}  // namespace

// Gives the tests a screen whose videos they control: `ads` decides whether a video is ready and
// when it ends, and `results` collects what the screen answers through its callback. Both live in
// the fixture, so a test that pushes the screen several times has to clear or offset them between
// pushes.
class ReceivedScreenTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // The manager is shared through Instance(), so whatever an earlier test left there is
        // dropped before this test's library is registered.
        RewardedAdsManager::ResetInstance();
        RewardedAdsManager::Instance().RegisterAdLibrary(ads);
    }
    void TearDown() override {
        RewardedAdsManager::ResetInstance();
        MenusTest::TearDown();
    }

    // Returns the screen on top once the push has settled. With `withConfig` false the config
    // stays a null pointer and `isVip` has no effect. Otherwise A is tier 1 and B tier 2, with the
    // same single perk.
    CrewMemberReceivedScreen* Push(bool withConfig, bool isVip) {
        IScreen* screenTemplate = run.Engine().Templates().Asset(CrewMemberReceivedScreen::TemplateName)->GetComponent<IScreen>();
        std::shared_ptr<CrewMemberReceivedScreen::Config> config;
        if (withConfig) {
            config = std::make_shared<CrewMemberReceivedScreen::Config>();
            config->balancing = run.Hub()->CurrentTower();
            const std::vector<PerkPair> perks{{CrewMemberPerkTypes::Income, 0.1f}};
            config->characterA = TowersTowerCrewMember("A", "Human_Male_01", 1, 100, perks);
            config->characterB = TowersTowerCrewMember("B", "Alien_Male_01", 2, 100, perks);
            config->isVip = isVip;
            // The callback just stores the answer and pops nothing, so an answered screen stays up
            // until the test pops it. That is what lets a second tap on the same candidate be
            // tried.
            config->ClosedCallback = [this](Result result) { results.push_back(result); };
        }
        run.Menu()->PushScreen(screenTemplate, config);
        Idle();
        return run.TopScreen<CrewMemberReceivedScreen>();
    }

    std::shared_ptr<HeldAdLibrary> ads = std::make_shared<HeldAdLibrary>();
    std::vector<Result> results;
};

TEST_F(ReceivedScreenTest, EachStateTakesOnlyTheTapsThatBelongToIt) {
    // One row is a fresh push, a list of events and what must hold after the last of them.
    // `answered` and `selectedA` are compared only when `answers` is above 0; in the other rows
    // they have no effect.
    struct Case {
        const char* name;
        bool isVip;
        bool videoReady;
        std::vector<std::string> events;
        RollState state;         // after the events
        bool rerollEnabled;  // after the events
        int videos;
        int answers;
        VideoResult answered;
        bool selectedA;
    };
    // Take "a watched video reveals B once": skip ends the first clip, reroll starts the video,
    // watched ends it and a second skip leads to SelectTwo. The second reroll then starts nothing,
    // so `videos` stays 1, and takeB answers with VideoAd and `SelectedA` false. In "without a
    // video only A", the second takeA adds no answer, so `answers` is 1.
    const Case cases[] = {
        {"B before the reroll does nothing", false, true, {"takeB"}, RollState::Rolling, false, 0, 0, VideoResult::None, true},
        {"skipping the clip lets A be taken", false, false, {"skip"}, RollState::SelectOne, false, 0, 0, VideoResult::None, true},
        {"without a video only A", false, false, {"skip", "reroll", "takeB", "takeA", "takeA"}, RollState::SelectOne, false, 0, 1,
         VideoResult::None, true},
        {"A while the video plays does nothing", false, true, {"skip", "reroll", "takeA"}, RollState::WatchingAd, false, 1, 0,
         VideoResult::None, true},
        {"a watched video reveals B once", false, true, {"skip", "reroll", "watched", "skip", "reroll", "takeB"}, RollState::SelectTwo,
         false, 1, 1, VideoResult::VideoAd, false},
        {"a watched video counts for A too", false, true, {"skip", "reroll", "watched", "skip", "takeA"}, RollState::SelectTwo, false, 1,
         1, VideoResult::VideoAd, true},
        {"a declined video goes back to A", false, true, {"skip", "reroll", "declined", "takeA"}, RollState::SelectOne, true, 1, 1,
         VideoResult::None, true},
        {"VIP rerolls at once, free and again", true, false, {"reroll", "skip", "reroll", "skip", "takeB"}, RollState::SelectTwo, true, 0,
         1, VideoResult::None, false},
        {"the back key skips, never closes", false, false, {"back", "back"}, RollState::SelectOne, false, 0, 0, VideoResult::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        ads->ready = c.videoReady;
        // `shows` keeps counting across the cases, so a case is judged by the difference from
        // here.
        const int showsBefore = ads->shows;
        CrewMemberReceivedScreen* screen = Push(true, c.isVip);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->CurrentState(), RollState::Rolling);
        // An event name needs a branch below; one without a branch would merely let three frames
        // pass.
        for (const std::string& event : c.events) {
            if (event == "skip") screen->ClickCatcher.Get()->InjectClick();
            if (event == "back") {
                run.Engine().GetInput().FeedKeyDown(engine::Key::Escape);
                run.Engine().GetInput().FeedKeyUp(engine::Key::Escape);
            }
            if (event == "reroll") screen->Reroll.Get()->InjectClick();
            if (event == "takeA") screen->AcceptA.Get()->InjectClick();
            if (event == "takeB") screen->AcceptB.Get()->InjectClick();
            if (event == "watched" || event == "declined") ads->Finish(event == "watched");
            // A skipped clip ends in the next frame's animation step, the state follows in the frame
            // after and the buttons in the one after that, as a player's next tap would find them.
            run.Stepper().Step(3);
        }
        EXPECT_EQ(screen->CurrentState(), c.state);
        EXPECT_EQ(screen->Reroll.Get()->State(), c.rerollEnabled);
        EXPECT_EQ(ads->shows - showsBefore, c.videos);
        // This has to be an ASSERT, because `results[0]` is read next and must exist when an
        // answer is expected.
        ASSERT_EQ(static_cast<int>(results.size()), c.answers);
        if (c.answers > 0) {
            EXPECT_EQ(results[0].videoResult, c.answered);
            EXPECT_EQ(results[0].SelectedA, c.selectedA);
        }
        // The case that taps A during the video ends with it still running. It is finished as
        // declined here, so the next case starts with no video under way.
        if (ads->running) ads->Finish(false);
        run.Menu()->PopScreen(run.Engine().Templates().Asset(CrewMemberReceivedScreen::TemplateName)->GetComponent<IScreen>());
        Idle();
    }
}

TEST_F(ReceivedScreenTest, ScreensPushedWithoutAConfigAnswerNothing) {
    CrewMemberReceivedScreen* received = Push(false, false);
    ASSERT_NE(received, nullptr);
    received->Reroll.Get()->InjectClick();
    received->ClickCatcher.Get()->InjectClick();
    received->AcceptA.Get()->InjectClick();
    run.Stepper().Step(3);
    EXPECT_EQ(received->CurrentState(), RollState::None);
    EXPECT_EQ(ads->shows, 0);
    EXPECT_TRUE(results.empty());

    for (const char* name : {CrewMemberListScreen::TemplateName, MapScreen::TemplateName}) {
        SCOPED_TRACE(name);
        IScreen* screenTemplate = run.Engine().Templates().Asset(name)->GetComponent<IScreen>();
        run.Menu()->PushScreen(screenTemplate, nullptr);
        Idle();
        // Counted after the push has settled, so the screen under test is included and a close by
        // button or Escape would lower the number.
        const std::size_t shown = run.Menu()->ScreenCount();
        // The same body serves both names: TopScreen gives null for the type that is not on top,
        // so each screen gets its own controls tapped.
        if (auto* crew = run.TopScreen<CrewMemberListScreen>()) {
            // Raises the event itself rather than clicking, so the handler is reached whatever
            // state the button is in.
            crew->NewCrewMemberUI.Get()->HireClicked.Invoke();
            crew->CloseButton.Get()->InjectClick();
            EXPECT_FALSE(crew->HirePending());
        }
        if (auto* map = run.TopScreen<MapScreen>()) map->closeButton.Get()->InjectClick();
        run.Engine().GetInput().FeedKeyDown(engine::Key::Escape);
        run.Engine().GetInput().FeedKeyUp(engine::Key::Escape);
        run.Stepper().Step(2);
        // Nobody answered, so the screen is still there for its owner to pop.
        EXPECT_EQ(run.Menu()->ScreenCount(), shown);
        run.Menu()->PopScreen(screenTemplate);
        Idle();
    }
}
