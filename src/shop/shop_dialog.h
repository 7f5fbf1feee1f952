#pragma once
// The base of the shop's and the inventory's modal screens: it keeps the config it was pushed
// with (none when the data is of another type), hears the back key from its first show to its
// last hide, and holds its button subscriptions for that time. A derived screen says what its
// buttons do in SubscribeButtons and what the back key does in OnBack.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/i_animated_screen.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/stateful_button.h"

template <class ConfigType>
class ShopDialog : public IAnimatedScreen {
public:
    using Config = ConfigType;

    std::shared_ptr<Config> config;

    void Init(std::shared_ptr<ScreenData> data) override { config = std::dynamic_pointer_cast<Config>(data); }

    void OnShow(bool firstTime) override {
        if (firstTime) {
            BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &ShopDialog::Back));
            hearsBackKey = true;
            SubscribeButtons();
        }
        Shown(firstTime);
    }

    void OnHide(bool lastTime) override {
        Hidden(lastTime);
        if (!lastTime) return;
        StopHearingBackKey();
        listeners.clear();
    }

protected:
    virtual void SubscribeButtons() {}
    virtual void OnBack() = 0;
    virtual void Shown(bool /*firstTime*/) {}
    virtual void Hidden(bool /*lastTime*/) {}

    void OnDestroy() override {
        IAnimatedScreen::OnDestroy();
        StopHearingBackKey();
    }

    void OnClick(const engine::ComponentHandle<StatefulButton>& handle, std::function<void()> action) {
        if (StatefulButton* button = handle.Get()) {
            listeners.push_back(button->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Lambda(
                [action = std::move(action)](StatefulButton&) { action(); }, this)));
        }
    }
    void OnClick(const engine::ComponentHandle<SimpleButton>& handle, std::function<void()> action) {
        if (SimpleButton* button = handle.Get()) {
            listeners.push_back(button->Clicked.Subscribe(engine::Delegate<void(SimpleButton&)>::Lambda(
                [action = std::move(action)](SimpleButton&) { action(); }, this)));
        }
    }

private:
    void Back() { OnBack(); }
    void StopHearingBackKey() {
        if (!hearsBackKey) return;
        hearsBackKey = false;
        BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &ShopDialog::Back));
    }

    std::vector<engine::Subscription> listeners;
    bool hearsBackKey = false;
};
