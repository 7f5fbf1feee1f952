/*
 * Keeps one button of a list selected by remembering its instance id and locking the pressed look
 * on that button alone. Clicks and code both go through Select, and the click handler raises
 * Changed after it.
 */
#include "ui/framework/toggle_group.h"

#include <algorithm>

// Appends its subscriptions, so OnHide must run before the next OnShow or each click would be
// handled twice.
void ToggleGroup::OnShow() {
    for (const auto& handle : buttons) {
        if (StatefulButton* button = handle.Get()) {
            buttonClicks.push_back(
                button->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Bind(this, &ToggleGroup::OnButtonClicked)));
        }
    }
    if (!buttons.empty()) SelectButtonIdx(0);
}

void ToggleGroup::OnHide() { buttonClicks.clear(); }

void ToggleGroup::SelectButtonIdx(int index) {
    if (buttons.empty()) return;
    const int last = static_cast<int>(buttons.size()) - 1;
    // With three tabs, index 7 selects tab 2 and index -1 selects tab 0.
    if (const StatefulButton* button = buttons[static_cast<std::size_t>(std::clamp(index, 0, last))].Get()) Select(*button);
}

int ToggleGroup::SelectedButton() const {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].Id() == selectedInstanceId) return static_cast<int>(i);
    }
    return 0;
}

void ToggleGroup::Select(const StatefulButton& selected) {
    selectedInstanceId = selected.Id();
    for (const auto& handle : buttons) {
        if (StatefulButton* button = handle.Get()) button->LockPressedState(button->Id() == selectedInstanceId);
    }
}

void ToggleGroup::OnButtonClicked(StatefulButton& clicked) {
    Select(clicked);
    Changed.Invoke();
}
