#pragma once
// The rows of the item inventory: pooled widgets the inventory screen takes, shows and returns.
// The shop row leads to the shop's boost section; an owned boost item asks whether to use one
// and starts its boost; an owned instant-credits item opens the dialog that pays its credits.

#include <cstdint>
#include <memory>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/poolable.h"
#include "game/balancing/item_config.h"
#include "ui/framework/i_screen.h"
#include "ui/framework/i_sub_ui.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/stateful_button.h"

class ItemInventoryUI : public Poolable, public ISubUI {
public:
    void OnPooledInit() override {}
    void OnPooledRelease() override {}
};

class ItemInventoryShopUI : public ItemInventoryUI {
public:
    engine::ComponentHandle<StatefulButton> shopButton;

    void OnShow() override;
    void OnHide() override { click.End(); }

private:
    engine::Subscription click;
};

// The part both item rows share: the item's texts and count, and the button.
class ItemInventoryItemUI : public ItemInventoryUI {
public:
    engine::ComponentHandle<LocalizableText> nameLabel;
    engine::ComponentHandle<LocalizableText> durationLabel;
    engine::ComponentHandle<engine::Image> image;
    engine::ComponentHandle<LocalizableText> countLabel;
    engine::ComponentHandle<StatefulButton> button;

    void SetItem(const ItemConfig* config, std::int32_t amount);
    const ItemConfig* Item() const { return item; }
    std::int32_t Count() const { return count; }

    void OnShow() override;
    void OnHide() override { click.End(); }

protected:
    virtual void OnClick() = 0;

    const ItemConfig* item = nullptr;
    std::int32_t count = 0;

private:
    engine::Subscription click;
};

class ItemInventoryBoostItemUI : public ItemInventoryItemUI {
public:
    engine::ComponentHandle<IScreen> confirmScreen;  // ConfirmItemUseScreen

protected:
    void OnClick() override;
};

class ItemInventoryInstantCreditsItemUI : public ItemInventoryItemUI {
public:
    engine::ComponentHandle<IScreen> confirmScreen;  // ConfirmInstantCreditsUseScreen

protected:
    void OnClick() override;
};
