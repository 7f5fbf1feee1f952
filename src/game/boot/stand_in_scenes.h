#pragma once
// Scenes whose real content comes with later parts of the game, in the form the start-up and the
// lifecycle can already pass through:
// - "migrateDb": the move of a player of the previous backend; here it goes straight on to "boot";
// - "minigame_symbolmatch": the mini-game; here it returns at once to the last tower.
// - "syncDown" without the backend client (the game core's tests): the restore from the server
//   needs the backend, so it consumes its record and reboots on the database it has.

#include "engine/core/component.h"

class MigrateDbStandIn : public engine::Component {
protected:
    void OnStart() override;
};

class SymbolMatchStandIn : public engine::Component {
protected:
    void OnStart() override;
};

class SyncDownStandIn : public engine::Component {
protected:
    void OnStart() override;
};
