/*
 * Drives ships frame by frame through their cycle of Hover, FlyOut, FlyIn, Unload and back to
 * Hover, where the finished unload is paid. A cycle is started by a tap, by a crew or by restoring
 * a saved fraction, and the tests then read the result from the balance, the pools, the recorded
 * hub changes and the UI registry. Holograms, the VIP ship and ships without balancing are checked
 * as exceptions to that path. Crew is assigned before the dock or ship is created, and a pay is
 * measured as the difference in balance between Unload and the next Hover.
 */
#include "ui/tower/flying_ship_ui.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/tone_synth.h"
#include "game/economy/currency_manager.h"
#include "game/economy/ship_helper.h"
#include "support/recording_log.h"
#include "tower_view_fixture.h"
#include "ui/framework/menu_audio_source.h"
#include "ui/framework/ui_manager.h"
#include "ui/tower/flying_text_ui.h"
#include "ui/tower/ship_progress_bar.h"
#include "ui/tower/tower_templates.h"

namespace {

using State = FlyingShipUI::State;

double Balance() { return CurrencyManager::Instance().Credits(); }

bool FrameShown(const FlyingShipUI& ship) { return ship.HighlightContainer.Get()->ActiveSelf(); }

// The bar shows its progress by the width of its mask, so mask width divided by fill width is the
// fraction shown: 0.5 halfway, equal widths when full.
float MaskWidth(const ShipProgressBar& bar) { return bar.MaskTransform->SizeDelta().x; }
float FillWidth(const ShipProgressBar& bar) { return bar.FillTransform->SizeDelta().x; }

// What the flying credits texts out of their pools show (each label alike).
std::vector<std::string> ShownTexts(const engine::Object& layer) {
    std::vector<std::string> shown;
    for (const engine::Object* child : layer.Children()) {
        const auto* text = child->GetComponent<FlyingTextUI>();
        if (text == nullptr || !child->ActiveSelf()) continue;
        for (const auto& label : text->labels) shown.push_back(label->Shown());
    }
    // Only neighbours that are equal are dropped. The labels of one text shrink to one entry, but
    // two texts in a row with the same amount would too, so the number of texts is checked with
    // TakenFrom instead.
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    return shown;
}

// Counts the copies in use: 3 pooled with 2 idle gives 1. A pool that doesn't exist counts as 0,
// so a template nobody has asked for can be queried too.
std::size_t TakenFrom(PooledObjectManager& pools, std::string_view poolName) {
    const ObjectPool* pool = pools.FindPool(std::string(poolName));
    return pool == nullptr ? 0 : static_cast<std::size_t>(pool->PooledCount()) - pool->IdleCount();
}

TEST_F(TowerViewTest, StateChangesFollowTheCycleAndRefusedOnesOnlyWarn) {
    FlyingShipUI* ship = ShipAt(1, 0);
    // Rows: the state the ship is in; columns: the state asked for, in the enumeration's order
    // (Disabled, FlyIn, Hover, Unload, FlyOut, Wait, Static). Wait is never entered, so it has no row.
    struct Row {
        State from;
        std::array<bool, 7> allowed;
    };
    // The Hover row, for example, allows Disabled, Hover, FlyOut and Static. Asking for the
    // current state again is allowed in Disabled, Hover and Static but refused in both flights and
    // in Unload, where it would start a running phase over.
    const Row rows[] = {
        {State::Disabled, {true, true, true, true, true, false, true}},
        {State::FlyIn, {true, false, false, true, false, false, true}},
        {State::Hover, {true, false, true, false, true, false, true}},
        {State::Unload, {true, false, true, false, false, false, true}},
        {State::FlyOut, {true, true, false, false, false, false, true}},
        {State::Static, {true, false, false, false, false, false, true}},
    };
    for (const Row& row : rows) {
        for (int column = 0; column < 7; ++column) {
            // The cast turns the column into a state, so the columns must keep the order of the
            // enumeration.
            const State requested = static_cast<State>(column);
            SCOPED_TRACE(std::string(FlyingShipUI::StateName(row.from)) + " -> " + std::string(FlyingShipUI::StateName(requested)));
            // Every row allows Disabled, and Disabled allows every state that has a row, so these
            // two switches reach the wanted start whatever the previous round left behind.
            ship->switchState(State::Disabled);
            ship->switchState(row.from);
            ASSERT_EQ(ship->ShipState(), row.from);
            // The log and the count of changes start only after the set-up switches, so both cover
            // the requested change alone.
            RecordingLog log;
            const std::size_t heard = hub.changes.size();
            ship->switchState(requested);
            const bool allowed = row.allowed[static_cast<std::size_t>(column)];
            EXPECT_EQ(ship->ShipState(), allowed ? requested : row.from);
            // An allowed change is reported even if the state stays the same, as in Hover to
            // Hover; a refused one isn't reported at all.
            EXPECT_EQ(hub.changes.size(), heard + (allowed ? 1 : 0));
            const std::string warning = "Not allowed state transition: " + std::string(FlyingShipUI::StateName(row.from)) +
                                        " -> " + std::string(FlyingShipUI::StateName(requested));
            EXPECT_EQ(log.Contains(warning), !allowed);
            if (allowed) {
                EXPECT_EQ(hub.changes.back().shipId, "ship_1_0");
            }
        }
    }
}

TEST_F(TowerViewTest, ATappedShipFliesAUnloadsWithAFillingBarPaysOnceAndWaitsAgain) {
    FlyingShipUI* ship = ShipAt(1, 0);
    ASSERT_EQ(ship->ShipState(), State::Hover);
    EXPECT_NE(ship->TapIndicator(), nullptr);
    EXPECT_TRUE(FrameShown(*ship));

    Tap(*ship);
    EXPECT_EQ(ship->ShipState(), State::FlyOut);
    EXPECT_EQ(reportedClicks, std::vector<std::string>{"ship_1_0"});
    EXPECT_EQ(ship->TapIndicator(), nullptr);
    EXPECT_FALSE(FrameShown(*ship));

    ASSERT_TRUE(StepUntil(*ship, State::Unload, 200));
    ShipProgressBar* bar = ship->ProgressBar();
    ASSERT_NE(bar, nullptr);
    // At 60 frames a second the unload takes 450 frames. One frame is about 0.002 of the bar, so
    // the tolerance of 0.01 allows for roughly four frames.
    Step(225);  // half of the 7.5 s
    EXPECT_NEAR(MaskWidth(*bar) / FillWidth(*bar), 0.5f, 0.01f);
    EXPECT_EQ(Balance(), 0);

    ASSERT_TRUE(StepUntil(*ship, State::Hover, 300));
    EXPECT_EQ(Balance(), 2 * Credits) << "the hub's timed boost doubles a bought ship's pay";
    EXPECT_EQ(TakenFrom(Pools(), tower_templates::CreditsText), 1u);
    EXPECT_EQ(ShownTexts(effects->GetObject()), std::vector<std::string>{"+200"});
    EXPECT_NE(ship->TapIndicator(), nullptr);
    // Ten seconds are longer than the unload, so a ship that left or paid again without a tap
    // would be noticed. They also give the bar and the credits text time to return to their pools.
    Step(600);
    EXPECT_EQ(ship->ShipState(), State::Hover);
    EXPECT_EQ(Balance(), 2 * Credits);
    EXPECT_EQ(ship->ProgressBar(), nullptr) << "the bar goes back once it has faded";
    EXPECT_EQ(TakenFrom(Pools(), tower_templates::ProgressBar), 0u);
    EXPECT_EQ(TakenFrom(Pools(), tower_templates::CreditsText), 0u);
    // The exact list shows that each phase was entered once and that the idle frames added no
    // change.
    EXPECT_EQ(StatesOf("ship_1_0"), (std::vector<State>{State::Hover, State::FlyOut, State::FlyIn, State::Unload, State::Hover}));
}

TEST_F(TowerViewTest, ACrewedShipHoversForOneFrameWithoutATapHint) {
    Crew(1, 0);
    FlyingShipUI* ship = ShipAt(1, 0);
    ASSERT_TRUE(ship->IsAutoUnload());
    EXPECT_EQ(ship->TapIndicator(), nullptr);
    EXPECT_FALSE(FrameShown(*ship));
    Step();
    EXPECT_EQ(ship->ShipState(), State::FlyOut);

    // The unload alone takes 450 of these 700 frames; the rest leaves room for the two flights.
    ASSERT_TRUE(StepUntil(*ship, State::Hover, 700));
    EXPECT_EQ(ship->TapIndicator(), nullptr);
    EXPECT_EQ(Balance(), 2 * Credits);
    Step();
    ASSERT_EQ(ship->ShipState(), State::FlyOut);
    // Guards the index below, which would wrap around with fewer than two changes.
    ASSERT_GE(hub.changes.size(), 2u);
    const RecordingHub::Change& hover = hub.changes[hub.changes.size() - 2];
    const RecordingHub::Change& leave = hub.changes.back();
    EXPECT_EQ(hover.state, State::Hover);
    // The frame numbers prove the single frame of hovering: the ship must stop at Hover, where the
    // pay happens, and leave in the very next frame.
    EXPECT_EQ(leave.frame, hover.frame + 1);
}

TEST_F(TowerViewTest, AHologramOnlyRaisesClickedAndNeverMoves) {
    FloorDockUI* dock = AddDock(1, 1, true);
    FlyingShipUI* ship = dock->Ship();
    int docksClicked = 0;
    // The subscription is kept in a variable declared after the counter, so it ends before the
    // counter its handler refers to.
    engine::Subscription listening =
        dock->Clicked.Subscribe(engine::Delegate<void(FloorDockUI&)>::Lambda([&](FloorDockUI&) { ++docksClicked; }));
    EXPECT_EQ(ship->ShipContainer->sprite, ship->holoImage);
    EXPECT_EQ(ship->TapIndicator(), nullptr);
    EXPECT_FALSE(FrameShown(*ship));

    // The tap reaches the dock's Clicked event, but no click on the ship is reported and no flight
    // starts, even after 600 frames.
    Tap(*ship);
    Step(600);
    EXPECT_EQ(docksClicked, 1);
    EXPECT_EQ(ship->ShipState(), State::Hover);
    EXPECT_TRUE(reportedClicks.empty());
    EXPECT_EQ(Balance(), 0);

    // A saved place in a cycle, as a stored or simulated leave may hand to any dock, does not
    // set a hologram flying, and it earns nothing.
    for (const float saved : {0.05f, 0.2f, 0.6f, 1.0f}) {
        SCOPED_TRACE(saved);
        dock->SetProgress(saved);
        EXPECT_EQ(ship->ShipState(), State::Hover);
        EXPECT_EQ(dock->Progress(), 0);
        Step(600);
        EXPECT_EQ(ship->ShipState(), State::Hover);
        EXPECT_EQ(Balance(), 0);
    }
}

// Plays through SDL_mixer and tells the sounds apart by the volume of the busy channels, as both
// are the same tone.
class ShipSoundTest : public TowerViewTest {
protected:
    void SetUp() override { ASSERT_TRUE(engine::StartAudio()); }
    void TearDown() override { engine::StopAudio(); }

    static std::shared_ptr<AudioClipWithVolumeConfig> Sound(float volume) {
        auto sound = std::make_shared<AudioClipWithVolumeConfig>();
        // Longer than the test runs, so every sound started is still playing when it looks.
        sound->clip = engine::AudioClip::FromSamples(engine::SynthesizeTone({.startHz = 440, .endHz = 440, .seconds = 60}),
                                                     engine::SynthSampleRate);
        sound->volume = volume;
        return sound;
    }

    // Passing -1 to Mix_AllocateChannels and Mix_Volume only queries them. The volumes are sorted
    // so that it doesn't matter which channel a sound was given.
    static std::vector<int> PlayingVolumes() {
        std::vector<int> volumes;
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
            if (Mix_Playing(channel)) volumes.push_back(Mix_Volume(channel, -1));
        std::sort(volumes.begin(), volumes.end());
        return volumes;
    }

    engine::AudioMixer mixer;
};

TEST_F(ShipSoundTest, ATapInFlightOrWhileUnloadingPlaysTheRefusedSoundAndChangesNothing) {
    ASSERT_TRUE(mixer.AddGroup("SFX", "SFX_Volume"));
    World().CreateObject("MenuAudio")->AddComponent<MenuAudioSource>(engine::AudioSource(mixer, MenuAudioSource::MixerGroup));
    FlyingShipUI* ship = ShipAt(1, 0);
    // SDL_mixer's full volume is 128, which makes 0.5 come out as 64 and 0.25 as 32.
    ship->tapEnabledSound = Sound(0.5f);    // plays at 64
    ship->tapDisabledSound = Sound(0.25f);  // plays at 32

    Tap(*ship);
    ASSERT_EQ(PlayingVolumes(), std::vector<int>{64});
    std::vector<int> expected{64};
    for (const State busy : {State::FlyOut, State::FlyIn, State::Unload}) {
        SCOPED_TRACE(std::string(FlyingShipUI::StateName(busy)));
        ASSERT_TRUE(StepUntil(*ship, busy, 700));
        const float elapsed = ship->ElapsedUnloadTime();
        Tap(*ship);
        EXPECT_EQ(ship->ShipState(), busy);
        // Nothing but the tap runs between the two readings, so the tap itself lets time pass. The
        // unload must have gone on during it, neither stopped nor restarted.
        if (busy == State::Unload) {
            EXPECT_GT(ship->ElapsedUnloadTime(), elapsed);
        }
        // Earlier sounds are still playing, so each refusal adds one 32 at the front of the sorted
        // list; after the third it is 32, 32, 32, 64.
        expected.insert(expected.begin(), 32);
        EXPECT_EQ(PlayingVolumes(), expected);
    }
    EXPECT_EQ(reportedClicks.size(), 1u);
}

// Chances of 0 and 1 leave nothing to luck, so three cycles each are enough to check the amount
// and the kind of text.
TEST_F(TowerViewTest, ExtraLootPerksOfZeroNeverCritAndOfOneAlwaysCrit) {
    struct Case {
        std::int32_t dock;
        float perkSum;
        double paid;
        std::string_view text;
    };
    const Case cases[] = {
        {0, 0.0f, 2 * Credits, tower_templates::CreditsText},
        {1, 1.0f, 2 * Credits * CritFactor, tower_templates::CritCreditsText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perkSum);
        Crew(1, c.dock, CrewMemberPerkTypes::ExtraLootChance, c.perkSum);
        FloorDockUI* dock = AddDock(1, c.dock);
        FlyingShipUI* ship = dock->Ship();
        for (int cycle = 0; cycle < 3; ++cycle) {
            ASSERT_TRUE(StepUntil(*ship, State::Unload, 200));
            // Read during the unload, before the pay, so that the difference at Hover belongs to
            // this cycle alone.
            const double before = Balance();
            ASSERT_TRUE(StepUntil(*ship, State::Hover, 500));
            EXPECT_EQ(Balance() - before, c.paid);
            // Exactly one text is out, so the one from the previous cycle has gone back to its
            // pool by now.
            EXPECT_EQ(TakenFrom(Pools(), c.text), 1u);
        }
        // The finished case's ship goes back with its dock, so it can't add to the balance while
        // the next case is measured.
        Pools().ReleaseObject(dock);
        Step(120);
    }
}

TEST_F(TowerViewTest, TheVipShipPaysExactlyItsCreditsWithoutBoostOrCrit) {
    // A crewed ship of the floor gives the tower an income per second (with the timed boost),
    // which the VIP ship pays over its 30 s; the member would crit every round of its own ship.
    Crew(1, 0, CrewMemberPerkTypes::ExtraLootChance, 1);
    FloorDockUI* dock = AddVipDock();
    FlyingShipUI* vip = dock->Ship();
    EXPECT_EQ(vip->InterfaceId(), "ship_-1_0");
    EXPECT_TRUE(UIManager::Instance().IsRegistered("ship_-1_0"));
    EXPECT_TRUE(vip->IsAutoUnload());
    EXPECT_DOUBLE_EQ(vip->Credits(), ShipHelper::GetVipShipIncome(tower, LiveTowers()));
    // With 100 credits per 7.5 s and a boost of 2 the tower earns about 26.67 a second, which
    // makes 800 over 30 s.
    EXPECT_NEAR(vip->Credits(), Credits / UnloadSeconds * hub.boost * 30, 1e-3);
    EXPECT_EQ(vip->UnloadTime(), 30);

    ASSERT_TRUE(StepUntil(*vip, State::Unload, 200));
    const double before = Balance();
    // The 30 s unload takes 1800 frames, so the limit is higher than for other ships.
    ASSERT_TRUE(StepUntil(*vip, State::Hover, 2000));
    // The timed boost is already part of the income, so the pay must be 800 and not 1600.
    EXPECT_EQ(Balance() - before, vip->Credits());
    EXPECT_EQ(TakenFrom(Pools(), tower_templates::CreditsText), 1u);
    EXPECT_EQ(TakenFrom(Pools(), tower_templates::CritCreditsText), 0u);
    Step();
    EXPECT_EQ(vip->ShipState(), State::FlyOut);
}

TEST_F(TowerViewTest, MakingAnUnloadingShipAHologramSwapsItsPictureAndLetsTheUnloadRun) {
    FlyingShipUI* ship = ShipAt(1, 0);
    Tap(*ship);
    ASSERT_TRUE(StepUntil(*ship, State::Unload, 200));
    // Lets some unload time build up, so that a restart would show as a smaller elapsed time.
    Step(60);
    const float elapsed = ship->ElapsedUnloadTime();
    ShipProgressBar* bar = ship->ProgressBar();

    RecordingLog log;
    // Changing the mode asks for the current state again. In Unload that is refused with a
    // warning, and the refusal is what keeps the elapsed time and the bar as they were.
    ship->SetHoloMode(true);
    EXPECT_EQ(ship->ShipContainer->sprite, ship->holoImage);
    EXPECT_TRUE(log.Contains("Not allowed state transition: Unload -> Unload"));
    EXPECT_EQ(ship->ShipState(), State::Unload);
    EXPECT_EQ(ship->ElapsedUnloadTime(), elapsed);
    EXPECT_EQ(ship->ProgressBar(), bar);

    Step();
    EXPECT_GT(ship->ElapsedUnloadTime(), elapsed);
    ASSERT_TRUE(StepUntil(*ship, State::Hover, 500));
    // The unload that was under way still pays as a bought ship's; only the hover that follows
    // lacks the tap hint and the frame.
    EXPECT_EQ(Balance(), 2 * Credits);
    EXPECT_EQ(ship->TapIndicator(), nullptr);
    EXPECT_FALSE(FrameShown(*ship));
}

TEST_F(TowerViewTest, ASavedFractionRestoresThePlaceInTheCycleAndReadsBackTheSame) {
    FlyingShipUI* ship = ShipAt(1, 0);
    // A fly-out of 1.5 s, a fly-in of 1 s and the 7.5 s unload: 10 s in all.
    engine::ClipPlayer* player = ship->animationComp.Get();
    // The two flights differ in length, so a mix-up of their clips would give wrong times.
    engine::AnimationClip flyOut{.name = std::string(tower_templates::FlyOutClip), .length = 1.5f};
    player->AddClip(flyOut);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float saved;
        State state;
        float at;  // clip time of a flight, or elapsed unload seconds
        float readBack;
    };
    // The fraction is multiplied by 10 s and the phases before it are taken off: 0.2 is 2 s, less
    // 1.5 s of fly-out, so 0.5 s into the fly-in; 0.6 is 6 s, less 2.5 s, so 3.5 s of unload. The
    // exact end of the fly-out, 0.15, still counts as FlyOut. Values above 1 act as 1 and negative
    // ones as 0, while NaN and both infinities also give 0.
    const Case cases[] = {
        {0, State::Hover, 0, 0},         {0.05f, State::FlyOut, 0.5f, 0.05f}, {0.15f, State::FlyOut, 1.5f, 0.15f},
        {0.2f, State::FlyIn, 0.5f, 0.2f}, {0.6f, State::Unload, 3.5f, 0.6f},  {1, State::Unload, 7.5f, 1},
        {nan, State::Hover, 0, 0},       {inf, State::Hover, 0, 0},           {-inf, State::Hover, 0, 0},
        {-0.3f, State::Hover, 0, 0},     {1.7f, State::Unload, 7.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // The cases run on one ship without a reset. FlyOut follows FlyOut here, which a plain
        // switch refuses, so a restore must work from whatever state the ship is in.
        ship->SetProgress(c.saved);
        EXPECT_EQ(ship->ShipState(), c.state);
        if (c.state == State::FlyOut) {
            EXPECT_FLOAT_EQ(*player->Time(tower_templates::FlyOutClip), c.at);
        }
        if (c.state == State::FlyIn) {
            EXPECT_FLOAT_EQ(*player->Time(tower_templates::FlyInClip), c.at);
        }
        if (c.state == State::Unload) {
            EXPECT_FLOAT_EQ(ship->ElapsedUnloadTime(), c.at);
        }
        EXPECT_NEAR(ship->Progress(), c.readBack, 1e-6f);
    }
    // Restored with the unload fully elapsed, it pays in the next frame.
    ship->SetProgress(1);
    Step();
    EXPECT_EQ(ship->ShipState(), State::Hover);
    EXPECT_EQ(Balance(), 2 * Credits);
}

TEST_F(TowerViewTest, ACycleOfNoLengthIsAtZeroAndFillsItsBarAtOnce) {
    engine::Object* bare = World().CreateObject("BareShip", canvas);
    auto* parts = bare->AddComponent<FlyingShipUI>();
    parts->switchState(State::Unload);
    // The total length is zero here, so dividing the elapsed time by it would give no usable
    // number; the answer has to be 0.
    EXPECT_EQ(parts->Progress(), 0) << "no clips and no unload time";

    // A ship with its clips but no balancing unloads for no time at all.
    engine::Object* copy = Pools().GetObject(TemplateOf<FlyingShipUI>("FlyingShip_Shuttle"));
    copy->SetParent(&shipLayer->GetObject(), false);
    FlyingShipUI* ship = copy->GetComponent<FlyingShipUI>();
    ship->switchState(State::Unload);
    ShipProgressBar* bar = ship->ProgressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(ship->UnloadTime(), 0);
    // One frame both fills the bar and ends the unload, without a division by the zero unload time
    // showing up in the mask.
    Step();
    EXPECT_EQ(MaskWidth(*bar), FillWidth(*bar));
    EXPECT_EQ(ship->ShipState(), State::Hover);
}

TEST_F(TowerViewTest, AReusedShipIsFiledOnceUnderItsNewIdAndGivesItsHighlightBack) {
    // Recording starts before the first dock exists, so the two checks at the end cover every
    // registration and removal in this test.
    RecordingLog log;
    FloorDockUI* dock = AddDock(1, 0);
    FlyingShipUI* ship = dock->Ship();
    EXPECT_EQ(UIManager::Instance().GetUIObjects("ship_1_0"), std::vector<IHighlightableUI*>{ship});
    EXPECT_FALSE(UIManager::Instance().IsRegistered(""));
    ship->EnableHighlight();
    ASSERT_NE(ship->Highlight(), nullptr);

    // Releasing the dock also returns its ship, which must leave the registry and give back the
    // highlight it still holds.
    Pools().ReleaseObject(dock);
    EXPECT_FALSE(UIManager::Instance().IsRegistered("ship_1_0"));
    EXPECT_EQ(TakenFrom(Pools(), tower_templates::ShipHighlight), 0u);

    FloorDockUI* again = AddDock(1, 1);
    ASSERT_EQ(again->Ship(), ship) << "the same copy comes back from the pool";
    // Setting the id for the new place must leave one entry, with nothing left under the old id.
    ship->SetInterfaceId("ship_1_1");
    EXPECT_EQ(UIManager::Instance().GetUIObjects("ship_1_1"), std::vector<IHighlightableUI*>{ship});
    EXPECT_FALSE(UIManager::Instance().IsRegistered("ship_1_0"));
    EXPECT_FALSE(UIManager::Instance().IsRegistered(""));

    // An empty id means not registered: the old entry goes and none is made under the empty name.
    ship->SetInterfaceId("");
    EXPECT_FALSE(UIManager::Instance().IsRegistered("ship_1_1"));
    EXPECT_FALSE(UIManager::Instance().IsRegistered(""));
    ship->SetInterfaceId("ship_1_1");
    World().Destroy(&again->GetObject());
    World().Destroy(&ship->GetObject());
    Step();
    EXPECT_FALSE(UIManager::Instance().IsRegistered("ship_1_1"));
    EXPECT_FALSE(log.Contains("Trying to add UI Object twice"));
    EXPECT_FALSE(log.Contains("Trying to remove unknown UI Object"));
}

TEST_F(TowerViewTest, ABarBackInItsPoolForgetsTheShipThatFadedItOut) {
    FlyingShipUI* first = ShipAt(1, 0);
    FlyingShipUI* second = AddDock(1, 1, false, {200, 600})->Ship();
    first->SetProgress(1);
    Step();  // pays and starts fading its bar out
    ShipProgressBar* reused = first->ProgressBar();
    ASSERT_NE(reused, nullptr);
    // The one callback is the ship's own, waiting to give the bar back when the fade ends.
    ASSERT_EQ(reused->PendingFadeOutCallbacks(), 1u);

    first->SetProgress(0);  // back at the dock: the bar goes back at once, mid-fade
    EXPECT_EQ(first->ProgressBar(), nullptr);
    // If the callback stayed on the pooled bar, the next ship's fade would run it, and the first
    // ship would give up a bar it is using.
    EXPECT_EQ(reused->PendingFadeOutCallbacks(), 0u);
    // The second ship asks first and so receives the bar just returned; the first then has to get
    // another. At 0.99 the second has only a moment of unloading left, while the first, at 0.3,
    // goes on unloading past the end of the test.
    second->SetProgress(0.99f);
    ASSERT_EQ(second->ProgressBar(), reused);
    first->SetProgress(0.3f);
    ShipProgressBar* own = first->ProgressBar();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own, reused);

    ASSERT_TRUE(StepUntil(*second, State::Hover, 60));
    Step(60);  // the reused bar fades out and goes back
    EXPECT_EQ(second->ProgressBar(), nullptr);
    EXPECT_EQ(first->ShipState(), State::Unload);
    EXPECT_EQ(first->ProgressBar(), own);
    EXPECT_TRUE(own->GetObject().ActiveSelf());
}

TEST_F(TowerViewTest, ADockPutsItsShipOverItselfAndForwardsItsProgress) {
    FloorDockUI* dock = AddDock(1, 0, false, {150, 320});
    FlyingShipUI* ship = dock->Ship();
    const engine::Vec2 dockAt = dock->Rect()->WorldPosition();
    const engine::Vec2 shipAt = ship->GetComponent<engine::RectTransform>()->WorldPosition();
    EXPECT_NEAR(shipAt.x, dockAt.x, 1e-3f);
    EXPECT_NEAR(shipAt.y, dockAt.y, 1e-3f);
    EXPECT_EQ(ship->FloorId(), 1);
    EXPECT_EQ(ship->ShipIdx(), 0);
    EXPECT_EQ(ship->Credits(), Credits);
    EXPECT_FLOAT_EQ(ship->UnloadTime(), UnloadSeconds);

    dock->SetProgress(0.5f);
    EXPECT_EQ(ship->ShipState(), State::Unload);
    EXPECT_FLOAT_EQ(dock->Progress(), 0.5f);

    // A dock fresh from the pool has no ship to forward to, so setting its progress is ignored and
    // reading it gives 0.
    engine::Object* empty = Pools().GetObject(TemplateOf<FloorDockUI>(tower_templates::FloorDock));
    auto* bare = empty->GetComponent<FloorDockUI>();
    bare->SetProgress(0.5f);
    EXPECT_EQ(bare->Progress(), 0);
}

TEST_F(TowerViewTest, ShipTemplatesGiveTheirFlightTimesToTheIncomeRules) {
    ShipTemplateFlightTimes flightTimes(engine.Templates());
    EXPECT_FLOAT_EQ(flightTimes.MinimumDuration("FlyingShip_Shuttle"), 2.0f);
    EXPECT_FLOAT_EQ(flightTimes.MinimumDuration("FlyingShip_Leviathan"), 4.0f);
    EXPECT_EQ(flightTimes.MinimumDuration("NoSuchShip"), 0);

    // A floor cycle shorter than the flights lasts as long as they do.
    TowerBalancing quick = tower;
    // The floor is copied before it is changed, and the copy goes into an emptied floor list, so
    // the fixture's tower keeps its own balancing.
    auto floor = std::make_shared<FloorBalancing>(*tower.GetFloor(1));
    floor->balancing = {};
    FloorBalancingEntry entry;
    entry.Set(100, Credits, 0.5, 2);
    floor->balancing.Add(entry);
    quick.floors = {};
    quick.floors.Add({"Floor_1", floor});
    // Without flight times the balanced 0.5 s stands. Once they are set, the longer of the two
    // counts: 2.0 s of flights against 0.5 s.
    EXPECT_DOUBLE_EQ(ShipHelper::GetShipDuration(quick, LiveTowers(), 1, 0), 0.5);
    IShipFlightTimes::SetInstance(&flightTimes);
    EXPECT_DOUBLE_EQ(ShipHelper::GetShipDuration(quick, LiveTowers(), 1, 0), 2.0);
    // The flight times are a local object, so the pointer is cleared before it goes. An ASSERT
    // between setting and clearing would return early and leave it dangling.
    IShipFlightTimes::SetInstance(nullptr);
}

}  // namespace
