#pragma once
// The plain registrable element, for parts of the UI that are neither buttons nor one of the
// game's special views: registered under `interfaceId` while it lives; showing and hiding it
// switches its container on and off. It has no highlight of its own.
//
// The registry files an element under the id it reads at registration and looks it up under the
// id it reads at removal, so the element answers with the id it registered under until it has
// moved: a new `interfaceId` takes effect at its next update (while it is active), which files it
// under the new id; destroyed before that, it leaves from the old one.

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "ui/framework/i_highlightable_ui.h"

#include <string>

class HighlightableUI : public engine::Component, public IHighlightableUI {
public:
    ~HighlightableUI() override;

    std::string InterfaceId() const override { return registered ? registeredId : interfaceId; }
    void EnableHighlight() override {}
    void DisableHighlight() override {}
    void ShowUI() override;
    void HideUI() override;
    // Whether the container itself is switched on (its parents aside).
    bool IsVisible() const override;
    Vector3 Position() const override;

    // Set by the template's builder.
    std::string interfaceId;
    engine::ObjectHandle container;

protected:
    void OnCreate() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    void Register();
    void Unregister();

    bool registered = false;
    std::string registeredId;
};
