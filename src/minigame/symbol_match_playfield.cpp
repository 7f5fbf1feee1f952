/*
 * Builds the whole playfield in code: objects, shapes, clips and components, and the handles that
 * link them. Small helpers place children and make pictures, clips and animators; one builder for
 * each part uses them and returns the part's component; the last step joins the parts under an
 * inactive object and activates it. Clip tracks name the child they move, and an empty name means
 * the object that carries the player or animator, so object names and track names must change
 * together. The combo effect is registered separately as a template.
 */
#include "minigame/symbol_match_playfield.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/world.h"
#include "engine/render/theme.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text_label.h"
#include "foundation/logger.h"
#include "minigame/symbol_match_combo_screen_fx.h"
#include "ui/framework/stateful_button.h"

#include <string>

namespace {

using engine::Object;
using engine::Rect;
using engine::Vec2;

Logger log("SymbolMatchPlayfield");

// Sizes and gaps add up to the pitch between neighbours: 112 + 14 = 126 on the board, 84 + 12 = 96
// in the code rows.
constexpr float CellSize = 112;
constexpr float CellGap = 14;
constexpr float CodeCellSize = 84;
constexpr float CodeCellGap = 12;

// A child of `parent` hanging from its top centre, placed by its own centre.
Object* Child(Object& parent, const char* name, Vec2 size, Vec2 fromTopCentre) {
    Object* object = parent.GetWorld().CreateObject(name, &parent);
    engine::RectTransform& rect = engine::RectTransform::Ensure(*object);
    // With the anchor at the top centre and the pivot in the middle, y counts downwards to the
    // child's centre. The enemy, 140 high at y 190, covers 120 to 260 below the parent's top edge.
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(fromTopCentre);
    return object;
}

// A child filling its parent.
Object* Filling(Object& parent, const char* name) {
    Object* object = parent.GetWorld().CreateObject(name, &parent);
    engine::RectTransform& rect = engine::RectTransform::Ensure(*object);
    rect.SetAnchors({0, 0}, {1, 1});
    // The anchors already span the parent, and the size delta is added to that span, so zero means
    // exactly the parent's size.
    rect.SetSizeDelta({0, 0});
    return object;
}

// A null sprite is accepted: the cells are built without a picture, since their symbols are known
// only once a round shows them.
engine::Image* Picture(Object& object, engine::SpriteRef sprite) {
    auto* image = object.AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    return image;
}

engine::SpriteRef Shape(const char* name, Vec2 size, engine::Sprite::ShapeDrawer draw) {
    return engine::Sprite::FromShape(name, size, std::move(draw));
}

// The clip comes without tracks; the caller adds them, and their last key should not lie beyond
// `length`.
engine::AnimationClip Clip(std::string name, float length) {
    engine::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    return clip;
}

// An animator whose states are entered by the named triggers from any state.
engine::Animator* TriggeredAnimator(Object& object, std::vector<std::pair<std::string, engine::AnimationClip>> states) {
    engine::AnimatorController controller;
    // Idle has no tracks, so nothing moves until the first trigger.
    controller.states.push_back({"Idle", Clip("idle", 0.1f)});
    // Each name serves as state, trigger and transition target at once. The charge's "increase"
    // and "reset" give three states with Idle, two triggers and two transitions. A view has to
    // fire exactly these names.
    for (auto& [trigger, clip] : states) {
        controller.states.push_back({trigger, clip});
        controller.triggers.push_back(trigger);
        // No source state is given, which lets a trigger interrupt a clip that is still running.
        controller.transitions.push_back({.to = trigger, .conditions = {{engine::AnimatorCondition::Kind::Trigger, trigger}}});
    }
    auto* animator = object.AddComponent<engine::Animator>();
    animator->SetController(std::move(controller));
    return animator;
}

engine::RichTextLabel* Label(Object& object, float size, engine::HorizontalAlign align) {
    auto* label = object.AddComponent<engine::RichTextLabel>();
    label->fontSize = size;
    label->bold = true;
    label->horizontalAlign = align;
    label->verticalAlign = engine::VerticalAlign::Middle;
    label->color = engine::CurrentTheme().colors.text;
    return label;
}

std::shared_ptr<const AudioClipWithVolumeConfig> Sound(const std::string& id) {
    auto loaded = engine::Assets().Load<AudioClipWithVolumeConfig>(id);
    // A failed load is logged and the build goes on; the game's Play skips a null sound.
    if (!loaded) log.Error("No sound " + id + ": " + loaded.error);
    return loaded.asset;
}

// Shared by the preview and the resolve row, so both have the same layout. The images are added
// from left to right, which makes the list index the code position.
SymbolMatchCodeImageList CodeRow(Object& row) {
    SymbolMatchCodeImageList images;
    const float step = CodeCellSize + CodeCellGap;
    for (int i = 0; i < SymbolMatchRound::CodeLength; ++i) {
        const std::string name = "Code" + std::to_string(i);
        // The 1.5 centres a row of four: with a pitch of 96 the cells sit at x -144, -48, 48 and
        // 144. Another code length needs another offset here and other row widths in the two
        // callers.
        Object* cell = Child(row, name.c_str(), {CodeCellSize, CodeCellSize}, {(static_cast<float>(i) - 1.5f) * step, CodeCellSize / 2});
        images.Add(engine::ComponentHandle<engine::Image>(Picture(*cell, nullptr)));
    }
    return images;
}

SymbolMatchPreviewUI* BuildPreview(Object& parent) {
    Object* row = Child(parent, "Preview", {4 * CodeCellSize + 3 * CodeCellGap, CodeCellSize}, {0, 330});
    auto* preview = row->AddComponent<SymbolMatchPreviewUI>();
    preview->images = CodeRow(*row);
    auto* player = row->AddComponent<engine::ClipPlayer>();
    // These four names select the clips added below and have to match `names`.
    preview->initAnimation = "init";
    preview->anim2 = "second";
    preview->anim3 = "third";
    preview->anim4 = "fourth";
    // Each clip dims the symbols tapped so far: the code reads as progress from left to right.
    const char* names[] = {"init", "second", "third", "fourth"};
    for (int clipIndex = 0; clipIndex < 4; ++clipIndex) {
        engine::AnimationClip clip = Clip(names[clipIndex], 0.15f);
        // A short pop of the whole row, from 1.06 back to its normal size, marks each step.
        clip.tracks.push_back(engine::ScaleTrack{"", {{0, {1.06f, 1.06f}}, {0.15f, {1, 1}}}});
        for (int cell = 0; cell < SymbolMatchRound::CodeLength; ++cell) {
            // The clip's index is the number of dimmed cells: "third" has index 2, so Code0 and
            // Code1 go to 0.3 while Code2 and Code3 stay at 1.
            const float alpha = cell < clipIndex ? 0.3f : 1.0f;
            // Every clip sets all the cells, so it does not depend on the one played before, and
            // "init" brings a dimmed row back to full.
            clip.tracks.push_back(engine::AlphaTrack{"Code" + std::to_string(cell), {{0, alpha}}});
        }
        player->AddClip(std::move(clip));
    }
    preview->animation = engine::ComponentHandle<engine::ClipPlayer>(player);
    return preview;
}

// A fading copy of the finished code. It lies exactly over the preview, so the old code seems to
// lift off while the preview already shows the next one.
SymbolMatchResolveUI* BuildResolve(Object& parent) {
    Object* row = Child(parent, "Resolve", {4 * CodeCellSize + 3 * CodeCellGap, CodeCellSize}, {0, 330});
    // Invisible until the clip is first played; the clip ends at alpha 0 as well, so the row is
    // hidden again without further code.
    row->AddComponent<engine::CanvasGroup>()->alpha = 0;
    auto* resolve = row->AddComponent<SymbolMatchResolveUI>();
    resolve->images = CodeRow(*row);
    auto* player = row->AddComponent<engine::ClipPlayer>();
    engine::AnimationClip clip = Clip("resolve", 0.4f);
    clip.tracks.push_back(engine::AlphaTrack{"", {{0, 0.8f}, {0.4f, 0}}});
    // The track sets the row's own position, so its first key has to repeat the 330 the row is
    // placed at, or the row would jump when the clip starts. It ends 80 higher.
    clip.tracks.push_back(engine::PositionTrack{"", {{0, {0, 330}}, {0.4f, {0, 250}}}});
    player->AddClip(std::move(clip));
    resolve->animation = engine::ComponentHandle<engine::ClipPlayer>(player);
    resolve->resolveAnimation = "resolve";
    return resolve;
}

SymbolMatchEnemyUI* BuildEnemy(Object& parent) {
    const engine::Palette& c = engine::CurrentTheme().colors;
    Object* holder = Child(parent, "Enemy", {200, 140}, {0, 190});
    auto* enemy = holder->AddComponent<SymbolMatchEnemyUI>();
    // The enemy view switches this container on and off. The explosion is built next to it and not
    // inside it, so it stays visible when the ship is hidden.
    Object* container = Filling(*holder, "Container");
    Object* ship = Filling(*container, "Ship");
    const engine::Color looks[][2] = {{c.negative, c.hullShade}, {c.premium, c.hullShade}, {c.energy, c.hullShade}};
    int look = 0;
    for (const auto& [hull, wing] : looks) {
        const std::string name = "minigame.enemy." + std::to_string(look++);
        // Each picture gets its own sprite name, "minigame.enemy.0" to "minigame.enemy.2". The
        // drawer holds copies of both colours, because it can run long after this loop has ended.
        enemy->imageList.Add(Shape(name.c_str(), {200, 140}, [hull, wing](engine::DrawList& list, const Rect& r, engine::Color tint) {
            // Points are fractions of the rectangle, so the shape follows its size. At 200 by 140
            // the wing runs through (0, 28), (100, 63), (200, 28) and (100, 140).
            list.AddPolygon({{r.x, r.y + r.h * 0.2f}, {r.x + r.w * 0.5f, r.y + r.h * 0.45f}, {r.x + r.w, r.y + r.h * 0.2f},
                             {r.x + r.w * 0.5f, r.y + r.h}},
                            engine::Tinted(wing, tint));
            list.AddEllipse({r.x + r.w * 0.5f, r.y + r.h * 0.45f}, {r.w * 0.22f, r.h * 0.3f}, engine::Tinted(hull, tint));
        }));
    }
    // Starts with the first picture, so this has to come after the loop that fills the list; FlyIn
    // replaces it with a random one.
    enemy->enemyImage = engine::ComponentHandle<engine::Image>(Picture(*ship, *enemy->imageList.Item(0)));
    auto* flyIn = container->AddComponent<engine::ClipPlayer>();
    engine::AnimationClip clip = Clip("flyIn", 0.35f);
    // The ship fills its container, so {0, 0} is its resting place. It starts 220 higher, mostly
    // above the playfield's top edge.
    clip.tracks.push_back(engine::PositionTrack{"Ship", {{0, {0, -220}}, {0.35f, {0, 0}}}});
    flyIn->AddClip(std::move(clip));
    // FlyIn plays without naming a clip and so depends on this default.
    flyIn->defaultClip = "flyIn";
    enemy->flyInAnim = engine::ComponentHandle<engine::ClipPlayer>(flyIn);
    enemy->container = engine::ObjectHandle(container);

    Object* explosion = Filling(*holder, "Explosion");
    // Keeps the burst invisible until its trigger fires; its alpha track ends at 0 and hides it
    // again.
    explosion->AddComponent<engine::CanvasGroup>()->alpha = 0;
    Picture(*explosion, Shape("minigame.explosion", {200, 140}, [color = c.window](engine::DrawList& list, const Rect& r, engine::Color tint) {
        list.AddEllipse({r.x + r.w / 2, r.y + r.h / 2}, {r.w * 0.45f, r.h * 0.45f}, engine::Tinted(color, tint));
    }));
    engine::AnimationClip burst = Clip("explode", 0.4f);
    burst.tracks.push_back(engine::AlphaTrack{"", {{0, 1}, {0.4f, 0}}});
    // Grows while it fades, from 0.4 to 1.3 times its size over the same 0.4 seconds.
    burst.tracks.push_back(engine::ScaleTrack{"", {{0, {0.4f, 0.4f}}, {0.4f, {1.3f, 1.3f}}}});
    enemy->explosionAnimator = engine::ComponentHandle<engine::Animator>(TriggeredAnimator(*explosion, {{"explode", burst}}));
    return enemy;
}

SymbolMatchShipUI* BuildShip(Object& parent) {
    const engine::Palette& c = engine::CurrentTheme().colors;
    Object* holder = Child(parent, "Ship", {140, 110}, {0, 480});
    auto* ship = holder->AddComponent<SymbolMatchShipUI>();
    // The shot moves this inner object and not the holder: its track ends at {0, 0}, which is the
    // body's resting place but would pull the holder away from y 480.
    Object* body = Filling(*holder, "Body");
    Picture(*body, Shape("minigame.ship", {140, 110}, [hull = c.hull, shade = c.hullShade, glass = c.accent](engine::DrawList& list, const Rect& r, engine::Color tint) {
        list.AddPolygon({{r.x + r.w * 0.5f, r.y}, {r.x + r.w, r.y + r.h}, {r.x + r.w * 0.5f, r.y + r.h * 0.75f}, {r.x, r.y + r.h}},
                        engine::Tinted(hull, tint));
        // The outline repeats the hull's four points, so a change of shape has to be made in both
        // lists.
        list.AddPolyline({{r.x + r.w * 0.5f, r.y}, {r.x + r.w, r.y + r.h}, {r.x + r.w * 0.5f, r.y + r.h * 0.75f}, {r.x, r.y + r.h}},
                         engine::Tinted(shade, tint), 3, true);
        list.AddEllipse({r.x + r.w * 0.5f, r.y + r.h * 0.45f}, {r.w * 0.08f, r.h * 0.14f}, engine::Tinted(glass, tint));
    }));
    engine::AnimationClip shot = Clip("shoot", 0.25f);
    // A recoil: the body jumps 8 down at once and slides back within a quarter of a second.
    shot.tracks.push_back(engine::PositionTrack{"", {{0, {0, 8}}, {0.25f, {0, 0}}}});
    ship->shootAnimator = engine::ComponentHandle<engine::Animator>(TriggeredAnimator(*body, {{"shoot", shot}}));

    // The offset counts from the holder's top edge, so the charge is centred 20 above it. Being 60
    // high, it reaches from 50 above the edge to 10 below, over the ship's nose.
    Object* charge = Child(*holder, "Charge", {60, 60}, {0, -20});
    Picture(*charge, Shape("minigame.charge", {60, 60}, [glow = c.microchips](engine::DrawList& list, const Rect& r, engine::Color tint) {
        list.AddCircle({r.x + r.w / 2, r.y + r.h / 2}, r.w * 0.45f, engine::Tinted(glow.WithAlpha(110), tint));
        list.AddCircle({r.x + r.w / 2, r.y + r.h / 2}, r.w * 0.25f, engine::Tinted(glow, tint));
    }));
    engine::AnimationClip grow = Clip("increase", 0.15f);
    // Each "increase" starts again at 0.6, so every further charge is seen as a new pulse, even at
    // full size.
    grow.tracks.push_back(engine::ScaleTrack{"", {{0, {0.6f, 0.6f}}, {0.15f, {1, 1}}}});
    engine::AnimationClip drop = Clip("reset", 0.1f);
    drop.tracks.push_back(engine::ScaleTrack{"", {{0, {1, 1}}, {0.1f, {0.2f, 0.2f}}}});
    ship->chargeAnimator = engine::ComponentHandle<engine::Animator>(TriggeredAnimator(*charge, {{"increase", grow}, {"reset", drop}}));
    ship->chargeUI = engine::ObjectHandle(charge);
    return ship;
}

SymbolMatchDangerUI* BuildDanger(Object& parent) {
    Object* flash = Filling(parent, "Danger");
    auto* group = flash->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    // The flash covers the whole playfield; with raycasts left on, it would take the taps meant
    // for the board.
    group->blocksRaycasts = false;
    // No sprite, only a tint: the flash is a plain area in the theme's negative colour.
    Picture(*flash, nullptr)->color = engine::CurrentTheme().colors.negative.WithAlpha(120);
    auto* player = flash->AddComponent<engine::ClipPlayer>();
    engine::AnimationClip clip = Clip("danger", 0.5f);
    // Rises to full within 0.1 seconds and fades over the remaining 0.4, ending invisible as it
    // began.
    clip.tracks.push_back(engine::AlphaTrack{"", {{0, 0}, {0.1f, 1}, {0.5f, 0}}});
    player->AddClip(std::move(clip));
    // ShowDanger plays without a clip name, so the flash has to be the default.
    player->defaultClip = "danger";
    auto* danger = flash->AddComponent<SymbolMatchDangerUI>();
    danger->dangerAnimation = engine::ComponentHandle<engine::ClipPlayer>(player);
    return danger;
}

SymbolMatchBoardUI* BuildBoard(Object& parent) {
    const engine::Palette& c = engine::CurrentTheme().colors;
    constexpr int Columns = 4;
    const float step = CellSize + CellGap;
    Object* grid = Child(parent, "Board", {Columns * step, 2 * step}, {0, 720});
    auto* board = grid->AddComponent<SymbolMatchBoardUI>();
    for (std::size_t i = 0; i < SymbolMatchConfig::BoardSize; ++i) {
        // Cells are filled row by row. Cell 6 gets column 2 and row 1, so its centre lies at x (2
        // - 1.5) * 126 = 63 and y 1.5 * 126 = 189.
        const int column = static_cast<int>(i) % Columns;
        const int row = static_cast<int>(i) / Columns;
        const std::string name = "Cell" + std::to_string(i);
        Object* cell = Child(*grid, name.c_str(), {CellSize, CellSize},
                             {(static_cast<float>(column) - 1.5f) * step, (static_cast<float>(row) + 0.5f) * step});
        engine::Image* image = Picture(*cell, nullptr);
        image->color = c.text;
        auto* button = cell->AddComponent<StatefulButton>();
        // Prefix and number form the ids, "sm_cell_0" to "sm_cell_7", by which scripts and the
        // tutorial reach the cells.
        button->idPrefix = "sm_cell_";
        button->SetButtonId(std::to_string(i));
        auto* symbolButton = cell->AddComponent<SymbolMatchBoardButton>();
        symbolButton->button = engine::ComponentHandle<StatefulButton>(button);
        symbolButton->image = engine::ComponentHandle<engine::Image>(image);
        // Added in cell order, so the list index, the object's name and the button id all carry
        // the same number.
        board->buttons.Add(engine::ComponentHandle<SymbolMatchBoardButton>(symbolButton));
    }
    return board;
}

}  // namespace

SymbolMatchPlayfield BuildSymbolMatchPlayfield(Object& root, std::shared_ptr<const SymbolMatchConfig> config) {
    SymbolMatchPlayfield field;
    const float textSize = engine::CurrentTheme().textSizes.title;

    // Built inactive, so every component is created with its references set.
    Object* playfield = Filling(root, "SymbolMatch");
    playfield->SetActive(false);
    // The round first: each frame it moves the clock before the labels read it.
    auto* game = playfield->AddComponent<SymbolMatchGame>();
    auto* view = playfield->AddComponent<SymbolMatchVisualizationUI>();

    // The two labels are 200 wide and centred 150 to either side, which leaves a gap of 100
    // between them; their texts align to the outer edges.
    Object* timer = Child(*playfield, "Timer", {200, 60}, {-150, 50});
    Object* score = Child(*playfield, "Score", {200, 60}, {150, 50});
    view->timer = engine::ComponentHandle<engine::RichTextLabel>(Label(*timer, textSize, engine::HorizontalAlign::Left));
    view->score = engine::ComponentHandle<engine::RichTextLabel>(Label(*score, textSize, engine::HorizontalAlign::Right));
    view->enemyUI = engine::ComponentHandle<SymbolMatchEnemyUI>(BuildEnemy(*playfield));
    field.resolve = BuildResolve(*playfield);
    field.preview = BuildPreview(*playfield);
    view->shipUI = engine::ComponentHandle<SymbolMatchShipUI>(BuildShip(*playfield));
    field.board = BuildBoard(*playfield);
    view->dangerUI = engine::ComponentHandle<SymbolMatchDangerUI>(BuildDanger(*playfield));
    // The game and the visualization refer to each other, so these links can be set only after
    // both components exist.
    view->game = engine::ComponentHandle<SymbolMatchGame>(game);
    field.visualization = view;

    // Has to be set before the activation below: the game checks its symbol set once, and a config
    // that arrives after that check is ignored.
    game->config = std::move(config);
    game->previewUI = engine::ComponentHandle<SymbolMatchPreviewUI>(field.preview);
    game->resolveUI = engine::ComponentHandle<SymbolMatchResolveUI>(field.resolve);
    game->boardUI = engine::ComponentHandle<SymbolMatchBoardUI>(field.board);
    game->visualization = engine::ComponentHandle<SymbolMatchVisualizationUI>(view);
    game->alarmAudioClip = Sound("minigame_alarm");
    game->explosionAudioClip = Sound("minigame_explosion");
    game->victoryAudioClip = Sound("minigame_victory");
    field.game = game;
    playfield->SetActive(true);
    return field;
}

void RegisterSymbolMatchComboEffect(engine::TemplateRegistry& templates) {
    templates.Register(SymbolMatchComboTemplate, [](Object& root) {
        engine::RectTransform& rect = engine::RectTransform::Ensure(root);
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        // The effect spans the full screen, so it must let taps through for the player to go on
        // with the next code while it plays.
        root.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
        Object* text = Child(root, "Text", {500, 120}, {0, 400});
        engine::RichTextLabel* label = Label(*text, engine::CurrentTheme().textSizes.headline, engine::HorizontalAlign::Center);
        label->color = engine::CurrentTheme().colors.credits;
        auto* player = root.AddComponent<engine::ClipPlayer>();
        engine::AnimationClip clip = Clip("combo", 0.6f);
        // The text shoots up from half size to 1.15 and settles at 1 after 0.25 seconds.
        clip.tracks.push_back(engine::ScaleTrack{"Text", {{0, {0.5f, 0.5f}}, {0.15f, {1.15f, 1.15f}}, {0.25f, {1, 1}}}});
        // Stays fully visible up to 0.4 seconds and fades over the last 0.2. The empty name puts
        // the fade on the root's canvas group, and so on everything below it.
        clip.tracks.push_back(engine::AlphaTrack{"", {{0, 1}, {0.4f, 1}, {0.6f, 0}}});
        player->AddClip(std::move(clip));
        auto* combo = root.AddComponent<SymbolMatchComboScreenFx>();
        combo->poolingId = SymbolMatchComboTemplate;
        // Has to name the clip added above, or the effect has nothing to play.
        combo->animationClip = "combo";
        combo->animation = engine::ComponentHandle<engine::ClipPlayer>(player);
        combo->comboText = engine::ComponentHandle<engine::RichTextLabel>(label);
        // Both lists get three texts, under keys that end in 0 to 2. SetFast draws over the list's
        // count, so another text needs only its key and a higher limit here.
        for (int i = 0; i < 3; ++i) {
            combo->normalText.Add(LocalizableTextProperty::FromKey("minigame.combo.normal." + std::to_string(i)));
            combo->fastText.Add(LocalizableTextProperty::FromKey("minigame.combo.fast." + std::to_string(i)));
        }
    });
}
