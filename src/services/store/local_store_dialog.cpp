/*
 * Shows the purchase sheet by polling the store instead of being called by it. Each update
 * compares the store's current dialog product with the one on screen and, on a change, shows or
 * hides the content, updates the texts and takes or releases the back key. Buttons and back key
 * pass the choice to the store and refresh at once. The component's own object stays active while
 * its content child is hidden, so polling goes on.
 */
#include "services/store/local_store_dialog.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_catcher.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/stateful_button.h"
#include "ui/framework/ui_kit.h"

namespace {

// The store's own texts: the dialog is the store's content, not the game's.
engine::Text* StoreText(const UiKit& kit, const char* name, engine::Object* parent, engine::Rect box, float size,
                        engine::Color color) {
    engine::Text* text = kit.Box(name, parent, box)->AddComponent<engine::Text>();
    text->fontSize = size;
    text->color = color;
    text->horizontalAlign = engine::HorizontalAlign::Center;
    text->verticalAlign = engine::VerticalAlign::Middle;
    // Texts take no part in hit testing, so they never catch a tap meant for something else.
    text->raycastTarget = false;
    return text;
}

}  // namespace

LocalStoreDialog* LocalStoreDialog::Attach(engine::World& world, platform::LocalStore& store) {
    engine::Object* object = world.CreateObject("LocalStoreDialog");
    world.KeepAcrossSceneLoads(object);
    engine::Canvas* canvas = object->AddComponent<engine::Canvas>();
    canvas->sortOrder = SortOrder;
    LocalStoreDialog* dialog = object->AddComponent<LocalStoreDialog>();
    // Must be set before the first update, because Refresh uses the pointer without a null check.
    dialog->store = &store;
    dialog->Build();
    return dialog;
}

void LocalStoreDialog::Build() {
    engine::World& world = GetObject().GetWorld();
    const UiKit kit(world);
    const engine::Theme& theme = kit.Theme();
    // The sheet starts at 960 - 340 = 620 and so ends exactly at 960.
    const float width = 540, sheetHeight = 340, top = 960 - sheetHeight;

    content = world.CreateObject("Store", &GetObject());
    engine::RectTransform::Ensure(*content).FillParent();
    // Dimmed, and it takes every tap: the game waits for the store's answer.
    content->AddComponent<engine::ClickCatcher>()->color = engine::Color::Rgba(0x000000A0);

    engine::PanelLook sheet = theme.panel;
    sheet.top = sheet.bottom = engine::Color::Rgb(0xF4F6F8);
    engine::Object* panel = &kit.Panel("Sheet", content, {0, top, width, sheetHeight}, sheet)->GetObject();
    StoreText(kit, "Store", panel, {24, 16, width - 48, 32}, theme.textSizes.body, engine::Color::Rgb(0x3C4043))->text =
        "Store";
    title = engine::ComponentHandle<engine::Text>(
        StoreText(kit, "Title", panel, {24, 60, width - 48, 56}, theme.textSizes.title, engine::Color::Rgb(0x202124)));
    price = engine::ComponentHandle<engine::Text>(
        StoreText(kit, "Price", panel, {24, 120, width - 48, 48}, theme.textSizes.title, engine::Color::Rgb(0x1A73E8)));
    // Three gaps of 24 leave (540 - 72) / 2 = 234 for each button: Cancel spans 24 to 258, Buy 282
    // to 516.
    const float buttonWidth = (width - 3 * 24) / 2, y = sheetHeight - theme.buttonHeight - 40;
    StatefulButton* cancel = kit.DialogButton("Cancel", panel, {24, y, buttonWidth, theme.buttonHeight}, theme.secondaryButton,
                                        "store.cancel", LocalStoreInterfaceIds::Cancel);
    StatefulButton* buy = kit.DialogButton("Buy", panel, {48 + buttonWidth, y, buttonWidth, theme.buttonHeight}, theme.primaryButton,
                                     "store.buy", LocalStoreInterfaceIds::Buy);
    Hold(cancel->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Bind(this, &LocalStoreDialog::OnCancel)));
    Hold(buy->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Bind(this, &LocalStoreDialog::OnBuy)));
    // Hidden here because Refresh would not do it: with no product yet, null equals the initial
    // shownProduct and it returns early.
    content->SetActive(false);
}

void LocalStoreDialog::OnUpdate(double) { Refresh(); }

// Releases the back key if the dialog is destroyed while showing; otherwise this does nothing.
void LocalStoreDialog::OnDestroy() { HearBackKey(false); }

void LocalStoreDialog::Refresh() {
    const platform::StoreProduct* product = store->DialogProduct();
    // Products are compared by address, so an unchanged one costs no more than this test each
    // frame.
    if (product == shownProduct) return;
    shownProduct = product;
    content->SetActive(product != nullptr);
    HearBackKey(product != nullptr);
    if (product == nullptr) return;
    title->text = product->title;
    // A localized price of "4.99" with the code "USD" reads "4.99 USD".
    price->text = product->localizedPrice + " " + product->isoCurrencyCode;
}

void LocalStoreDialog::HearBackKey(bool hear) {
    // Adds and removals stay strictly paired: a repeated request for the same state is ignored, so
    // the stack holds at most one entry for this dialog.
    if (hear == hearsBackKey) return;
    hearsBackKey = hear;
    const engine::Action callback = engine::Action::Bind(this, &LocalStoreDialog::OnBackKey);
    if (hear) {
        BackButtonStack::Instance().AddCallback(callback);
    } else {
        BackButtonStack::Instance().RemoveCallback(callback);
    }
}

// Each answers the store once: the dialog's product is gone after the first answer.
void LocalStoreDialog::OnBuy(StatefulButton&) {
    if (store->DialogProduct() != nullptr) store->DialogBuy();
    // Done now and not at the next update, so the sheet closes and the back key is released as
    // soon as the store drops the product.
    Refresh();
}

void LocalStoreDialog::OnCancel(StatefulButton&) { Cancel(); }

void LocalStoreDialog::OnBackKey() { Cancel(); }

void LocalStoreDialog::Cancel() {
    // Button and back key both end here; a second cancel finds no product and does not reach the
    // store.
    if (store->DialogProduct() != nullptr) store->DialogCancel();
    Refresh();
}
