#pragma once
// The scene "preboot": opens the game's database and chooses between the normal start ("boot")
// and the one-time move of a player of the previous backend ("migrateDb").

#include "engine/core/component.h"
#include "engine/core/routine.h"

class PreBootContext : public engine::Component {
public:
    static constexpr const char* MigrateScene = "migrateDb";

    // The routine the component runs when it starts.
    engine::Routine Start();

protected:
    void OnStart() override;
};
