/*
 * Relays a round's moments to the enemy, ship and danger displays and keeps two labels in step
 * with the round. The timer is polled on each update, while the score label is rewritten when
 * ScoreChanged fires, so OnStart fills both once and then subscribes. Each handle is tested before
 * use, so a display that is not there is skipped and the rest still react.
 */
#include "minigame/symbol_match_visualization_ui.h"

#include "minigame/symbol_match_game.h"
#include "ui/framework/number_format_util.h"

#include <string>

void SymbolMatchVisualizationUI::FlyInEnemy() {
    if (SymbolMatchEnemyUI* enemy = enemyUI.Get()) enemy->FlyIn();
    if (SymbolMatchShipUI* ship = shipUI.Get()) ship->Reset();
}

void SymbolMatchVisualizationUI::Shoot() {
    if (SymbolMatchShipUI* ship = shipUI.Get()) ship->Shoot();
    if (SymbolMatchEnemyUI* enemy = enemyUI.Get()) enemy->Explode();
}

void SymbolMatchVisualizationUI::ResetShip() {
    if (SymbolMatchDangerUI* danger = dangerUI.Get()) danger->ShowDanger();
    if (SymbolMatchShipUI* ship = shipUI.Get()) ship->Reset();
}

void SymbolMatchVisualizationUI::ChargeShip() {
    if (SymbolMatchShipUI* ship = shipUI.Get()) ship->IncreaseCharge();
}

void SymbolMatchVisualizationUI::OnStart() {
    UpdateTimer();
    onScoreChanged();
    if (SymbolMatchGame* round = game.Get()) round->ScoreChanged.Add(engine::Action::Bind(this, &SymbolMatchVisualizationUI::onScoreChanged));
}

void SymbolMatchVisualizationUI::OnUpdate(double) { UpdateTimer(); }

void SymbolMatchVisualizationUI::OnDestroy() {
    // The bound action carries `this`, so it must leave the round's event before this component is
    // gone.
    if (SymbolMatchGame* round = game.Get()) round->ScoreChanged.Remove(engine::Action::Bind(this, &SymbolMatchVisualizationUI::onScoreChanged));
}

void SymbolMatchVisualizationUI::UpdateTimer() {
    engine::RichTextLabel* label = timer.Get();
    const SymbolMatchGame* round = game.Get();
    if (label == nullptr || round == nullptr) return;
    // The label shows whole seconds: its text is made again only when the second changes.
    const engine::TimeSpan left = round->TimeLeft();
    const std::int64_t second = left.ticks / engine::TicksPerSecond;
    // 59.9 and 59.2 seconds left both divide down to 59, so the second call returns here; an empty
    // label is filled even when the second is unchanged.
    if (second == shownSecond && !label->text.empty()) return;
    shownSecond = second;
    label->text = NumberFormatUtil::TimespanToShortFormatedString(left);
}

void SymbolMatchVisualizationUI::onScoreChanged() {
    engine::RichTextLabel* label = score.Get();
    const SymbolMatchGame* round = game.Get();
    if (label != nullptr && round != nullptr) label->text = std::to_string(round->Score());
}
