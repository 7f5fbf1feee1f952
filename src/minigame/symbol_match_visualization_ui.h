#pragma once
// The scene around the board: the enemy, the ship, the danger flash, and the round's timer and
// score labels.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/ui/rich_text_label.h"
#include "minigame/symbol_match_danger_ui.h"
#include "minigame/symbol_match_enemy_ui.h"
#include "minigame/symbol_match_ship_ui.h"

class SymbolMatchGame;

class SymbolMatchVisualizationUI : public engine::Component {
public:
    // Set by the template.
    engine::ComponentHandle<SymbolMatchShipUI> shipUI;
    engine::ComponentHandle<SymbolMatchEnemyUI> enemyUI;
    engine::ComponentHandle<SymbolMatchDangerUI> dangerUI;
    engine::ComponentHandle<engine::RichTextLabel> timer;
    engine::ComponentHandle<engine::RichTextLabel> score;
    // The scene's round, whose clock and score the labels show.
    engine::ComponentHandle<SymbolMatchGame> game;

    // The next enemy flies in and the ship's charge starts over.
    void FlyInEnemy();
    // The ship shoots and the enemy explodes.
    void Shoot();
    // The danger flash plays and the ship's charge is cleared.
    void ResetShip();
    void ChargeShip();

protected:
    void OnStart() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    void UpdateTimer();
    void onScoreChanged();

    std::int64_t shownSecond = -1;
};
