/*
 * Drives the symbol match game through its playfield scene and checks what the views show: cell
 * images and clicks, preview clips, ship and enemy, labels and combo texts. The fixture inherits
 * the scene, so a test reaches the views through field, taps with TapExpected and TapWrong, and
 * moves time on with stepper. A tap changes round and score within the call, while clips, animator
 * states and the clock are read after steps. Random draws are scripted and recorded, so an answer
 * has to be set just before the draw it is meant for. The last test builds its own scene because
 * it needs a symbol set that is too small.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/clip_player.h"
#include "minigame/symbol_match_combo_screen_fx.h"
#include "minigame/symbol_sprites.h"
#include "playfield_fixture.h"
#include "support/recording_log.h"
#include "foundation/pooled_object_manager.h"
#include "ui/framework/fx_layer_manager.h"
#include "ui/framework/ui_manager.h"

namespace {

using ::testing::ElementsAre;

class SymbolMatchViewsTest : public ::testing::Test, public PlayfieldScene {};

TEST_F(SymbolMatchViewsTest, EachCellRaisesItsSymbolOnceAfterTheBoardIsFilledAgain) {
    std::vector<std::string> tapped;
    // The subscription is kept in a local for the whole test; tapped is declared before it and so
    // outlives it.
    const engine::Subscription heard = field.board->Clicked.Subscribe(engine::Delegate<void(const SymbolMatchSymbolConfig&)>::Lambda(
        [&tapped](const SymbolMatchSymbolConfig& symbol) { tapped.push_back(symbol.Id()); }));
    const SymbolList board = config->RandomSymbols(*random);
    const SymbolList reversed(board.rbegin(), board.rend());
    field.board->Initialize(reversed);
    // The second fill is the point of the test: a cell that kept its listener from the first fill
    // would report its symbol twice, and a button registered again would make the size check on
    // sm_cell_5 fail.
    field.board->Initialize(reversed);
    for (std::size_t i = 0; i < 8; ++i) Cell(i).InjectClick();
    EXPECT_THAT(tapped, ElementsAre("S7", "S6", "S5", "S4", "S3", "S2", "S1", "S0"));
    EXPECT_EQ(field.board->buttons.Item(2)->Get()->Config(), reversed[2]);
    // The reversed board puts S(7 - i) in cell i, so cell 2 shows S5 and cell 5, clicked by its
    // name further down, raises S2.
    EXPECT_EQ(Cell(2).enabledImage, SymbolSprite("symbol.S5"));
    EXPECT_EQ(Cell(2).enabledPressedImage, SymbolSprite("symbol.S5.pressed"));

    ASSERT_EQ(UIManager::Instance().GetButtons("sm_cell_5").size(), 1u);
    UIManager::Instance().GetButtons("sm_cell_5").front()->InjectClick();
    EXPECT_EQ(tapped.back(), "S2") << "the cells are registered by board position";
}

TEST_F(SymbolMatchViewsTest, ThePreviewQueuesOneClipPerTapAndNoneForTheFinishingTap) {
    engine::ClipPlayer& player = *field.preview->animation.Get();
    field.game->StartGame(balancing);
    for (int tap = 0; tap < 4; ++tap) TapExpected();
    // The state counts all four taps, although the fourth finishes the code and adds no clip: init
    // comes from the start, the other three from taps one to three.
    EXPECT_EQ(field.preview->AnimState(), 4);
    std::vector<std::string> played;
    // Notes a clip only when it differs from the last one noted, so a clip lasting many frames
    // counts once. The cap of 120 frames ends the loop if the player never stops, and the
    // IsPlaying check below then fails.
    for (int frame = 0; frame < 120 && player.IsPlaying(); ++frame) {
        if (played.empty() || played.back() != player.CurrentClip()) played.emplace_back(player.CurrentClip());
        stepper.Step();
    }
    EXPECT_THAT(played, ElementsAre("init", "second", "third", "fourth"));
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SymbolMatchViewsTest, TapsChargeTheShipAWrongOneFlashesDangerAndAFinishedCodeShootsTheEnemyDown) {
    const SymbolMatchShipUI& ship = *field.visualization->shipUI.Get();
    const SymbolMatchEnemyUI& enemy = *field.visualization->enemyUI.Get();
    engine::Object& charge = *ship.chargeUI.Get();
    engine::ClipPlayer& danger = *field.visualization->dangerUI.Get()->dangerAnimation.Get();
    EXPECT_FALSE(enemy.container.Get()->ActiveSelf()) << "no enemy before the first round";
    EXPECT_FALSE(charge.ActiveSelf());

    field.game->StartGame(balancing);
    EXPECT_TRUE(enemy.container.Get()->ActiveSelf());
    TapExpected();
    TapExpected();
    EXPECT_TRUE(charge.ActiveSelf());
    EXPECT_FALSE(danger.IsPlaying());

    TapWrong();
    EXPECT_TRUE(danger.IsPlaying());
    EXPECT_FALSE(charge.ActiveSelf());
    EXPECT_TRUE(enemy.container.Get()->ActiveSelf()) << "the enemy stays";
    // Two right taps had moved the index to 2; the wrong one takes it back to 0, which is why four
    // more right taps are needed below.
    EXPECT_EQ(Round().CodeIdx(), 0);

    stepper.Step(60);
    for (int tap = 0; tap < 4; ++tap) TapExpected();
    EXPECT_FALSE(enemy.container.Get()->ActiveSelf());
    // The container is hidden within the finishing tap itself, but the animators are asked for
    // their state after one more step.
    stepper.Step();
    EXPECT_TRUE(enemy.explosionAnimator.Get()->IsInState("explode"));
    EXPECT_TRUE(ship.shootAnimator.Get()->IsInState("shoot"));
    EXPECT_EQ(Round().Matches(), 1);
}

TEST_F(SymbolMatchViewsTest, TheLabelsShowTheScoreFromZeroAndTheClockInMinutesAndSeconds) {
    const engine::RichTextLabel& score = *field.visualization->score.Get();
    const engine::RichTextLabel& timer = *field.visualization->timer.Get();
    EXPECT_EQ(score.text, "0");
    EXPECT_EQ(timer.text, "00:00");
    field.game->StartGame(balancing);
    stepper.Step();
    EXPECT_EQ(score.text, "0");
    EXPECT_EQ(timer.text, "00:59") << "the clock shows the seconds begun, not ended";
    for (int tap = 0; tap < 4; ++tap) TapExpected();
    EXPECT_EQ(score.text, "10");
    // 64 * 30 = 1920 steps move the clock from 00:59 to 00:29, so 64 steps make one second.
    stepper.Step(64 * 30);
    EXPECT_EQ(timer.text, "00:29");
}

TEST_F(SymbolMatchViewsTest, TheEnemysPictureIsDrawnAtItsFlyInBeforeTheCode) {
    // Drops the draws recorded before the start, so that the list holds those of StartGame alone.
    random->ranges.clear();
    field.game->StartGame(balancing);
    std::vector<int> asked;
    for (const auto& [from, to] : random->ranges) asked.push_back(to);
    // Shrinking upper bounds show drawing without repeats: 10 down to 3 picks 8 of 10 symbols, the
    // single 3 picks the enemy picture, and 8 down to 5 picks a code of 4 from the board. Changing
    // this order would shift every scripted answer.
    EXPECT_THAT(asked, ElementsAre(10, 9, 8, 7, 6, 5, 4, 3, 3, 8, 7, 6, 5)) << "board, enemy picture, code";
}

TEST_F(SymbolMatchViewsTest, AFinishedCodeStartsTheComboEffectWithTheFastTextsAndAnEmptyListLeavesTheTextAlone) {
    engine::Object* effect = engine.GetWorld().CreateObject("Combo", root);
    auto* label = effect->AddComponent<engine::RichTextLabel>();
    auto* combo = effect->AddComponent<SymbolMatchComboScreenFx>();
    combo->comboText = engine::ComponentHandle<engine::RichTextLabel>(label);
    for (const char* text : {"Quick!", "Swift!"}) {
        LocalizableTextProperty property;
        property.Texts = {text};
        combo->fastText.Add(property);
    }
    // Answer 1 selects the second of the two fast texts.
    random->answers = {1};
    combo->SetFast(true);
    EXPECT_EQ(label->text, "Swift!");
    combo->SetFast(false);
    EXPECT_EQ(label->text, "Swift!") << "no normal texts: nothing to show, nothing drawn";
}

TEST_F(SymbolMatchViewsTest, AFinishedCodePlaysTheComboTextOnTheEffectsLayer) {
    RegisterSymbolMatchComboEffect(engine.Templates());
    auto* fx = engine.GetWorld().CreateObject("FxLayer", root)->AddComponent<FXLayerManager>();
    // The template has to be registered first, as the layer's prefab is looked up among the
    // engine's templates here.
    fx->symbolMatchComboScreenFx = engine.Templates().Asset(SymbolMatchComboTemplate)->GetComponent<Poolable>();
    field.game->StartGame(balancing);
    stepper.Step();
    // Set after StartGame, whose own draws for board, enemy and code would otherwise come before
    // the combo text's.
    random->answers = {2};
    for (int tap = 0; tap < 4; ++tap) TapExpected();
    ASSERT_EQ(fx->GetObject().Children().size(), 1u);
    const auto* label = fx->GetObject().Children().front()->GetComponentInChildren<engine::RichTextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Lightning fast!") << "a code finished while its timer runs shows a fast text";
}

}  // namespace

namespace {

TEST(SymbolMatchGameSymbols, ASetThatCannotMakeBoardsIsLoggedAndNoRoundStarts) {
    // The log has to exist before the scene, since the message is already there before StartGame
    // is called.
    RecordingLog log;
    auto tooFew = std::make_shared<SymbolMatchConfig>(MakeSymbolSet(7));
    PlayfieldScene scene(tooFew);
    EXPECT_FALSE(scene.field.game->HasPlayableSymbols());
    EXPECT_TRUE(log.Contains("The symbol set cannot make boards: the symbol set holds 7 symbols, a board needs 8"));
    scene.field.game->StartGame(scene.balancing);
    // Stepping on shows that the refused start does not take effect later either: no round, and
    // zero time left.
    scene.stepper.Step(10);
    EXPECT_FALSE(scene.field.game->IsGameActive());
    EXPECT_EQ(scene.field.game->Round(), nullptr);
    EXPECT_EQ(scene.field.game->TimeLeft(), engine::TimeSpan{});
}

}  // namespace
