/*
 * Builds the shop window and its entries as templates, then runs the window while it is open.
 * Register turns each row of the loaded entry list into its own template and hands their names to
 * the shop's builder, which keeps the resulting prefabs in the screen's entries. The first Shown
 * draws instances of those prefabs from the object pool through Take, later ones swap bought
 * entries for their purchased card, and the last Hidden gives everything back. The shown instances
 * are tracked in entryUIs, while Relayout stacks the content's children, so a change to one must
 * be matched in the other before the next layout.
 */
#include "shop/premium_shop_screen.h"

#include <algorithm>

#include "engine/assets/asset_loader.h"
#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "foundation/logger.h"
#include "foundation/pooled_object_manager.h"
#include "shop/shop_buyable_screen.h"
#include "shop/shop_dialogs.h"
#include "shop/shop_entry_list.h"
#include "shop/shop_interface_ids.h"
#include "shop/shop_kit.h"
#include "shop/shop_vip_screen.h"
#include "ui/tower/tower_interface_ids.h"

// Set by the first Shown and cleared by the last Hidden or by OnDestroy, so it is null while no
// shop is open. Callers must check it before use.
PremiumShopScreen* PremiumShopScreen::instance = nullptr;

namespace {

Logger shopLog("PremiumShopScreen");

constexpr float PanelWidth = 500;
constexpr float PanelHeight = 860;
constexpr float ListInset = 16;
// 500 - 2 * 16 = 468 units. The title, the list viewport and the entry cards all use this width,
// so an entry fills the viewport exactly.
constexpr float EntryWidth = PanelWidth - 2 * ListInset;
constexpr float EntryHeight = 84;

engine::ComponentHandle<IScreen> ScreenNamed(engine::TemplateRegistry& templates, const char* name) {
    engine::Object* asset = templates.Asset(name);
    return engine::ComponentHandle<IScreen>(asset != nullptr ? asset->GetComponent<IScreen>() : nullptr);
}

// The frame every entry shares: a card with its section's caption on the left, a title and a
// detail line, and the action button on the right.
struct EntryFrame {
    engine::Object* card = nullptr;
    LocalizableText* title = nullptr;
    LocalizableText* detail = nullptr;
    // Stays null when Frame gets no button key, as for the purchased card.
    StatefulButton* button = nullptr;
};

// Lays out the card common to every entry kind and returns its parts, so that the caller can wire
// them into its own component. The caller adds that component first, because the pooling id is
// written to it here. Both the title and the detail key are needed; only the button key may be
// null.
EntryFrame Frame(const UiKit& kit, engine::Object& root, Poolable& entry, const std::string& poolingId, const char* titleKey,
                 const char* detailKey, const char* buttonKey, const engine::ButtonLook& look, const std::string& buttonId,
                 engine::Color badge) {
    const engine::Theme& theme = kit.Theme();
    // The id is the template's own name, which differs for each row of the list, so entries built
    // from different rows do not share an id.
    entry.poolingId = poolingId;
    engine::RectTransform& rect = engine::RectTransform::Ensure(root);
    // Anchor and pivot both sit in the top left corner, so the anchored position Relayout sets is
    // the distance from the content's top left to the entry's.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({EntryWidth, EntryHeight});
    EntryFrame frame;
    frame.card = &kit.Panel("Card", &root, {0, 0, EntryWidth, EntryHeight}, theme.panel)->GetObject();
    ShopKit::Badge(kit, frame.card, {10, 10, EntryHeight - 20, EntryHeight - 20}, badge);
    // The text starts where the square badge area ends, at 84, and gets 468 - 84 - 130 - 20 = 234
    // units. It therefore ends at 318, 10 units before the button, which starts at 468 - 130 - 10
    // = 328.
    const float textX = EntryHeight, buttonWidth = 130, textWidth = EntryWidth - textX - buttonWidth - 20;
    frame.title = kit.Label("Title", frame.card, {textX, 10, textWidth, 34}, titleKey, theme.textSizes.body, theme.colors.text, true);
    frame.detail = kit.Label("Detail", frame.card, {textX, 44, textWidth, 28}, detailKey, theme.textSizes.small, theme.colors.textMuted);
    if (buttonKey != nullptr) {
        frame.button = kit.Button("Buy", frame.card, {EntryWidth - buttonWidth - 10, 14, buttonWidth, EntryHeight - 28}, look, buttonKey,
                                  buttonId);
    }
    return frame;
}

// The store price goes on the buy button in place of its label. The in-game entries' buttons show
// their SpaceCash price as a bare number: the premium look says the currency.
engine::Text* PriceOn(const UiKit& kit, StatefulButton& button) {
    engine::Object& object = button.GetObject();
    // The label is taken to be the button's first child, so the button must have been built with a
    // label and nothing may be put in front of it. It is hidden, not removed.
    object.Children().front()->SetActive(false);
    // The price text takes the button's full size, so it covers the same area whatever size Frame
    // gives the button.
    const engine::Vec2 size = engine::RectTransform::Ensure(object).SizeDelta();
    return ShopKit::PlainText(kit, &object, {0, 0, size.x, size.y}, kit.Theme().textSizes.button, kit.Theme().premiumButton.text);
}

// One template serves every purchased entry, whichever product was bought, so its texts are
// generic and it has no button.
void BuildPurchased(engine::Object& root, const std::string& name) {
    UiKit kit(root.GetWorld());
    auto* entry = root.AddComponent<ShopPurchasedUI>();
    // Fixed for all purchased cards, whatever section the replaced entry belonged to.
    entry->type = ShopType::Boosts;
    Frame(kit, root, *entry, name, "shop.purchased.title", "shop.purchased.detail", nullptr, kit.Theme().secondaryButton, "",
          kit.Theme().colors.positive);
}

// The row's kind decides which component the root gets and which dialogs it opens. Each branch
// passes Frame a button key and then dereferences frame.button, so a new kind without a button
// must not copy that pattern. Only product, banner and vip entries receive a purchased card.
void BuildEntry(engine::Object& root, const ShopEntryData& data, const std::string& name, const std::string& purchasedName) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    engine::TemplateRegistry& templates = root.GetEngine().Templates();
    // The section is cast, not looked up, so the list has to hold ShopType's own numeric values.
    const auto section = static_cast<ShopType>(data.type);
    // Gives the prefab, not an instance: Shown passes it on to Take, which draws the instance from
    // the pool. Null when the template is missing or has no entry component.
    auto purchasedTemplate = [&]() -> ShopEntryBaseUI* {
        engine::Object* asset = templates.Asset(purchasedName);
        return asset != nullptr ? asset->GetComponent<ShopEntryBaseUI>() : nullptr;
    };
    // Rows without a product id fall back to the template name, for example "ShopEntry_3", so that
    // their buttons still get distinct interface ids.
    const std::string buyId = ShopInterfaceIds::ShopBuy(data.productId.empty() ? name : data.productId);
    if (data.kind == "pack") {
        auto* entry = root.AddComponent<SimpleShopUI>();
        EntryFrame frame = Frame(kit, root, *entry, name, "shop.pack.amount", "shop.pack.detail", "hud.amount", theme.premiumButton, buyId,
                                 theme.colors.premium);
        entry->productId = data.productId;
        entry->amount = engine::ComponentHandle<LocalizableText>(frame.title);
        entry->buyButton = engine::ComponentHandle<StatefulButton>(frame.button);
        entry->cost = engine::ComponentHandle<engine::Text>(PriceOn(kit, *frame.button));
        entry->confirmScreen = ScreenNamed(templates, ConfirmPremiumCurrencyScreen::TemplateName);
        entry->type = section;
    } else if (data.kind == "product") {
        auto* entry = root.AddComponent<ShopBuyableUI>();
        // The texts are found by convention: a product id "abc" needs the keys
        // "shop.product.abc.title" and "shop.product.abc.detail". The temporary strings passed
        // below live only until Frame returns.
        const std::string key = "shop.product." + data.productId;
        EntryFrame frame = Frame(kit, root, *entry, name, (key + ".title").c_str(), (key + ".detail").c_str(), "hud.amount",
                                 theme.premiumButton, buyId, theme.colors.accent);
        entry->productId = data.productId;
        entry->buyButton = engine::ComponentHandle<StatefulButton>(frame.button);
        entry->cost = engine::ComponentHandle<engine::Text>(PriceOn(kit, *frame.button));
        entry->purchasedUI = purchasedTemplate();
        entry->type = section;
    } else if (data.kind == "banner") {
        auto* entry = root.AddComponent<ShopBannerUI>();
        const std::string key = "shop.product." + data.productId;
        EntryFrame frame = Frame(kit, root, *entry, name, (key + ".title").c_str(), (key + ".detail").c_str(), "shop.banner.open",
                                 theme.primaryButton, buyId, theme.colors.accent);
        entry->purchaseConfig = data.productId;
        entry->button = engine::ComponentHandle<StatefulButton>(frame.button);
        // The banner leads to a screen of its own for this product, which Register registers just
        // before the banner's template.
        entry->shopScreen = ScreenNamed(templates, ShopBuyableScreen::TemplateFor(data.productId).c_str());
        entry->purchasedUI = purchasedTemplate();
        entry->type = section;
    } else if (data.kind == "vip") {
        auto* entry = root.AddComponent<ShopVipBannerUI>();
        EntryFrame frame = Frame(kit, root, *entry, name, "shop.vip.banner.title", "shop.vip.banner.detail", "shop.vip.banner.open",
                                 theme.primaryButton, buyId, theme.colors.credits);
        entry->productId = data.productId;
        // The detail line doubles as the amount label, so the entry writes to the same text object
        // that Frame created with the detail key.
        entry->spaceCashAmount = engine::ComponentHandle<LocalizableText>(frame.detail);
        entry->button = engine::ComponentHandle<StatefulButton>(frame.button);
        entry->vipScreen = ScreenNamed(templates, ShopVipScreen::TemplateName);
        entry->purchasedUI = purchasedTemplate();
        entry->type = section;
    } else if (data.kind == "item") {
        auto* entry = root.AddComponent<SimpleItemShopUI>();
        EntryFrame frame = Frame(kit, root, *entry, name, "hud.amount", "hud.amount", "hud.amount", theme.premiumButton, buyId,
                                 theme.colors.accent);
        entry->item = data.item.Get();
        entry->itemAmount = data.amount;
        entry->cost = data.cost;
        entry->nameLabel = engine::ComponentHandle<LocalizableText>(frame.title);
        entry->durationLabel = engine::ComponentHandle<LocalizableText>(frame.detail);
        entry->button = engine::ComponentHandle<StatefulButton>(frame.button);
        // Unlike PriceOn, this keeps the button's own label and lets the entry use it for the
        // cost. It relies on the same rule that the label is the first child.
        entry->costLabel = engine::ComponentHandle<LocalizableText>(frame.button->GetObject().Children().front()->GetComponent<LocalizableText>());
        entry->confirmScreen = ScreenNamed(templates, ConfirmItemPurchaseScreen::TemplateName);
        entry->useScreen = ScreenNamed(templates, ConfirmInstantItemUseScreen::TemplateName);
        entry->notEnoughCurrencyScreen = ScreenNamed(templates, NotEnoughPremiumCurrencyScreen::TemplateName);
        entry->type = section;
    } else if (data.kind == "credits") {
        auto* entry = root.AddComponent<InstantCreditsUI>();
        EntryFrame frame = Frame(kit, root, *entry, name, "shop.dialog.credits_amount", "shop.credits.detail", "hud.amount",
                                 theme.premiumButton, buyId, theme.colors.credits);
        // Whole hours, rounded down but never below 1: 240 minutes show "4", 90 show "1", and 30,
        // which divide to 0, also show "1". Only the text is rounded; the duration below keeps the
        // exact minutes.
        frame.detail->SetText(data.minutes / 60 > 0 ? std::to_string(data.minutes / 60) : std::string("1"));
        // The minutes are widened to 64 bits before the multiplication, so the tick count is not
        // computed in a narrower type.
        entry->duration = engine::TimeSpan{static_cast<std::int64_t>(data.minutes) * engine::TicksPerMinute};
        entry->cost = data.cost;
        entry->backgroundIdx = data.background;
        entry->creditsLabel = engine::ComponentHandle<LocalizableText>(frame.title);
        entry->button = engine::ComponentHandle<StatefulButton>(frame.button);
        entry->costLabel = engine::ComponentHandle<LocalizableText>(frame.button->GetObject().Children().front()->GetComponent<LocalizableText>());
        entry->confirmScreen = ScreenNamed(templates, ConfirmInstantCreditsScreen::TemplateName);
        entry->notEnoughCurrencyScreen = ScreenNamed(templates, NotEnoughPremiumCurrencyScreen::TemplateName);
        entry->type = section;
    } else if (data.kind == "creditsItem") {
        auto* entry = root.AddComponent<InstantCreditsItemShopUI>();
        // This kind is paid in microchips, so the button's look, its cost key and the dialog for
        // too little currency all differ from those of the item branch and must stay in step.
        EntryFrame frame = Frame(kit, root, *entry, name, "hud.amount", "hud.amount", "shop.cost.microchips", theme.secondaryButton,
                                 buyId, theme.colors.microchips);
        entry->itemConfig = data.item.Get();
        entry->cost = data.cost;
        entry->particleTargetId = TowerInterfaceIds::HudCredits;
        entry->nameLabel = engine::ComponentHandle<LocalizableText>(frame.title);
        entry->durationLabel = engine::ComponentHandle<LocalizableText>(frame.detail);
        entry->button = engine::ComponentHandle<StatefulButton>(frame.button);
        entry->costLabel = engine::ComponentHandle<LocalizableText>(frame.button->GetObject().Children().front()->GetComponent<LocalizableText>());
        entry->confirmScreen = ScreenNamed(templates, ConfirmItemPurchaseScreen::TemplateName);
        entry->notEnoughCurrencyScreen = ScreenNamed(templates, NotEnoughMicrochipCurrencyScreen::TemplateName);
        entry->confirmInstantItemUseScreen = ScreenNamed(templates, ConfirmInstantItemUseScreen::TemplateName);
        entry->type = section;
    } else if (data.kind == "energy") {
        auto* entry = root.AddComponent<EnergyShopUI>();
        EntryFrame frame = Frame(kit, root, *entry, name, "shop.energy.amount", "shop.energy.detail", "hud.amount",
                                 theme.premiumButton, buyId, theme.colors.energy);
        entry->productId = data.productId;
        entry->energyAmount = data.amount;
        entry->cost = data.cost;
        entry->energyLabel = engine::ComponentHandle<LocalizableText>(frame.title);
        entry->button = engine::ComponentHandle<StatefulButton>(frame.button);
        entry->costLabel = engine::ComponentHandle<LocalizableText>(frame.button->GetObject().Children().front()->GetComponent<LocalizableText>());
        entry->confirmScreen = ScreenNamed(templates, ConfirmEnergyPurchaseScreen::TemplateName);
        entry->notEnoughCurrencyScreen = ScreenNamed(templates, NotEnoughPremiumCurrencyScreen::TemplateName);
        entry->type = section;
    } else {
        // The root is left without an entry component. BuildShop then finds none on the prefab and
        // leaves the row out, so an unknown kind costs one entry and not the whole shop.
        shopLog.Error("Unknown shop entry kind \"" + data.kind + "\"");
    }
}

// Creates the window with an empty scrolling list. The entries are only collected as prefabs here;
// instances appear when the screen is first shown.
void BuildShop(engine::Object& root, const std::vector<std::string>& entryNames) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    engine::TemplateRegistry& templates = root.GetEngine().Templates();
    ShopKit::ModalParts modal = ShopKit::Modal(kit, root, {PanelWidth, PanelHeight}, ShopInterfaceIds::ShopOutside);
    engine::Object* panel = modal.panel;
    auto* screen = root.AddComponent<PremiumShopScreen>();
    screen->screenId = PremiumShopScreen::TemplateName;
    screen->clickCatcher = engine::ComponentHandle<SimpleButton>(modal.outside);
    kit.Label("Title", panel, {ListInset, 14, EntryWidth, 44}, "shop.title", theme.textSizes.title, theme.colors.text, true);

    // The list ends 36 + buttonHeight above the panel's bottom and the close button starts 20 +
    // buttonHeight above it, which leaves a gap of 16. Changing either number moves only one of
    // the two.
    const float listY = 66, listHeight = PanelHeight - listY - theme.buttonHeight - 36;
    engine::Object* viewport = kit.Box("Entries", panel, {ListInset, listY, EntryWidth, listHeight});
    viewport->AddComponent<engine::RectMask>();
    viewport->AddComponent<engine::Image>()->color = engine::colors::Transparent;
    engine::ScrollView* scroll = viewport->AddComponent<engine::ScrollView>();
    scroll->arrowKeySpeed = 1.5f;
    engine::Object* content = root.GetWorld().CreateObject("Content", viewport);
    engine::RectTransform& contentRect = engine::RectTransform::Ensure(*content);
    // The content stretches across the viewport's width and hangs from its top edge. A width delta
    // of 0 therefore means as wide as the viewport, and the height starts at 0 until Relayout sets
    // it.
    contentRect.SetAnchors({0, 0}, {1, 0});
    contentRect.SetPivot({0.5f, 0});
    contentRect.SetAnchoredPosition({0, 0});
    contentRect.SetSizeDelta({0, 0});
    scroll->SetContent(&contentRect);
    screen->content = engine::ObjectHandle(content);
    screen->scrollRect = engine::ComponentHandle<engine::ScrollView>(scroll);
    for (const std::string& name : entryNames) {
        engine::Object* asset = templates.Asset(name);
        // Names whose asset or entry component is missing are skipped. The order of the names is
        // kept, and it becomes the order on screen.
        if (ShopEntryBaseUI* entry = asset != nullptr ? asset->GetComponent<ShopEntryBaseUI>() : nullptr) screen->entries.push_back(entry);
    }
    const float buttonWidth = 220;
    screen->closeButton = engine::ComponentHandle<StatefulButton>(
        kit.Button("Close", panel, {(PanelWidth - buttonWidth) / 2, PanelHeight - theme.buttonHeight - 20, buttonWidth, theme.buttonHeight},
                   theme.secondaryButton, "common.close", ShopInterfaceIds::ShopClose));
}

}  // namespace

// Registers what is looked up by name before what looks it up: the purchased card and a banner's
// screen before the entry, and the entries before the shop. Repeated calls return at once, since
// the shop's own template is registered last.
void PremiumShopScreen::Register(engine::TemplateRegistry& templates) {
    if (templates.Has(TemplateName)) return;
    ShopDialogs::Register(templates);
    ShopVipScreen::Register(templates);
    engine::AssetResult<ShopEntryList> list = engine::Assets().Load<ShopEntryList>("ShopEntries");
    // A list that fails to load is logged and leaves the names empty, so the shop is still
    // registered and opens without entries.
    if (!list) shopLog.Error(list.error);
    std::vector<std::string> names;
    const std::string purchasedName = "ShopEntry_Purchased";
    templates.Register(purchasedName, [purchasedName](engine::Object& root) { BuildPurchased(root, purchasedName); });
    if (list) {
        for (std::size_t i = 0; i < list.asset->entries.size(); ++i) {
            const ShopEntryData& data = list.asset->entries[i];
            if (data.kind == "banner") ShopBuyableScreen::Register(templates, data.productId);
            // The name comes from the row's position, so inserting or reordering rows changes the
            // names of the rows after it, and with them the button ids of rows without a product
            // id.
            std::string name = "ShopEntry_" + std::to_string(i);
            // The builder holds copies of the row and the names, because it may run after the
            // loaded list and these locals are gone. The name is moved into the list only after
            // this copy is made.
            templates.Register(name, [data = list.asset->entries[i], name, purchasedName](engine::Object& root) {
                BuildEntry(root, data, name, purchasedName);
            });
            names.push_back(std::move(name));
        }
    }
    templates.Register(TemplateName, [names](engine::Object& root) { BuildShop(root, names); });
}

void PremiumShopScreen::SubscribeButtons() {
    OnClick(clickCatcher, [this] { Close(); });
    OnClick(closeButton, [this] { Close(); });
}

// The first call fills the list, and later calls only look for entries bought since. Both end in
// Relayout when something was placed.
void PremiumShopScreen::Shown(bool firstTime) {
    if (firstTime) {
        instance = this;
        for (ShopEntryBaseUI* prefab : entries) {
            if (prefab->IsPurchased()) {
                // A purchased entry without a purchased card is left out altogether, as is an
                // unpurchased one that cannot be used.
                if (ShopEntryBaseUI* purchased = prefab->PurchasedUI()) Take(purchased, -1);
            } else if (prefab->CanBeUsed()) {
                Take(prefab, -1);
            }
        }
        Relayout();
        // The jump itself is left to the next OnUpdate. A config of type Unknown leaves the list
        // where it is.
        if (config != nullptr && config->type != ShopType::Unknown) jumpOnNextFrame = true;
        return;
    }
    // Back from a purchase: bought entries give way to their purchased variant in place.
    std::vector<engine::ComponentHandle<ShopEntryBaseUI>> replaced;
    // Take appends to entryUIs inside the loop. The count taken beforehand keeps the new cards
    // from being visited, and the index stays usable when the vector reallocates, which an
    // iterator would not.
    const std::size_t shown = entryUIs.size();
    for (std::size_t i = 0; i < shown; ++i) {
        ShopEntryBaseUI* entry = entryUIs[i].Get();
        if (entry == nullptr || !entry->IsPurchased() || entry->PurchasedUI() == nullptr) continue;
        // The card takes the bought entry's place among its siblings. With A, B, C at 0, 1, 2 and
        // B bought, the card goes to 1, ahead of B, which is released further down.
        Take(entry->PurchasedUI(), entry->GetObject().SiblingIndex());
        // Removal waits for a second loop, because erasing here would shift the entries still to
        // be visited.
        replaced.push_back(entryUIs[i]);
    }
    if (replaced.empty()) return;
    PooledObjectManager* pools = PooledObjectManager::Instance();
    for (const engine::ComponentHandle<ShopEntryBaseUI>& handle : replaced) {
        ShopEntryBaseUI* entry = handle.Get();
        if (entry == nullptr) continue;
        // Pairs with the OnShow call in Take and has to come before the release, while the entry
        // still belongs to this screen.
        entry->OnHide();
        entryUIs.erase(std::find(entryUIs.begin(), entryUIs.end(), handle));
        if (pools != nullptr) pools->ReleaseObject(entry);
    }
    Relayout();
}

void PremiumShopScreen::Hidden(bool lastTime) {
    // When the screen is hidden but will be shown again, the entries stay in place, and the next
    // Shown checks them for purchases.
    if (!lastTime) return;
    // The comparison matters when another shop screen has been shown in the meantime: its pointer
    // must not be cleared by this one.
    if (instance == this) instance = nullptr;
    PooledObjectManager* pools = PooledObjectManager::Instance();
    for (const engine::ComponentHandle<ShopEntryBaseUI>& handle : entryUIs) {
        ShopEntryBaseUI* entry = handle.Get();
        if (entry == nullptr) continue;
        entry->OnHide();
        if (pools != nullptr) pools->ReleaseObject(entry);
    }
    entryUIs.clear();
}

void PremiumShopScreen::OnDestroy() {
    ShopDialog::OnDestroy();
    // Covers a screen destroyed without a last Hidden, which would otherwise leave the static
    // pointer dangling.
    if (instance == this) instance = nullptr;
}

void PremiumShopScreen::OnUpdate(double) {
    if (!jumpOnNextFrame) return;
    // Cleared before the jump, so it is tried once even when no entry of the section is found, and
    // the player's own scrolling is not overridden on later frames.
    jumpOnNextFrame = false;
    if (config != nullptr) ScrollToshopType(config->type);
}

void PremiumShopScreen::Close() {
    // Closing is left to the config's callback; nothing is hidden here. Without a config both
    // close buttons do nothing.
    if (config != nullptr) config->CallClosedCallback();
}

// Draws an instance of the prefab from the pool, shows it under the content and tracks it for the
// later release. A negative index leaves it where SetParent put it. Returns null without tracking
// anything when the pool, the content or the entry component is missing. The caller runs Relayout
// afterwards, since no position is set here.
ShopEntryBaseUI* PremiumShopScreen::Take(ShopEntryBaseUI* prefab, int siblingIndex) {
    PooledObjectManager* pools = PooledObjectManager::Instance();
    engine::Object* parent = content.Get();
    if (pools == nullptr || parent == nullptr) return nullptr;
    engine::Object* taken = pools->GetObject(prefab);
    ShopEntryBaseUI* entry = taken != nullptr ? taken->GetComponent<ShopEntryBaseUI>() : nullptr;
    if (entry == nullptr) return nullptr;
    taken->SetParent(parent, false);
    // The index counts within the content, so it can only be applied after the new parent is set.
    if (siblingIndex >= 0) taken->SetSiblingIndex(siblingIndex);
    entry->OnShow();
    entryUIs.emplace_back(entry);
    return entry;
}

// Stacks the shown entries in their sibling order and sizes the content to them.
void PremiumShopScreen::Relayout() {
    engine::Object* parent = content.Get();
    if (parent == nullptr) return;
    float y = 0;
    for (engine::Object* child : parent->Children()) {
        // Inactive children and those without an entry component take up no space.
        if (!child->ActiveSelf() || child->GetComponent<ShopEntryBaseUI>() == nullptr) continue;
        engine::RectTransform& rect = engine::RectTransform::Ensure(*child);
        rect.SetAnchoredPosition({0, y});
        y += rect.SizeDelta().y + EntryGap;
    }
    engine::RectTransform& rect = engine::RectTransform::Ensure(*parent);
    // The loop adds a gap after each entry, so the last one is taken off: three entries of 84 give
    // 252 plus two gaps. With no entries the difference would be negative, hence the floor of 0.
    // The width delta is kept.
    rect.SetSizeDelta({rect.SizeDelta().x, std::max(0.0f, y - EntryGap)});
}

void PremiumShopScreen::ScrollToshopType(ShopType type) {
    engine::ScrollView* scroll = scrollRect.Get();
    engine::Object* parent = content.Get();
    if (scroll == nullptr || parent == nullptr) return;
    const auto found = std::find_if(entryUIs.begin(), entryUIs.end(), [type](const engine::ComponentHandle<ShopEntryBaseUI>& handle) {
        return handle.Get() != nullptr && handle->Type() == type;
    });
    // With no entry of that section on show, the list keeps its position.
    if (found == entryUIs.end()) return;
    const engine::Rect contentBox = engine::RectTransform::Ensure(*parent).WorldRect();
    const engine::Rect entryBox = engine::RectTransform::Ensure((*found)->GetObject()).WorldRect();
    const float half = scroll->Viewport().WorldRect().h / 2;
    // In screen units y grows downwards: the content's top is its smallest y. The position is 1 at
    // the top and 0 at the bottom.
    const float range = contentBox.h - 2 * half;
    // Content no taller than the view has no position to move to; the formula would divide by
    // zero or less.
    if (range <= 0) return;
    // Both boxes are in world units, so subtracting the content's top makes the centre independent
    // of where the content is currently scrolled.
    const float entryCentre = entryBox.y + entryBox.h / 2 - contentBox.y;
    const float fromBottom = contentBox.h - entryCentre;
    // Centres the entry in the view where possible. With content 1000 high, a view of 400 and a
    // centre at 300, fromBottom is 700 and the position (700 - 200) / 600 = 0.83, which shows 100
    // to 500. A centre at 42 would give 1.26 and is clamped to 1, the top.
    scroll->SetVerticalNormalizedPosition(std::clamp((fromBottom - half) / range, 0.0f, 1.0f));
}

// Has no effect once the scroll view is gone, as the handle then yields null.
void PremiumShopScreen::SetScrolling(bool enabled) {
    if (engine::ScrollView* scroll = scrollRect.Get()) scroll->SetEnabled(enabled);
}
