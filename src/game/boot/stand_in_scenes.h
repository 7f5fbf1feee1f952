#pragma once
// Scenes whose real content comes with later parts of the game, in the form the start-up and the
// lifecycle can already pass through:
// - "migrateDb": the move of a player of the previous backend; here it goes straight on to "boot";
// - "minigame_symbolmatch": the mini-game; here it returns at once to the last tower.
// ("syncDown" is SyncDownContext in backend_services.h.)

#include "engine/core/component.h"

class MigrateDbStandIn : public engine::Component {
protected:
    void OnStart() override;
};

class SymbolMatchStandIn : public engine::Component {
protected:
    void OnStart() override;
};
