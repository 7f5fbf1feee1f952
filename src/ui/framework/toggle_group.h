#pragma once
// Tabs: a row of stateful buttons of which one is selected and shows its pressed look locked.
// A click on a tab selects it and raises `Changed`; the owning screen reads SelectedButton. The
// group listens to its buttons only between OnShow and OnHide, which the screen calls.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "ui/framework/i_sub_ui.h"
#include "ui/framework/stateful_button.h"

#include <vector>

using StatefulButtonList = std::vector<engine::ComponentHandle<StatefulButton>>;

class ToggleGroup : public engine::Component, public ISubUI {
public:
    // Set by the template's builder.
    StatefulButtonList buttons;

    // Raised after a click selected a tab; never for a selection made by code.
    engine::Event<> Changed;

    // Subscribes to every tab and selects the first one.
    void OnShow() override;
    void OnHide() override;

    // Selects the tab at the index, clamped into the list; without `Changed`. An empty list
    // selects nothing.
    void SelectButtonIdx(int index);
    // The index of the selected tab; 0 when none of the tabs is selected.
    int SelectedButton() const;

protected:
    void OnDestroy() override { OnHide(); }

private:
    void Select(const StatefulButton& button);
    void OnButtonClicked(StatefulButton& clicked);

    engine::InstanceId selectedInstanceId = 0;
    std::vector<engine::Subscription> buttonClicks;
};
