/*
 * Connects the round's rules with the scene. Taps on the board and the frame time go into the
 * round; its actions come back through a listener, which hands each one to a view, a sound, an
 * effect or an event. The round is made at most once, after the symbol set has passed its check.
 * Until it exists, taps, frames and pause requests do nothing.
 */
#include "minigame/symbol_match_game.h"

#include "engine/audio/audio_mixer.h"
#include "engine/system/random.h"
#include "ui/framework/fx_layer_manager.h"
#include "ui/framework/menu_audio_source.h"

Logger SymbolMatchGame::log("SymbolMatchGame");

// The round knows only the listener interface. Each call looks its view up again and skips an
// empty handle, so a scene without one of the views still plays.
class SymbolMatchGame::SceneViews final : public SymbolMatchRoundListener {
public:
    // Keeps a plain reference: the game owns this object through `views` and so outlives it.
    explicit SceneViews(SymbolMatchGame& game) : game(game) {}

    void ShowBoard(const SymbolList& board) override {
        if (SymbolMatchBoardUI* ui = game.boardUI.Get()) ui->Initialize(board);
    }
    void ResolveCode(const SymbolList& previousCode) override {
        if (SymbolMatchResolveUI* ui = game.resolveUI.Get()) ui->PlayResolve(previousCode);
    }
    void ShowCode(const SymbolList& code) override {
        if (SymbolMatchPreviewUI* ui = game.previewUI.Get()) ui->Initialize(code);
    }
    void AdvanceCode() override {
        if (SymbolMatchPreviewUI* ui = game.previewUI.Get()) ui->NextAnim();
    }
    void FlyInEnemy() override {
        if (SymbolMatchVisualizationUI* ui = game.visualization.Get()) ui->FlyInEnemy();
    }
    void ChargeShip() override {
        if (SymbolMatchVisualizationUI* ui = game.visualization.Get()) ui->ChargeShip();
    }
    void Shoot() override {
        if (SymbolMatchVisualizationUI* ui = game.visualization.Get()) ui->Shoot();
    }
    void ResetShip() override {
        if (SymbolMatchVisualizationUI* ui = game.visualization.Get()) ui->ResetShip();
    }
    // The combo belongs to the shared effects layer and not to this scene; without that layer it
    // is left out.
    void PlayCombo(bool fast) override {
        if (FXLayerManager* fx = FXLayerManager::Instance()) fx->PlayComboAnimation(fast);
    }
    void PlayAlarmSound() override { game.Play(game.alarmAudioClip); }
    void PlayExplosionSound() override { game.Play(game.explosionAudioClip); }
    void PlayVictorySound() override { game.Play(game.victoryAudioClip); }
    void ScoreChanged() override { game.ScoreChanged.Invoke(); }
    void RoundFinished() override { game.RoundFinished.Invoke(); }

private:
    SymbolMatchGame& game;
};

// `*this` can be passed this early because SceneViews only stores the reference. `round` is
// declared after `views`, so it is destroyed first, while its listener still exists.
SymbolMatchGame::SymbolMatchGame()
    : views(std::make_unique<SceneViews>(*this)), audioSource(engine::Mixer(), MenuAudioSource::MixerGroup) {}

SymbolMatchGame::~SymbolMatchGame() = default;

// Checks the set itself instead of asking for a round, so the answer does not depend on whether
// this component has started.
bool SymbolMatchGame::HasPlayableSymbols() const { return config != nullptr && config->SymbolSetProblem().empty(); }

SymbolMatchRound* SymbolMatchGame::EnsureRound() {
    // `symbolsChecked` also remembers a failed check: later calls return null without logging
    // again, and a config set after the first call is not looked at.
    if (round != nullptr || symbolsChecked) return round.get();
    symbolsChecked = true;
    if (config == nullptr) {
        log.Error("No symbol set on " + GetObject().Name() + ": no round can be played");
        return nullptr;
    }
    if (const std::string problem = config->SymbolSetProblem(); !problem.empty()) {
        log.Error("The symbol set cannot make boards: " + problem);
        return nullptr;
    }
    round = std::make_unique<SymbolMatchRound>(*config, engine::Random(), *views);
    return round.get();
}

// The round may already exist here if a start was requested earlier; EnsureRound then just returns
// it.
void SymbolMatchGame::OnStart() {
    EnsureRound();
    if (SymbolMatchBoardUI* board = boardUI.Get()) {
        Listen(board->Clicked, engine::Delegate<void(const SymbolMatchSymbolConfig&)>::Bind(this, &SymbolMatchGame::onBoardClicked));
    }
}

void SymbolMatchGame::OnUpdate(double deltaSeconds) {
    if (round != nullptr) round->Update(static_cast<float>(deltaSeconds));
}

void SymbolMatchGame::StartGame(const GlobalMiniGameBalancing& balancing) {
    if (SymbolMatchRound* rules = EnsureRound()) rules->StartGame(balancing);
}

void SymbolMatchGame::StartTutorial(const SymbolList& board, const SymbolList& code, const GlobalMiniGameBalancing& balancing) {
    if (SymbolMatchRound* rules = EnsureRound()) rules->StartTutorial(board, code, balancing);
}

// Does not make a round, unlike the starts: with no round there is no clock to pause.
void SymbolMatchGame::SetTimerPaused(bool paused) {
    if (round != nullptr) round->SetTimerPaused(paused);
}

void SymbolMatchGame::onBoardClicked(const SymbolMatchSymbolConfig& symbol) {
    if (round != nullptr) round->OnBoardClicked(symbol);
}

void SymbolMatchGame::Play(const std::shared_ptr<const AudioClipWithVolumeConfig>& sound) {
    // A sound that is not set, or has no clip, is skipped without a message.
    if (sound != nullptr && sound->Clip() != nullptr) audioSource.PlayOneShot(*sound->Clip(), sound->Volume());
}
