#include "ui/menus/new_crew_member_entry_ui.h"

#include <cmath>

#include "game/economy/currency_manager.h"
#include "ui/framework/number_format_util.h"

void NewCrewMemberEntryUI::SetPrice(double value) {
    price = value;
    // A price that is no number is as unreachable as an infinite one, and is shown so, not as "0".
    if (LocalizableText* text = Price.Get()) {
        text->SetText(std::isnan(price) ? std::string("\u221E") : NumberFormatUtil::DoubleToFormatedString(price, false));
    }
    refresh();
}

bool NewCrewMemberEntryUI::affordable() const {
    // An unreachable price (infinite, or no number) is never affordable.
    return std::isfinite(price) && price <= CurrencyManager::Instance().Credits();
}

void NewCrewMemberEntryUI::refresh() {
    if (StatefulButton* button = Button.Get()) {
        if (button->State() != affordable()) button->SetState(affordable());
    }
}

void NewCrewMemberEntryUI::OnShow() {
    if (StatefulButton* button = Button.Get()) {
        button->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &NewCrewMemberEntryUI::onButton));
    }
    SetPrice(price);
}

void NewCrewMemberEntryUI::OnHide() {
    if (StatefulButton* button = Button.Get()) {
        button->Clicked.Remove(engine::Delegate<void(StatefulButton&)>::Bind(this, &NewCrewMemberEntryUI::onButton));
    }
}

void NewCrewMemberEntryUI::onButton(StatefulButton&) {
    if (affordable()) HireClicked.Invoke();
}
