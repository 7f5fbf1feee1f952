/*
 * Shows a credits text by picking a template for its type, taking a pooled copy, placing it and
 * starting its animation. The settings and template checks come before the pool is touched, so a
 * refused text costs no copy.
 */
#include "ui/framework/hud_fx_layer.h"

#include "engine/core/world.h"
#include "foundation/logger.h"
#include "foundation/poolable.h"
#include "foundation/pooled_object_manager.h"
#include "ui/framework/hud_flying_text.h"

HudFxLayer* HudFxLayer::instance = nullptr;

namespace {

Logger logger("HudFxLayer");

}  // namespace

HudFxLayer* HudFxLayer::Instance() { return instance; }

void HudFxLayer::OnCreate() {
    if (instance != nullptr && instance != this) {
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    // The layer keeps the object installed at this moment; a later SetHudFxSettings does not reach
    // it, though TextsOn() is asked again for every text.
    localSettings = HudFxSettings();
}

void HudFxLayer::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool HudFxLayer::StartCreditsFX(CreditsFXType type, Vector3 worldPosition, const std::string& text) {
    Poolable* chosen = type == CreditsFXType::Crit     ? critTemplate
                       : type == CreditsFXType::Double ? doubleTemplate
                                                       : defaultTemplate;
    if (localSettings != nullptr && !localSettings->TextsOn()) return false;
    if (chosen == nullptr) return false;

    PooledObjectManager* pools = PooledObjectManager::Instance();
    engine::Object* copy = pools != nullptr ? pools->GetObject(chosen) : nullptr;
    if (copy == nullptr) return false;
    IHudFlyingText* flying = copy->GetComponent<IHudFlyingText>();
    if (flying == nullptr) {
        logger.Error("Flying text template cannot show a text: " + copy->Name());
        // The copy never plays, so it would not return itself and has to be released here.
        pools->ReleaseObject(copy->GetComponent<Poolable>());
        return false;
    }
    engine::Object* parent = creditsFLayer.Get();
    copy->SetParent(parent != nullptr ? parent : &GetObject(), false);
    // Set after the reparenting, which keeps local values and would shift a world position set
    // earlier.
    copy->SetPosition({worldPosition.x, worldPosition.y});
    flying->PlayAnim(text);
    return true;
}
