#pragma once
// A menu layer in a headless engine, with probe screens that write down every call the controller
// makes of them, so that tests can compare the exact order of a run of requests:
//
//   ScreenFixture f;                        // menu controller, no screens
//   f.DefineScreen("Shop", 2, 1);           // fade-in lasts 2 frames, fade-out 1
//   f.menu->PushScreen(f.Template("Shop"), config);
//   f.Step();                               // journals "frame 1"
//   EXPECT_EQ(f.journal, (Journal{...}));

#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/i_animated_screen.h"
#include "ui/framework/screen_config.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/screen_controller_events.h"

#include <memory>
#include <string>
#include <vector>

using Journal = std::vector<std::string>;

// The answer of a probe screen: an int, -1 for the back key.
class ProbeConfig : public TypedScreenConfig<int> {};

class ProbeScreen : public IAnimatedScreen {
public:
    ProbeScreen(Journal& journal, bool handlesBackKey) : journal_(journal), handlesBackKey_(handlesBackKey) {}

    void Init(std::shared_ptr<ScreenData> data) override {
        config = std::dynamic_pointer_cast<ProbeConfig>(data);
        Note("init");
    }
    void OnShow(bool firstTime) override {
        Note(firstTime ? "show(first)" : "show");
        if (firstTime && handlesBackKey_) BackButtonStack::Instance().AddCallback(BackKey());
    }
    void OnHide(bool lastTime) override {
        Note(lastTime ? "hide(last)" : "hide");
        if (lastTime && handlesBackKey_) BackButtonStack::Instance().RemoveCallback(BackKey());
    }
    void FadeIn(engine::Action callback) override {
        Note("fadeIn");
        IAnimatedScreen::FadeIn(std::move(callback));
    }
    void FadeOut(engine::Action callback) override {
        Note("fadeOut");
        IAnimatedScreen::FadeOut(std::move(callback));
    }

    // A button of the screen answers.
    void Answer(int value) {
        if (config != nullptr) config->CallClosedCallback(value);
    }

    std::shared_ptr<ProbeConfig> config;

protected:
    void OnDestroy() override {
        IAnimatedScreen::OnDestroy();
        if (handlesBackKey_) BackButtonStack::Instance().RemoveCallback(BackKey());
    }

private:
    engine::Action BackKey() { return engine::Action::Bind(this, &ProbeScreen::OnBackKey); }
    void OnBackKey() {
        Note("back");
        Answer(-1);
    }
    void Note(const std::string& what) { journal_.push_back(screenId + "." + what); }

    Journal& journal_;
    bool handlesBackKey_;
};

class ScreenFixture {
public:
    ScreenFixture() {
        ScreenControllerEvents::SetInstance(std::make_shared<ScreenControllerEvents>());
        ScreenControllerEvents& events = ScreenControllerEvents::Instance();
        listening.push_back(events.SceenPushed.Subscribe(
            engine::Delegate<void(const std::string&)>::Lambda([this](const std::string& id) { journal.push_back("pushed " + id); })));
        listening.push_back(events.ScreenPopped.Subscribe(
            engine::Delegate<void(const std::string&)>::Lambda([this](const std::string& id) { journal.push_back("popped " + id); })));
        menu = AddController(AbstractScreenController::ScreenType::Menu);
        listening.push_back(menu->ScreenChanged.Subscribe(engine::Action::Lambda([this] { journal.push_back("changed"); })));
    }
    ~ScreenFixture() {
        listening.clear();
        ScreenControllerEvents::SetInstance(nullptr);
    }
    ScreenFixture(const ScreenFixture&) = delete;
    ScreenFixture& operator=(const ScreenFixture&) = delete;

    ScreenController* AddController(AbstractScreenController::ScreenType type) {
        return engine.GetWorld().CreateObject("Layer")->AddComponent<ScreenController>(type);
    }

    // A screen template whose fade clips last whole frames: a clip started between frames ends
    // in the routines of its last frame. A fade of 0 frames has no clip, so it ends at once.
    void DefineScreen(const std::string& id, int fadeInFrames = 0, int fadeOutFrames = 0, bool handlesBackKey = false) {
        engine.Templates().Register(id, [this, id, fadeInFrames, fadeOutFrames, handlesBackKey](engine::Object& root) {
            auto* screen = root.AddComponent<ProbeScreen>(journal, handlesBackKey);
            screen->screenId = id;
            auto* player = root.AddComponent<engine::ClipPlayer>();
            screen->animationComp = engine::ComponentHandle<engine::ClipPlayer>(player);
            if (fadeInFrames > 0) {
                player->AddClip({.name = "in", .length = static_cast<float>(fadeInFrames * FrameSeconds)});
                screen->fadeInAnim = "in";
            }
            if (fadeOutFrames > 0) {
                player->AddClip({.name = "out", .length = static_cast<float>(fadeOutFrames * FrameSeconds)});
                screen->fadeOutAnim = "out";
            }
        });
    }

    IScreen* Template(const std::string& id) { return engine.Templates().Asset(id)->GetComponent<IScreen>(); }

    // The topmost live instance of the screen under a controller.
    ProbeScreen* Shown(const std::string& id, AbstractScreenController* controller = nullptr) {
        const auto& children = (controller != nullptr ? controller : menu)->GetObject().Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if ((*child)->IsDestroyed()) continue;
            auto* screen = (*child)->GetComponent<ProbeScreen>();
            if (screen != nullptr && screen->GetScreenId() == id) return screen;
        }
        return nullptr;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            journal.push_back("frame " + std::to_string(++frame));
            stepper.Step();
        }
    }

    static constexpr double FrameSeconds = 0.25;

    Journal journal;  // outlives the engine, whose teardown still reports
    engine::Engine engine;
    engine::FrameStepper stepper{engine, FrameSeconds};
    ScreenController* menu = nullptr;
    std::vector<engine::Subscription> listening;
    int frame = 0;
};
