#pragma once
// A stateless button: no looks of its own, no sounds, no repeat. It takes part in the UI manager
// like the stateful button (registered under its interface id, asks the check delegate, reports
// accepted clicks) and raises `Clicked` for every accepted click.

#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "foundation/poolable.h"
#include "ui/framework/i_button.h"

#include <string>

class SimpleButton : public engine::Button, public IButton {
public:
    ~SimpleButton() override;

    // Editor fields, set by the template's builder before the button is created.
    std::string idPrefix;
    // Culled to hide the button; the target image when none is set.
    engine::ComponentHandle<engine::Graphic> canvasRenderer;
    Poolable* highlightTemplate = nullptr;

    // Hides the toolkit's event of the same name, which ignores the check delegate.
    engine::Event<SimpleButton&> Clicked;

    // The interface id becomes `idPrefix` + `id`; the button moves to that id in the registry
    // when it changes.
    void SetButtonId(const std::string& id);

    // IButton
    std::string InterfaceId() const override { return interfaceId; }
    void InjectClick() override { HandleClick(); }
    void SetCheckDelegate(ButtonCheckDelegate delegate) override { checkDelegate = std::move(delegate); }
    void EnableHighlight() override;
    void DisableHighlight() override;
    void ShowUI() override;
    void HideUI() override;
    bool IsVisible() const override;
    Vector3 Position() const override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandleClick();

    std::string interfaceId;
    bool interfaceIdSet = false;
    ButtonCheckDelegate checkDelegate;
    engine::ObjectHandle highlightInstance;
    bool registered = false;
    engine::Subscription toolkitClick;
};
