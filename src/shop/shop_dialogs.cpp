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

constexpr float DialogWidth = 440;

void ShowText(const engine::ComponentHandle<LocalizableText>& handle, const LocalizableTextProperty& text) {
    if (LocalizableText* label = handle.Get()) {
        label->Text = text;
        label->Render();
    }
}

void SpawnParticles(Poolable* particle, const engine::Object& from, int count, const std::string& targetId) {
    HudParticleManager* particles = HudParticleManager::Instance();
    if (particles == nullptr || particle == nullptr) return;
    const engine::Vec2 at = from.Position();
    particles->SpawnParticles(particle, Vector3{at.x, at.y, 0}, count, targetId, nullptr);
}

void RegisterParticle(engine::TemplateRegistry& templates, const char* name, engine::Color color) {
    if (templates.Has(name)) return;
    templates.Register(name, [name, color](engine::Object& root) {
        UiKit kit(root.GetWorld());
        engine::RectTransform::Ensure(root).SetSizeDelta({24, 24});
        root.AddComponent<engine::CanvasGroup>();
        HudBadges::Dot(kit, &root, {-12, -12, 24, 24}, color);
        root.AddComponent<HudParticle>()->poolingId = name;
    });
}

// The shared frame of a dialog: its panel, a title, the close button at the bottom left and the
// positive button at the bottom right.
struct DialogFrame {
    ShopKit::ModalParts modal;
    LocalizableText* title = nullptr;
    StatefulButton* close = nullptr;
    StatefulButton* confirm = nullptr;
    float width = DialogWidth;
    float height = 0;
};

DialogFrame Frame(const UiKit& kit, engine::Object& root, float height, const char* titleKey, const char* confirmKey,
                  const engine::ButtonLook& confirmLook) {
    const engine::Theme& theme = kit.Theme();
    DialogFrame frame;
    frame.height = height;
    frame.modal = ShopKit::Modal(kit, root, {DialogWidth, height}, ShopInterfaceIds::DialogOutside);
    const float inset = theme.padding, w = DialogWidth;
    frame.title = kit.Label("Title", frame.modal.panel, {inset, 20, w - 2 * inset, 44}, titleKey, theme.textSizes.title,
                            theme.colors.text, true);
    const float y = height - theme.buttonHeight - 24, buttonWidth = (w - 3 * inset) / 2;
    frame.close = kit.Button("Close", frame.modal.panel, {inset, y, buttonWidth, theme.buttonHeight}, theme.secondaryButton,
                             "common.close", ShopInterfaceIds::DialogClose);
    frame.confirm = kit.Button("Confirm", frame.modal.panel, {2 * inset + buttonWidth, y, buttonWidth, theme.buttonHeight},
                               confirmLook, confirmKey, ShopInterfaceIds::DialogConfirm);
    return frame;
}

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
    if (engine::Object* particle = root.GetEngine().Templates().Asset(ShopDialogs::CreditsParticleName)) {
        screen->particle = particle->GetComponent<Poolable>();
    }
    screen->particleTargetId = TowerInterfaceIds::HudCredits;
}

}  // namespace

void ConfirmItemUseScreen::SubscribeButtons() {
    OnClick(activateButton, [this] { Answer(true); });
    OnClick(closeButton, [this] { Answer(false); });
    OnClick(clickCatcher, [this] { Answer(false); });
}

void ConfirmItemUseScreen::Shown(bool firstTime) {
    if (!firstTime || config == nullptr || config->item == nullptr) return;
    const ItemConfig& item = *config->item;
    ShowText(titleLabel, item.Title());
    ShowText(durationLabel, item.DurationText());
    ShowText(descriptionLabel, item.Description());
    if (LocalizableText* count = countLabel.Get()) count->SetText(config->count);
}

void ConfirmItemUseScreen::Answer(bool use) {
    if (config != nullptr) config->CallClosedCallback(use);
}

void ConfirmInstantCreditsUseScreen::SubscribeButtons() {
    OnClick(useButton, [this] { Use(); });
    OnClick(closeButton, [this] { Answer(false); });
    OnClick(clickCatcher, [this] { Answer(false); });
}

void ConfirmInstantCreditsUseScreen::Shown(bool firstTime) {
    if (!firstTime || config == nullptr) return;
    if (LocalizableText* amount = amountLabel.Get()) amount->SetText(NumberFormatUtil::DoubleToFormatedString(config->amount, false));
}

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
    UseInstantCreditsTransaction use(config->amount, currencies.Credits() + config->amount, config->item, TimeManager::UtcNow());
    if (!TransactionDBManager::Instance().ApplyTransaction(use)) {
        Answer(false);
        return;
    }
    currencies.AddCredits(config->amount);
    SpawnParticles(particle, image.Get() != nullptr ? image->GetObject() : GetObject(), ParticleCount, particleTargetId);
    Answer(true);
}

void ConfirmInstantCreditsUseScreen::Answer(bool used) {
    if (config != nullptr) config->CallClosedCallback(used);
}

namespace ShopDialogs {

void Register(engine::TemplateRegistry& templates) {
    RegisterParticle(templates, CreditsParticleName, engine::CurrentTheme().colors.credits);
    if (!templates.Has(ConfirmItemUseScreen::TemplateName)) templates.Register(ConfirmItemUseScreen::TemplateName, BuildConfirmItemUse);
    if (!templates.Has(ConfirmInstantCreditsUseScreen::TemplateName)) {
        templates.Register(ConfirmInstantCreditsUseScreen::TemplateName, BuildConfirmInstantCreditsUse);
    }
}

}  // namespace ShopDialogs
