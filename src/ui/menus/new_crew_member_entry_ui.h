#pragma once
// The crew screen's hire button with the next hire's price. It is enabled, and raises
// `HireClicked`, only while the in-memory credits cover the price.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/stateful_button.h"

class NewCrewMemberEntryUI : public engine::Component {
public:
    engine::Event<> HireClicked;

    // Set by the template's builder.
    engine::ComponentHandle<StatefulButton> Button;
    engine::ComponentHandle<LocalizableText> Price;

    void SetPrice(double value);
    double CurrentPrice() const { return price; }
    void OnShow();
    void OnHide();

protected:
    void OnUpdate(double) override { refresh(); }

private:
    void refresh();
    bool affordable() const;
    void onButton(StatefulButton&);

    double price = 0;
};
