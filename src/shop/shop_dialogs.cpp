/*
 * Builds the shop's and inventory's modal dialogs as templates and runs them once they are shown.
 * A builder lays out the panel and stores handles to its parts on the screen component it adds;
 * the screen later takes its data from the config it was pushed with. On the first show the base
 * subscribes the buttons and then calls Shown, which fills the labels, and a tap ends in the
 * config's closed callback. That callback doubles as the mark of an unanswered dialog: handlers
 * that write records or spawn particles check it first. Register must run before a dialog is asked
 * for by its template name.
 */
#include "shop/shop_dialogs.h"

#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/currency_manager.h"
#include "game/economy/time_manager.h"
#include "shop/shop_interface_ids.h"
#include "shop/shop_kit.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/shop_purchase_records.h"
#include "ui/framework/hud_particle.h"
#include "ui/framework/hud_particle_manager.h"
#include "ui/framework/number_format_util.h"
#include "ui/tower/hud_badges.h"
#include "ui/tower/tower_interface_ids.h"

namespace {

// Shared by all the dialogs here, so the widths computed from it in the builders follow when it
// changes; heights are chosen per dialog.
constexpr float DialogWidth = 440;

// A handle that holds nothing is skipped, so a template may leave a label out. The whole text
// property is replaced, key included, which is why the builders can give such labels a placeholder
// key.
void ShowText(const engine::ComponentHandle<LocalizableText>& handle, const LocalizableTextProperty& text) {
    if (LocalizableText* label = handle.Get()) {
        label->Text = text;
        label->Render();
    }
}

// Flies count particles from the object's position to the HUD element registered under targetId.
// Without a particle manager or a particle it does nothing, so callers pass on whatever their
// lookup gave them without checking it.
void SpawnParticles(Poolable* particle, const engine::Object& from, int count, const std::string& targetId) {
    HudParticleManager* particles = HudParticleManager::Instance();
    if (particles == nullptr || particle == nullptr) return;
    const engine::Vec2 at = from.Position();
    particles->SpawnParticles(particle, Vector3{at.x, at.y, 0}, count, targetId, nullptr);
}

// A name already taken is left as it is, so an earlier registration wins. The builder captures the
// name as a pointer, not as a copy of the text, so the string must live as long as the registry
// may build from it; the color is copied.
void RegisterParticle(engine::TemplateRegistry& templates, const char* name, engine::Color color) {
    if (templates.Has(name)) return;
    templates.Register(name, [name, color](engine::Object& root) {
        UiKit kit(root.GetWorld());
        engine::RectTransform::Ensure(root).SetSizeDelta({24, 24});
        root.AddComponent<engine::CanvasGroup>();
        // The offset is minus half the size, so the dot spans -12 to 12 on both axes and is
        // centred on the point the particle is moved by.
        HudBadges::Dot(kit, &root, {-12, -12, 24, 24}, color);
        // The pooling id equals the template name, so the two have to be changed together.
        root.AddComponent<HudParticle>()->poolingId = name;
    });
}

// The shared frame of a dialog: its panel, a title, the close button at the bottom left and the
// positive button at the bottom right.
struct DialogFrame {
    ShopKit::ModalParts modal;
    LocalizableText* title = nullptr;
    StatefulButton* close = nullptr;
    // The positive button; the builders hand it to the screen under that screen's own name, such
    // as activateButton, useButton or moreButton.
    StatefulButton* confirm = nullptr;
    float width = DialogWidth;
    // Kept so that a builder can place further controls against the bottom edge, as the keep
    // button of the instant item dialog is.
    float height = 0;
};

// Lays out what the two-button dialogs have in common and leaves the space between title and
// buttons to the caller. The title ends at 64 and the buttons begin at height - buttonHeight - 24,
// so a builder's own content has to fit between those two.
DialogFrame Frame(const UiKit& kit, engine::Object& root, float height, const char* titleKey, const char* confirmKey,
                  const engine::ButtonLook& confirmLook) {
    const engine::Theme& theme = kit.Theme();
    DialogFrame frame;
    frame.height = height;
    frame.modal = ShopKit::Modal(kit, root, {DialogWidth, height}, ShopInterfaceIds::DialogOutside);
    const float inset = theme.padding, w = DialogWidth;
    frame.title = kit.Label("Title", frame.modal.panel, {inset, 20, w - 2 * inset, 44}, titleKey, theme.textSizes.title,
                            theme.colors.text, true);
    // Three insets are taken off the width: left, middle and right. With a padding of 20 each
    // button is (440 - 60) / 2 = 190 wide; close covers 20 to 210 and confirm 230 to 420, which
    // leaves 20 at the right edge.
    const float y = height - theme.buttonHeight - 24, buttonWidth = (w - 3 * inset) / 2;
    frame.close = kit.Button("Close", frame.modal.panel, {inset, y, buttonWidth, theme.buttonHeight}, theme.secondaryButton,
                             "common.close", ShopInterfaceIds::DialogClose);
    frame.confirm = kit.Button("Confirm", frame.modal.panel, {2 * inset + buttonWidth, y, buttonWidth, theme.buttonHeight},
                               confirmLook, confirmKey, ShopInterfaceIds::DialogConfirm);
    return frame;
}

// The title, duration and description start with a placeholder key, since their real texts belong
// to the item and arrive in Shown. If the config has no item the placeholders stay.
void BuildConfirmItemUse(engine::Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    DialogFrame frame = Frame(kit, root, 400, "hud.amount", "shop.dialog.use", theme.primaryButton);
    auto* screen = root.AddComponent<ConfirmItemUseScreen>();
    screen->screenId = ConfirmItemUseScreen::TemplateName;
    screen->clickCatcher = engine::ComponentHandle<SimpleButton>(frame.modal.outside);
    screen->closeButton = engine::ComponentHandle<StatefulButton>(frame.close);
    screen->activateButton = engine::ComponentHandle<StatefulButton>(frame.confirm);
    screen->titleLabel = engine::ComponentHandle<LocalizableText>(frame.title);
    engine::Object* panel = frame.modal.panel;
    const float inset = theme.padding, w = frame.width;
    screen->image = engine::ComponentHandle<engine::Image>(ShopKit::Badge(kit, panel, {inset, 76, 96, 96}, theme.colors.accent));
    // The text column starts one inset after the 96 wide badge and ends one inset before the
    // panel's edge. With a padding of 20 it starts at 136 and is 440 - 136 - 20 = 284 wide.
    const float textX = inset + 96 + inset, textWidth = w - textX - inset;
    screen->durationLabel = engine::ComponentHandle<LocalizableText>(
        kit.Label("Duration", panel, {textX, 76, textWidth, 44}, "hud.amount", theme.textSizes.body, theme.colors.positive, true));
    screen->countLabel = engine::ComponentHandle<LocalizableText>(
        kit.Label("Count", panel, {textX, 124, textWidth, 44}, "shop.dialog.count", theme.textSizes.body, theme.colors.textMuted));
    screen->descriptionLabel = engine::ComponentHandle<LocalizableText>(
        kit.Label("Description", panel, {inset, 188, w - 2 * inset, 96}, "hud.amount", theme.textSizes.body, theme.colors.text));
}

void BuildConfirmInstantCreditsUse(engine::Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    DialogFrame frame = Frame(kit, root, 360, "shop.dialog.instant_credits.title", "shop.dialog.use", theme.primaryButton);
    auto* screen = root.AddComponent<ConfirmInstantCreditsUseScreen>();
    screen->screenId = ConfirmInstantCreditsUseScreen::TemplateName;
    screen->clickCatcher = engine::ComponentHandle<SimpleButton>(frame.modal.outside);
    screen->closeButton = engine::ComponentHandle<StatefulButton>(frame.close);
    screen->useButton = engine::ComponentHandle<StatefulButton>(frame.confirm);
    engine::Object* panel = frame.modal.panel;
    const float inset = theme.padding, w = frame.width;
    screen->image =
        engine::ComponentHandle<engine::Image>(ShopKit::Badge(kit, panel, {(w - 96) / 2, 76, 96, 96}, theme.colors.credits));
    screen->amountLabel = engine::ComponentHandle<LocalizableText>(kit.Label(
        "Amount", panel, {inset, 184, w - 2 * inset, 48}, "shop.dialog.credits_amount", theme.textSizes.title, theme.colors.credits, true));
    // The particle is optional: it is set only when its template is found, and SpawnParticles
    // ignores a null one, so the dialog works without the effect.
    if (engine::Object* particle = root.GetEngine().Templates().Asset(ShopDialogs::CreditsParticleName)) {
        screen->particle = particle->GetComponent<Poolable>();
    }
    screen->particleTargetId = TowerInterfaceIds::HudCredits;
}


// Same layout as the item use dialog, with the cost in the place of the count and the premium look
// on the confirm button. Positions are repeated rather than shared, so a layout change has to be
// made in both.
void BuildConfirmItemPurchase(engine::Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    DialogFrame frame = Frame(kit, root, 420, "hud.amount", "shop.dialog.buy", theme.premiumButton);
    auto* screen = root.AddComponent<ConfirmItemPurchaseScreen>();
    screen->screenId = ConfirmItemPurchaseScreen::TemplateName;
    screen->clickCatcher = engine::ComponentHandle<SimpleButton>(frame.modal.outside);
    screen->closeButton = engine::ComponentHandle<StatefulButton>(frame.close);
    screen->confirmButton = engine::ComponentHandle<StatefulButton>(frame.confirm);
    screen->titleLabel = engine::ComponentHandle<LocalizableText>(frame.title);
    engine::Object* panel = frame.modal.panel;
    const float inset = theme.padding, w = frame.width;
    screen->image = engine::ComponentHandle<engine::Image>(ShopKit::Badge(kit, panel, {inset, 76, 96, 96}, theme.colors.accent));
    const float textX = inset + 96 + inset, textWidth = w - textX - inset;
    screen->durationLabel = engine::ComponentHandle<LocalizableText>(
        kit.Label("Duration", panel, {textX, 76, textWidth, 44}, "hud.amount", theme.textSizes.body, theme.colors.positive, true));
    screen->costLabel = engine::ComponentHandle<LocalizableText>(
        kit.Label("Cost", panel, {textX, 124, textWidth, 44}, "shop.cost.spacecash", theme.textSizes.body, theme.colors.premium, true));
    screen->descriptionLabel = engine::ComponentHandle<LocalizableText>(
        kit.Label("Description", panel, {inset, 188, w - 2 * inset, 96}, "hud.amount", theme.textSizes.body, theme.colors.text));
}

// The frame's close button is hidden and a keep button is put in its place. The screen's
// closeButton is not set here; OnClick passes over a handle that holds nothing, so the
// subscription to it does no harm.
void BuildConfirmInstantItemUse(engine::Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    DialogFrame frame = Frame(kit, root, 440, "hud.amount", "shop.dialog.use", theme.primaryButton);
    auto* screen = root.AddComponent<ConfirmInstantItemUseScreen>();
    screen->screenId = ConfirmInstantItemUseScreen::TemplateName;
    screen->clickCatcher = engine::ComponentHandle<SimpleButton>(frame.modal.outside);
    screen->useButton = engine::ComponentHandle<StatefulButton>(frame.confirm);
    // Keeping is the other answer here; the close button stands where keep does in the others.
    frame.close->GetObject().SetActive(false);
    engine::Object* panel = frame.modal.panel;
    const float inset = theme.padding, w = frame.width;
    // Repeats the formulas Frame uses for its buttons, so that keep lands exactly on the hidden
    // close button and lines up with confirm. A change to the button row in Frame must be made
    // here too.
    const float y = frame.height - theme.buttonHeight - 24, buttonWidth = (w - 3 * inset) / 2;
    screen->keepButton = engine::ComponentHandle<StatefulButton>(kit.Button(
        "Keep", panel, {inset, y, buttonWidth, theme.buttonHeight}, theme.secondaryButton, "shop.dialog.keep", ShopInterfaceIds::DialogKeep));
    screen->titleLabel = engine::ComponentHandle<LocalizableText>(frame.title);
    screen->image = engine::ComponentHandle<engine::Image>(ShopKit::Badge(kit, panel, {inset, 76, 96, 96}, theme.colors.accent));
    const float textX = inset + 96 + inset, textWidth = w - textX - inset;
    screen->durationLabel = engine::ComponentHandle<LocalizableText>(
        kit.Label("Duration", panel, {textX, 76, textWidth, 44}, "hud.amount", theme.textSizes.body, theme.colors.positive, true));
    screen->amountLabel = engine::ComponentHandle<LocalizableText>(
        kit.Label("Amount", panel, {textX, 124, textWidth, 44}, "shop.dialog.credits_amount", theme.textSizes.body, theme.colors.credits, true));
    screen->descriptionLabel = engine::ComponentHandle<LocalizableText>(
        kit.Label("Description", panel, {inset, 188, w - 2 * inset, 96}, "hud.amount", theme.textSizes.body, theme.colors.text));
    // Only the target is fixed here. The particle itself depends on the item, so Keep looks it up
    // at the time of the tap.
    screen->particleTargetId = TowerInterfaceIds::HudInventory;
}

void BuildConfirmInstantCredits(engine::Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    DialogFrame frame = Frame(kit, root, 380, "shop.dialog.instant_credits.title", "shop.dialog.buy", theme.premiumButton);
    auto* screen = root.AddComponent<ConfirmInstantCreditsScreen>();
    screen->screenId = ConfirmInstantCreditsScreen::TemplateName;
    screen->clickCatcher = engine::ComponentHandle<SimpleButton>(frame.modal.outside);
    screen->closeButton = engine::ComponentHandle<StatefulButton>(frame.close);
    screen->confirmButton = engine::ComponentHandle<StatefulButton>(frame.confirm);
    engine::Object* panel = frame.modal.panel;
    const float inset = theme.padding, w = frame.width;
    // One picture per size of the offer; the entry says which.
    const engine::Color shades[] = {theme.colors.credits, theme.colors.energy, theme.colors.premium};
    for (const engine::Color shade : shades) {
        // All the pictures share one rectangle, so they overlap until SelectBackground leaves a
        // single one active.
        screen->bgs.emplace_back(&ShopKit::Badge(kit, panel, {(w - 96) / 2, 72, 96, 96}, shade)->GetObject());
    }
    screen->creditsLabel = engine::ComponentHandle<LocalizableText>(kit.Label(
        "Credits", panel, {inset, 180, w - 2 * inset, 44}, "shop.dialog.credits_amount", theme.textSizes.title, theme.colors.credits, true));
    screen->costLabel = engine::ComponentHandle<LocalizableText>(kit.Label(
        "Cost", panel, {inset, 228, w - 2 * inset, 36}, "shop.cost.spacecash", theme.textSizes.body, theme.colors.premium, true));
    if (engine::Object* particle = root.GetEngine().Templates().Asset(ShopDialogs::CreditsParticleName)) {
        screen->particle = particle->GetComponent<Poolable>();
    }
    screen->particleTargetId = TowerInterfaceIds::HudCredits;
}

// This dialog has no picture, so its screen lets the particles start from the screen's own object.
void BuildConfirmEnergyPurchase(engine::Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    DialogFrame frame = Frame(kit, root, 340, "shop.dialog.energy.title", "shop.dialog.buy", theme.premiumButton);
    auto* screen = root.AddComponent<ConfirmEnergyPurchaseScreen>();
    screen->screenId = ConfirmEnergyPurchaseScreen::TemplateName;
    screen->clickCatcher = engine::ComponentHandle<SimpleButton>(frame.modal.outside);
    screen->closeButton = engine::ComponentHandle<StatefulButton>(frame.close);
    screen->confirmButton = engine::ComponentHandle<StatefulButton>(frame.confirm);
    engine::Object* panel = frame.modal.panel;
    const float inset = theme.padding, w = frame.width;
    screen->energyLabel = engine::ComponentHandle<LocalizableText>(kit.Label(
        "Energy", panel, {inset, 92, w - 2 * inset, 56}, "shop.energy.amount", theme.textSizes.headline, theme.colors.energy, true));
    screen->costLabel = engine::ComponentHandle<LocalizableText>(kit.Label(
        "Cost", panel, {inset, 160, w - 2 * inset, 36}, "shop.cost.spacecash", theme.textSizes.body, theme.colors.premium, true));
    if (engine::Object* particle = root.GetEngine().Templates().Asset(ShopDialogs::EnergyParticleName)) {
        screen->particle = particle->GetComponent<Poolable>();
    }
    // The energy is spent on the mini-game, so it flies to its button.
    screen->particleTargetId = TowerInterfaceIds::HudMiniGame;
}

// Does not use Frame, because a thank-you has nothing to refuse and needs one centred button only.
// With a width of 440 and a button of 220 the button starts at x = 110.
void BuildConfirmPremiumCurrency(engine::Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float w = DialogWidth, h = 340, inset = theme.padding;
    ShopKit::ModalParts modal = ShopKit::Modal(kit, root, {w, h}, ShopInterfaceIds::DialogOutside);
    auto* screen = root.AddComponent<ConfirmPremiumCurrencyScreen>();
    screen->screenId = ConfirmPremiumCurrencyScreen::TemplateName;
    screen->clickCacther = engine::ComponentHandle<SimpleButton>(modal.outside);
    engine::Object* panel = modal.panel;
    kit.Label("Title", panel, {inset, 20, w - 2 * inset, 44}, "shop.thank_you.title", theme.textSizes.title, theme.colors.text, true);
    // One picture per pack; each pack's is shown for it.
    if (const IPremiumShopContext* shop = IPremiumShopContext::Instance()) {
        for (const char* pack : {"spacecash_pack_s", "spacecash_pack_m", "spacecash_pack_l", "spacecash_pack_xl"}) {
            engine::Image* picture = ShopKit::Badge(kit, panel, {(w - 96) / 2, 72, 96, 96}, theme.colors.premium);
            // A pack whose config is null is still added: it never matches in Shown, so its
            // picture is hidden, and DoSanityCheck reports it.
            screen->images.push_back({shop->GetConfigById(pack), engine::ObjectHandle(&picture->GetObject())});
        }
    }
    screen->amount = engine::ComponentHandle<LocalizableText>(kit.Label(
        "Amount", panel, {inset, 180, w - 2 * inset, 48}, "shop.pack.amount", theme.textSizes.headline, theme.colors.premium, true));
    const float buttonWidth = 220;
    screen->button = engine::ComponentHandle<StatefulButton>(kit.Button("Take", panel, {(w - buttonWidth) / 2, h - theme.buttonHeight - 24, buttonWidth, theme.buttonHeight},
                                                                        theme.primaryButton, "common.take", ShopInterfaceIds::DialogConfirm));
    if (engine::Object* particle = root.GetEngine().Templates().Asset(ShopDialogs::SpaceCashParticleName)) {
        screen->particle = particle->GetComponent<Poolable>();
    }
    screen->particleTargetId = TowerInterfaceIds::HudSpaceCash;
}

// One layout for the currencies a player can run short of. Screen must offer TemplateName,
// screenId, clickCatcher, closeButton, moreButton and amountLabel; only the text keys differ
// between the uses.
template <class Screen>
void BuildNotEnough(engine::Object& root, const char* titleKey, const char* textKey, const char* moreKey) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    DialogFrame frame = Frame(kit, root, 320, titleKey, moreKey, theme.premiumButton);
    auto* screen = root.AddComponent<Screen>();
    screen->screenId = Screen::TemplateName;
    screen->clickCatcher = engine::ComponentHandle<SimpleButton>(frame.modal.outside);
    screen->closeButton = engine::ComponentHandle<StatefulButton>(frame.close);
    screen->moreButton = engine::ComponentHandle<StatefulButton>(frame.confirm);
    const float inset = theme.padding, w = frame.width;
    screen->amountLabel = engine::ComponentHandle<LocalizableText>(
        kit.Label("Amount", frame.modal.panel, {inset, 84, w - 2 * inset, 96}, textKey, theme.textSizes.body, theme.colors.negative, true));
}

}  // namespace

// Runs once, on the first show and before Shown; the base drops the subscriptions on the last
// hide. A tap outside the panel counts as a refusal, just like close.
void ConfirmItemUseScreen::SubscribeButtons() {
    OnClick(activateButton, [this] { Answer(true); });
    OnClick(closeButton, [this] { Answer(false); });
    OnClick(clickCatcher, [this] { Answer(false); });
}

// The labels are filled on the first show only and keep their texts when the screen comes back.
// The config is null when the screen was pushed with data of another type, and the labels then
// stay as built.
void ConfirmItemUseScreen::Shown(bool firstTime) {
    if (!firstTime || config == nullptr || config->item == nullptr) return;
    const ItemConfig& item = *config->item;
    ShowText(titleLabel, item.Title());
    ShowText(durationLabel, item.DurationText());
    ShowText(descriptionLabel, item.Description());
    if (LocalizableText* count = countLabel.Get()) count->SetText(config->count);
}

// Only reports the choice. The item is not consumed here, so whoever pushed the dialog has to act
// on a true answer.
void ConfirmItemUseScreen::Answer(bool use) {
    if (config != nullptr) config->CallClosedCallback(use);
}

// Unlike the plain item dialog, the positive button goes to Use, which does the work itself before
// it answers.
void ConfirmInstantCreditsUseScreen::SubscribeButtons() {
    OnClick(useButton, [this] { Use(); });
    OnClick(closeButton, [this] { Answer(false); });
    OnClick(clickCatcher, [this] { Answer(false); });
}

void ConfirmInstantCreditsUseScreen::Shown(bool firstTime) {
    if (!firstTime || config == nullptr) return;
    if (LocalizableText* amount = amountLabel.Get()) amount->SetText(NumberFormatUtil::DoubleToFormatedString(config->amount, false));
}

// Checks the player holds the item, writes the use record, pays the credits, flies the particles
// and only then answers. An item that is not held, or a record that is not applied, answers false
// with no credits added.
void ConfirmInstantCreditsUseScreen::Use() {
    // A second tap in the same frame finds the answer given and writes nothing more.
    if (config == nullptr || !config->ClosedCallback) return;
    // The use record takes no item the player does not hold; without one it would pay the
    // credits for nothing, so nothing is written, paid or flown then.
    if (TransactionDBManager::Instance().Inventory().items.GetItemCount(config->item) <= 0) {
        Answer(false);
        return;
    }
    CurrencyManager& currencies = CurrencyManager::Instance();
    // The record carries both the amount and the balance after it, so it has to be built before
    // the credits are added. With 1200 credits and an amount of 500 it says 1700; built after
    // AddCredits it would say 2200.
    UseInstantCreditsTransaction use(config->amount, currencies.Credits() + config->amount, config->item, TimeManager::UtcNow());
    if (!TransactionDBManager::Instance().ApplyTransaction(use)) {
        Answer(false);
        return;
    }
    // Comes after the record was accepted, so a failed write cannot leave the player with credits
    // that no record covers.
    currencies.AddCredits(config->amount);
    // The particles start from the picture, or from the screen's object if there is none. They are
    // spawned before the answer because the position is read from this screen, and the callback is
    // free to close it.
    SpawnParticles(particle, image.Get() != nullptr ? image->GetObject() : GetObject(), ParticleCount, particleTargetId);
    Answer(true);
}

void ConfirmInstantCreditsUseScreen::Answer(bool used) {
    if (config != nullptr) config->CallClosedCallback(used);
}

void ConfirmItemPurchaseScreen::SubscribeButtons() {
    OnClick(confirmButton, [this] { Answer(true); });
    OnClick(closeButton, [this] { Answer(false); });
    OnClick(clickCatcher, [this] { Answer(false); });
}

// The cost is set apart from the item's texts, so an offer without an item still shows its price.
void ConfirmItemPurchaseScreen::Shown(bool firstTime) {
    if (!firstTime || config == nullptr) return;
    if (config->item != nullptr) {
        ShowText(titleLabel, config->item->Title());
        ShowText(durationLabel, config->item->DurationText());
        ShowText(descriptionLabel, config->item->Description());
    }
    if (LocalizableText* cost = costLabel.Get()) cost->SetText(config->cost);
}

// Reports the decision and nothing else; no currency is taken and no item is given here.
void ConfirmItemPurchaseScreen::Answer(bool buy) {
    if (config != nullptr) config->CallClosedCallback(buy);
}

// Keep and a tap outside both answer false; the difference is that only keep flies the item to the
// inventory.
void ConfirmInstantItemUseScreen::SubscribeButtons() {
    OnClick(useButton, [this] { Answer(true); });
    OnClick(keepButton, [this] { Keep(); });
    OnClick(closeButton, [this] { Answer(false); });
    OnClick(clickCatcher, [this] { Answer(false); });
}

void ConfirmInstantItemUseScreen::Shown(bool firstTime) {
    if (!firstTime || config == nullptr) return;
    if (config->item != nullptr) {
        ShowText(titleLabel, config->item->Title());
        ShowText(durationLabel, config->item->DurationText());
        ShowText(descriptionLabel, config->item->Description());
    }
    LocalizableText* amount = amountLabel.Get();
    // The text is set only for a positive amount; for zero or less the label is switched off just
    // below, so its placeholder is never seen.
    if (amount != nullptr && config->amount > 0) amount->SetText(NumberFormatUtil::DoubleToFormatedString(config->amount, false));
    // A boost item has no amount to show.
    if (amount != nullptr) amount->GetObject().SetActive(config->amount > 0);
}

// The callback is checked first, so that a second tap after the answer does not fly the item
// again. An item that is null skips the flight but still gets its answer.
void ConfirmInstantItemUseScreen::Keep() {
    if (config == nullptr || !config->ClosedCallback) return;
    if (config->item != nullptr) {
        engine::Object* particle = GetEngine().Templates().Asset(config->item->Particle());
        // A single particle stands for the single item kept. If the item's particle template is
        // missing, null is passed on and nothing flies.
        SpawnParticles(particle != nullptr ? particle->GetComponent<Poolable>() : nullptr,
                       image.Get() != nullptr ? image->GetObject() : GetObject(), 1, particleTargetId);
    }
    Answer(false);
}

void ConfirmInstantItemUseScreen::Answer(bool use) {
    if (config != nullptr) config->CallClosedCallback(use);
}

// Shows the one picture the config asks for, hides the others and returns the position of the
// shown one, from which the particles will start. The result is the zero vector when there is no
// config or no live picture at that index.
engine::Vec2 ConfirmInstantCreditsScreen::SelectBackground() {
    if (config == nullptr) return {};
    const auto count = static_cast<std::int32_t>(bgs.size());
    // The index is clamped in the config itself, which others may share. With three pictures 7
    // becomes 2 and -2 becomes 0. The lower bound has to come second: with no pictures the first
    // step gives -1, and the second brings it back to 0.
    if (config->bgIdx >= count) config->bgIdx = count - 1;
    if (config->bgIdx < 0) config->bgIdx = 0;
    engine::Vec2 at{};
    for (std::int32_t i = 0; i < count; ++i) {
        engine::Object* background = bgs[static_cast<std::size_t>(i)].Get();
        if (background == nullptr) continue;
        background->SetActive(i == config->bgIdx);
        if (i == config->bgIdx) at = background->Position();
    }
    return at;
}

void ConfirmInstantCreditsScreen::SubscribeButtons() {
    // Works from the position remembered in Shown instead of an object, so it calls the manager
    // directly rather than through the helper. The callback check keeps a second tap from spawning
    // the particles twice.
    OnClick(confirmButton, [this] {
        if (config == nullptr || !config->ClosedCallback) return;
        if (HudParticleManager* particles = HudParticleManager::Instance(); particles != nullptr && particle != nullptr) {
            particles->SpawnParticles(particle, Vector3{particleSpawnPosition.x, particleSpawnPosition.y, 0}, ParticleCount,
                                      particleTargetId, nullptr);
        }
        Answer(true);
    });
    OnClick(closeButton, [this] { Answer(false); });
    OnClick(clickCatcher, [this] { Answer(false); });
}

void ConfirmInstantCreditsScreen::Shown(bool firstTime) {
    if (!firstTime || config == nullptr) return;
    if (LocalizableText* credits = creditsLabel.Get()) credits->SetText(NumberFormatUtil::DoubleToFormatedString(config->credits, false));
    if (LocalizableText* cost = costLabel.Get()) cost->SetText(config->cost);
    // Selecting the picture and remembering its position are one step, so the spawn position is
    // valid only after the first show has run.
    particleSpawnPosition = SelectBackground();
}

void ConfirmInstantCreditsScreen::Answer(bool buy) {
    if (config != nullptr) config->CallClosedCallback(buy);
}

void ConfirmEnergyPurchaseScreen::SubscribeButtons() {
    OnClick(confirmButton, [this] {
        if (config == nullptr || !config->ClosedCallback) return;
        // The count is the energy bought, not a fixed number: an offer of 5 energy sends 5
        // particles.
        SpawnParticles(particle, GetObject(), config->energy, particleTargetId);
        Answer(true);
    });
    OnClick(closeButton, [this] { Answer(false); });
    OnClick(clickCatcher, [this] { Answer(false); });
}

void ConfirmEnergyPurchaseScreen::Shown(bool firstTime) {
    if (!firstTime || config == nullptr) return;
    if (LocalizableText* energy = energyLabel.Get()) energy->SetText(config->energy);
    if (LocalizableText* cost = costLabel.Get()) cost->SetText(config->cost);
}

void ConfirmEnergyPurchaseScreen::Answer(bool buy) {
    if (config != nullptr) config->CallClosedCallback(buy);
}

// Goes through all the entries and logs each fault instead of stopping at the first, so one entry
// can give two messages. An empty list passes as sound.
bool ConfirmPremiumCurrencyScreen::DoSanityCheck(ISanityCheckLogger& logger) const {
    bool sound = true;
    for (const SceneObjectWithPid& image : images) {
        if (image.UI.Get() == nullptr) {
            logger.Log("Empty UI Element!", this);
            sound = false;
        }
        if (image.purchasseConfig == nullptr) {
            logger.Log("Empty PurchaseConfig Element!", this);
            sound = false;
        }
    }
    return sound;
}

// The button and a tap outside do the same thing here, as there is no choice to report.
void ConfirmPremiumCurrencyScreen::SubscribeButtons() {
    OnClick(button, [this] { Answer(); });
    OnClick(clickCacther, [this] { Answer(); });
}

// Ignores whether this is the first show, so the amount, the picture and the spawn position are
// set again each time the screen returns.
void ConfirmPremiumCurrencyScreen::Shown(bool) {
    if (config == nullptr) return;
    if (LocalizableText* label = amount.Get()) label->SetText(config->amount);
    // Points into the config's own string, which lives on while the config is held. Null stands
    // for a config without a purchase, and then no picture matches and all of them are hidden.
    const std::string* productId = config->purchaseConfig != nullptr ? &config->purchaseConfig->productId : nullptr;
    for (const SceneObjectWithPid& image : images) {
        engine::Object* picture = image.UI.Get();
        if (picture == nullptr) continue;
        // Compares product ids, not config pointers, so two separate config objects for the same
        // product still match.
        const bool matches = productId != nullptr && image.purchasseConfig != nullptr && image.purchasseConfig->productId == *productId;
        picture->SetActive(matches);
        if (matches) particleSpawnPosition = picture->Position();
    }
}

// The particles leave from the picture chosen in Shown, and then the callback runs with no value.
// If no picture matched, the spawn position keeps the value it had before.
void ConfirmPremiumCurrencyScreen::Answer() {
    if (config == nullptr || !config->ClosedCallback) return;
    if (HudParticleManager* particles = HudParticleManager::Instance(); particles != nullptr && particle != nullptr) {
        particles->SpawnParticles(particle, Vector3{particleSpawnPosition.x, particleSpawnPosition.y, 0}, ParticleCount,
                                  particleTargetId, nullptr);
    }
    config->CallClosedCallback();
}

void NotEnoughCurrencyScreen::SubscribeButtons() {
    OnClick(moreButton, [this] { Answer(true); });
    OnClick(closeButton, [this] { Answer(false); });
    OnClick(clickCatcher, [this] { Answer(false); });
}

void NotEnoughCurrencyScreen::Shown(bool firstTime) {
    if (!firstTime || config == nullptr) return;
    if (LocalizableText* amount = amountLabel.Get()) amount->SetText(config->amount);
}

// True means the player asked for more of the currency; opening the place to get it is left to the
// callback.
void NotEnoughCurrencyScreen::Answer(bool more) {
    if (config != nullptr) config->CallClosedCallback(more);
}

namespace ShopDialogs {

// May be called again without harm: names that are already registered are skipped, for particles
// and dialogs alike. The particles' colors are read from the theme here and stay fixed, while the
// dialogs read the theme when they are built.
void Register(engine::TemplateRegistry& templates) {
    const engine::Theme& theme = engine::CurrentTheme();
    RegisterParticle(templates, CreditsParticleName, theme.colors.credits);
    RegisterParticle(templates, SpaceCashParticleName, theme.colors.premium);
    RegisterParticle(templates, EnergyParticleName, theme.colors.energy);
    const std::pair<const char*, engine::TemplateRegistry::Builder> dialogs[] = {
        {ConfirmItemUseScreen::TemplateName, BuildConfirmItemUse},
        {ConfirmInstantCreditsUseScreen::TemplateName, BuildConfirmInstantCreditsUse},
        {ConfirmItemPurchaseScreen::TemplateName, BuildConfirmItemPurchase},
        {ConfirmInstantItemUseScreen::TemplateName, BuildConfirmInstantItemUse},
        {ConfirmInstantCreditsScreen::TemplateName, BuildConfirmInstantCredits},
        {ConfirmEnergyPurchaseScreen::TemplateName, BuildConfirmEnergyPurchase},
        {ConfirmPremiumCurrencyScreen::TemplateName, BuildConfirmPremiumCurrency},
        {NotEnoughPremiumCurrencyScreen::TemplateName,
         [](engine::Object& root) {
             // Wrapped in a lambda because a builder takes only the root object, while
             // BuildNotEnough also needs its three text keys.
             BuildNotEnough<NotEnoughPremiumCurrencyScreen>(root, "shop.not_enough.title", "shop.not_enough.spacecash", "shop.not_enough.more");
         }},
        {NotEnoughMicrochipCurrencyScreen::TemplateName,
         [](engine::Object& root) {
             BuildNotEnough<NotEnoughMicrochipCurrencyScreen>(root, "shop.not_enough.title", "shop.not_enough.microchips", "shop.not_enough.more");
         }},
    };
    for (const auto& [name, builder] : dialogs) {
        // A template registered earlier under the same name is kept, so a replacement dialog has
        // to be registered before this runs.
        if (!templates.Has(name)) templates.Register(name, builder);
    }
}

}  // namespace ShopDialogs
