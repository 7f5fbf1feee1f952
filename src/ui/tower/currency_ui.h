#pragma once
// One currency counter of the HUD. Credits count towards each new balance over half a second,
// starting from the value shown at that moment; SpaceCash, microchips and energy do the same in
// whole numbers whenever the stored value changes; the idle-credits counter shows the tower's
// income per second. A SpaceCash counter's button opens the shop on its premium-currency section.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/stateful_button.h"
#include "ui/framework/value_easing.h"

class CurrencyUI final : public engine::Component {
public:
    enum class Type : std::int32_t { Credits = 0, IdleCredits = 1, SpaceCash = 2, Microchips = 3, Energy = 4 };

    static constexpr double EasingSeconds = 0.5;

    // Set by the template's builder.
    Type type = Type::Credits;
    engine::ComponentHandle<LocalizableText> Label;
    engine::ComponentHandle<StatefulButton> button;  // optional

    // The value counted towards.
    double CurrentAmount() const { return currentAmount; }

protected:
    void OnStart() override;
    void OnUpdate(double deltaSeconds) override;

private:
    bool IsWholeNumber() const { return type == Type::SpaceCash || type == Type::Microchips || type == Type::Energy; }
    double StoredAmount() const;
    double ShownAmount() const { return amountEasing ? amountEasing->Current() : currentAmount; }
    void EaseTo(double target);
    void Show(double value);
    void ShowIncome();
    void OnCreditsChanged();
    void OnClicked(StatefulButton&);

    double currentAmount = 0;
    std::optional<DoubleEasing> amountEasing;
    std::optional<double> shownIncome;
};
