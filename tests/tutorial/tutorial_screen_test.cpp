// The tutorial's text screens on a tutorial layer over a menu layer, pushed and popped by the
// script's commands, with taps fed as the player's finger.

#include "tutorial/tutorial_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/world.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "support/scratch_folder.h"
#include "engine/render/device_language.h"
#include "engine/render/display_settings.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_presenter.h"
#include "script/state_machine.h"
#include "tutorial/tutorial_screen_commands.h"
#include "tutorial/tutorial_ui_manager.h"
#include "tutorial/tutorial_wait_commands.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/language_manager.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/ui_manager.h"
#include "shop/premium_shop_screen.h"

namespace {

using Strings = std::vector<std::string>;

// Sets up process-wide state (files, device language, language manager, display size) next to a
// world of its own, so the constructor and the destructor must stay in step: a global replaced in
// one is put back in the other. The tests act through Push, Pop and TapAt and read the result from
// Shown and `clicks`.
class TutorialScreens : public ::testing::Test {
protected:
    TutorialScreens() {
        // The chosen language is stored in a file: keep it out of the default data folder.
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(folder.Path()));
        // Pins the device language, so the outcome does not depend on the locale of the machine
        // that runs the test.
        engine::SetDeviceLanguageOverride(engine::SystemLanguageFromLocale("en"));
        LanguageManager::SetInstance(std::make_shared<LanguageManager>(
            LanguageConfig{{SupportedLanguages::EN, SupportedLanguages::DE, SupportedLanguages::JA}}));
        // Comes after SetFiles, because choosing a language writes to the file system that is
        // current at that moment.
        LanguageManager::Instance().SetLanguage(SupportedLanguages::EN);
        engine::Display().screenWidth = 540;
        engine::Display().screenHeight = 960;
        engine::Object* canvas = engine.GetWorld().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Object* layer = engine.GetWorld().CreateObject("TutorialLayer", canvas);
        engine::RectTransform::Ensure(*layer).FillParent();
        // The layer object owns the controller; `tutorial` is a plain pointer that is valid while
        // the world keeps that layer.
        tutorial = layer->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Tutorial);
        TutorialScreen::Register(engine.Templates());
        // The lambda captures this fixture. `reported` is declared after `clicks` and is therefore
        // destroyed before the list it writes to.
        reported = UIManager::Instance().ButtonClicked.Subscribe(
            engine::Delegate<void(const std::string&)>::Lambda([this](const std::string& id) { clicks.push_back(id); }));
        stepper.Step();
    }
    // Shuts the engine down by hand, before the globals are taken away: members are destroyed
    // after this body, so otherwise the engine would end with no language manager and no file
    // system set.
    ~TutorialScreens() override {
        engine.Shutdown();
        TutorialUIManager::Instance().Reset();
        LanguageManager::SetInstance(nullptr);
        engine::SetDeviceLanguageOverride(std::nullopt);
        engine::SetFiles(nullptr);
    }

    // Runs a push command as a script would, and the frames until the screen is shown.
    void Push(const char* screen, const char* text) {
        auto push = std::make_unique<PushTutorialScreenCmd>();
        push->screen = ScriptObject(screen);
        // A null text leaves the command's own default in place, which is a different case from a
        // reference that names no text.
        if (text != nullptr) push->text = ScriptObject(text);
        Run(std::move(push));
    }
    void Pop() { Run(std::make_unique<PopTutorialScreenCmd>()); }
    // One Update is enough to start a push or a pop, and the machine is gone when Run returns. The
    // frames that follow let the layer finish its work; at 1/60 s a frame, the limit of 120 is two
    // seconds. Reaching the limit is not reported here, so a stuck screen shows up in the caller's
    // checks.
    void Run(std::unique_ptr<ICommand> command) {
        std::vector<std::unique_ptr<ICommand>> commands;
        commands.push_back(std::move(command));
        StateMachine machine(std::move(commands));
        machine.Update();
        stepper.StepUntil([this] { return !tutorial->IsProcessing(); }, 120);
    }
    // Searches from the last child backwards, since the newest screen is the last one. Objects
    // marked destroyed and screens already disposed can still be in the child list after a pop and
    // are passed over. Returns null when no live screen is left.
    TutorialScreen* Top() const {
        const auto& children = tutorial->GetObject().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->IsDestroyed()) continue;
            if (auto* screen = (*it)->GetComponent<TutorialScreen>(); screen && !screen->IsDisposed()) return screen;
        }
        return nullptr;
    }
    // The placeholder stands for both a missing screen and a screen without a text component, so a
    // comparison fails with a readable message instead of a crash.
    std::string Shown() const { return Top() != nullptr && Top()->text.Get() ? Top()->text.Get()->text : "<none>"; }
    // Press and release are both fed before the single frame, so the whole tap is handled in one
    // step.
    void TapAt(engine::Vec2 at) {
        engine.GetInput().FeedPointerDown(at);
        engine.GetInput().FeedPointerUp(at);
        stepper.Step();
    }
    // Checks just that the image could be written. The picture is not compared with a reference;
    // it is there to be looked at.
    void Picture(const std::string& name) {
        presenter.Render(*target);
        EXPECT_TRUE(target->SavePng(name)) << name;
    }

    // Declared first and so destroyed last: the folder outlasts the engine that may still use
    // files in it.
    ScratchFolder folder;
    // Must stay above the stepper, the event system and the presenter, which are built from it and
    // are destroyed before it.
    engine::Engine engine;
    engine::FrameStepper stepper{engine, 1.0 / 60.0};
    engine::UiEventSystem events{engine};
    engine::UiPresenter presenter{engine.GetWorld(), engine::colors::Black};
    // Has the same 540 by 960 size as the display set in the constructor, so tap positions and
    // pictures share one coordinate range.
    std::unique_ptr<engine::OffscreenRenderer> target = engine::OffscreenRenderer::Create(540, 960);
    ScreenController* tutorial = nullptr;
    Strings clicks;
    engine::Subscription reported;
};

TEST_F(TutorialScreens, ATapAnywhereEndsAWaitForTheScreensIdOnceEvenAfterAScreenAboveWasPopped) {
    // The order matters: the hint covers this screen and its pop shows it again. If being shown
    // again added a second click handler, the one tap below would be reported twice.
    Push(TutorialScreen::TapAnywhereTemplateName, "Text_FirstShipPayout");
    // Another tutorial screen above, popped again: the first is shown a second time.
    Push(TutorialScreen::HintTemplateName, "Text_FirstShip");
    Pop();

    auto wait = std::make_unique<WaitForButtonCmd>();
    wait->interfaceId = TutorialScreen::TapAnywhereInterfaceId;
    std::vector<std::unique_ptr<ICommand>> commands;
    commands.push_back(std::move(wait));
    StateMachine machine(std::move(commands));
    // Starts the wait before the tap, because a click made earlier would have nobody listening for
    // it.
    machine.Update();
    TutorialUIManager::Instance().BlockButtons();  // the catcher is no registry button
    // A point near the edge of the 540 by 960 screen, away from the text, to show that the place
    // does not matter.
    TapAt({30, 900});
    machine.Update();
    EXPECT_TRUE(machine.IsFinished());
    EXPECT_EQ(clicks, (Strings{"tutorial_next"})) << "one tap, one click";
}

TEST_F(TutorialScreens, APushTakesTheTextInTheLanguageOfThatMomentAndAShownScreenKeepsItsText) {
    Push(TutorialScreen::HintTemplateName, "Text_FirstUpgrade");
    // Kept for the comparison after the language change, which must not touch a screen that is
    // already up.
    const std::string english = Shown();
    EXPECT_EQ(english, "You can afford an upgrade! Upgrade floor 1 to earn more.");
    ASSERT_TRUE(LanguageManager::Instance().SetLanguage(SupportedLanguages::DE));
    EXPECT_EQ(Shown(), english);
    // Same text key as the first push, so the language is what makes the two strings differ.
    Push(TutorialScreen::TapAnywhereTemplateName, "Text_FirstUpgrade");
    EXPECT_EQ(Shown(), "Du kannst dir ein Upgrade leisten! Verbessere Etage 1, um mehr zu verdienen.");
}

TEST_F(TutorialScreens, APushWithoutATextShowsTheTemplatesOwnTextAndItsCatcherStillReports) {
    Push(TutorialScreen::TapAnywhereTemplateName, nullptr);
    EXPECT_EQ(Shown(), "Well done, commander!");
    // Tapped high on the screen this time; the catcher reports its id although the push gave no
    // text.
    TapAt({270, 100});
    EXPECT_EQ(clicks, (Strings{"tutorial_next"}));

    // A reference that names no text does the same.
    Pop();
    Push(TutorialScreen::HintTemplateName, "Text_NoSuchText");
    EXPECT_EQ(Shown(), "Follow the highlighted button.");
}

TEST_F(TutorialScreens, AHintLetsTapsThroughAndTheScreensHearNoBackKey) {
    Push(TutorialScreen::HintTemplateName, "Text_FirstShip");
    // Contrast with the tap-anywhere template: a hint has no catcher, so the same kind of tap
    // leaves `clicks` empty.
    TapAt({270, 190});
    EXPECT_TRUE(clicks.empty());
    // Checked while the hint is still up, so a zero means the tutorial screen did not put itself
    // on the back key stack.
    EXPECT_EQ(BackButtonStack::Instance().ScreenCallbackCount(), 0u);
}

TEST_F(TutorialScreens, Pictures) {
    const struct {
        SupportedLanguages language;
        const char* name;
    } languages[] = {{SupportedLanguages::EN, "en"}, {SupportedLanguages::DE, "de"}, {SupportedLanguages::JA, "ja"}};
    // Three languages with two templates make six images. A screen is popped before the next push,
    // so no picture shows two screens on top of each other.
    for (const auto& language : languages) {
        ASSERT_TRUE(LanguageManager::Instance().SetLanguage(language.language));
        Push(TutorialScreen::HintTemplateName, "Text_OfflineReward");
        Picture(std::string("tutorial_hint_") + language.name + ".png");
        Pop();
        Push(TutorialScreen::TapAnywhereTemplateName, "Text_FirstShipPayout");
        Picture(std::string("tutorial_tap_anywhere_") + language.name + ".png");
        Pop();
    }
}

TEST_F(TutorialScreens, AShopPushedByTheScriptFinishesAtOnceAndIsPoppedWhenThePlayerClosesIt) {
    // The menu layer becomes a sibling of the tutorial layer under the same canvas, since a shop
    // push goes to the controller of type Menu.
    engine::Object* layer = engine.GetWorld().CreateObject("MenuLayer", tutorial->GetObject().Parent());
    engine::RectTransform::Ensure(*layer).FillParent();
    auto* menu = layer->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);
    PremiumShopScreen::Register(engine.Templates());
    stepper.Step();

    auto push = std::make_unique<PushShopScreenCmd>();
    push->screen = ScriptObject(PremiumShopScreen::TemplateName);
    push->shopType = static_cast<std::int32_t>(ShopType::Boosts);
    auto wait = std::make_unique<WaitForButtonCmd>();
    // No button has this id, so the wait holds the machine at its second command for the rest of
    // the test.
    wait->interfaceId = "never_tapped";
    std::vector<std::unique_ptr<ICommand>> commands;
    commands.push_back(std::move(push));
    commands.push_back(std::move(wait));
    StateMachine machine(std::move(commands));
    machine.Update();
    // Index 0 is the push and index 1 the wait: a single Update has run the first and moved on,
    // while the menu may still be busy showing the shop.
    EXPECT_EQ(machine.CommandIndex(), 1) << "the push does not wait for the shop";
    stepper.StepUntil([menu] { return !menu->IsProcessing(); }, 120);
    ASSERT_EQ(menu->GetCurrentScreenId(), std::optional<std::string>(PremiumShopScreen::TemplateName));

    // The newest child is the shop. This holds because the steps above have let the push finish,
    // which the assertion before it confirms.
    const engine::Object* shopObject = layer->Children().back();
    auto* shop = shopObject->GetComponent<PremiumShopScreen>();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->closeButton.Get(), nullptr);
    shop->closeButton.Get()->InjectClick();
    stepper.StepUntil([menu] { return !menu->IsProcessing(); }, 120);
    // The machine got no second Update, so the pop came from the close button's click and not from
    // a script command.
    EXPECT_EQ(menu->ScreenCount(), 0u);
    EXPECT_FALSE(machine.IsFinished());
}

}  // namespace
