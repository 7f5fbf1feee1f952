#pragma once
// Builds the mini-game's playfield filling `root`: timer and score at the top, the enemy, the
// code with the code it replaced, the ship, the board of eight symbol buttons ("sm_cell_0" to
// "sm_cell_7" in board order) and the danger flash over everything, all driven by one
// SymbolMatchGame.
//
//   SymbolMatchPlayfield field = BuildSymbolMatchPlayfield(*root, config);
//   field.game->StartGame(balancing);

#include "engine/core/object.h"
#include "engine/core/template_registry.h"
#include "minigame/symbol_match_config.h"
#include "minigame/symbol_match_game.h"

#include <memory>

struct SymbolMatchPlayfield {
    SymbolMatchGame* game = nullptr;
    SymbolMatchBoardUI* board = nullptr;
    SymbolMatchPreviewUI* preview = nullptr;
    SymbolMatchResolveUI* resolve = nullptr;
    SymbolMatchVisualizationUI* visualization = nullptr;
};

// The sounds come from assets/sounds ("minigame_alarm", "minigame_explosion", "minigame_victory");
// one that does not load is logged and stays silent.
SymbolMatchPlayfield BuildSymbolMatchPlayfield(engine::Object& root, std::shared_ptr<const SymbolMatchConfig> config);

// The pooled combo text the effects layer plays at each finished code: fast and normal texts
// from the keys "minigame.combo.fast.N" and "minigame.combo.normal.N".
inline constexpr const char* SymbolMatchComboTemplate = "SymbolMatchComboScreenFx";
void RegisterSymbolMatchComboEffect(engine::TemplateRegistry& templates);
