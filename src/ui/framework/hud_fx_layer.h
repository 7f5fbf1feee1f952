#pragma once
// The layer of flying credits texts above the ships that unload:
//
//   if (HudFxLayer* layer = HudFxLayer::Instance())
//       layer->StartCreditsFX(HudFxLayer::CreditsFXType::Crit, shipPosition, NumberFormatUtil::...);
//
// Each text is a pooled copy of one of three templates (default, double, crit), placed under
// `creditsFLayer` at the ship's world position, and returns to its pool by itself. Nothing is
// shown while the player has the texts switched off in the local settings.
//
// One live instance per scene; a second one destroys its own object.

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "ui/framework/hud_fx_settings.h"
#include "ui/framework/vector3_easing.h"

#include <memory>
#include <string>

class Poolable;

class HudFxLayer : public engine::Component {
public:
    enum class CreditsFXType { Default = 0, Double = 1, Crit = 2 };

    // The live layer, or null; callers skip the text when there is none.
    static HudFxLayer* Instance();

    // Shows one flying credits text. False when nothing was shown: texts switched off, no
    // template for the type, or a copy that cannot fly.
    bool StartCreditsFX(CreditsFXType type, Vector3 worldPosition, const std::string& text);

    // Set by the template.
    Poolable* defaultTemplate = nullptr;
    Poolable* doubleTemplate = nullptr;
    Poolable* critTemplate = nullptr;
    engine::ObjectHandle creditsFLayer;  // the parent of the flying texts

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static HudFxLayer* instance;

    std::shared_ptr<const IHudFxSettings> localSettings;
};
