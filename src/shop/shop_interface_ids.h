#pragma once
// The interface ids of what the player can tap in the shop, its dialogs and the item inventory.

#include <string>
#include <string_view>

namespace ShopInterfaceIds {

inline constexpr const char* ShopClose = "shop_close";
inline constexpr const char* ShopOutside = "shop_outside";
// The entry that sells the store product P is "shop_buy_P".
inline constexpr const char* ShopBuyPrefix = "shop_buy_";
inline std::string ShopBuy(std::string_view productId) { return ShopBuyPrefix + std::string(productId); }

// The buy button of the product screen a shop banner opens.
inline constexpr const char* ProductBuy = "shop_product_buy";

inline constexpr const char* InventoryClose = "inventory_close";
inline constexpr const char* InventoryHelp = "inventory_help";
inline constexpr const char* InventoryOutside = "inventory_outside";
inline constexpr const char* InventoryShop = "inventory_shop";
// An owned item's use button is "inventory_use_" + the item's number.
inline constexpr const char* InventoryUsePrefix = "inventory_use_";

// The dialogs: their positive button, their close button and the surface beside the panel.
inline constexpr const char* DialogConfirm = "shop_dialog_confirm";
inline constexpr const char* DialogKeep = "shop_dialog_keep";
inline constexpr const char* DialogClose = "shop_dialog_close";
inline constexpr const char* DialogOutside = "shop_dialog_outside";

}  // namespace ShopInterfaceIds
