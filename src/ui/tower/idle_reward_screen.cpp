#include "ui/tower/idle_reward_screen.h"

#include "engine/core/template_registry.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/number_format_util.h"
#include "ui/framework/ui_kit.h"
#include "game/platform_services.h"
#include "ui/tower/tower_interface_ids.h"

namespace {

struct Variant {
    const char* templateName;
    const char* titleKey;
    const char* bonusKey;  // null: no doubled amount shown
};

void BuildVariant(engine::Object& root, const Variant& variant) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float w = IdleRewardScreen::PanelWidth, h = IdleRewardScreen::PanelHeight, inset = theme.padding;
    engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();

    auto* screen = root.AddComponent<IdleRewardScreen>();
    screen->screenId = variant.templateName;
    kit.Label("Title", panel, {inset, 24, w - 2 * inset, 48}, variant.titleKey, theme.textSizes.title, theme.colors.text,
              true);
    LocalizableText* credits = kit.Label("Credits", panel, {inset, 86, w - 2 * inset, 96}, "reward.idle.earned",
                                         theme.textSizes.body, theme.colors.credits, true);
    screen->creditsText = engine::ComponentHandle<LocalizableText>(credits);
    if (variant.bonusKey != nullptr) {
        LocalizableText* bonus = kit.Label("Bonus", panel, {inset, 186, w - 2 * inset, 48}, variant.bonusKey,
                                           theme.textSizes.body, theme.colors.positive, true);
        screen->bonusText = engine::ComponentHandle<LocalizableText>(bonus);
    }
    const float buttonWidth = 190, gap = 20, top = h - theme.buttonHeight - 28;
    StatefulButton* collect = kit.Button("Collect", panel, {w / 2 - gap / 2 - buttonWidth, top, buttonWidth, theme.buttonHeight},
                                         theme.primaryButton, "common.take", TowerInterfaceIds::IdleRewardTake);
    screen->collectButton = engine::ComponentHandle<StatefulButton>(collect);
    StatefulButton* watch = kit.Button("Watch", panel, {w / 2 + gap / 2, top, buttonWidth, theme.buttonHeight},
                                       theme.secondaryButton, "reward.idle.double", TowerInterfaceIds::IdleRewardWatch);
    screen->watchButton = engine::ComponentHandle<StatefulButton>(watch);
}

}  // namespace

void IdleRewardScreen::Register(engine::TemplateRegistry& templates) {
    static const Variant variants[] = {
        {TemplateName, "reward.idle.title", nullptr},
        {VipTemplateName, "reward.idle.vip_title", "reward.idle.bonus"},
        {NoAdsTemplateName, "reward.idle.no_ads_title", "reward.idle.bonus"},
    };
    for (const Variant& variant : variants) {
        templates.Register(variant.templateName, [&variant](engine::Object& root) { BuildVariant(root, variant); });
    }
}

void IdleRewardScreen::Init(std::shared_ptr<ScreenData> data) {
    AutoInitScreen::Init(std::move(data));
    const double credits = config != nullptr ? config->credits : 0;
    if (LocalizableText* text = creditsText.Get()) text->SetText(NumberFormatUtil::DoubleToFormatedString(credits, false));
    if (LocalizableText* text = bonusText.Get()) text->SetText(NumberFormatUtil::DoubleToFormatedString(2 * credits, false));
}

void IdleRewardScreen::OnShow(bool firstTime) {
    if (!firstTime) return;
    if (StatefulButton* collect = collectButton.Get()) {
        Hold(collect->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Bind(this, &IdleRewardScreen::OnCollect)));
    }
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &IdleRewardScreen::Collect));
    hearsBackKey = true;
    FollowVideoAvailability();
}

void IdleRewardScreen::OnUpdate(double) { FollowVideoAvailability(); }

void IdleRewardScreen::FollowVideoAvailability() {
    StatefulButton* watch = watchButton.Get();
    if (watch == nullptr) return;
    const bool enabled = !Decided() && RewardedAdsManager::Instance().IsRewardedAdAvailable();
    if (watch->State() != enabled) watch->SetState(enabled);
}

void IdleRewardScreen::OnHide(bool lastTime) {
    if (lastTime) StopHearingBackKey();
}

void IdleRewardScreen::OnDestroy() {
    AutoInitScreen::OnDestroy();
    StopHearingBackKey();
}

void IdleRewardScreen::StopHearingBackKey() {
    if (!hearsBackKey) return;
    hearsBackKey = false;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &IdleRewardScreen::Collect));
}

void IdleRewardScreen::Collect() {
    if (config != nullptr) config->CallClosedCallback(config->videoResult);
}
