/*
 * Builds the mini-game's scene in one pass. The templates are registered first, because later
 * steps look them up by name. One canvas then receives the playfield, HUD, effects, menu and
 * tutorial layers as children. Last comes the context component, which is handed the playfield's
 * parts, the balancing and the screen templates. From then on the close button reaches the round
 * through that context.
 */
#include "minigame/symbol_match_scene.h"

#include <memory>

#include "engine/anim/clip_player.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/render/display_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "foundation/logger.h"
#include "minigame/symbol_match_context.h"
#include "minigame/symbol_match_interface_ids.h"
#include "minigame/symbol_match_playfield.h"
#include "minigame/symbol_match_screens.h"
#include "ui/framework/fx_layer_full_screen_fx.h"
#include "ui/framework/fx_layer_manager.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/ui_kit.h"

namespace {

// Serves as the registry key, as the effect's pooling id and for the lookup when the effects layer
// is filled.
constexpr const char* MissionFinishedTemplate = "SymbolMatchMissionFinishedFx";

// "Mission complete" pops in over the board, holds and fades away.
void RegisterMissionFinishedEffect(engine::TemplateRegistry& templates) {
    // The registry belongs to the engine, not to the world, so a second build of the scene can
    // find the template already there.
    if (templates.Has(MissionFinishedTemplate)) return;
    templates.Register(MissionFinishedTemplate, [](engine::Object& root) {
        engine::RectTransform::Ensure(root).FillParent();
        // Matches the clip's first alpha key, so the banner stays unseen until the clip moves it.
        root.AddComponent<engine::CanvasGroup>()->alpha = 0;
        auto* player = root.AddComponent<engine::ClipPlayer>();
        engine::AnimationClip clip{.name = "finished", .length = 1.6f};
        // Fully visible from 0.2 to 1.2, then faded out exactly at the clip's length of 1.6; a
        // change to one of these must keep the other in step.
        clip.tracks.push_back(engine::AlphaTrack{"", {{0, 0}, {0.2f, 1}, {1.2f, 1}, {1.6f, 0}}});
        // The track finds its target by name, so it must equal the name of the child created
        // below. The scale overshoots to 1.1 at 0.25 and settles at 1 by 0.4.
        clip.tracks.push_back(engine::ScaleTrack{"Banner", {{0, {0.4f, 0.4f}}, {0.25f, {1.1f, 1.1f}}, {0.4f, {1, 1}}}});
        player->AddClip(clip);
        auto* effect = root.AddComponent<FullScreenFX>();
        effect->poolingId = MissionFinishedTemplate;
        effect->animation = engine::ComponentHandle<engine::ClipPlayer>(player);
        // Must equal the clip's name above, since the effect refers to its clip by string.
        effect->animationClip = "finished";

        UiKit kit(root.GetWorld());
        const engine::Theme& theme = kit.Theme();
        engine::Object* banner = root.GetWorld().CreateObject("Banner", &root);
        engine::RectTransform& rect = engine::RectTransform::Ensure(*banner);
        // With both anchors on the parent's centre, the size delta is the banner's whole size, the
        // same 420 by 96 as the label inside it.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({420, 96});
        kit.Label("Text", banner, {0, 0, 420, 96}, "minigame.finished", theme.textSizes.title, theme.colors.premium, true);
    });
}

// A name without a template, or a template without a screen component, gives a handle built from
// null instead of failing here.
engine::ComponentHandle<IScreen> ScreenTemplate(engine::TemplateRegistry& templates, const char* name) {
    engine::Object* asset = templates.Asset(name);
    return engine::ComponentHandle<IScreen>(asset != nullptr ? asset->GetComponent<IScreen>() : nullptr);
}

// A failed load is logged and its asset pointer is passed on as it is, so callers must be ready
// for null.
template <class T>
std::shared_ptr<const T> LoadAsset(const std::string& id) {
    engine::AssetResult<T> result = engine::Assets().Load<T>(id);
    if (!result) Logger("SymbolMatchScene").Error(result.error);
    return result.asset;
}

// The HUD's close button pauses the round; the pause screen offers the way out.
class HudCloseButton final : public engine::Component {
public:
    engine::ComponentHandle<StatefulButton> button;

protected:
    // Subscribing waits for the start because the scene assigns the button after AddComponent has
    // returned.
    void OnStart() override {
        if (StatefulButton* close = button.Get()) {
            Hold(close->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Lambda(
                [](StatefulButton&) {
                    // The context is looked up at each click, as it is created after this
                    // component; without one the click does nothing.
                    if (SymbolMatchContext* context = SymbolMatchContext::Instance()) context->ShowPauseGameScreen();
                },
                this)));
        }
    }
};

}  // namespace

void BuildSymbolMatchScene(engine::World& world) {
    engine::TemplateRegistry& templates = world.GetEngine().Templates();
    SymbolMatchScreens::Register(templates);
    RegisterSymbolMatchComboEffect(templates);
    RegisterMissionFinishedEffect(templates);

    std::shared_ptr<const SymbolMatchConfig> symbols = LoadAsset<SymbolMatchConfig>("SymbolMatchConfig");
    // The playfield is thus handed a config object even when the asset fails to load, though one
    // with default values.
    if (symbols == nullptr) symbols = std::make_shared<SymbolMatchConfig>();

    UiKit kit(world);
    engine::Object* canvas = world.CreateObject("SymbolMatchCanvas");
    canvas->AddComponent<engine::Canvas>();

    engine::Object* playfieldRoot = world.CreateObject("Playfield", canvas);
    engine::RectTransform::Ensure(*playfieldRoot).FillParent();
    const SymbolMatchPlayfield field = BuildSymbolMatchPlayfield(*playfieldRoot, symbols);

    engine::Object* hud = world.CreateObject("Hud", canvas);
    engine::RectTransform::Ensure(*hud).FillParent();
    const engine::Theme& theme = kit.Theme();
    // Centred at the top: half the button's 110 is taken from the screen's middle, so a width of
    // 1280 puts it from 585 to 695. The width is read once, while building.
    StatefulButton* close = kit.Button("Close", hud, {engine::Display().screenWidth / 2.0f - 55, 8, 110, 44}, theme.secondaryButton,
                                       "common.close", SymbolMatchInterfaceIds::HudClose);
    hud->AddComponent<HudCloseButton>()->button = engine::ComponentHandle<StatefulButton>(close);

    engine::Object* fxObject = world.CreateObject("FxLayer", canvas);
    engine::RectTransform::Ensure(*fxObject).FillParent();
    // Kept inactive while the manager is added and filled, so whatever it does on becoming active
    // finds both effects set.
    fxObject->SetActive(false);
    auto* fx = fxObject->AddComponent<FXLayerManager>();
    // Both lookups are dereferenced without a check, so they depend on the registrations at the
    // top of this function.
    fx->missionFinishedAnimation = templates.Asset(MissionFinishedTemplate)->GetComponent<Poolable>();
    fx->symbolMatchComboScreenFx = templates.Asset(SymbolMatchComboTemplate)->GetComponent<Poolable>();
    fxObject->SetActive(true);

    engine::Object* menu = world.CreateObject("MenuLayer", canvas);
    engine::RectTransform::Ensure(*menu).FillParent();
    menu->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);

    engine::Object* tutorialLayer = world.CreateObject("TutorialLayer", canvas);
    engine::RectTransform::Ensure(*tutorialLayer).FillParent();
    tutorialLayer->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Tutorial);

    // The fields are filled after the component exists, so code that runs inside AddComponent
    // cannot rely on them.
    auto* context = world.CreateObject("SymbolMatchContext")->AddComponent<SymbolMatchContext>();
    context->ui = engine::ComponentHandle<SymbolMatchVisualizationUI>(field.visualization);
    context->game = engine::ComponentHandle<SymbolMatchGame>(field.game);
    // Null after a failed load; unlike the symbols, it gets no default here.
    context->balancing = LoadAsset<GlobalBalancing>("GlobalBalancing");
    context->startScreen = ScreenTemplate(templates, SymbolMatchStartScreen::TemplateName);
    context->scoreScreen = ScreenTemplate(templates, SymbolMatchScoreScreen::TemplateName);
    context->adRewardScreen = ScreenTemplate(templates, SymbolMatchAdRewardScreen::TemplateName);
    context->adScreen = ScreenTemplate(templates, SymbolMatchAdScreen::TemplateName);
    context->continueScreen = ScreenTemplate(templates, SymbolMatchContinueScreen::TemplateName);
    context->noEnergyScreen = ScreenTemplate(templates, SymbolMatchNoEnergyScreen::TemplateName);
    context->pauseScreen = ScreenTemplate(templates, SymbolMatchPauseScreen::TemplateName);
}
