#pragma once
// The plain registrable element, for parts of the UI that are neither buttons nor one of the
// game's special views: registered under `interfaceId` while it lives; showing and hiding it
// switches its container on and off. It has no highlight of its own.

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "ui/framework/i_highlightable_ui.h"

#include <string>

class HighlightableUI : public engine::Component, public IHighlightableUI {
public:
    ~HighlightableUI() override;

    std::string InterfaceId() const override { return interfaceId; }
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
    void OnDestroy() override;

private:
    bool registered = false;
};
