#pragma once
// The item inventory: the player's boost and instant-credits items with their counts, each usable
// from here, the item boosts running now (or a line saying none runs), a help link and a row that
// opens the shop's boost section. The list is rebuilt from the LIVE inventory every time the
// screen comes to the top, so counts are current after each use.
//
//   ItemInventoryScreen::Register(engine.Templates());

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "game/balancing/item_config.h"
#include "game/tower/tower_screen_configs.h"
#include "shop/active_boosts_ui.h"
#include "shop/item_inventory_ui.h"
#include "shop/shop_dialog.h"

namespace engine {
class TemplateRegistry;
}

class ItemInventoryScreen : public ShopDialog<ItemInventoryScreenConfig> {
public:
    static constexpr const char* TemplateName = ItemInventoryScreenTemplate;
    static constexpr const char* ShopRowTemplate = "ItemInventoryShopUI";
    static constexpr const char* BoostRowTemplate = "ItemInventoryBoostItemUI";
    static constexpr const char* InstantCreditsRowTemplate = "ItemInventoryInstantCreditsItemUI";
    // The countdown of the boost kind N is the template "TimedBoostUI_N".
    static constexpr const char* TimedBoostTemplate = "TimedBoostUI";
    static constexpr const char* HelpLink = "https://example.com/spacetowers/help/items";
    static constexpr float RowHeight = 72;

    static void Register(engine::TemplateRegistry& templates);

    engine::ComponentHandle<SimpleButton> clickCatcher;
    engine::ComponentHandle<StatefulButton> helpButton;
    engine::ComponentHandle<StatefulButton> closeButton;
    std::string helpLink;
    engine::ComponentHandle<ActiveBoostsUI> activeBoostsUI;
    engine::ObjectHandle noActiveBoostUI;
    engine::ObjectHandle content;
    ItemInventoryShopUI* shopPrefab = nullptr;
    ItemInventoryBoostItemUI* boostItemPrefab = nullptr;
    ItemInventoryInstantCreditsItemUI* instamtCreditsPrefab = nullptr;
    std::shared_ptr<const ItemListConfig> allItems;

    // The rows shown, the shop row first.
    const std::vector<engine::ComponentHandle<ItemInventoryUI>>& Rows() const { return uiObjects; }

protected:
    void SubscribeButtons() override;
    void Shown(bool firstTime) override;
    void Hidden(bool lastTime) override;
    void OnBack() override { Close(); }
    void OnDestroy() override;

private:
    void Close();
    void setupItems();
    void cleanup();
    void AddRow(ItemInventoryUI* prefab, const ItemConfig* item, std::int32_t count);
    void onBoostUpdated();

    std::vector<engine::ComponentHandle<ItemInventoryUI>> uiObjects;
    engine::Subscription boostsUpdated;
};
