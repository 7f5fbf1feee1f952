/*
 * Presses, taps and holds buttons in a widget scene and checks what they show, which clicks they
 * raise and what the registry of interface objects hears of them. A press and a release each run
 * one frame, and clicks are written down with their frame number, so the tests can tell when a
 * click came and not just that it came. The fixture builds a button with four looks and a content
 * child. A derived fixture adds real audio output and identifies the sounds by channel volume. The
 * simple button has a test of its own, which shows where it differs.
 */
#include "ui/framework/stateful_button.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/tone_synth.h"
#include "foundation/pooled_object_manager.h"
#include "ui/framework/menu_audio_source.h"
#include "ui/framework/simple_button.h"
#include "widget_fixture.h"

namespace {

using engine::Sprite;
using engine::SpriteRef;
using Strings = std::vector<std::string>;

// Lies inside the fixture's button, which covers 100 to 300 across and 100 to 180 down.
constexpr engine::Vec2 OnButton{150, 120};

class StatefulButtonTest : public ::testing::Test {
protected:
    // A button at (100, 100) of 200 x 80 with all four looks and a content child, registered as
    // "hangar_buy_ship".
    StatefulButton* MakeButton(const char* name = "Buy", const std::string& idPrefix = "hangar_buy_ship") {
        // The content member follows the most recent call, so a test that makes two buttons can
        // reach the content of the second one only.
        engine::Object* object = scene.MakeTappable(name, {100, 100, 200, 80});
        content = scene.MakeBox("Content", object, {0, 0, 200, 80});
        // Editor fields are in place before the button is created, as in a template.
        object->SetActive(false);
        auto* button = object->AddComponent<StatefulButton>();
        button->idPrefix = idPrefix;
        button->enabledImage = enabled;
        button->enabledPressedImage = enabledPressed;
        button->disabledImage = disabled;
        button->disabledPressedImage = disabledPressed;
        button->contentTransform = engine::ComponentHandle<engine::RectTransform>(content->GetComponent<engine::RectTransform>());
        button->contentOffset = {0, 6};
        // The frame number goes into the entry because the hold tests depend on the exact frame of
        // each repeated click.
        button->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Lambda([this](StatefulButton& clicked) {
            clicks.push_back(clicked.InterfaceId() + " at frame " + std::to_string(scene.engine.Time().frameCount));
        }));
        object->SetActive(true);
        return button;
    }

    // Gives the sprite being drawn now, after the state, the press and a lock have been applied,
    // and not one of the button's four fields.
    static const SpriteRef& Shown(const StatefulButton& button) { return button.TargetGraphic()->ShownSprite(); }

    SpriteRef enabled = Sprite::FromShape("enabled", {200, 80}, {});
    SpriteRef enabledPressed = Sprite::FromShape("enabledPressed", {200, 80}, {});
    SpriteRef disabled = Sprite::FromShape("disabled", {200, 80}, {});
    SpriteRef disabledPressed = Sprite::FromShape("disabledPressed", {200, 80}, {});
    // Declared before the scene and therefore destroyed after it, so the list is still there for
    // the buttons' click handlers for as long as the scene exists.
    Strings clicks;
    WidgetScene scene;
    engine::Object* content = nullptr;
};

TEST_F(StatefulButtonTest, AnEnabledButtonClicksAndADisabledOneOnlyReportsItsTapsToTheRegistry) {
    StatefulButton* buy = MakeButton();
    EXPECT_TRUE(UIManager::Instance().IsRegistered("hangar_buy_ship"));
    EXPECT_EQ(Shown(*buy), enabled);

    scene.PressDown(OnButton);
    EXPECT_EQ(Shown(*buy), enabledPressed);
    scene.Release(OnButton);
    // The press runs frame 1 and the release frame 2, so this entry also shows that the click
    // comes on the release.
    EXPECT_EQ(clicks, (Strings{"hangar_buy_ship at frame 2"}));

    buy->SetState(false);
    EXPECT_FALSE(buy->State());
    EXPECT_EQ(Shown(*buy), disabled);
    scene.PressDown(OnButton);
    EXPECT_EQ(Shown(*buy), disabledPressed) << "a disabled button still shows its own pressed look";
    scene.Release(OnButton);
    buy->InjectClick();
    EXPECT_EQ(clicks.size(), 1u) << "no Clicked while disabled";
    // One entry each for the enabled tap, the disabled tap and the injected click. The registry
    // hears of a disabled button's clicks although Clicked stays silent.
    EXPECT_EQ(scene.reportedClicks, (Strings{"hangar_buy_ship", "hangar_buy_ship", "hangar_buy_ship"}));

    buy->SetState(true);
    buy->InjectClick();
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(StatefulButtonTest, TheCheckDelegateDropsRefusedClicksUnlessTheButtonIgnoresTheTutorial) {
    const struct {
        bool allowed;
        bool ignoreTutorial;
        // A click passes if it is allowed or if the button ignores the tutorial, so the second row
        // alone drops it.
        std::size_t expectedClicks;
    } cases[] = {{true, false, 1}, {false, false, 0}, {false, true, 1}, {true, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "allowed " << c.allowed << ", ignoreTutorial " << c.ignoreTutorial);
        clicks.clear();
        scene.reportedClicks.clear();
        StatefulButton* buy = MakeButton();
        buy->ignoreTutorial = c.ignoreTutorial;
        int asked = 0;
        // The delegate is asked exactly once per tap, even when ignoreTutorial will overrule its
        // answer. It captures locals of this round by reference, which is fine because the button
        // is destroyed before the round ends.
        buy->SetCheckDelegate([&](IButton& asking) {
            ++asked;
            EXPECT_EQ(&asking, static_cast<IButton*>(buy));
            return c.allowed;
        });
        scene.Tap(OnButton);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(clicks.size(), c.expectedClicks);
        EXPECT_EQ(scene.reportedClicks.size(), c.expectedClicks) << "a dropped click is not reported either";
        // The next round puts its button in the same place under the same id. The old one has to
        // be gone by then, or it could take the tap and stay in the registry.
        scene.engine.GetWorld().Destroy(&buy->GetObject());
        scene.Step();
    }
    EXPECT_FALSE(UIManager::Instance().IsRegistered("hangar_buy_ship")) << "destroyed buttons leave the registry";
}

TEST_F(StatefulButtonTest, HoldingRepeatsAfterTheInitialDelayThenEveryHoldDelayAndAtMostOncePerFrame) {
    StatefulButton* plus = MakeButton("Plus", "crew_plus");
    plus->enableTapAndHold = true;
    plus->initialTapDelay = 0.5f;  // 8 frames
    plus->holdDelay = 0.125f;      // 2 frames

    scene.PressDown(OnButton);  // frame 1: the hold starts
    scene.Step(12);             // frames 2 to 13
    // The press in frame 1 plus the 8 frames of the initial delay gives frame 9. From there a
    // repeat follows every 2 frames, at 11 and 13.
    EXPECT_EQ(clicks, (Strings{"crew_plus at frame 9", "crew_plus at frame 11", "crew_plus at frame 13"}));

    // A frame far longer than the hold delay still repeats once.
    clicks.clear();
    // A frame of 1 second spans eight hold delays of 0.125 seconds. The delays missed are dropped
    // and not made up for in a burst of clicks.
    scene.stepper.SetDelta(1.0);
    scene.Step(2);
    EXPECT_EQ(clicks, (Strings{"crew_plus at frame 14", "crew_plus at frame 15"}));

    // The release gives the ordinary click; the next hold waits the initial delay again.
    clicks.clear();
    // The normal frame time has to be back before the next hold, whose 8 frames are counted in
    // frames of 0.0625 seconds.
    scene.stepper.SetDelta(WidgetScene::FrameSeconds);
    scene.Release(OnButton);
    EXPECT_EQ(clicks, (Strings{"crew_plus at frame 16"}));
    EXPECT_EQ(plus->TapHoldState(), StatefulButton::TapAndHoldState::None);
    clicks.clear();
    scene.PressDown(OnButton);  // frame 17
    // Frames 18 to 24, one short of the initial delay. The step after them reaches frame 17 + 8 =
    // 25, which shows that nothing of the earlier hold was carried over.
    scene.Step(7);
    EXPECT_TRUE(clicks.empty());
    scene.Step();
    EXPECT_EQ(clicks, (Strings{"crew_plus at frame 25"}));
}

TEST_F(StatefulButtonTest, ALockedPressedLookSwapsTheSpritesOnceAndIsNoHold) {
    StatefulButton* tab = MakeButton("Tab", "tab_crew");
    tab->enableTapAndHold = true;
    tab->initialTapDelay = 0.125f;
    tab->holdDelay = 0.125f;

    // Locking works by exchanging the normal and pressed sprites in the button's own fields. A
    // second exchange would undo the first, so the button has to remember that it is locked.
    tab->LockPressedState(true);
    tab->LockPressedState(true);
    EXPECT_EQ(tab->enabledImage, enabledPressed) << "locking twice swaps once";
    EXPECT_EQ(tab->enabledPressedImage, enabled);
    EXPECT_EQ(Shown(*tab), enabledPressed);
    tab->SetState(false);
    // The disabled pair was exchanged along with the enabled one, so a change of state under the
    // lock still shows a pressed look.
    EXPECT_EQ(Shown(*tab), disabledPressed);

    // Five frames are more than the 2 of the initial delay and the 2 of the hold delay, so a lock
    // mistaken for a hold would have repeated by now.
    scene.Step(5);
    EXPECT_TRUE(tab->IsPressedLookApplied());
    EXPECT_EQ(content->LocalPosition(), (engine::Vec2{0, 6})) << "a locked button shows its content pressed";
    EXPECT_TRUE(clicks.empty() && scene.reportedClicks.empty()) << "a locked look never repeats clicks";

    tab->SetState(true);
    tab->LockPressedState(false);
    EXPECT_EQ(tab->enabledImage, enabled);
    EXPECT_EQ(tab->disabledImage, disabled);
    EXPECT_EQ(Shown(*tab), enabled);
    // The sprites change back within the unlocking call, but the content offset is taken off in
    // the button's update, so it needs one more frame.
    scene.Step();
    EXPECT_FALSE(tab->IsPressedLookApplied());
    EXPECT_EQ(content->LocalPosition(), (engine::Vec2{0, 0}));
}

TEST_F(StatefulButtonTest, ChangingTheButtonIdMovesItInTheRegistryOnlyWhenTheIdChanges) {
    StatefulButton* slot = MakeButton("Slot", "crew_slot_");
    scene.Step();
    Strings moves;
    // The returned subscriptions must be kept in variables, since they listen only as long as they
    // live. The list of moves is declared before them and so outlives them.
    const auto onUnregistered = UIManager::Instance().UIUnregistered.Subscribe(engine::Delegate<void(IHighlightableUI*)>::Lambda(
        [&](IHighlightableUI* object) { moves.push_back("out " + object->InterfaceId()); }));
    const auto onRegistered = UIManager::Instance().UIRegistered.Subscribe(engine::Delegate<void(IHighlightableUI*)>::Lambda(
        [&](IHighlightableUI* object) { moves.push_back("in " + object->InterfaceId()); }));

    slot->SetButtonId("0_1");
    slot->SetButtonId("0_1");
    // The button leaves under its old id and comes back under the new one, so it has to unregister
    // before the id changes. The second call with the same id adds nothing.
    EXPECT_EQ(moves, (Strings{"out crew_slot_", "in crew_slot_0_1"}));
    EXPECT_EQ(UIManager::Instance().GetButtons("crew_slot_0_1"), (std::vector<IButton*>{slot}));
    EXPECT_FALSE(UIManager::Instance().IsRegistered("crew_slot_"));
    slot->InjectClick();
    EXPECT_EQ(scene.reportedClicks, (Strings{"crew_slot_0_1"}));
}

TEST_F(StatefulButtonTest, AnIdGivenBeforeTheButtonIsCreatedIsTheOneItRegistersUnder) {
    // Under an inactive parent the button is not created yet, so the id can be set before it
    // registers for the first time.
    engine::Object* hidden = scene.MakeBox("Hidden", nullptr, {0, 0, 10, 10});
    hidden->SetActive(false);
    engine::Object* object = scene.MakeTappable("Slot", {0, 0, 10, 10}, hidden);
    auto* slot = object->AddComponent<StatefulButton>();
    slot->idPrefix = "crew_slot_";
    slot->SetButtonId("2_0");
    EXPECT_FALSE(UIManager::Instance().IsRegistered("crew_slot_2_0"));
    hidden->SetActive(true);
    // Registration happens on activation and takes the full id, prefix and suffix together. The
    // bare prefix never gets an entry.
    EXPECT_TRUE(UIManager::Instance().IsRegistered("crew_slot_2_0"));
    EXPECT_FALSE(UIManager::Instance().IsRegistered("crew_slot_"));
}

TEST_F(StatefulButtonTest, HidingCullsTheButtonStopsItsTapsAndSwitchesItsContentOff) {
    StatefulButton* buy = MakeButton();
    engine::Object* label = scene.MakeBox("Label", &buy->GetObject(), {0, 0, 200, 80});
    // The label stands for content that does not move with a press. Hiding has to switch it off as
    // well as the moving content.
    buy->staticContentTransform = engine::ComponentHandle<engine::RectTransform>(label->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(UIManager::Instance().IsVisible("hangar_buy_ship"));

    buy->HideUI();
    EXPECT_FALSE(buy->IsVisible());
    EXPECT_FALSE(UIManager::Instance().IsVisible("hangar_buy_ship"));
    EXPECT_FALSE(content->ActiveSelf());
    EXPECT_FALSE(label->ActiveSelf());
    // Hiding also takes the button out of the taps, so neither a press nor a click reaches it
    // until ShowUI.
    scene.Tap(OnButton);
    EXPECT_TRUE(clicks.empty()) << "a hidden button takes no taps";

    buy->ShowUI();
    EXPECT_TRUE(buy->IsVisible());
    EXPECT_TRUE(content->ActiveSelf() && label->ActiveSelf());
    scene.Tap(OnButton);
    EXPECT_EQ(clicks.size(), 1u);
    Vector3 position;
    EXPECT_TRUE(UIManager::Instance().GetPosition("hangar_buy_ship", position));
    EXPECT_EQ(position, (Vector3{100, 100, 0})) << "the button's pivot, its top-left corner here";
}

// A pooled row or a closed panel switches a button's parent off and leaves its renderer alone: the
// registry must then find the next button under the id, the one really on screen.
TEST_F(StatefulButtonTest, AButtonUnderAnInactiveParentIsNotVisibleAndTheRegistryPointsAtTheShownOne) {
    engine::Object* pooledRow = scene.MakeBox("PooledRow", nullptr, {0, 0, 540, 300});
    StatefulButton* parked = MakeButton("Parked");
    parked->GetObject().SetParent(pooledRow);
    StatefulButton* shown = MakeButton("Shown");
    // Moved away from the parked button, which stays at (100, 100), so that the position returned
    // by the registry tells which of the two it picked.
    shown->GetObject().SetPosition({300, 400});
    ASSERT_EQ(UIManager::Instance().GetUIObjects("hangar_buy_ship").front(), parked) << "the parked one is filed first";

    // Only the parent is switched off. The parked button itself is still active and still first
    // under the id, so visibility has to be worked out from the whole hierarchy.
    pooledRow->SetActive(false);
    EXPECT_FALSE(parked->IsVisible());
    EXPECT_TRUE(shown->IsVisible());
    Vector3 position;
    ASSERT_TRUE(UIManager::Instance().GetPosition("hangar_buy_ship", position));
    EXPECT_EQ(position, (Vector3{300, 400, 0}));

    shown->GetObject().SetActive(false);
    EXPECT_FALSE(UIManager::Instance().IsVisible("hangar_buy_ship")) << "nothing under the id is on screen";
    // Switching the parent back on is enough to make the parked button visible again, with no call
    // to the button itself.
    pooledRow->SetActive(true);
    EXPECT_TRUE(parked->IsVisible());
}

TEST(SimpleButtonTest, ASimpleButtonClicksWhenTheCheckDelegateAllowsAndHidingOnlyCullsIt) {
    WidgetScene scene;
    engine::Object* object = scene.MakeTappable("Close", {0, 0, 100, 100});
    object->SetActive(false);
    auto* close = object->AddComponent<SimpleButton>();
    close->idPrefix = "menu_close";
    object->SetActive(true);
    int clicks = 0;
    close->Clicked.Add(engine::Delegate<void(SimpleButton&)>::Lambda([&](SimpleButton&) { ++clicks; }));
    EXPECT_TRUE(UIManager::Instance().IsRegistered("menu_close"));

    bool allowed = false;
    // The delegate reads the flag through a reference, so changing the flag later changes the
    // answer without setting a new delegate.
    close->SetCheckDelegate([&](IButton&) { return allowed; });
    scene.Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(scene.reportedClicks.empty());
    allowed = true;
    scene.Tap({50, 50});
    close->InjectClick();
    // The refused tap counts nowhere. The two clicks are the allowed tap and the injected one, and
    // the registry got the same two.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(scene.reportedClicks, (Strings{"menu_close", "menu_close"}));

    close->HideUI();
    EXPECT_FALSE(UIManager::Instance().IsVisible("menu_close"));
    scene.Tap({50, 50});
    EXPECT_EQ(clicks, 3) << "a hidden simple button is only culled, not taken out of the taps";
    close->ShowUI();
    EXPECT_TRUE(close->IsVisible());
}

// A type of its own lets the test pick the highlight out from among the button's other children.
struct HighlightFrame : EmptyPoolable {};

TEST_F(StatefulButtonTest, TheHighlightIsOnePooledCopyUnderTheButtonUntilItIsTurnedOff) {
    scene.engine.Templates().Register("Highlight", [](engine::Object& root) {
        root.AddComponent<HighlightFrame>()->poolingId = "tutorial_highlight";
    });
    StatefulButton* buy = MakeButton();
    buy->highlightTemplate = scene.engine.Templates().Asset("Highlight")->GetComponent<HighlightFrame>();

    buy->EnableHighlight();
    buy->EnableHighlight();
    std::vector<engine::Object*> highlights;
    // Counts the copies after two calls to EnableHighlight, because a second call must not take
    // another one from the pool.
    for (engine::Object* child : buy->GetObject().Children()) {
        if (child->GetComponent<HighlightFrame>() != nullptr) highlights.push_back(child);
    }
    ASSERT_EQ(highlights.size(), 1u);
    EXPECT_TRUE(highlights[0]->ActiveInHierarchy());

    buy->DisableHighlight();
    // The object is handed back and not destroyed, so the pointer found above stays usable. It
    // leaves the button's children and is switched off.
    EXPECT_NE(highlights[0]->Parent(), &buy->GetObject());
    EXPECT_FALSE(highlights[0]->ActiveSelf()) << "back in its pool";
    buy->EnableHighlight();
    EXPECT_EQ(highlights[0]->Parent(), &buy->GetObject()) << "the pool hands the same copy out again";
}

// Press sounds go through the scene's UI sound source; they are told apart by their volumes.
class StatefulButtonSoundTest : public StatefulButtonTest {
protected:
    // An EXPECT is used here because the fatal ASSERT macros return from the function and cannot
    // be used in a constructor. Starting the audio can therefore be asserted only in SetUp, where
    // a failure also skips the test.
    StatefulButtonSoundTest() {
        EXPECT_TRUE(mixer.AddGroup("SFX", "SFX_Volume"));
        enabledSound = MakeSound(0.25f);
        disabledSound = MakeSound(0.75f);
    }
    void SetUp() override { ASSERT_TRUE(engine::StartAudio()); }
    // The mixer channels belong to the whole process, so each test starts and stops the audio
    // itself instead of passing its sounds on to the next.
    void TearDown() override { engine::StopAudio(); }

    static std::shared_ptr<AudioClipWithVolumeConfig> MakeSound(float volume) {
        auto sound = std::make_shared<AudioClipWithVolumeConfig>();
        // Long enough to still play while the test looks at it, even on a slow machine.
        sound->clip = engine::AudioClip::FromSamples(engine::SynthesizeTone({.startHz = 440, .endHz = 440, .seconds = 3}),
                                                     engine::SynthSampleRate);
        sound->volume = volume;
        return sound;
    }

    // The channel volumes of the sounds playing now: 32 is the enabled sound, 96 the disabled one.
    static std::vector<int> PlayingVolumes() {
        // An argument of -1 makes both mixer calls report a value without changing it. The list is
        // in channel order. Volumes run up to 128, so 0.25 gives 32 and 0.75 gives 96.
        std::vector<int> volumes;
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_Playing(channel)) volumes.push_back(Mix_Volume(channel, -1));
        }
        return volumes;
    }

    engine::AudioMixer mixer;  // outlives the source
    std::shared_ptr<AudioClipWithVolumeConfig> enabledSound;
    std::shared_ptr<AudioClipWithVolumeConfig> disabledSound;
};

TEST_F(StatefulButtonSoundTest, APressPlaysTheSoundOfTheButtonsStateOncePerPress) {
    scene.engine.GetWorld().CreateObject("MenuAudio")->AddComponent<MenuAudioSource>(
        engine::AudioSource(mixer, MenuAudioSource::MixerGroup));
    StatefulButton* buy = MakeButton();
    buy->enabledSound = enabledSound;
    buy->disabledSound = disabledSound;

    scene.PressDown(OnButton);
    // The press is held for three more frames, so a sound started in every pressed frame would
    // show up here as further entries.
    scene.Step(3);
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{32})) << "one sound for a held press";
    scene.Release(OnButton);

    buy->SetState(false);
    scene.PressDown(OnButton);
    scene.Release(OnButton);
    // The tone lasts 3 seconds, so the first sound is still playing and both are listed. The
    // release adds none of its own.
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{32, 96}));
    EXPECT_EQ(scene.reportedClicks.size(), 2u);
    EXPECT_EQ(clicks.size(), 1u);

    buy->LockPressedState(true);
    scene.Step(3);
    // The button is still disabled, so the lock plays the disabled sound, a second 96. Three
    // frames pass, but it plays once.
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{32, 96, 96})) << "locking sounds once, in the next frame";
}

TEST_F(StatefulButtonSoundTest, AButtonWithoutSoundsOrWithoutASoundSourcePressesSilently) {
    StatefulButton* buy = MakeButton();
    buy->enabledSound = enabledSound;
    scene.PressDown(OnButton);
    scene.Release(OnButton);
    // The button has a sound here but nothing to play it through. The second half turns this
    // around, with a source in the scene and no sound for the disabled state.
    EXPECT_TRUE(PlayingVolumes().empty()) << "no UI sound source in the scene";

    scene.engine.GetWorld().CreateObject("MenuAudio")->AddComponent<MenuAudioSource>(
        engine::AudioSource(mixer, MenuAudioSource::MixerGroup));
    buy->SetState(false);
    scene.PressDown(OnButton);
    scene.Release(OnButton);
    EXPECT_TRUE(PlayingVolumes().empty()) << "no disabled sound set";
    // Both taps still reach the registry, so a missing sound or source does not cut the handling
    // of a press short.
    EXPECT_EQ(scene.reportedClicks.size(), 2u);
}

}  // namespace
