/*
 * Builds the inventory dialog's templates and runs the open dialog: running boosts above a
 * scrolling list of pooled item rows. Build looks the row prefabs up by name, loads the boost and
 * item lists and leaves them in the screen's fields. SubscribeButtons wires the controls, Shown
 * fills the rows through setupItems and AddRow, and the last Hidden hands rows and boost entries
 * back. uiObjects holds the rows in use, and its size also gives the next row's position. When a
 * boost ends, onBoostUpdated rebuilds the boost list or swaps it for a text.
 */
#include "shop/item_inventory_screen.h"

#include "engine/assets/asset_loader.h"
#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/system/application.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "foundation/logger.h"
#include "foundation/pooled_object_manager.h"
#include "game/boosts/global_boost_manager.h"
#include "game/economy/time_manager.h"
#include "shop/shop_dialogs.h"
#include "shop/shop_interface_ids.h"
#include "shop/shop_kit.h"
#include "statedb/transaction_db_manager.h"

namespace {

constexpr float PanelWidth = 480;
constexpr float PanelHeight = 800;
// The panel less a margin of 24 on both sides: 480 - 48 = 432.
constexpr float RowWidth = PanelWidth - 2 * 24;

// Null when the template is missing or lacks the component; callers store that null, and AddRow
// then leaves the row out.
template <class T>
T* PrefabOf(engine::TemplateRegistry& templates, const char* name) {
    engine::Object* asset = templates.Asset(name);
    return asset != nullptr ? asset->GetComponent<T>() : nullptr;
}

// Gives a row template its size and pool id. The row is 8 lower than RowHeight, the step AddRow
// places rows by, so 8 stays free between neighbours.
engine::Object* RowRoot(engine::Object& root, const char* poolingId, Poolable& row) {
    engine::RectTransform& rect = engine::RectTransform::Ensure(root);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({RowWidth, ItemInventoryScreen::RowHeight - 8});
    row.poolingId = poolingId;
    return &root;
}

void BuildShopRow(engine::Object& root) {
    UiKit kit(root.GetWorld());
    auto* row = root.AddComponent<ItemInventoryShopUI>();
    RowRoot(root, ItemInventoryScreen::ShopRowTemplate, *row);
    row->shopButton = engine::ComponentHandle<StatefulButton>(kit.Button(
        "Shop", &root, {0, 0, RowWidth, ItemInventoryScreen::RowHeight - 8}, kit.Theme().premiumButton, "inventory.shop",
        ShopInterfaceIds::InventoryShop));
}

// Both item rows share this layout and differ in the component type, the pool id and the dialog
// that confirms the use. The component needs the image, label, button and confirmScreen fields set
// here.
template <class Row>
void BuildItemRow(engine::Object& root, const char* templateName, const char* dialogName) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    auto* row = root.AddComponent<Row>();
    RowRoot(root, templateName, *row);
    const float h = ItemInventoryScreen::RowHeight - 8;
    engine::Object* panel = &kit.Panel("Row", &root, {0, 0, RowWidth, h}, theme.panel)->GetObject();
    row->image = engine::ComponentHandle<engine::Image>(ShopKit::Badge(kit, panel, {8, 8, h - 16, h - 16}, theme.colors.accent));
    row->countLabel = engine::ComponentHandle<LocalizableText>(kit.Label("Count", &row->image->GetObject(), {0, 0, h - 16, h - 16},
                                                                          "inventory.count", theme.textSizes.body,
                                                                          theme.colors.textOnAccent, true));
    // The badge ends at h - 8, so the text starts 12 after it. The width is what remains before
    // the button: the text ends at 432 - 96 - 16 = 320 and the button starts at 328, whatever the
    // row height.
    const float textX = h + 4, useWidth = 96, textWidth = RowWidth - textX - useWidth - 16;
    row->nameLabel = engine::ComponentHandle<LocalizableText>(
        kit.Label("Name", panel, {textX, 6, textWidth, 28}, "hud.amount", theme.textSizes.body, theme.colors.text, true));
    row->durationLabel = engine::ComponentHandle<LocalizableText>(
        kit.Label("Duration", panel, {textX, 34, textWidth, 24}, "hud.amount", theme.textSizes.small, theme.colors.textMuted));
    row->button = engine::ComponentHandle<StatefulButton>(kit.Button("Use", panel, {RowWidth - useWidth - 8, 8, useWidth, h - 16},
                                                                     theme.primaryButton, "shop.dialog.use",
                                                                     ShopInterfaceIds::InventoryUsePrefix));
    // Looked up while the row is built, so the dialog's template has to be registered by then;
    // otherwise the row keeps an empty handle.
    row->confirmScreen = engine::ComponentHandle<IScreen>(PrefabOf<IScreen>(root.GetEngine().Templates(), dialogName));
}

void BuildTimedBoost(engine::Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    auto* entry = root.AddComponent<TimedBoostUI>();
    engine::RectTransform& rect = engine::RectTransform::Ensure(root);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    // 4 more than the visible panel. ActiveBoostsUI stacks entries by this height, so the
    // difference becomes the gap between them.
    rect.SetSizeDelta({RowWidth, 34});
    engine::PanelLook look = theme.panel;
    look.top = look.bottom = theme.colors.hullShade;
    engine::Image* panel = kit.Panel("Entry", &root, {0, 0, RowWidth, 30}, look);
    panel->raycastTarget = false;
    entry->text = engine::ComponentHandle<engine::Text>(
        ShopKit::PlainText(kit, &panel->GetObject(), {0, 0, RowWidth, 30}, theme.textSizes.body, theme.colors.positive));
}

// The countdown of one boost kind; each kind has its own template and pool.
void BuildTimedBoostOfType(engine::Object& root, GlobalBoostTypes type) {
    BuildTimedBoost(root);
    TimedBoostUI* entry = root.GetComponent<TimedBoostUI>();
    entry->type = type;
    // Spelled the same way as the template name in Register; change both together. The boost list
    // asset must use these names too, as ActiveBoostsUI finds an entry's template by the name in
    // its config.
    entry->poolingId = std::string(ItemInventoryScreen::TimedBoostTemplate) + "_" + std::to_string(static_cast<int>(type));
}

void Build(engine::Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    engine::TemplateRegistry& templates = root.GetEngine().Templates();
    ShopKit::ModalParts modal = ShopKit::Modal(kit, root, {PanelWidth, PanelHeight}, ShopInterfaceIds::InventoryOutside);
    engine::Object* panel = modal.panel;
    auto* screen = root.AddComponent<ItemInventoryScreen>();
    screen->screenId = ItemInventoryScreen::TemplateName;
    screen->clickCatcher = engine::ComponentHandle<SimpleButton>(modal.outside);
    const float inset = 24, w = PanelWidth;
    kit.Label("Title", panel, {inset, 16, w - 2 * inset, 44}, "inventory.title", theme.textSizes.title, theme.colors.text, true);

    // The running boosts, under their caption.
    kit.Label("BoostsCaption", panel, {inset, 64, w - 2 * inset, 28}, "inventory.active_boosts", theme.textSizes.body,
              theme.colors.textMuted);
    // Room for the four registered kinds at once: 4 * 34 = 136 of 140. The box ends at 236, just
    // before the item list at 244.
    engine::Object* boosts = kit.Box("ActiveBoosts", panel, {inset, 96, RowWidth, 140});
    ActiveBoostsUI* active = boosts->AddComponent<ActiveBoostsUI>();
    // The entries become children of the component's own object, so onBoostUpdated hides them all
    // by switching that one object off.
    active->content = engine::ObjectHandle(boosts);
    engine::AssetResult<TimedBoostListConfig> list = engine::Assets().Load<TimedBoostListConfig>("InventoryBoosts");
    // The dialog still opens after a failed load: without a boost list UpdateUI shows no entries,
    // and without an item list setupItems leaves the shop row alone.
    if (!list) Logger("ItemInventoryScreen").Error(list.error);
    active->allBoosts = list.asset;
    screen->activeBoostsUI = engine::ComponentHandle<ActiveBoostsUI>(active);
    // Starts at the same spot as the boost list, and onBoostUpdated shows one or the other. It
    // hangs on the panel and not on the boosts object, which is switched off just when this text
    // is needed.
    screen->noActiveBoostUI = engine::ObjectHandle(&kit.Label("NoActiveBoost", panel, {inset, 96, RowWidth, 34}, "inventory.no_boost",
                                                              theme.textSizes.body, theme.colors.textMuted)
                                                         ->GetObject());

    // The owned items, scrolling when they do not fit.
    const float listY = 244, listHeight = PanelHeight - listY - theme.buttonHeight - 40;
    // The height leaves room for the bottom buttons: the viewport ends 40 + buttonHeight above the
    // panel's lower edge and the buttons start at 24 + buttonHeight, so 16 stay free between them.
    engine::Object* viewport = kit.Box("Items", panel, {inset, listY, RowWidth, listHeight});
    viewport->AddComponent<engine::RectMask>();
    viewport->AddComponent<engine::Image>()->color = engine::colors::Transparent;
    engine::ScrollView* scroll = viewport->AddComponent<engine::ScrollView>();
    scroll->arrowKeySpeed = 1.5f;
    engine::Object* content = root.GetWorld().CreateObject("Content", viewport);
    engine::RectTransform& contentRect = engine::RectTransform::Ensure(*content);
    // Anchored across the viewport's width with a width delta of 0, so the content is as wide as
    // the viewport. The height starts at 0 and is set by setupItems once the rows are counted.
    contentRect.SetAnchors({0, 0}, {1, 0});
    contentRect.SetPivot({0.5f, 0});
    contentRect.SetAnchoredPosition({0, 0});
    contentRect.SetSizeDelta({0, 0});
    scroll->SetContent(&contentRect);
    screen->content = engine::ObjectHandle(content);

    screen->shopPrefab = PrefabOf<ItemInventoryShopUI>(templates, ItemInventoryScreen::ShopRowTemplate);
    screen->boostItemPrefab = PrefabOf<ItemInventoryBoostItemUI>(templates, ItemInventoryScreen::BoostRowTemplate);
    screen->instamtCreditsPrefab = PrefabOf<ItemInventoryInstantCreditsItemUI>(templates, ItemInventoryScreen::InstantCreditsRowTemplate);
    engine::AssetResult<ItemListConfig> items = engine::Assets().Load<ItemListConfig>("ItemList");
    if (!items) Logger("ItemInventoryScreen").Error(items.error);
    screen->allItems = items.asset;
    screen->helpLink = ItemInventoryScreen::HelpLink;

    // Two buttons and three margins fill the width: (480 - 72) / 2 = 204, so Help spans 24 to 228
    // and Close 252 to 456.
    const float y = PanelHeight - theme.buttonHeight - 24, buttonWidth = (w - 3 * inset) / 2;
    screen->helpButton = engine::ComponentHandle<StatefulButton>(kit.Button(
        "Help", panel, {inset, y, buttonWidth, theme.buttonHeight}, theme.secondaryButton, "inventory.help", ShopInterfaceIds::InventoryHelp));
    screen->closeButton = engine::ComponentHandle<StatefulButton>(kit.Button("Close", panel, {2 * inset + buttonWidth, y, buttonWidth, theme.buttonHeight},
                                                                             theme.secondaryButton, "common.close",
                                                                             ShopInterfaceIds::InventoryClose));
}

}  // namespace

// Each name is checked first, so a repeated call registers nothing twice here. The screen's
// builder looks the rows up by name and the rows' builder looks up their dialogs, so all of these
// must be registered before the screen is built.
void ItemInventoryScreen::Register(engine::TemplateRegistry& templates) {
    ShopDialogs::Register(templates);
    for (const GlobalBoostTypes type : {GlobalBoostTypes::Boost_x2_Item, GlobalBoostTypes::Boost_x5_Item, GlobalBoostTypes::Boost_x10_Item,
                                        GlobalBoostTypes::Boost_x100_Item}) {
        const std::string name = std::string(TimedBoostTemplate) + "_" + std::to_string(static_cast<int>(type));
        // The lambda takes the type by value, because the registry keeps the builder after this
        // loop is over.
        if (!templates.Has(name)) templates.Register(name, [type](engine::Object& root) { BuildTimedBoostOfType(root, type); });
    }
    if (!templates.Has(ShopRowTemplate)) templates.Register(ShopRowTemplate, BuildShopRow);
    if (!templates.Has(BoostRowTemplate)) {
        templates.Register(BoostRowTemplate, [](engine::Object& root) {
            BuildItemRow<ItemInventoryBoostItemUI>(root, BoostRowTemplate, ConfirmItemUseScreen::TemplateName);
        });
    }
    if (!templates.Has(InstantCreditsRowTemplate)) {
        templates.Register(InstantCreditsRowTemplate, [](engine::Object& root) {
            BuildItemRow<ItemInventoryInstantCreditsItemUI>(root, InstantCreditsRowTemplate, ConfirmInstantCreditsUseScreen::TemplateName);
        });
    }
    if (!templates.Has(TemplateName)) templates.Register(TemplateName, Build);
}

// Wires the controls and the boost list; the list's subscription is kept in boostsUpdated until
// the last Hidden or OnDestroy ends it.
void ItemInventoryScreen::SubscribeButtons() {
    OnClick(clickCatcher, [this] { Close(); });
    OnClick(closeButton, [this] { Close(); });
    OnClick(helpButton, [this] {
        if (!helpLink.empty()) engine::App().OpenUrl(helpLink);
    });
    if (ActiveBoostsUI* boosts = activeBoostsUI.Get()) {
        boostsUpdated = boosts->BoostsUpdated.Subscribe(engine::Delegate<void()>::Bind(this, &ItemInventoryScreen::onBoostUpdated));
        boosts->OnShow();
    }
}

// Runs on every show, so item counts and boosts that changed while the screen was covered are read
// afresh.
void ItemInventoryScreen::Shown(bool) {
    setupItems();
    onBoostUpdated();
}

void ItemInventoryScreen::Hidden(bool lastTime) {
    // A hide that is not the last keeps rows, boost entries and the subscription; the next Shown
    // rebuilds the rows and updates the boosts.
    if (!lastTime) return;
    if (ActiveBoostsUI* boosts = activeBoostsUI.Get()) boosts->OnHide();
    boostsUpdated.End();
    cleanup();
}

// Covers a screen destroyed without a last Hidden: the subscription is bound to this object and
// must not outlive it.
void ItemInventoryScreen::OnDestroy() {
    ShopDialog::OnDestroy();
    boostsUpdated.End();
}

// Hides nothing itself: it tells the owner through the config's callback, and without a config a
// press has no effect.
void ItemInventoryScreen::Close() {
    if (config != nullptr) config->CallClosedCallback();
}

// Hides each row before its release, the counterpart of OnShow in AddRow, while the row still
// belongs to this screen. Rows already gone are skipped, and without a pool manager the rows are
// hidden but not released.
void ItemInventoryScreen::cleanup() {
    PooledObjectManager* pools = PooledObjectManager::Instance();
    for (const engine::ComponentHandle<ItemInventoryUI>& handle : uiObjects) {
        ItemInventoryUI* row = handle.Get();
        if (row == nullptr) continue;
        row->OnHide();
        if (pools != nullptr) pools->ReleaseObject(row);
    }
    uiObjects.clear();
}

void ItemInventoryScreen::setupItems() {
    // Returns the previous rows first; without this a second show would add its rows below the old
    // ones.
    cleanup();
    AddRow(shopPrefab, nullptr, 0);
    if (allItems == nullptr) return;
    const InventoryItems& owned = TransactionDBManager::Instance().Inventory().items;
    // Rows follow the order of the item config, not of the inventory, and an owned item missing
    // from the config is not shown.
    for (const ItemConfig* item : allItems->Items()) {
        const std::int32_t count = owned.GetItemCount(item->Type());
        if (count <= 0) continue;
        // An owned item that is neither a boost nor instant credits gets no row.
        if (ItemTypesExtension::IsBoost(item->Type())) {
            AddRow(boostItemPrefab, item, count);
        } else if (ItemTypesExtension::IsInstantCredits(item->Type())) {
            AddRow(instamtCreditsPrefab, item, count);
        }
    }
    if (engine::Object* parent = content.Get()) {
        engine::RectTransform& rect = engine::RectTransform::Ensure(*parent);
        // Counts the rows really added, the shop row included: with three owned items the content
        // is 4 * RowHeight high. The width is left as it was.
        rect.SetSizeDelta({rect.SizeDelta().x, static_cast<float>(uiObjects.size()) * RowHeight});
    }
}

// Takes one row from the prefab's pool and appends it. The row enters uiObjects as the last step,
// so one that could not be made takes up no place and the next row moves into it.
void ItemInventoryScreen::AddRow(ItemInventoryUI* prefab, const ItemConfig* item, std::int32_t count) {
    PooledObjectManager* pools = PooledObjectManager::Instance();
    engine::Object* parent = content.Get();
    if (prefab == nullptr || pools == nullptr || parent == nullptr) return;
    engine::Object* taken = pools->GetObject(prefab);
    ItemInventoryUI* row = taken != nullptr ? taken->GetComponent<ItemInventoryUI>() : nullptr;
    if (row == nullptr) return;
    taken->SetParent(parent, false);
    // The size is the number of rows already placed, so the first row stands at 0 and the third at
    // 2 * RowHeight.
    engine::RectTransform::Ensure(*taken).SetAnchoredPosition({0, static_cast<float>(uiObjects.size()) * RowHeight});
    // Only rows derived from ItemInventoryItemUI receive the item and count. They get them before
    // OnShow, so the row knows its item when it is shown.
    if (auto* itemRow = dynamic_cast<ItemInventoryItemUI*>(row)) itemRow->SetItem(item, count);
    row->OnShow();
    uiObjects.emplace_back(row);
}

void ItemInventoryScreen::onBoostUpdated() {
    // One answer drives both the list and the text, so they are never switched on together.
    const bool running = GlobalBoostManager::Instance().CreditsBoost.IsItemBoostActive(TimeManager::UtcNow());
    if (ActiveBoostsUI* boosts = activeBoostsUI.Get()) {
        // Switched on before UpdateUI, so the new entries are added under an active parent.
        boosts->GetObject().SetActive(running);
        if (running) {
            boosts->UpdateUI();
        } else {
            // Entries whose boost ended would keep raising their end while hidden.
            boosts->OnHide();
        }
    }
    if (engine::Object* none = noActiveBoostUI.Get()) none->SetActive(!running);
}
