#pragma once
// The mini-game scene's controller: it decides which screen comes next, books each round and its
// energy, offers the video on leaving and takes the player back to the tower.
//
// Every way out goes through Lifecycle::SwitchToLastTower. Leaving is one-way: once the player has
// left (or closed the start screen), round starts, further leaves, pause requests and a late
// score screen are ignored, so a visit books at most one video and never a round after leaving.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "foundation/logger.h"
#include "game/balancing/global_balancing.h"
#include "minigame/symbol_match_game.h"
#include "minigame/symbol_match_tutorial_host.h"
#include "minigame/symbol_match_visualization_ui.h"
#include "transactions/records/minigame_records.h"
#include "ui/framework/i_screen.h"

class SymbolMatchContext : public engine::Component, public ISymbolMatchTutorialHost {
public:
    // Set by the scene's builder.
    engine::ComponentHandle<SymbolMatchVisualizationUI> ui;
    engine::ComponentHandle<SymbolMatchGame> game;
    std::shared_ptr<const GlobalBalancing> balancing;
    engine::ComponentHandle<IScreen> startScreen;
    engine::ComponentHandle<IScreen> scoreScreen;
    engine::ComponentHandle<IScreen> adRewardScreen;
    engine::ComponentHandle<IScreen> adScreen;
    engine::ComponentHandle<IScreen> continueScreen;
    engine::ComponentHandle<IScreen> noEnergyScreen;
    engine::ComponentHandle<IScreen> pauseScreen;

    static SymbolMatchContext* Instance() { return instance; }
    SymbolMatchVisualizationUI* UI() const { return ui.Get(); }
    SymbolMatchGame* Game() const { return game.Get(); }

    void StartTutorial(const SymbolList& board, const SymbolList& code) override;
    void ResumeGame() override;
    // Stops the clock and shows the pause screen; nothing while one is shown or on its way, or
    // after leaving.
    void ShowPauseGameScreen();

    std::int32_t TotalMicrochipReward() const { return totalMicrochipReward; }
    bool HasLeft() const { return leaving; }
    bool HasSwitchedToTower() const { return switchedToTower; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;

private:
    void onBackButton() { ShowPauseGameScreen(); }
    void onRoundFinished();
    void showRewardScreen(std::int32_t score, std::int32_t bonus, std::int32_t reward);
    void showStartScreen();
    void showContinueScreen();
    void showNoEnergyScreen();
    void showContinueOrNoEnergyScreen();
    // Spends one energy (booked with the round) and starts the round.
    void startGame();
    bool holdRoundRecord();
    void cancelGameAndLeave();
    void showVideoRewardScreenAndLeave();
    void switchToTower();

    const GlobalMiniGameBalancing& MiniGameBalancing() const;
    static std::int32_t WholeEnergy();
    static void Pop(const engine::ComponentHandle<IScreen>& screen);

    static SymbolMatchContext* instance;
    static Logger log;

    std::unique_ptr<PlayMiniGameTransaction> gameTransaction;
    std::int32_t totalMicrochipReward = 0;
    engine::Subscription roundFinished;
    bool hearsBackKey = false;
    bool leaving = false;
    bool pauseScreenShown = false;
    bool switchedToTower = false;
};
