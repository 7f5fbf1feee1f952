#pragma once
// A label with the total a kind of boost gives now: the permanent premium amount combined with
// the running timed boost of the same effect. Income kinds show a multiplier ("x1.5"), the ship
// speed a percentage ("-20%"); other kinds leave the label as built. The label is written only
// when the value changes.

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/ui/text.h"
#include "statedb/partitions/premium_purchase_config.h"

class PremiumBoostUI : public engine::Component {
public:
    PremiumBoostTypes type = PremiumBoostTypes::None;
    engine::ComponentHandle<engine::Text> text;

    // The text the label shows for the value `v` of a kind; nothing for the kinds without one.
    static std::optional<std::string> FormatValue(PremiumBoostTypes type, float v);
    // The value shown for the premium amount `premium` and the timed boost factor `timed` of the
    // kind's effect.
    static float CombinedValue(PremiumBoostTypes type, float premium, float timed);

    float CachedValue() const { return cachedValue; }

protected:
    void OnStart() override;
    void OnUpdate(double) override;

private:
    void Show(float value);

    float cachedValue = 0;
};
