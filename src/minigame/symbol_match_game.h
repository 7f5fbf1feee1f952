#pragma once
// The mini-game scene's round: owns the rules (symbol_match_round.h) and turns each of their
// actions into the views, sounds and effects of the scene. The scene's controller starts rounds,
// pauses the clock and reads the score; the labels listen to ScoreChanged.
//
// The round draws from the engine's random source, which the enemy's picture and the combo text
// share, so one seed replays a whole scene.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "foundation/logger.h"
#include "game/balancing/global_mini_game_balancing.h"
#include "minigame/symbol_match_board_ui.h"
#include "minigame/symbol_match_config.h"
#include "minigame/symbol_match_preview_ui.h"
#include "minigame/symbol_match_resolve_ui.h"
#include "minigame/symbol_match_round.h"
#include "minigame/symbol_match_round_listener.h"
#include "minigame/symbol_match_visualization_ui.h"
#include "ui/framework/audio_clip_with_volume_config.h"

#include <memory>

class SymbolMatchGame : public engine::Component {
public:
    engine::Event<> ScoreChanged;
    engine::Event<> RoundFinished;

    // Set by the template.
    std::shared_ptr<const SymbolMatchConfig> config;
    engine::ComponentHandle<SymbolMatchPreviewUI> previewUI;
    engine::ComponentHandle<SymbolMatchResolveUI> resolveUI;
    engine::ComponentHandle<SymbolMatchBoardUI> boardUI;
    engine::ComponentHandle<SymbolMatchVisualizationUI> visualization;
    std::shared_ptr<const AudioClipWithVolumeConfig> alarmAudioClip;
    std::shared_ptr<const AudioClipWithVolumeConfig> explosionAudioClip;
    std::shared_ptr<const AudioClipWithVolumeConfig> victoryAudioClip;

    SymbolMatchGame();
    ~SymbolMatchGame() override;

    // False when the symbol set cannot make boards (logged once): no round then starts, and the
    // scene should take the player back.
    bool HasPlayableSymbols() const;

    // The balancing must outlive the round. Nothing happens without playable symbols.
    void StartGame(const GlobalMiniGameBalancing& balancing);
    void StartTutorial(const SymbolList& board, const SymbolList& code, const GlobalMiniGameBalancing& balancing);
    void SetTimerPaused(bool paused);

    std::int32_t Score() const { return round ? round->Score() : 0; }
    std::int32_t BonusScore() const { return round ? round->BonusScore() : 0; }
    engine::TimeSpan TimeLeft() const { return round ? round->TimeLeft() : engine::TimeSpan{}; }
    bool IsGameActive() const { return round && round->IsGameActive(); }
    bool IsTimerPaused() const { return round && round->IsTimerPaused(); }
    // The rules and their state; null before the component starts or without playable symbols.
    const SymbolMatchRound* Round() const { return round.get(); }

protected:
    void OnStart() override;
    void OnUpdate(double deltaSeconds) override;

private:
    // Makes the round on first use: when the component starts, or at a round started before.
    SymbolMatchRound* EnsureRound();
    void onBoardClicked(const SymbolMatchSymbolConfig& symbol);
    void Play(const std::shared_ptr<const AudioClipWithVolumeConfig>& sound);

    // Forwards the round's actions to this scene's views.
    class SceneViews;
    friend class SceneViews;

    std::unique_ptr<SymbolMatchRoundListener> views;
    std::unique_ptr<SymbolMatchRound> round;
    bool symbolsChecked = false;
    engine::AudioSource audioSource;

    static Logger log;
};
