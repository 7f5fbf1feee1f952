// The two consent screens and their dialogs on a menu layer, driven by taps at the buttons'
// places and the back key, with the real fades. Each test answers as the start-up does: it pops
// the screen from the answer's callback.

#include "services/consent/dsgvo_manage_screen_v2.h"
#include "services/consent/dsgvo_screen_v2.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/world.h"
#include "engine/files/disk_file_system.h"
#include "engine/render/device_language.h"
#include "engine/render/display_settings.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_presenter.h"
#include "services/consent/dsgvo_manager_v2.h"
#include "support/scratch_folder.h"
#include "ui/framework/language_manager.h"
#include "ui/framework/screen_controller.h"

namespace {

using FlowState = DSGVOManager_v2::FlowState;
using Result = DSGVOManageScreen_v2::Result;

// Holds a running engine with one menu layer and the answers its screens gave. A test pushes a
// screen, taps or presses back, settles the fades, then compares the answers and what is left on
// the layer. The push callbacks capture this object, so it must outlive the screens it pushed.
class ConsentScreens {
public:
    ConsentScreens() {
        // The folder is put in place before the manager is forgotten, so the manager built at its
        // next use works on this test's own folder and not with an earlier test's answers.
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(folder.Path()));
        DSGVOManager_v2::ResetInstance();
        engine::SetDeviceLanguageOverride(engine::SystemLanguageFromLocale("en"));
        LanguageManager::SetInstance(std::make_shared<LanguageManager>(LanguageConfig{{SupportedLanguages::EN}}));
        engine::Display().screenWidth = 540;
        engine::Display().screenHeight = 960;
        engine::Object* layer = engine.GetWorld().CreateObject("MenuLayer");
        layer->AddComponent<engine::Canvas>();
        menu = layer->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);
        DSGVOScreen_v2::Register(engine.Templates());
        DSGVOManageScreen_v2::Register(engine.Templates());
        stepper.Step();
    }
    ~ConsentScreens() {
        // Shutdown goes first, while the managers and the files are still set for whatever the
        // screens do on their way out. The globals are then cleared, so the next test does not
        // start with them.
        engine.Shutdown();
        LanguageManager::SetInstance(nullptr);
        engine::SetDeviceLanguageOverride(std::nullopt);
        DSGVOManager_v2::ResetInstance();
        engine::SetFiles(nullptr);
    }

    IScreen* Template(const char* name) { return engine.Templates().Asset(name)->GetComponent<IScreen>(); }

    // The callback records the answer, then pops the screen by the template it was pushed with. A
    // second call would add a second entry, which is how the tests notice a double answer. Settle
    // ends the fade-in, so the caller gets a screen ready for taps.
    DSGVOScreen_v2* PushFirst() {
        auto config = std::make_shared<DSGVOScreen_v2::Config>();
        config->ClosedCallback = [this](bool acceptAll) {
            firstAnswers.push_back(acceptAll);
            menu->PopScreen(Template(DSGVOScreen_v2::TemplateName));
        };
        menu->PushScreen(Template(DSGVOScreen_v2::TemplateName), config);
        Settle();
        return Top<DSGVOScreen_v2>();
    }

    DSGVOManageScreen_v2* PushManage() {
        auto config = std::make_shared<DSGVOManageScreen_v2::Config>();
        config->ClosedCallback = [this](Result result) {
            manageAnswers.push_back(result);
            menu->PopScreen(Template(DSGVOManageScreen_v2::TemplateName));
        };
        menu->PushScreen(Template(DSGVOManageScreen_v2::TemplateName), config);
        Settle();
        return Top<DSGVOManageScreen_v2>();
    }

    // The live screen of that type nearest the top of the menu layer, or null.
    template <class Screen>
    Screen* Top() const {
        // Walked from the last child to the first, as the last one added lies on top. The choices
        // below an open dialog are still found by asking for their own type.
        const auto& children = menu->GetObject().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            // An object marked destroyed may still be in the child list, so it is passed over, as
            // is a disposed screen. Null therefore means no live screen of that type remains.
            if ((*it)->IsDestroyed()) continue;
            if (Screen* screen = (*it)->GetComponent<Screen>(); screen && !screen->IsDisposed()) return screen;
        }
        return nullptr;
    }

    // A tap at the centre of the element, a frame for it to land.
    void Tap(const engine::Component& element) {
        // Worked out from the layout at each call: a box at x 100 with width 80 is tapped at x
        // 140. Press and release are both fed before the one Step.
        const engine::Rect box = engine::RectTransform::Ensure(element.GetObject()).WorldRect();
        const engine::Vec2 at{box.x + box.w / 2, box.y + box.h / 2};
        engine.GetInput().FeedPointerDown(at);
        engine.GetInput().FeedPointerUp(at);
        stepper.Step();
    }
    void BackKey() {
        engine.GetInput().FeedKeyDown(engine::Key::Escape);
        engine.GetInput().FeedKeyUp(engine::Key::Escape);
        stepper.Step();
    }
    // Frames until every fade has ended.
    void Settle() { stepper.StepUntil([this] { return !menu->IsProcessing(); }, 120); }

    // Draws the layer as it stands and steps no frame, so a change that takes a frame needs its
    // Step first. The check covers the writing of the file, not the pixels in it.
    void Picture(const char* name) {
        presenter.Render(*target);
        EXPECT_TRUE(target->SavePng(name)) << name;
    }

    ScratchFolder folder;
    // The members below are built from the engine or its world, so it has to stay above them; it
    // is then also destroyed after them.
    engine::Engine engine;
    engine::FrameStepper stepper{engine, 1.0 / 60.0};
    engine::UiEventSystem events{engine};
    engine::UiPresenter presenter{engine.GetWorld(), engine::colors::Black};
    std::unique_ptr<engine::OffscreenRenderer> target = engine::OffscreenRenderer::Create(540, 960);
    ScreenController* menu = nullptr;
    std::vector<bool> firstAnswers;
    std::vector<Result> manageAnswers;
};

// The back key comes first, to show that it has no effect, then two taps on one button. The second
// tap falls in the fade-out and must add no answer: accept leaves exactly {true}, manage data
// exactly {false}.
TEST(ConsentScreen, ButtonsAnswerOnceAndTheBackKeyIsSwallowed) {
    struct Case {
        const char* name;
        bool tapAccept;
    };
    for (const Case c : {Case{"accept all", true}, Case{"manage data", false}}) {
        SCOPED_TRACE(c.name);
        ConsentScreens s;
        DSGVOScreen_v2* screen = s.PushFirst();
        ASSERT_NE(screen, nullptr);
        s.BackKey();
        s.Settle();
        EXPECT_TRUE(s.firstAnswers.empty()) << "the back key leaves the player on the screen";
        EXPECT_EQ(s.Top<DSGVOScreen_v2>(), screen);

        StatefulButton& button = c.tapAccept ? *screen->AcceptButton.Get() : *screen->ManageData.Get();
        s.Tap(button);
        s.Tap(button);  // again, while the screen fades out
        s.Settle();
        // The braces make a list of one element holding the flag, not a list of that length, so
        // the number of answers is checked along with the value.
        EXPECT_EQ(s.firstAnswers, std::vector<bool>{c.tapAccept});
        EXPECT_EQ(s.menu->ScreenCount(), 0u);
    }
}

TEST(ConsentChoices, AcceptIsEnabledTheFrameAfterOver16IsSwitchedOn) {
    ConsentScreens s;
    DSGVOManageScreen_v2* screen = s.PushManage();
    ASSERT_NE(screen, nullptr);
    s.Picture("consent_choices.png");
    for (auto* toggle : {screen->personalAds.Get(), screen->analytics.Get(), screen->overAge16.Get()}) {
        EXPECT_FALSE(toggle->State()) << "a first start shows every switch off";
    }
    StatefulButton& accept = *screen->accept.Get();
    EXPECT_FALSE(accept.State());
    s.Tap(accept);
    s.Settle();
    EXPECT_TRUE(s.manageAnswers.empty()) << "a disabled accept does nothing";

    s.Tap(*screen->overAge16.Get());
    EXPECT_TRUE(screen->overAge16->State());
    // The tap's own frame turns the switch on; accept follows in the next one, hence this extra
    // Step before its state is read.
    s.stepper.Step();
    EXPECT_TRUE(accept.State());
    // With personalised ads on, accept answers straight away; left off, it would open the
    // are-you-sure dialog and give no answer yet. Analytics is not touched, so the answer must
    // carry false for it.
    s.Tap(*screen->personalAds.Get());
    s.Tap(accept);
    s.Tap(accept);  // again, while the screen fades out
    s.Settle();
    ASSERT_EQ(s.manageAnswers.size(), 1u);
    const Result& answer = s.manageAnswers[0];
    EXPECT_FALSE(answer.Back);
    EXPECT_TRUE(answer.PersonalAds);
    EXPECT_FALSE(answer.Analytics);
    EXPECT_TRUE(answer.OverAge16);
    EXPECT_EQ(s.menu->ScreenCount(), 0u);
}

// Both ways of leaving must give a single answer with Back set. The second press or tap comes a
// frame after the first, when the screen has already been told to close.
TEST(ConsentChoices, TheBackKeyAndBackButtonAnswerBackOnce) {
    for (const bool useKey : {true, false}) {
        SCOPED_TRACE(useKey ? "back key" : "back button");
        ConsentScreens s;
        DSGVOManageScreen_v2* screen = s.PushManage();
        ASSERT_NE(screen, nullptr);
        if (useKey) {
            s.BackKey();
            s.BackKey();
        } else {
            s.Tap(*screen->back.Get());
            s.Tap(*screen->back.Get());
        }
        s.Settle();
        ASSERT_EQ(s.manageAnswers.size(), 1u);
        EXPECT_TRUE(s.manageAnswers[0].Back);
        EXPECT_FALSE(s.manageAnswers[0].OverAge16);
        EXPECT_EQ(s.menu->ScreenCount(), 0u);
    }
}

// With the personal ads switch left off, accept opens a dialog that decides both the answer and
// the state kept in the manager. Yes turns the answer's ads on though the switch was never tapped.
// The back key closes only the dialog: no answer is given and the same choices screen is on top
// again.
TEST(ConsentChoices, TheAreYouSureAnswersDecideThePersonalAdsOfTheAnswer) {
    struct Case {
        const char* name;
        const char* tap;  // "yes", "no", or null for the back key
        std::optional<bool> personalAds;  // nullopt: no answer, the screen stays
        FlowState stored;
    };
    const Case cases[] = {
        {"yes allows them", "yes", true, FlowState::Accept},
        {"no keeps them off", "no", false, FlowState::Decline},
        {"back stays on the choices", nullptr, std::nullopt, FlowState::Back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsentScreens s;
        DSGVOManageScreen_v2* screen = s.PushManage();
        ASSERT_NE(screen, nullptr);
        s.Tap(*screen->overAge16.Get());
        // Accept has to be enabled before it is tapped, and that takes the frame after the switch.
        s.stepper.Step();
        s.Tap(*screen->accept.Get());
        s.Settle();
        YesNoMessageBox* dialog = s.Top<YesNoMessageBox>();
        ASSERT_NE(dialog, nullptr) << "personalised ads off asks first";
        EXPECT_EQ(dialog->GetScreenId(), DSGVOManageScreen_v2::ConfirmDeclinePersonalTemplate);
        if (c.tap == nullptr) {
            s.BackKey();
        } else {
            StatefulButton& button = std::string(c.tap) == "yes" ? *dialog->okButton.Get() : *dialog->cancelButton.Get();
            s.Tap(button);
            s.Tap(button);  // again, while the dialog fades out
        }
        s.Settle();
        EXPECT_EQ(DSGVOManager_v2::Instance().AreYouSurePersonalAds(), c.stored);
        EXPECT_EQ(s.Top<YesNoMessageBox>(), nullptr);
        if (c.personalAds) {
            ASSERT_EQ(s.manageAnswers.size(), 1u);
            EXPECT_EQ(s.manageAnswers[0].PersonalAds, *c.personalAds);
            EXPECT_TRUE(s.manageAnswers[0].OverAge16);
            EXPECT_EQ(s.menu->ScreenCount(), 0u);
        } else {
            EXPECT_TRUE(s.manageAnswers.empty());
            ASSERT_EQ(s.Top<DSGVOManageScreen_v2>(), screen);
            EXPECT_FALSE(screen->personalAds->State());
        }
    }
}

// These dialogs act on a switch and give no answer, so the choices stay open. Leaving by the back
// key is stored here as Decline, while the are-you-sure dialog stores Back for the same key.
TEST(ConsentChoices, TheInformationDialogsTurnTheirSwitchOnOnlyWithYes) {
    struct Case {
        const char* name;
        bool analytics;  // else personalised ads
        const char* tap;  // "yes", "no", or null for the back key
        bool switchedOn;
        FlowState stored;
    };
    const Case cases[] = {
        {"analytics yes", true, "yes", true, FlowState::Accept},
        {"analytics no", true, "no", false, FlowState::Decline},
        {"personal ads yes", false, "yes", true, FlowState::Accept},
        {"personal ads back", false, nullptr, false, FlowState::Decline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsentScreens s;
        DSGVOManageScreen_v2* screen = s.PushManage();
        ASSERT_NE(screen, nullptr);
        s.Tap(c.analytics ? *screen->infoAnalytics.Get() : *screen->infoPersonalAds.Get());
        s.Settle();
        YesNoMessageBox* dialog = s.Top<YesNoMessageBox>();
        ASSERT_NE(dialog, nullptr);
        if (c.tap == nullptr) {
            s.BackKey();
        } else {
            s.Tap(std::string(c.tap) == "yes" ? *dialog->okButton.Get() : *dialog->cancelButton.Get());
        }
        s.Settle();
        EXPECT_EQ(s.Top<YesNoMessageBox>(), nullptr);
        ASSERT_EQ(s.Top<DSGVOManageScreen_v2>(), screen) << "the choices stay open";
        const DSGVOManager_v2& consent = DSGVOManager_v2::Instance();
        EXPECT_EQ(c.analytics ? consent.MoreInfoAnalytics() : consent.MoreInfoPersonalAds(), c.stored);
        EXPECT_EQ((c.analytics ? screen->analytics : screen->personalAds)->State(), c.switchedOn);
        EXPECT_TRUE(s.manageAnswers.empty());
    }
}

TEST(ConsentScreens, Pictures) {
    ConsentScreens s;
    s.PushFirst();
    s.Picture("consent_first.png");
    // Clicked directly, without a pointer. The callback pops the first screen, and Settle lets it
    // leave before the choices are pushed.
    s.Top<DSGVOScreen_v2>()->ManageData->InjectClick();
    s.Settle();
    DSGVOManageScreen_v2* screen = s.PushManage();
    ASSERT_NE(screen, nullptr);
    s.Tap(*screen->overAge16.Get());
    s.stepper.Step();
    s.Picture("consent_choices_over_16.png");
    s.Tap(*screen->accept.Get());
    s.Settle();
    ASSERT_NE(s.Top<YesNoMessageBox>(), nullptr);
    s.Picture("consent_are_you_sure.png");
}

}  // namespace
