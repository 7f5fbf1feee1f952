#pragma once
// The small modal dialogs of the shop and the item inventory. Each answers its config once
// (buttons, back key and the surface beside the panel all go through CallClosedCallback) and is
// popped by its caller. Without a config a dialog shows its built texts and answers nobody.
//
//   ShopDialogs::Register(engine.Templates());
//   templates.Asset(ConfirmItemUseScreen::TemplateName)

#include <cstdint>
#include <string>

#include "engine/core/object_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/poolable.h"
#include "game/balancing/item_config.h"
#include "shop/shop_dialog.h"
#include "statedb/partitions/item_types.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/screen_config.h"

namespace engine {
class TemplateRegistry;
}

class ConfirmItemUseScreenConfig : public TypedScreenConfig<bool> {
public:
    const ItemConfig* item = nullptr;
    std::int32_t count = 0;
};

// Whether to use one of the owned boost items: activate answers true.
class ConfirmItemUseScreen : public ShopDialog<ConfirmItemUseScreenConfig> {
public:
    static constexpr const char* TemplateName = "ConfirmItemUseScreen";

    engine::ComponentHandle<SimpleButton> clickCatcher;
    engine::ComponentHandle<StatefulButton> closeButton;
    engine::ComponentHandle<StatefulButton> activateButton;
    engine::ComponentHandle<engine::Image> image;
    engine::ComponentHandle<LocalizableText> titleLabel;
    engine::ComponentHandle<LocalizableText> durationLabel;
    engine::ComponentHandle<LocalizableText> countLabel;
    engine::ComponentHandle<LocalizableText> descriptionLabel;

protected:
    void SubscribeButtons() override;
    void Shown(bool firstTime) override;
    void OnBack() override { Answer(false); }

private:
    void Answer(bool use);
};

class ConfirmInstantCreditsUseScreenConfig : public TypedScreenConfig<bool> {
public:
    double amount = 0;
    ItemTypes item = ItemTypes::Unknown;
};

// Whether to use an instant-credits item now. The use button records the use and pays the
// credits itself, with particles to the credits counter, and answers true; when the record is
// refused (the item is no longer owned) it pays nothing and answers false.
class ConfirmInstantCreditsUseScreen : public ShopDialog<ConfirmInstantCreditsUseScreenConfig> {
public:
    static constexpr const char* TemplateName = "ConfirmInstantCreditsUseScreen";
    static constexpr int ParticleCount = 20;

    engine::ComponentHandle<SimpleButton> clickCatcher;
    engine::ComponentHandle<StatefulButton> closeButton;
    engine::ComponentHandle<StatefulButton> useButton;
    engine::ComponentHandle<engine::Image> image;
    engine::ComponentHandle<LocalizableText> amountLabel;
    Poolable* particle = nullptr;
    std::string particleTargetId;

protected:
    void SubscribeButtons() override;
    void Shown(bool firstTime) override;
    void OnBack() override { Answer(false); }

private:
    void Use();
    void Answer(bool used);
};

namespace ShopDialogs {

inline constexpr const char* CreditsParticleName = "HudParticle_Credits";

// Registers every dialog of the shop and the inventory, and the particles they launch.
void Register(engine::TemplateRegistry& templates);

}  // namespace ShopDialogs
